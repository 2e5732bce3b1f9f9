#pragma once
// The record of runs (schedule_runs, task_runs), on the caller's connection or transaction.
// Their ids are "codigoHistoricoAgendamento" and "codigoHistoricoTarefa" of the log.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class Conexao;

class TRepositorioExecucoes {
public:
    struct TarefaAberta {
        int64_t id;
        int32_t tarefa;
    };

    explicit TRepositorioExecucoes(Conexao& con) : con_(con) {}

    // origem: timer, retry, manual.
    int64_t abrirAgendamento(int32_t agenda, const std::string& origem, int32_t usuario,
                             const std::string& inicio);
    // status: ok, error, unavailable, interrupted.
    void fecharAgendamento(int64_t id, const std::string& status, const std::string& fim);
    // execucao 0: a task run outside any schedule.
    int64_t abrirTarefa(int64_t execucao, int32_t tarefa, const std::string& inicio);
    void fecharTarefa(int64_t id, const std::string& status, const std::string& resumo,
                      const std::string& fim);

    // The run history, newest first. agenda 0: every schedule's runs; resultado 0: any outcome,
    // else a ResultadoExecucao (model/TiposExecucao.h).
    struct TarefaExecutada {
        int64_t id = 0;
        int64_t execucao = 0;
        int32_t tarefa = 0;
        int32_t tipo = 0;      // 0: the task no longer exists
        std::string descricao; // empty: the task no longer exists
        std::string inicio;    // ISO
        std::string fim;       // ISO; empty while it runs
        int32_t resultado = 0;
        std::string resumo;
    };
    struct Executada {
        int64_t id = 0;
        int32_t agenda = 0;
        std::string descricao;  // empty: the schedule no longer exists
        int32_t tipoAgenda = 0; // 0: the schedule no longer exists
        std::string origem;     // timer, retry, manual, task
        std::string login;      // who started it (user_id), empty when nobody did
        std::string inicio;
        std::string fim;
        int32_t resultado = 0;
        std::vector<TarefaExecutada> tarefas;
    };
    int64_t contar(int32_t agenda, int32_t resultado);
    std::vector<Executada> pagina(int32_t agenda, int32_t resultado, int64_t limite, int64_t deslocamento);
    // Finished schedule runs (with their task runs) and finished direct task runs that started
    // before `limite` (ISO); returns how many schedule and task runs went.
    std::pair<int, int> excluirAnteriores(const std::string& limite);

    // Runs left open by a crash.
    std::vector<TarefaAberta> tarefasAbertas();
    void interromperTarefa(int64_t id, const std::string& fim);
    void interromperAgendamentosAbertos(const std::string& fim);

private:
    Conexao& con_;
};
