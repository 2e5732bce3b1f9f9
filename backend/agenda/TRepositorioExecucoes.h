#pragma once
// The record of runs (schedule_runs, task_runs), on the caller's connection or transaction.
// Their ids are "codigoHistoricoAgendamento" and "codigoHistoricoTarefa" of the log.
#include <cstdint>
#include <string>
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

    // Runs left open by a crash.
    std::vector<TarefaAberta> tarefasAbertas();
    void interromperTarefa(int64_t id, const std::string& fim);
    void interromperAgendamentosAbertos(const std::string& fim);

private:
    Conexao& con_;
};
