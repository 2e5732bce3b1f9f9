#include "backend/agenda/TRepositorioExecucoes.h"

#include "backend/Consulta.h"

int64_t TRepositorioExecucoes::abrirAgendamento(int32_t agenda, const std::string& origem, int32_t usuario,
                                                const std::string& inicio) {
    Consulta(
        con_,
        "INSERT INTO schedule_runs (schedule_id, origin, user_id, started_at, status) VALUES (?, ?, ?, ?, "
        "'running')",
        agenda, origem, usuario, inicio)
        .executar();
    return con_.ultimoId();
}

void TRepositorioExecucoes::fecharAgendamento(int64_t id, const std::string& status, const std::string& fim) {
    Consulta(con_, "UPDATE schedule_runs SET ended_at = ?, status = ? WHERE id = ?", fim, status, id)
        .executar();
}

int64_t TRepositorioExecucoes::abrirTarefa(int64_t execucao, int32_t tarefa, const std::string& inicio) {
    Consulta(
        con_,
        "INSERT INTO task_runs (schedule_run_id, task_id, started_at, status) VALUES (?, ?, ?, 'running')",
        execucao, tarefa, inicio)
        .executar();
    return con_.ultimoId();
}

void TRepositorioExecucoes::fecharTarefa(int64_t id, const std::string& status, const std::string& resumo,
                                         const std::string& fim) {
    Consulta(con_, "UPDATE task_runs SET ended_at = ?, status = ?, summary = ? WHERE id = ?", fim, status,
             resumo, id)
        .executar();
}

std::vector<TRepositorioExecucoes::TarefaAberta> TRepositorioExecucoes::tarefasAbertas() {
    std::vector<TarefaAberta> r;
    Consulta q(con_, "SELECT id, task_id FROM task_runs WHERE ended_at IS NULL ORDER BY id");
    while (q.proxima())
        r.push_back({q.inteiro64(0), q.inteiro(1)});
    return r;
}

void TRepositorioExecucoes::interromperTarefa(int64_t id, const std::string& fim) {
    Consulta(con_, "UPDATE task_runs SET ended_at = ?, status = 'interrupted' WHERE id = ?", fim, id)
        .executar();
}

void TRepositorioExecucoes::interromperAgendamentosAbertos(const std::string& fim) {
    Consulta(con_, "UPDATE schedule_runs SET ended_at = ?, status = 'interrupted' WHERE ended_at IS NULL",
             fim)
        .executar();
}
