/*
 * Checks that stopping the scheduler with no grace period kills a running command task, and that
 * restarting it closes runs a crash left open. The test creates a task that runs a script which
 * prints one line and then sleeps, schedules it and starts it at once. It waits until that line
 * reaches the log, then stops the scheduler. It then checks the interrupted status, the log entry
 * and the user message. It then inserts open rows directly, restarts the scheduler and counts what
 * recovery closed.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "ServidorTeste.h"
#include "backend/Consulta.h"
#include "backend/Transacao.h"
#include "backend/agenda/TAgendador.h"
#include "backend/tarefas/TAreaTarefas.h"

namespace fs = std::filesystem;
using nlohmann::ordered_json;

namespace {
// Returns the first column of the first row, or -1 when the query yields no row, so a missing row
// is never read as a count of zero.
int contar(ServidorTeste& s, const std::string& sql) {
    auto con = s.ctx().banco().ler();
    Consulta q(*con, sql);
    return q.proxima() ? q.inteiro(0) : -1;
}
// Polls a condition the server reaches on its own; false when it never does.
bool esperar(const std::function<bool()>& condicao) {
    // The 60-second cap keeps a stuck server from hanging the suite; polling every 20 ms, that is
    // about 3000 checks.
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!condicao()) {
        if (std::chrono::steady_clock::now() > limite) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}
} // namespace

TEST(AgendaInterrupcao, EncerramentoInterrompeERecuperacaoFechaAbertas) {
    // A grace of 0 makes the stop kill the command, and an external timeout of 60 s outlasts the
    // script's 30-second sleep, so only the stop can end it.
    ServidorTeste s({{"shutdown_grace_seconds", "0"}, {"external_timeout_seconds", "60"}});
    fs::path scripts = s.dir() / "drives" / "C" / "SCRIPTS";
    fs::create_directories(scripts);
    // The first line is echoed before the sleep, so its arrival in the log shows the command is
    // running and still has about 30 seconds to go.
    std::ofstream(scripts / "lento.bat") << "echo lento\nsleep 30\n";
    auto t = s.get("TTarefaMetodos", "inicializarNovaTarefaPorTipo", {"10010"}).resultado();
    t["descricao"] = "Lenta";
    t["campos"][0]["valores"] = {"C:\\\\SCRIPTS\\\\lento.bat"};
    // The id of the new task is read from the reply's "resultado" field and then linked to the
    // schedule.
    int id = s.post("TTarefaMetodos", "inserirTarefa", t).resultado()["resultado"];
    nlohmann::ordered_json a = {{"id", 0},
                                {"descricao", "Noturno"},
                                {"tipoPeriodicidade", 10001},
                                {"hora", "22:00:00"},
                                {"data", "16/12/2026"},
                                {"numeroTentativas", 0},
                                {"tarefas", {{{"id", id}}}}};
    int agenda = s.post("TTarefaMetodos", "inserirAgendamento", a).resultado()["resultado"];
    // The check's own answer is posted back to executarAgendamentoAgora, with idRetornoConfirmacao
    // filled in.
    auto ask =
        s.post("TTarefaMetodos", "verificarAPossibilidadeDeExecutarEsteAgendamentoAgora", {{"id", agenda}})
            .resultado();
    ask["idRetornoConfirmacao"] = 6;
    ASSERT_EQ(s.post("TTarefaMetodos", "executarAgendamentoAgora", ask).resultado()["tipoMensagem"], 10004);
    auto& ag = TAreaTarefas::de(s.ctx()).agendador();
    // The command is running once its first line is in the log.
    ASSERT_TRUE(esperar([&] {
        return contar(s, "SELECT count(*) FROM log_entries WHERE text = '[saída] lento'") == 1;
    })) << "the command's first line never reached the log";
    // Without a grace period the stop kills the command: had it waited for the end, the task would
    // have ended "ok".
    ag.parar();
    // These checks run right after parar() without polling, so they rely on parar() returning only
    // once the runs are recorded.
    EXPECT_EQ(contar(s, "SELECT count(*) FROM task_runs WHERE status = 'interrupted'"), 1);
    EXPECT_EQ(contar(s, "SELECT count(*) FROM schedule_runs WHERE status = 'interrupted' AND ended_at IS NOT "
                        "NULL"),
              1);
    // No schedule run ended with any other status, so the stop did not also record a normal end.
    EXPECT_EQ(contar(s, "SELECT count(*) FROM schedule_runs WHERE status <> 'interrupted'"), 0);
    EXPECT_EQ(contar(s, "SELECT count(*) FROM log_entries WHERE type = 10001 AND text = "
                        "'A tarefa ''Lenta'' foi interrompida pelo encerramento do Servidor VORA.'"),
              1);
    EXPECT_EQ(contar(s, "SELECT count(*) FROM messages WHERE user_id = 10001 AND type = 10001 AND title = "
                        "'Tarefa interrompida'"),
              1);

    // A run left open by a crash is closed at the next start.
    {
        // A task run with no ended_at and a schedule run still 'running' are committed in one
        // transaction, as a crash would leave them.
        Transacao tr(s.ctx().banco());
        Consulta(tr.conexao(),
                 "INSERT INTO task_runs (schedule_run_id, task_id, started_at) VALUES (0, ?, "
                 "'2026-01-01T00:00:00')",
                 id)
            .executar();
        Consulta(tr.conexao(),
                 "INSERT INTO schedule_runs (schedule_id, origin, started_at, status) VALUES (?, "
                 "'timer', '2026-01-01T00:00:00', 'running')",
                 agenda)
            .executar();
        tr.confirmar();
    }
    // iniciar() does the recovery before returning. The counts below are 2 because the run
    // interrupted earlier is still in the tables, plus the one just closed.
    ag.iniciar();
    EXPECT_EQ(contar(s, "SELECT count(*) FROM task_runs WHERE ended_at IS NULL"), 0);
    EXPECT_EQ(contar(s, "SELECT count(*) FROM schedule_runs WHERE status = 'interrupted' AND ended_at IS NOT "
                        "NULL"),
              2);
    EXPECT_EQ(
        contar(s, "SELECT count(*) FROM messages WHERE user_id = 10001 AND title = 'Tarefa interrompida'"),
        2);
}
