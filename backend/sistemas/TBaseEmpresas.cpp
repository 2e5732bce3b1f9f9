/*
 * Reads and writes the companies table of one SQLite base file through the TArquivoSqlite
 * connection in db_. Opening an existing base, read-only or not, first refuses a schema that
 * carries code, before any other query runs. The creating path builds the table from
 * TRegistroEmpresa's column list. empresas, empresa and inserir name their columns through
 * listaColunas, so ler finds code at 0, updated_at at 1 and value i at i + 2. Callers group writes
 * with iniciar, confirmar and desfazer.
 */
#include "backend/sistemas/TBaseEmpresas.h"

#include <chrono>
#include <ctime>

#include "model/ErroVORA.h"

namespace {
// Yields "code, updated_at" and then every registration column in double quotes, in colunas()
// order. ler and inserir depend on these exact positions.
std::string listaColunas() {
    std::string s = "code, updated_at";
    for (auto c : TRegistroEmpresa::colunas())
        s += std::string(", \"") + c + "\"";
    return s;
}

// Local time as text with no zone offset. It is used for a record without a timestamp and for the
// base's created_at.
std::string agoraIso() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char b[32];
    std::strftime(b, sizeof b, "%Y-%m-%dT%H:%M:%S", &tm);
    return b;
}
} // namespace

TBaseEmpresas::TBaseEmpresas(const std::filesystem::path& arquivo, SomenteLeitura)
    : db_(arquivo, false, true) {
    verificarEsquema();
}

void TBaseEmpresas::verificarEsquema() {
    // A base is data: a view, a trigger or a computed column is code someone put in a shared file.
    auto c = db_.preparar("SELECT (SELECT count(*) FROM sqlite_schema WHERE type IN ('view', 'trigger') OR "
                          "(type = 'table' AND sql LIKE 'CREATE VIRTUAL%')) + (SELECT count(*) FROM "
                          "pragma_table_xinfo('companies') WHERE hidden IN (2, 3))");
    // The first subquery counts views, triggers and virtual tables anywhere in the file. The
    // second counts companies columns whose hidden flag is 2 or 3, which SQLite uses for generated
    // columns. Any total above zero refuses the file.
    if (c.passo() && c.inteiro(0) > 0) {
        const auto& a = db_.arquivo();
        throw ErroVORA("A base '" + a.parent_path().filename().string() + "' do sistema " +
                       a.parent_path().parent_path().filename().string() +
                       " contém visões, gatilhos ou colunas calculadas, que o Servidor VORA não executa.");
    }
    // Touch the table so a file that is not a base fails here, not half-way through.
    auto t = db_.preparar("SELECT count(*) FROM companies");
    t.passo();
}

// With criar false, this opens and checks the file like the read-only path. With criar true, it
// skips the check and only adds what is missing, so a second call on the same file keeps its rows.
TBaseEmpresas::TBaseEmpresas(const std::filesystem::path& arquivo, bool criar, const std::string& sigla)
    : db_(arquivo, criar) {
    if (!criar) {
        verificarEsquema();
        return;
    }
    std::string ddl = "CREATE TABLE IF NOT EXISTS companies (code INTEGER PRIMARY KEY CHECK (code > 0), "
                      "updated_at TEXT NOT NULL DEFAULT ''";
    const auto& cols = TRegistroEmpresa::colunas();
    for (int i = 0; i < TRegistroEmpresa::kColunas; ++i) {
        ddl += std::string(", \"") + cols[i] + "\"";
        ddl +=
            TRegistroEmpresa::colunaInteira(i) ? " INTEGER NOT NULL DEFAULT 0" : " TEXT NOT NULL DEFAULT ''";
    }
    ddl += ");";
    db_.executar("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL");
    db_.executar(ddl);
    db_.executar("CREATE INDEX IF NOT EXISTS companies_tax ON companies(inscricaoFederal);"
                 "CREATE TABLE IF NOT EXISTS base_info (key TEXT PRIMARY KEY, value TEXT);");
    // INSERT OR IGNORE keeps the sigla and created_at written the first time the base was created.
    auto c =
        db_.preparar("INSERT OR IGNORE INTO base_info(key, value) VALUES ('sigla', ?1), ('created_at', ?2)");
    c.bind(1, sigla).bind(2, agoraIso()).executar();
}

// Expects a row from a SELECT built with listaColunas. Integer columns are also read through
// texto, so valores holds them as text.
TRegistroEmpresa TBaseEmpresas::ler(TArquivoSqlite::Comando& c) {
    TRegistroEmpresa r;
    r.codigo = static_cast<int32_t>(c.inteiro(0));
    r.atualizadoEm = c.texto(1);
    for (int i = 0; i < TRegistroEmpresa::kColunas; ++i)
        r.valores[i] = c.texto(i + 2);
    return r;
}

