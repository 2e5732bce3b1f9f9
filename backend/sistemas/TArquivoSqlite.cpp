/*
 * Wraps one SQLite connection and its prepared statements, and bounds every statement by a
 * deadline and a step budget that a progress handler checks. Each connection adds itself to a
 * process-wide set under a mutex when built and removes itself when destroyed, so interromperTodas
 * can flag and interrupt every open one. Comando::passo and TArquivoSqlite::executar call
 * iniciarConsulta before running, which resets the counter and the deadline. progresso then adds
 * passosPorChamada on each callback and returns nonzero to abort. falhar turns an interrupt into
 * an ErroVORA that names the base, and any other error into a runtime_error.
 */
#include "backend/sistemas/TArquivoSqlite.h"

#include <sqlite3.h>

#include <mutex>
#include <set>
#include <stdexcept>

#include "model/ErroVORA.h"

namespace {
// Progress callbacks come every this many virtual machine steps.
constexpr int passosPorChamada = 1000;
// limiteSegundos is read only when a statement starts, but limitePassos is read on every callback,
// so a new step limit also reaches statements already running.
std::atomic<int64_t> limiteSegundos{30};
std::atomic<uint64_t> limitePassos{1000000000};

// Guards the set returned by abertos().
std::mutex mAbertos;
std::set<TArquivoSqlite*>& abertos() {
    static std::set<TArquivoSqlite*> s;
    return s;
}
} // namespace

void TArquivoSqlite::definirLimites(std::chrono::seconds tempo, uint64_t passos) {
    limiteSegundos = tempo.count();
    limitePassos = passos;
}

void TArquivoSqlite::interromperTodas() {
    std::lock_guard<std::mutex> g(mAbertos);
    for (TArquivoSqlite* a : abertos()) {
        a->interrompida_ = true;
        sqlite3_interrupt(a->db_);
    }
}

// A nonzero return makes SQLite abort with SQLITE_INTERRUPT. With the default limit of 1000000000,
// passos_ first exceeds it at 1000001000, which is the 1000001st callback.
int TArquivoSqlite::progresso(void* p) {
    auto* a = static_cast<TArquivoSqlite*>(p);
    a->passos_ += passosPorChamada;
    return a->interrompida_ || a->passos_ > limitePassos || std::chrono::steady_clock::now() > a->prazo_;
}

void TArquivoSqlite::iniciarConsulta() {
    passos_ = 0;
    prazo_ = std::chrono::steady_clock::now() + std::chrono::seconds(limiteSegundos.load());
}

// For a file at /s/A/B/dados.db, base reads "'B' do sistema A".
void TArquivoSqlite::falhar(const std::string& onde) const {
    if (sqlite3_errcode(db_) == SQLITE_INTERRUPT) {
        const std::string base = "'" + arquivo_.parent_path().filename().string() + "' do sistema " +
                                 arquivo_.parent_path().parent_path().filename().string();
        // interrompida_ tells a server stop apart from a limit being hit.
        if (interrompida_)
            throw ErroVORA("A consulta à base " + base +
                           " foi interrompida pelo encerramento do Servidor VORA.");
        throw ErroVORA("A consulta à base " + base +
                       " excedeu o limite de tempo ou de trabalho e foi interrompida.");
    }
    throw std::runtime_error(onde + ": " + (db_ ? sqlite3_errmsg(db_) : "sqlite"));
}

TArquivoSqlite::Comando::Comando(TArquivoSqlite& arquivo, const std::string& sql) : arquivo_(arquivo) {
    if (sqlite3_prepare_v2(arquivo_.db_, sql.c_str(), static_cast<int>(sql.size()), &st_, nullptr) !=
        SQLITE_OK)
        arquivo_.falhar("prepare");
}

TArquivoSqlite::Comando::~Comando() {
    sqlite3_finalize(st_);
}

TArquivoSqlite::Comando& TArquivoSqlite::Comando::bind(int i, const std::string& v) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so v may go away after the call.
    sqlite3_bind_text(st_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
    return *this;
}

TArquivoSqlite::Comando& TArquivoSqlite::Comando::bind(int i, int64_t v) {
    sqlite3_bind_int64(st_, i, v);
    return *this;
}

TArquivoSqlite::Comando& TArquivoSqlite::Comando::bindNull(int i) {
    sqlite3_bind_null(st_, i);
    return *this;
}

