#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "backend/Conexao.h"

// The main database: a pool of connections (one per worker at a time) and the single-writer lock.
// Readers take a connection with ler(); writers use a Transacao, which holds escritaMutex().
class BancoDados {
public:
    using ConexaoPtr = std::unique_ptr<Conexao, std::function<void(Conexao*)>>;

    // Opens (creating when missing) and migrates the schema to the current version.
    explicit BancoDados(std::string caminho);
    ~BancoDados();

    ConexaoPtr ler();
    std::mutex& escritaMutex() { return escrita_; }
    const std::string& caminho() const { return caminho_; }

private:
    std::string caminho_;
    std::mutex pool_;
    std::vector<std::unique_ptr<Conexao>> livres_;
    std::mutex escrita_;
};
