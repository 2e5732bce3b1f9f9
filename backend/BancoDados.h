#pragma once
#include <atomic>
#include <cstdint>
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
    // Moves on with every committed write of this process, both as a commit starts and once a
    // Transacao's commit has returned: what was read at one value still holds while it is unchanged.
    uint64_t geracao() const { return geracao_.load(std::memory_order_acquire); }
    void escritaConfirmada() { geracao_.fetch_add(1, std::memory_order_acq_rel); }
    const std::string& caminho() const { return caminho_; }

private:
    std::unique_ptr<Conexao> abrir();

    std::string caminho_;
    std::atomic<uint64_t> geracao_{0};
    std::mutex pool_;
    std::vector<std::unique_ptr<Conexao>> livres_;
    std::mutex escrita_;
};