// The budget starts at the first step, not at prepare. reiniciar clears iniciado_, so each new run
// gets a fresh budget.
bool TArquivoSqlite::Comando::passo() {
    if (!iniciado_) {
        arquivo_.iniciarConsulta();
        iniciado_ = true;
    }
    int rc = sqlite3_step(st_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    arquivo_.falhar("step");
}

// Runs to completion and discards any rows, then resets so the statement can be bound and run
// again.
void TArquivoSqlite::Comando::executar() {
    while (passo()) {
    }
    reiniciar();
}

void TArquivoSqlite::Comando::reiniciar() {
    sqlite3_reset(st_);
    // sqlite3_reset keeps earlier bindings, so they are cleared here explicitly.
    sqlite3_clear_bindings(st_);
    iniciado_ = false;
}

int64_t TArquivoSqlite::Comando::inteiro(int c) const {
    return sqlite3_column_int64(st_, c);
}

std::string TArquivoSqlite::Comando::texto(int c) const {
    auto p = reinterpret_cast<const char*>(sqlite3_column_text(st_, c));
    // A NULL column comes back as an empty string; use nulo to tell the two apart. Taking the
    // length from sqlite3_column_bytes keeps embedded zero bytes.
    return p ? std::string(p, sqlite3_column_bytes(st_, c)) : std::string();
}

bool TArquivoSqlite::Comando::nulo(int c) const {
    return sqlite3_column_type(st_, c) == SQLITE_NULL;
}

int TArquivoSqlite::Comando::colunas() const {
    return sqlite3_column_count(st_);
}

std::string TArquivoSqlite::Comando::nomeColuna(int c) const {
    return sqlite3_column_name(st_, c);
}

TArquivoSqlite::TArquivoSqlite(const std::filesystem::path& arquivo, bool criar, bool somenteLeitura)
    : arquivo_(arquivo) {
    // A link at the file's own name is refused rather than followed (the folders are checked by
    // whoever names the file).
    int flags = (somenteLeitura ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX |
                SQLITE_OPEN_NOFOLLOW | (criar ? SQLITE_OPEN_CREATE : 0);
    // A failed open may still allocate a handle. It is closed here because the destructor will not
    // run after a constructor throws.
    if (sqlite3_open_v2(arquivo.string().c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        std::string msg = db_ ? sqlite3_errmsg(db_) : "open";
        sqlite3_close(db_);
        db_ = nullptr;
        throw std::runtime_error(msg);
    }
    // Waits up to 5 seconds on a locked file before failing with SQLITE_BUSY.
    sqlite3_busy_timeout(db_, 5000);
    // A file from outside: nothing in its schema runs, and it cannot corrupt itself further.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
    sqlite3_progress_handler(db_, passosPorChamada, &TArquivoSqlite::progresso, this);
    std::lock_guard<std::mutex> g(mAbertos);
    // The file is registered only after every step that can throw has succeeded.
    abertos().insert(this);
}

TArquivoSqlite::~TArquivoSqlite() {
    {
        std::lock_guard<std::mutex> g(mAbertos);
        // It is removed from the set before closing, so interromperTodas never touches a closed
        // handle.
        abertos().erase(this);
    }
    sqlite3_close(db_);
}

void TArquivoSqlite::executar(const std::string& sql) {
    // Every statement in sql shares this one deadline and step budget.
    iniciarConsulta();
    char* err = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
        std::string msg = err ? err : "exec";
        sqlite3_free(err);
        // An interrupt goes through falhar to get the ErroVORA message; err has already been
        // freed.
        if (sqlite3_errcode(db_) == SQLITE_INTERRUPT) falhar("exec");
        throw std::runtime_error(msg);
    }
}

int64_t TArquivoSqlite::ultimoId() const {
    return sqlite3_last_insert_rowid(db_);
}

int TArquivoSqlite::alteracoes() const {
    return sqlite3_changes(db_);
}

void TArquivoSqlite::copiarPara(const std::filesystem::path& destino) const {
    std::error_code ec;
    // Any existing file is removed first; the error is ignored, which covers a destination that
    // does not exist.
    std::filesystem::remove(destino, ec);
    sqlite3* dst = nullptr;
    // A link planted at the copy's name is refused rather than followed.
    if (sqlite3_open_v2(destino.string().c_str(), &dst,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW,
                        nullptr) != SQLITE_OK) {
        std::string msg = dst ? sqlite3_errmsg(dst) : "open";
        sqlite3_close(dst);
        throw std::runtime_error(msg);
    }
    sqlite3_backup* b = sqlite3_backup_init(dst, "main", db_, "main");
    if (!b) {
        std::string msg = sqlite3_errmsg(dst);
        sqlite3_close(dst);
        throw std::runtime_error(msg);
    }
    int rc;
    // Whole copy in one step: a writer changing the source mid-way would restart it.
    while ((rc = sqlite3_backup_step(b, -1)) == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
        sqlite3_sleep(20);
    // The backup object is freed before rc is checked, whatever the outcome.
    sqlite3_backup_finish(b);
    if (rc != SQLITE_DONE) {
        std::string msg = sqlite3_errstr(rc);
        sqlite3_close(dst);
        throw std::runtime_error(msg);
    }
    sqlite3_close(dst);
}
