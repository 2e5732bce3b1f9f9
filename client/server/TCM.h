#pragma once

#include "client/server/TCadastroMetodos.h"
#include "client/server/TDSRestConnection.h"
#include "client/server/TLogMetodos.h"
#include "client/server/TMensagemMetodos.h"
#include "client/server/TTarefaMetodos.h"

#include <memory>

// The process's access to the server: the one connection and the four service objects, each
// created on first use under the connection's lock and kept until the module is destroyed.
class TCM {
public:
    TCM();
    ~TCM();
    TCM(const TCM&) = delete;
    TCM& operator=(const TCM&) = delete;

    TDSRestConnection& DSRestConnection1() { return fDSRestConnection1; }
    bool instanceOwner() const { return fInstanceOwner; }

    TCadastroMetodos* getCadastroMetodos();
    TMensagemMetodos* getMensagemMetodos();
    TTarefaMetodos* getTarefaMetodos();
    TLogMetodos* getLogMetodos();

private:
    // Declared first so it outlives the service objects that use it.
    TDSRestConnection fDSRestConnection1;
    bool fInstanceOwner = true;
    std::unique_ptr<TCadastroMetodos> fCadastroMetodos;
    std::unique_ptr<TMensagemMetodos> fMensagemMetodos;
    std::unique_ptr<TTarefaMetodos> fTarefaMetodos;
    std::unique_ptr<TLogMetodos> fLogMetodos;
};

// Created by the application (or a test), which also sets this pointer; null before that.
extern TCM* CM;