std::vector<TRegistroEmpresa> TBaseEmpresas::empresas() {
    std::vector<TRegistroEmpresa> v;
    auto c = db_.preparar("SELECT " + listaColunas() + " FROM companies ORDER BY code");
    while (c.passo())
        v.push_back(ler(c));
    return v;
}

std::optional<TRegistroEmpresa> TBaseEmpresas::empresa(int32_t codigo) {
    auto c = db_.preparar("SELECT " + listaColunas() + " FROM companies WHERE code = ?1");
    c.bind(1, int64_t{codigo});
    if (!c.passo()) return std::nullopt;
    return ler(c);
}

bool TBaseEmpresas::existe(int32_t codigo) {
    auto c = db_.preparar("SELECT 1 FROM companies WHERE code = ?1");
    c.bind(1, int64_t{codigo});
    return c.passo();
}

std::vector<TBaseEmpresas::Inscricao> TBaseEmpresas::inscricoes() {
    std::vector<Inscricao> v;
    auto c = db_.preparar("SELECT code, inscricaoFederal, dataBaixa FROM companies ORDER BY code");
    while (c.passo())
        v.push_back({static_cast<int32_t>(c.inteiro(0)), c.texto(1), c.inteiro(2) != 0});
    return v;
}

// With 26 columns, the statement has placeholders ?1 to ?28: code, then updated_at, then column i
// at ?i+3.
int32_t TBaseEmpresas::inserir(const TRegistroEmpresa& r) {
    std::string sql = "INSERT INTO companies (" + listaColunas() + ") VALUES (?1, ?2";
    for (int i = 0; i < TRegistroEmpresa::kColunas; ++i)
        sql += ", ?" + std::to_string(i + 3);
    sql += ")";
    auto c = db_.preparar(sql);
    // A code of 0 or less is bound as NULL, so SQLite assigns the next rowid of the INTEGER
    // PRIMARY KEY, which ultimoId returns. A positive code that already exists violates the
    // primary key.
    if (r.codigo > 0)
        c.bind(1, int64_t{r.codigo});
    else
        c.bindNull(1);
    c.bind(2, r.atualizadoEm.empty() ? agoraIso() : r.atualizadoEm);
    for (int i = 0; i < TRegistroEmpresa::kColunas; ++i) {
        if (TRegistroEmpresa::colunaInteira(i)) {
            int64_t n = 0;
            try {
                // Unparsable or overflowing text is stored as 0 instead of failing. Leading digits
                // are kept, so "12ab" gives 12.
                n = r.valores[i].empty() ? 0 : std::stoll(r.valores[i]);
            } catch (...) {
            }
            c.bind(i + 3, n);
        } else {
            c.bind(i + 3, r.valores[i]);
        }
    }
    c.executar();
    return static_cast<int32_t>(db_.ultimoId());
}

bool TBaseEmpresas::gravarCampos(const TRegistroEmpresa& r, const std::string& atualizadoEm) {
    const auto& cols = TRegistroEmpresa::colunas();
    // Column 0, the tax number, is left untouched. Value i goes to ?i+2 because ?2 holds the code
    // in the WHERE clause.
    std::string sql = "UPDATE companies SET updated_at = ?1";
    for (int i = 1; i < TRegistroEmpresa::kColunas; ++i)
        sql += std::string(", \"") + cols[i] + "\" = ?" + std::to_string(i + 2);
    sql += " WHERE code = ?2";
    auto c = db_.preparar(sql);
    c.bind(1, atualizadoEm).bind(2, int64_t{r.codigo});
    for (int i = 1; i < TRegistroEmpresa::kColunas; ++i) {
        if (TRegistroEmpresa::colunaInteira(i)) {
            int64_t n = 0;
            try {
                n = r.valores[i].empty() ? 0 : std::stoll(r.valores[i]);
            } catch (...) {
            }
            c.bind(i + 2, n);
        } else {
            c.bind(i + 2, r.valores[i]);
        }
    }
    c.executar();
    return db_.alteracoes() > 0;
}

// Errors from ROLLBACK, such as having no open transaction, are swallowed. This lets desfazer run
// inside a catch without replacing the first error.
void TBaseEmpresas::desfazer() {
    try {
        db_.executar("ROLLBACK");
    } catch (...) {
    }
}

// If a delete fails, every delete is rolled back and the error is rethrown. VACUUM runs only after
// COMMIT, because SQLite refuses it inside a transaction.
void TBaseEmpresas::excluirECompactar(const std::vector<int32_t>& codigos) {
    auto del = db_.preparar("DELETE FROM companies WHERE code = ?1");
    iniciar();
    try {
        for (int32_t c : codigos)
            del.bind(1, int64_t{c}).executar();
        confirmar();
    } catch (...) {
        desfazer();
        throw;
    }
    db_.executar("VACUUM");
}
