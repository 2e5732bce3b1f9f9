#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "ServidorTeste.h"
#include "backend/Consulta.h"
#include "backend/Transacao.h"
#include "backend/agenda/TAgendador.h"
#include "backend/tarefas/TAreaTarefas.h"

namespace fs = std::filesystem;
using nlohmann::ordered_json;

namespace {
int contar(ServidorTeste& s, const std::string& sql) {
    auto con = s.ctx().banco().ler();
    Consulta q(*con, sql);
    return q.proxima() ? q.inteiro(0) : -1;
}
} // namespace

TEST(AgendaInterrupcao, EncerramentoInterrompeERecuperacaoFechaAbertas) {
    ServidorTeste s({{"shutdown_grace_seconds", "0"}, {"external_timeout_seconds", "60"}});
    fs::path scripts = s.dir() / "drives" / "C" / "SCRIPTS";
    fs::create_directories(scripts);
    std::ofstream(scripts / "lento.bat") << "echo lento\nsleep 30\n";
    auto t = s.get("TTarefaMetodos", "inicializarNovaTarefaPorTipo", {"10010"}).resultado();
    t["descricao"] = "Lenta";
    t["campos"][0]["valores"] = {"C:\\\\SCRIPTS\\\\lento.bat"};
    int id = s.post("TTarefaMetodos", "inserirTarefa", t).resultado()["resultado"];
    ASSERT_EQ(s.post("TTarefaMetodos", "executarTarefa", {{"id", id}}).status, 200);
    auto& ag = TAreaTarefas::de(s.ctx()).agendador();
    for (int i = 0;
         i < 100 && contar(s, "SELECT count(*) FROM log_entries WHERE text = '[saída] lento'") == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    auto t0 = std::chrono::steady_clock::now();
    ag.parar();
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(5));
    EXPECT_EQ(contar(s, "SELECT count(*) FROM log_entries WHERE type = 10001 AND text = "
                        "'A tarefa ''Lenta'' foi interrompida pelo encerramento do Servidor VORA.'"),
              1);
    EXPECT_EQ(contar(s, "SELECT count(*) FROM messages WHERE user_id = 10001 AND type = 10001 AND title = "
                        "'Tarefa interrompida'"),
              1);
    EXPECT_EQ(contar(s, "SELECT count(*) FROM task_runs WHERE status = 'interrupted'"), 1);

    // A run left open by a crash is closed at the next start.
    {
        Transacao tr(s.ctx().banco());
        Consulta(tr.conexao(),
                 "INSERT INTO task_runs (schedule_run_id, task_id, started_at) VALUES (0, ?, "
                 "'2026-01-01T00:00:00')",
                 id)
            .executar();
        tr.confirmar();
    }
    ag.iniciar();
    EXPECT_EQ(contar(s, "SELECT count(*) FROM task_runs WHERE ended_at IS NULL"), 0);
    EXPECT_EQ(
        contar(s, "SELECT count(*) FROM messages WHERE user_id = 10001 AND title = 'Tarefa interrompida'"),
        2);
}
