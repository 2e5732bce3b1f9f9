/*
 * Writes and reads the run history in schedule_runs and task_runs through Consulta on the given
 * connection. A run is opened with status 'running' and no end time, then closed with an end time
 * and a status; the id returned on opening is the one the closing call takes. Listings derive an
 * outcome code from status and end time with one SQL CASE, count and page runs newest first, and
 * attach each page's task runs from a second statement. Rows left without an end can be marked
 * interrupted, and finished rows older than a limit can be deleted.
 */
#include "backend/agenda/TRepositorioExecucoes.h"

#include "backend/Consulta.h"
#include "model/TiposExecucao.h"

#include <algorithm>
#include <map>

int64_t TRepositorioExecucoes::abrirAgendamento(int32_t agenda, const std::string& origem, int32_t usuario,
                                                const std::string& inicio) {
    Consulta(
        con_,
        "INSERT INTO schedule_runs (schedule_id, origin, user_id, started_at, status) VALUES (?, ?, ?, ?, "
        "'running')",
        agenda, origem, usuario, inicio)
        .executar();
    // The id comes from con_.ultimoId right after the insert. It belongs to this row only if
    // nothing else inserts on the connection in between.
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
    // A run counts as open when it has no end time, whatever its status text says.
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
    // Marks every schedule run that still has no end time, all in one statement.
    Consulta(con_, "UPDATE schedule_runs SET ended_at = ?, status = 'interrupted' WHERE ended_at IS NULL",
             fim)
        .executar();
}

namespace {
// The outcome of a run (ResultadoExecucao) from its status. "unavailable" (a task this server
// cannot run) counts as an error: nothing, or not everything, was done. Written exactly as the
// schema's indexes on schedule_runs write it.
const std::string resultadoSql = "(CASE WHEN ended_at IS NULL THEN " + std::to_string(reEmExecucao) +
                                 " WHEN status = 'ok' THEN " + std::to_string(reSucesso) +
                                 " WHEN status = 'interrupted' THEN " + std::to_string(reInterrompida) +
                                 " ELSE " + std::to_string(reErro) + " END)";

// A page holds at most this many runs: their tasks are read in one statement.
constexpr int maximoPorPagina = 50;

// The conditions of a listing: the schedule as ?1, the outcome as ?2, each only when asked for.
std::string filtro(int32_t agenda, int32_t resultado) {
    std::string w;
    // Appended after WHERE 1, so each condition begins with AND. Numbered parameters keep ?3 and
    // ?4 in pagina fixed whether or not these conditions are present.
    if (agenda != 0) w += " AND r.schedule_id = ?1";
    if (resultado != 0) w += " AND " + resultadoSql + " = ?2";
    return w;
}
void ligarFiltro(Consulta& q, int32_t agenda, int32_t resultado) {
    // Binds only the parameters filtro put in the text, so both must receive the same arguments.
    if (agenda != 0) q.ligar(1, agenda);
    if (resultado != 0) q.ligar(2, resultado);
}
} // namespace

int64_t TRepositorioExecucoes::contar(int32_t agenda, int32_t resultado) {
    // With both filters at 0 this reads WHERE 1, a count of every run.
    Consulta q(con_, "SELECT count(*) FROM schedule_runs r WHERE 1" + filtro(agenda, resultado));
    ligarFiltro(q, agenda, resultado);
    return q.proxima() ? q.inteiro64(0) : 0;
}

