/*
 * Keeps one tasks area per Contexto in a process-wide registry guarded by registroMutex. de
 * creates the area on first request and returns the same instance afterwards; descartar removes
 * it. The constructor builds the synchronisation, then the scheduler on it, then the run-now
 * exchange on the scheduler.
 */
#include "backend/tarefas/TAreaTarefas.h"

#include <map>
#include <mutex>

#include "backend/agenda/TAgendador.h"
#include "backend/agenda/TExecucaoAgora.h"
#include "backend/sincronizacao/TSincronizacaoServidor.h"

namespace {
std::mutex registroMutex;
std::map<Contexto*, std::unique_ptr<TAreaTarefas>>& registro() {
    static std::map<Contexto*, std::unique_ptr<TAreaTarefas>> r;
    return r;
}
} // namespace

TAreaTarefas::TAreaTarefas(Contexto& ctx) : ambiente_(ctx) {
    sincronizacao_ = std::make_unique<TSincronizacaoServidor>(ambiente_);
    agendador_ = std::make_unique<TAgendador>(ambiente_, *sincronizacao_);
    execucaoAgora_ = std::make_unique<TExecucaoAgora>(ambiente_, *agendador_);
}

TAreaTarefas::~TAreaTarefas() {
    // The scheduler's runs use the synchronisation: stop them first.
    execucaoAgora_.reset();
    agendador_.reset();
}

TAreaTarefas& TAreaTarefas::de(Contexto& ctx) {
    std::lock_guard<std::mutex> g(registroMutex);
    auto& p = registro()[&ctx];
    if (!p) p = std::make_unique<TAreaTarefas>(ctx);
    return *p;
}

void TAreaTarefas::descartar(Contexto& ctx) {
    std::unique_ptr<TAreaTarefas> fora;
    {
        std::lock_guard<std::mutex> g(registroMutex);
        auto it = registro().find(&ctx);
        if (it == registro().end()) return;
        // The area leaves the map under the lock but is destroyed when fora goes out of scope,
        // after the lock is released, so its teardown never runs with the registry locked.
        fora = std::move(it->second);
        registro().erase(it);
    }
}
