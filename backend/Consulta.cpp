/*
 * Wraps one prepared SQLite statement taken from the connection's preparar. Values are bound by
 * 1-based position, and rows are stepped with proxima or drained by executar. Column readers read
 * the current row by 0-based index. Step errors go to the connection's falhar with the name of the
 * action. The destructor resets the statement and clears its bindings rather than finalizing it.
 */
#include "backend/Consulta.h"

#include <sqlite3.h>

Consulta::~Consulta() {
    sqlite3_reset(st_);
    sqlite3_clear_bindings(st_);
}

bool Consulta::proxima() {
    int rc = sqlite3_step(st_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    con_.falhar("consultar");
}

// Any rows are stepped over and thrown away, and the count is read from the connection only once
// stepping has ended with SQLITE_DONE.
int Consulta::executar() {
    int rc;
    while ((rc = sqlite3_step(st_)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) con_.falhar("gravar");
    return con_.alteracoes();
}

bool Consulta::nulo(int c) const {
    return sqlite3_column_type(st_, c) == SQLITE_NULL;
}
int32_t Consulta::inteiro(int c) const {
    return sqlite3_column_int(st_, c);
}
int64_t Consulta::inteiro64(int c) const {
    return sqlite3_column_int64(st_, c);
}
double Consulta::real(int c) const {
    return sqlite3_column_double(st_, c);
}

std::string Consulta::texto(int c) const {
    // A NULL column gives a null pointer and so an empty string. The byte count is used so that
    // embedded zero bytes are kept.
    const unsigned char* s = sqlite3_column_text(st_, c);
    if (!s) return {};
    return std::string(reinterpret_cast<const char*>(s), static_cast<size_t>(sqlite3_column_bytes(st_, c)));
}

// Points into SQLite's own buffer: the next step, the reset in the destructor, or reading this
// column again as another type can invalidate it.
std::string_view Consulta::vista(int c) const {
    const unsigned char* s = sqlite3_column_text(st_, c);
    if (!s) return {};
    return {reinterpret_cast<const char*>(s), static_cast<size_t>(sqlite3_column_bytes(st_, c))};
}

void Consulta::ligar(int i, int32_t v) {
    sqlite3_bind_int(st_, i, v);
}
void Consulta::ligar(int i, int64_t v) {
    sqlite3_bind_int64(st_, i, v);
}
void Consulta::ligar(int i, bool v) {
    sqlite3_bind_int(st_, i, v ? 1 : 0);
}
void Consulta::ligar(int i, double v) {
    sqlite3_bind_double(st_, i, v);
}
// SQLITE_TRANSIENT makes SQLite copy the text, so a temporary argument may be destroyed right
// after binding.
void Consulta::ligar(int i, const std::string& v) {
    sqlite3_bind_text(st_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
}
void Consulta::ligar(int i, std::string_view v) {
    sqlite3_bind_text(st_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
}
void Consulta::ligar(int i, const char* v) {
    sqlite3_bind_text(st_, i, v, -1, SQLITE_TRANSIENT);
}
void Consulta::ligar(int i, std::nullptr_t) {
    sqlite3_bind_null(st_, i);
}
