#pragma once

#include "backend/BancoDados.h"

// Several reads in one read transaction: they see one snapshot, and the locks SQLite takes with
// a system call at the start and end of each transaction are taken once.
class Leitura {
public:
    explicit Leitura(BancoDados& banco);
    ~Leitura();
    Leitura(const Leitura&) = delete;
    Leitura& operator=(const Leitura&) = delete;

    Conexao& conexao() { return *con_; }

private:
    BancoDados::ConexaoPtr con_;
};
