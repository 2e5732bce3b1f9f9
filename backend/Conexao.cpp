#include "backend/Conexao.h"

#include <sqlite3.h>

#include <stdexcept>
#include <string>

#include "backend/ChaveLogin.h"
#include "model/Texto.h"

namespace {

// The operator's title filters compare without letter case, accents kept (SQLite's lower()
// folds only ASCII).
void funcaoDobrar(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const unsigned char* s = sqlite3_value_text(argv[0]);
    if (!s) {
        sqlite3_result_null(ctx);
        return;
    }
    const std::string r = vora::dobrarCaixa(reinterpret_cast<const char*>(s));
    sqlite3_result_text(ctx, r.c_str(), static_cast<int>(r.size()), SQLITE_TRANSIENT);
}

// Logins are told apart by their folded key (ChaveLogin); the schema's migration fills it in SQL.
void funcaoChaveLogin(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const unsigned char* s = sqlite3_value_text(argv[0]);
    if (!s) {
        sqlite3_result_null(ctx);
        return;
    }
    const std::string r = ChaveLogin::de(reinterpret_cast<const char*>(s));
    sqlite3_result_text(ctx, r.c_str(), static_cast<int>(r.size()), SQLITE_TRANSIENT);
}

} // namespace

Conexao::Conexao(const std::string& caminho) {
    // SQLite keeps a count of its memory under one process-wide lock by default, taken on every
    // allocation; the server never reads it, and concurrent readers met on that lock. Only takes
    // effect before SQLite's first use in the process.
    static const bool semContagem = [] { return sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK; }();
    (void)semContagem;
    int rc = sqlite3_open_v2(caminho.c_str(), &db_,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        std::string msg = db_ ? sqlite3_errmsg(db_) : "sem memória";
        sqlite3_close(db_);
        db_ = nullptr;
        throw std::runtime_error("Não foi possível abrir o banco de dados '" + caminho + "': " + msg);
    }
    sqlite3_busy_timeout(db_, 5000);
    executar("PRAGMA foreign_keys = ON");
    executar("PRAGMA synchronous = NORMAL");
    sqlite3_create_function(db_, "vora_dobrar", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, funcaoDobrar,
                            nullptr, nullptr);
    sqlite3_create_function(db_, "vora_chave_login", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                            funcaoChaveLogin, nullptr, nullptr);
}

Conexao::~Conexao() {
    for (auto& [sql, st] : cache_)
        sqlite3_finalize(st);
    sqlite3_close(db_);
}

void Conexao::executar(const std::string& sql) {
    char* erro = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &erro) != SQLITE_OK) {
        std::string msg = erro ? erro : "erro desconhecido";
        sqlite3_free(erro);
        throw std::runtime_error("SQLite: " + msg);
    }
}

sqlite3_stmt* Conexao::preparar(const std::string& sql) {
    auto it = cache_.find(sql);
    if (it != cache_.end()) {
        sqlite3_reset(it->second);
        sqlite3_clear_bindings(it->second);
        return it->second;
    }
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &st, nullptr) != SQLITE_OK)
        falhar("preparar");
    cache_.emplace(sql, st);
    return st;
}

int64_t Conexao::ultimoId() const {
    return sqlite3_last_insert_rowid(db_);
}

int Conexao::alteracoes() const {
    return sqlite3_changes(db_);
}

void Conexao::falhar(const std::string& contexto) const {
    throw std::runtime_error("SQLite (" + contexto + "): " + sqlite3_errmsg(db_));
}
