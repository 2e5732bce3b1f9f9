#pragma once
// The tasks area of one running server: its shared environment, the synchronisation, the
// scheduler and its run-now exchange. Found again through the server's Contexto.
#include <memory>

#include "backend/tarefas/TAmbienteTarefas.h"

class Contexto;
class TAgendador;
class TExecucaoAgora;
class TSincronizacaoServidor;

class TAreaTarefas {
public:
    explicit TAreaTarefas(Contexto& ctx);
    ~TAreaTarefas();

    static TAreaTarefas& de(Contexto& ctx); // creates it on first use
    static void descartar(Contexto& ctx);

    Contexto& ctx() { return ambiente_.ctx(); }
    TAmbienteTarefas& ambiente() { return ambiente_; }
    TAgendador& agendador() { return *agendador_; }
    // The run-now exchange of the schedules window, which starts its runs through the scheduler.
    TExecucaoAgora& execucaoAgora() { return *execucaoAgora_; }
    TSincronizacaoServidor& sincronizacao() { return *sincronizacao_; }

private:
    TAmbienteTarefas ambiente_;
    std::unique_ptr<TSincronizacaoServidor> sincronizacao_;
    std::unique_ptr<TAgendador> agendador_;
    std::unique_ptr<TExecucaoAgora> execucaoAgora_;
};
