#pragma once
#include <mutex>

#include "backend/BancoDados.h"

// One write transaction: holds the process-wide write lock and BEGIN IMMEDIATE; rolls back
// unless confirmar() was called.
class Transacao {
public:
    explicit Transacao(BancoDados& banco);
    ~Transacao();
    Transacao(const Transacao&) = delete;
    Transacao& operator=(const Transacao&) = delete;

    Conexao& conexao() { return *con_; }
    void confirmar();

private:
    BancoDados& banco_;
    std::unique_lock<std::mutex> trava_;
    BancoDados::ConexaoPtr con_;
    bool aberta_ = false;
};
