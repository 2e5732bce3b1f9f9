/*
 * Keeps a pool of SQLite connections to one file and a count of committed writes. Every connection
 * opened registers a commit hook that advances the generation. ler hands out a pooled or new
 * connection, and its deleter puts the connection back in the pool.
 */
#include "backend/BancoDados.h"

#include <sqlite3.h>

#include "backend/Esquema.h"

std::unique_ptr<Conexao> BancoDados::abrir() {
    auto con = std::make_unique<Conexao>(caminho_);
    // Every write transaction, whoever opened it, as it commits.
    sqlite3_commit_hook(
        con->handle(),
        [](void* banco) {
            static_cast<BancoDados*>(banco)->escritaConfirmada();
            // Returning 0 lets the commit proceed; a nonzero value would turn it into a rollback.
            return 0;
        },
        this);
    return con;
}

BancoDados::BancoDados(std::string caminho) : caminho_(std::move(caminho)) {
    auto con = abrir();
    // WAL mode is stored in the database file, so setting it once on the first connection covers
    // later ones.
    con->executar("PRAGMA journal_mode = WAL");
    Esquema::migrar(*con);
    livres_.push_back(std::move(con));
}

BancoDados::~BancoDados() = default;

BancoDados::ConexaoPtr BancoDados::ler() {
    std::unique_ptr<Conexao> con;
    {
        std::lock_guard<std::mutex> g(pool_);
        if (!livres_.empty()) {
            con = std::move(livres_.back());
            livres_.pop_back();
        }
    }
    // The pool has no size limit: an empty pool simply opens another connection.
    if (!con) con = abrir();
    // The deleter captures this, so the BancoDados must outlive every ConexaoPtr it hands out.
    return ConexaoPtr(con.release(), [this](Conexao* c) {
        std::lock_guard<std::mutex> g(pool_);
        livres_.emplace_back(c);
    });
}
