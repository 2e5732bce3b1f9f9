#include "backend/BancoDados.h"

#include "backend/Esquema.h"

BancoDados::BancoDados(std::string caminho) : caminho_(std::move(caminho)) {
    auto con = std::make_unique<Conexao>(caminho_);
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
    if (!con) con = std::make_unique<Conexao>(caminho_);
    return ConexaoPtr(con.release(), [this](Conexao* c) {
        std::lock_guard<std::mutex> g(pool_);
        livres_.emplace_back(c);
    });
}
