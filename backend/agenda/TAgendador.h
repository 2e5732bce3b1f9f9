#pragma once
// The scheduler: finds due schedules, runs them (at most max_parallel_runs at once), keeps the
// retry state, starts the runs the run-now exchange confirms and interrupts cleanly on shutdown. What it
// stores goes through the schedules and runs repositories; it never changes a schedule's definition.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <list>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/agenda/TGruposProcessos.h"
#include "backend/agenda/TRepositorioAgendas.h"
#include "backend/agenda/TResultadoTarefa.h"
#include "backend/tarefas/TRepositorioTarefas.h"

class TAmbienteTarefas;
class TSincronizacaoServidor;

class TAgendador {
public:
    TAgendador(TAmbienteTarefas& ambiente, TSincronizacaoServidor& sincronizacao);
    ~TAgendador();

    // Closes runs left open by a crash, handles missed due times, starts the thread.
    void iniciar();
    // New runs stop; running ones get `graca` seconds, then are killed and marked interrupted.
    void parar();
    // Something changed: look at the due times again now.
    void acordar();

    // Starts every run that is due now (the thread calls it; tests too, after setting the clock).
    void processarVencidos();
    // Waits until no run is in progress (tests).
    void aguardarOcioso();

    bool agendaEmExecucao(int32_t agenda);
    bool tarefaEmExecucao(int32_t tarefa);

    // Runs a schedule now, by the hand of `usuario` (the exchange above has checked it may).
    void executarAgendamento(int32_t agenda, int32_t usuario, const std::string& login);
    // A task at once, outside any schedule; throws ErroVORA when unknown or running.
    void executarTarefa(int32_t tarefa, int32_t usuario, const std::string& login);

private:
    // How a run came about.
    enum class Origem {
        horario,       // the schedule's time
        avulsa,        // a one-off time ("reagendar"): runs as the schedule's time
        novaTentativa, // a retry of the tasks that failed
        manual,        // "Executar" in the schedules window
        tarefa,        // one task run at once, outside any schedule
    };
    // The origin as schedule_runs.origin stores it.
    static const char* gravada(Origem origem);

    struct Pedido {
        int32_t agenda = 0; // 0: a direct task run
        Origem origem = Origem::horario;
        int32_t usuario = 0;
        std::string login;
        std::vector<int32_t> tarefas; // empty = every task of the schedule
    };
    struct Vencida {
        TRepositorioAgendas::Situacao situacao;
        int64_t quando = 0;
        Origem origem = Origem::horario; // avulsa, horario or novaTentativa
    };
    // One run in progress: what it runs and how its tasks ended.
    struct Execucao {
        Pedido pedido;
        TRepositorioAgendas::Dados agenda; // description, kind, retries; empty for a task run
        std::vector<int32_t> tarefas;
        int64_t id = 0; // schedule_runs row, 0 for a task run
        bool continua = false;
        std::vector<std::pair<int, std::string>> adiados; // a continuous run's log, kept until it matters
        int sucessos = 0;
        bool alterou = false, interrompida = false;
        std::vector<int32_t> falhas;
    };

    void laco();
    // Steps of iniciar().
    void interromperAbertas();
    // What a crashed predecessor left behind: external programs still running, half-written
    // backup folders in the backup tasks' destinations.
    void limparRestosDeQueda();
    void pularPerdidas();
    // Steps of processarVencidos().
    std::vector<Vencida> vencidas(int64_t agora);
    bool reservar(const Vencida& v, int64_t agora);
    void lancar(Pedido p);
    // Steps of one run.
    void executar(const Pedido& p);
    bool abrir(Execucao& e);
    void escrever(Execucao& e, int tipo, const std::string& texto);
    void executarTarefas(Execucao& e);
    void concluir(Execucao& e);
    std::vector<int32_t> atualizarTentativas(Execucao& e, TRepositorioAgendas& agendas, int64_t fim);
    void avisarEsgotadas(const Execucao& e, const std::vector<int32_t>& esgotadas);
    // Steps of one task.
    TResultadoTarefa executarTarefa(Execucao& e, int32_t tarefa);
    TResultadoTarefa rodar(const TRepositorioTarefas::Dados& d, const TResultadoTarefa::Registro& escrever);
    TResultadoTarefa rodarBackup(const TRepositorioTarefas::Dados& d,
                                 const TResultadoTarefa::Registro& escrever);
    TResultadoTarefa rodarExterno(const TRepositorioTarefas::Dados& d,
                                  const TResultadoTarefa::Registro& escrever);
    TResultadoTarefa rodarSincronizacao(const TRepositorioTarefas::Dados& d,
                                        const TResultadoTarefa::Registro& escrever);
    TResultadoTarefa rodarRetencaoLog(const TRepositorioTarefas::Dados& d,
                                      const TResultadoTarefa::Registro& escrever);
    void entregar(int32_t sistema, int tipo, const std::string& titulo, const std::string& corpo,
                  int32_t tarefa, int32_t usuarioExtra, int64_t execucaoTarefa);
    std::optional<TRepositorioTarefas::Dados> carregarTarefa(int32_t tarefa);

    void limparThreads(bool todas);

    TAmbienteTarefas& ambiente_;
    TSincronizacaoServidor& sincronizacao_;
    std::mutex m_;
    std::mutex verificando_; // one pass over the due schedules at a time
    std::condition_variable cv_;
    std::condition_variable ocioso_;
    bool parar_ = false;
    bool iniciado_ = false;
    std::atomic<bool> cancelar_{false};
    TGruposProcessos grupos_;
    std::thread thread_;
    std::map<int32_t, int64_t> agendasAtivas_; // schedule -> run id
    std::multiset<int32_t> tarefasAtivas_;
    int execucoes_ = 0;
    std::list<std::thread> trabalhos_;
    std::list<std::thread::id> concluidos_;
};