std::vector<TRepositorioExecucoes::Executada>
TRepositorioExecucoes::pagina(int32_t agenda, int32_t resultado, int64_t limite, int64_t deslocamento) {
    std::vector<Executada> r;
    // Clamps the page to maximoPorPagina, because the task statement below has exactly that many
    // placeholders.
    limite = std::min<int64_t>(limite, maximoPorPagina);
    {
        // The page's ids first, from an index alone: the rows skipped by OFFSET are never joined.
        Consulta q(con_,
                   "SELECT r.id, r.schedule_id, s.description, s.kind, r.origin, u.login, r.started_at, "
                   "r.ended_at, " +
                       resultadoSql + " FROM (SELECT r.id FROM schedule_runs r WHERE 1" +
                       filtro(agenda, resultado) +
                       " ORDER BY r.id DESC LIMIT ?3 OFFSET ?4) p JOIN schedule_runs r ON r.id = p.id "
                       "LEFT JOIN schedules s ON s.id = r.schedule_id LEFT JOIN users u ON u.id = r.user_id "
                       "ORDER BY r.id DESC");
        ligarFiltro(q, agenda, resultado);
        q.ligar(3, limite);
        q.ligar(4, deslocamento);
        while (q.proxima()) {
            Executada e;
            e.id = q.inteiro64(0);
            e.agenda = q.inteiro(1);
            // The LEFT JOINs give NULL for a deleted schedule or user, leaving the defaults that
            // mean "no longer exists" or "nobody".
            if (!q.nulo(2)) e.descricao = q.texto(2);
            if (!q.nulo(3)) e.tipoAgenda = q.inteiro(3);
            e.origem = q.texto(4);
            if (!q.nulo(5)) e.login = q.texto(5);
            e.inicio = q.texto(6);
            if (!q.nulo(7)) e.fim = q.texto(7);
            e.resultado = q.inteiro(8);
            r.push_back(std::move(e));
        }
    }
    // An empty page skips the task statement.
    if (r.empty()) return r;
    // Every page's tasks in one statement: its runs' ids, padded with -1 (no run has it).
    std::string sql = "SELECT t.id, t.schedule_run_id, t.task_id, k.task_type, k.description, t.started_at, "
                      "t.ended_at, " +
                      resultadoSql +
                      ", t.summary FROM task_runs t LEFT JOIN tasks k ON k.id = t.task_id "
                      "WHERE t.schedule_run_id IN (?";
    // Always 50 placeholders, so the statement text is the same for every page. Unused ones get
    // -1: a page of 3 runs binds their 3 ids and 47 times -1.
    for (int i = 1; i < maximoPorPagina; ++i)
        sql += ", ?";
    sql += ") ORDER BY t.schedule_run_id, t.id";
    Consulta q(con_, sql);
    for (int i = 0; i < maximoPorPagina; ++i)
        q.ligar(i + 1, i < static_cast<int>(r.size()) ? r[static_cast<size_t>(i)].id : int64_t{-1});
    // Maps ids to the page's entries so each task row lands in its run. r is not resized after
    // this, so the pointers stay valid. Rows arrive ordered by run and id, so each run's tasks
    // stay in id order.
    std::map<int64_t, Executada*> porId;
    for (auto& e : r)
        porId[e.id] = &e;
    while (q.proxima()) {
        TarefaExecutada t;
        t.id = q.inteiro64(0);
        t.execucao = q.inteiro64(1);
        t.tarefa = q.inteiro(2);
        if (!q.nulo(3)) t.tipo = q.inteiro(3);
        if (!q.nulo(4)) t.descricao = q.texto(4);
        t.inicio = q.texto(5);
        if (!q.nulo(6)) t.fim = q.texto(6);
        t.resultado = q.inteiro(7);
        t.resumo = q.texto(8);
        auto it = porId.find(t.execucao);
        if (it != porId.end()) it->second->tarefas.push_back(std::move(t));
    }
    return r;
}

std::pair<int, int> TRepositorioExecucoes::excluirAnteriores(const std::string& limite) {
    // Task runs go first: those of finished schedule runs that started before the limit, plus
    // finished direct ones (schedule_run_id 0). The schedule runs follow. started_at < ? compares
    // ISO text, which orders like time for the fixed-width yyyy-mm-ddThh:mm:ss form. Task runs of
    // schedule runs still open are kept.
    const int tarefas =
        Consulta(con_,
                 "DELETE FROM task_runs WHERE schedule_run_id IN (SELECT id FROM schedule_runs WHERE "
                 "started_at < ? AND ended_at IS NOT NULL)",
                 limite)
            .executar() +
        Consulta(
            con_,
            "DELETE FROM task_runs WHERE schedule_run_id = 0 AND started_at < ? AND ended_at IS NOT NULL",
            limite)
            .executar();
    const int agendas =
        Consulta(con_, "DELETE FROM schedule_runs WHERE started_at < ? AND ended_at IS NOT NULL", limite)
            .executar();
    return {agendas, tarefas};
}
