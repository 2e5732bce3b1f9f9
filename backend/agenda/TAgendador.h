#pragma once
// The scheduler: finds due schedules, runs them (at most max_parallel_runs at once), keeps the
// retry state, answers the run-now exchange and interrupts cleanly on shutdown.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <list>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/agenda/TResultadoTarefa.h"

class Conexao;
class TAreaTarefas;

class TAgendador {
public:
    explicit TAgendador(TAreaTarefas& area);
    ~TAgendador();

    // Closes runs left open by a crash, handles missed due times, starts the thread.
    void iniciar();
    // New runs stop; running ones get `graca` seconds, then are killed and marked interrupted.
    void parar();
    void acordar();

    // Starts every run that is due now (the thread calls it; tests too, after setting the clock).
    void processarVencidos();
    // Waits until no run is in progress (tests).
    void aguardarOcioso();

    bool agendaEmExecucao(int32_t agenda);
    bool tarefaEmExecucao(int32_t tarefa);

    // Run-now exchange; both return the TMensagemAgendamento document.
    nlohmann::ordered_json perguntar(int32_t usuario, int32_t agenda);
    nlohmann::ordered_json confirmar(int32_t usuario, const std::string& login, int32_t agenda,
                                     int32_t resposta);
    // A task at once, outside any schedule; throws ErroVORA when unknown or running.
    void executarTarefa(int32_t tarefa, int32_t usuario, const std::string& login);

    // The continuous schedule of a new synchronisation task (inside the caller's transaction).
    void criarAgendaContinua(Conexao& con, int32_t tarefa);

private:
    struct Pedido {
        int32_t agenda = 0; // 0: a direct task run
        std::string origem; // timer, retry, manual, task
        int32_t usuario = 0;
        std::string login;
        std::vector<int32_t> tarefas; // empty = every task of the schedule
        int64_t previsto = 0;         // the due time being served
    };
    struct Verificacao {
        int tipo = 0;
        std::string texto;
        std::string descricao;
        int tarefas = 0;
    };

    void laco();
    void lancar(Pedido p);
    void executar(const Pedido& p);
    TResultadoTarefa executarTarefa(int32_t tarefa, int64_t execucao, int32_t usuario, bool continuo,
                                    std::vector<std::pair<int, std::string>>* adiados,
                                    int64_t& idExecucaoTarefa);
    Verificacao verificar(int32_t agenda);
    void entregar(int32_t sistema, int tipo, const std::string& titulo, const std::string& corpo,
                  int32_t tarefa, int32_t usuarioExtra, int64_t execucaoTarefa);
    void interromperAbertas(const std::string& motivo);
    void limparThreads(bool todas);

    TAreaTarefas& area_;
    std::mutex m_;
    std::mutex verificando_; // one pass over the due schedules at a time
    std::condition_variable cv_;
    std::condition_variable ocioso_;
    bool parar_ = false;
    bool iniciado_ = false;
    std::atomic<bool> cancelar_{false};
    std::thread thread_;
    std::map<int32_t, int64_t> agendasAtivas_; // schedule -> run id
    std::multiset<int32_t> tarefasAtivas_;
    int execucoes_ = 0;
    std::list<std::thread> trabalhos_;
    std::list<std::thread::id> concluidos_;
    std::map<std::pair<int32_t, int32_t>, int64_t> pendentes_; // (user, schedule) -> expiry
};
