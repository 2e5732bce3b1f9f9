// The run history (getExecucoesAgendamento and its outcome filter) over the scheduler's own
// records: what run-now leaves, outcomes and origins, paging, access and retention.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ClasseTarefas.h"
#include "ServidorTeste.h"
#include "backend/Consulta.h"
#include "backend/DataHora.h"
#include "backend/Transacao.h"
#include "backend/agenda/TAgendador.h"
#include "backend/agenda/TRepositorioExecucoes.h"
#include "backend/tarefas/TAreaTarefas.h"
#include "model/TiposExecucao.h"
#include "tests/backend/Quando.h"

namespace fs = std::filesystem;
using nlohmann::ordered_json;

namespace {

// Each test gets its own ServidorTeste with a fixed clock and two batch scripts. tarefaExterna,
// agenda and executarAgora set things up through the server's HTTP methods, as a client would.
// execucao writes runs straight through TRepositorioExecucoes, so a test can choose each run's
// origin, times and status exactly. pagina reads the history back over HTTP.
class HistoricoExecucoes : public ::testing::Test {
protected:
    void SetUp() override {
        // Fixing the clock at 16/12/2026 14:00 gives a run-now equal inicio and fim. It also gives
        // a run still open since 13:30 an elapsed time of exactly 1800 s.
        s.ctx().relogio().fixar(quando(2026, 12, 16, 14, 0).paraPonto());
        // The tasks below name these scripts as C:\SCRIPTS\teste.bat and C:\SCRIPTS\falha.bat, and
        // the tests expect them to run from this folder under the server's data dir.
        fs::path scripts = s.dir() / "drives" / "C" / "SCRIPTS";
        fs::create_directories(scripts);
        std::ofstream(scripts / "teste.bat") << "echo Tarefa de teste executada\nexit 0\n";
        // falha.bat's exit code 3 is the number the failing task's resumo must quote ("terminou
        // com o código 3").
        std::ofstream(scripts / "falha.bat") << "echo vai falhar\nexit 3\n";
    }
    // Asks the server for a blank task of type 10010 and fills in the description. The command
    // goes into the first value of the first field. The task is then inserted, and the id from the
    // reply's "resultado" is returned.
    int tarefaExterna(const std::string& desc, const std::string& comando) {
        auto t = s.get(C, "inicializarNovaTarefaPorTipo", {"10010"}).resultado();
        t["descricao"] = desc;
        std::string d;
        // Each backslash is doubled before storing, so C:\SCRIPTS\teste.bat goes in as
        // C:\\SCRIPTS\\teste.bat.
        for (char c : comando)
            d += c == '\\' ? std::string("\\\\") : std::string(1, c);
        t["campos"][0]["valores"] = {d};
        return s.post(C, "inserirTarefa", t).resultado()["resultado"];
    }
    // Inserts a schedule for 22:00 on 16/12/2026 with no retries, linking each task by id in the
    // given order. 22:00 lies after the fixed 14:00, so the tests do not rely on it firing by
    // itself.
    int agenda(const std::string& desc, std::vector<int> tarefas) {
        ordered_json a = {{"id", 0},
                          {"descricao", desc},
                          {"tipoPeriodicidade", 10001},
                          {"hora", "22:00:00"},
                          {"data", "16/12/2026"},
                          {"numeroTentativas", 0},
                          {"tarefas", ordered_json::array()}};
        // The history lists the tasks in this order: ExecutarAgora expects tarefas[0] to be the
        // first id passed and tarefas[1] the second.
        for (int t : tarefas)
            a["tarefas"].push_back(ordered_json{{"id", t}});
        return s.post(C, "inserirAgendamento", a).resultado()["resultado"];
    }
    // This is the two-step run-now. The server's answer to the possibility check is sent back with
    // idRetornoConfirmacao set to 6, and the reply must carry tipoMensagem 10004. The helper then
    // waits for the scheduler to go idle, so the history read afterwards sees the run closed.
    void executarAgora(int id) {
        auto pergunta =
            s.post(C, "verificarAPossibilidadeDeExecutarEsteAgendamentoAgora", {{"id", id}}).resultado();
        pergunta["idRetornoConfirmacao"] = 6;
        ASSERT_EQ(s.post(C, "executarAgendamentoAgora", pergunta).resultado()["tipoMensagem"], 10004);
        TAreaTarefas::de(s.ctx()).agendador().aguardarOcioso();
    }
    // A resultado of 0 means no outcome filter and calls getExecucoesAgendamento. Any other value
    // calls getExecucoesAgendamentoFiltro with it as a third argument. An agenda of 0 lists the
    // runs of every schedule.
    ordered_json pagina(int agenda, int p, int resultado = 0, const std::string& usuario = "admin",
                        const std::string& senha = ServidorTeste::senhaAdmin) {
        auto r = resultado == 0
                     ? s.get(C, "getExecucoesAgendamento", {std::to_string(agenda), std::to_string(p)},
                             usuario, senha)
                     : s.get(C, "getExecucoesAgendamentoFiltro",
                             {std::to_string(agenda), std::to_string(p), std::to_string(resultado)}, usuario,
                             senha);
        // If the status is not 200, the body is streamed into the failure, and a null json is
        // returned, so the caller's own checks fail as well.
        EXPECT_EQ(r.status, 200) << r.corpo;
        return r.status == 200 ? r.resultado() : ordered_json();
    }
    // A run written as the scheduler writes one; fim empty leaves it running.
    int64_t execucao(int agenda, const std::string& origem, const std::string& inicio, const std::string& fim,
                     const std::string& status,
                     std::vector<std::tuple<int, std::string, std::string, std::string>> tarefas = {}) {
        // The run and its tasks are written in one transaction that is committed only at the end.
        Transacao t(s.ctx().banco());
        TRepositorioExecucoes r(t.conexao());
        // A manual origin opens the run with 10001 and every other origin with 0.
        // ResultadosOrigensEDuracoes expects usuario "admin" only on its manual case and "" on all
        // the rest.
        const int64_t id = r.abrirAgendamento(agenda, origem, origem == "manual" ? 10001 : 0, inicio);
        // Each tuple is (task id, status, resumo, end). A task with an empty end is left open,
        // just as the run is when fim is empty.
        for (auto& [tarefa, st, resumo, fimTarefa] : tarefas) {
            const int64_t idTarefa = r.abrirTarefa(id, tarefa, inicio);
            if (!fimTarefa.empty()) r.fecharTarefa(idTarefa, st, resumo, fimTarefa);
        }
        if (!fim.empty()) r.fecharAgendamento(id, status, fim);
        t.confirmar();
        return id;
    }
    // Created fresh for each test; its database and data dir are what the repository and the
    // scripts use.
    ServidorTeste s;
};

// A run-now of a schedule with one passing task and one failing task.
TEST_F(HistoricoExecucoes, ExecutarAgoraDeixaOrigemDuracaoEOResultadoDeCadaTarefa) {
    const int ok = tarefaExterna("Teste", "C:\\SCRIPTS\\teste.bat");
    const int falha = tarefaExterna("Falha", "C:\\SCRIPTS\\falha.bat");
    const int id = agenda("Fim do dia", {ok, falha});
    executarAgora(id);

    const auto doc = pagina(id, 1);
    EXPECT_EQ(doc["quantidadeElementos"], 1);
    // One run fits on one page, so both the current page and the maximum are 1.
    EXPECT_EQ(doc["infoPaginacao"], (ordered_json{{"maximoPaginas", 1}, {"paginaAtual", 1}}));
    ASSERT_EQ(doc["execucoes"].size(), 1u);
    const auto& e = doc["execucoes"][0];
    EXPECT_EQ(e["idAgendamento"], id);
    EXPECT_EQ(e["descricaoAgendamento"], "Fim do dia");
    EXPECT_EQ(e["origem"], oeManual);
    EXPECT_EQ(e["usuario"], "admin");
    EXPECT_EQ(e["inicio"], "16/12/2026 14:00:00");
    EXPECT_EQ(e["fim"], "16/12/2026 14:00:00");
    EXPECT_EQ(e["duracao"], 0); // the clock stands still in this test
    // One failing task makes the run an error, with that task's own line.
    EXPECT_EQ(e["resultado"], reErro);
    ASSERT_EQ(e["tarefas"].size(), 2u);
    EXPECT_EQ(e["tarefas"][0]["idTarefa"], ok);
    EXPECT_EQ(e["tarefas"][0]["tipo"], 10010);
    EXPECT_EQ(e["tarefas"][0]["descricao"], "Teste");
    EXPECT_EQ(e["tarefas"][0]["resultado"], reSucesso);
    EXPECT_EQ(e["tarefas"][0]["resumo"], "1 comando(s)");
    EXPECT_EQ(e["tarefas"][1]["idTarefa"], falha);
    EXPECT_EQ(e["tarefas"][1]["resultado"], reErro);
    // Only this fragment of the failing task's resumo is checked; the rest of the text may vary.
    EXPECT_NE(e["tarefas"][1]["resumo"].get<std::string>().find("terminou com o código 3"), std::string::npos)
        << e["tarefas"][1]["resumo"];
    // The same run in every schedule's history.
    EXPECT_EQ(pagina(0, 1)["execucoes"][0]["id"], e["id"]);
}

// Writes six runs with chosen origins, statuses and times, then checks how the history maps each
// one. It also checks the outcome filter, a run left by a deleted schedule, and a negative
// schedule id.
TEST_F(HistoricoExecucoes, ResultadosOrigensEDuracoes) {
    const int t = tarefaExterna("Teste", "C:\\SCRIPTS\\teste.bat");
    const int id = agenda("Diário", {t});
    // A continuous schedule (never due here): its timer runs are "Contínua".
    const int continua = 777;
    {
        // The schedule goes straight into the schedules table under the fixed id 777, so runs can
        // be written against it.
        Transacao tr(s.ctx().banco());
        Consulta(tr.conexao(),
                 "INSERT INTO schedules (id, description, periodicity, kind, created_at, updated_at) "
                 "VALUES (?, 'Sincronização dos Cadastros', 10005, 10004, '', '')",
                 continua)
            .executar();
        tr.confirmar();
    }
    // One written run plus what the history must show for it. duracao is in seconds, and texto is
    // the expected usuario.
    struct Caso {
        int agenda;
        std::string origem, inicio, fim, status;
        OrigemExecucao origemEsperada;
        ResultadoExecucao resultado;
        int duracao;
        std::string texto;
    };
    // Worked durations: 22:00:00 to 22:01:05 is 65 s, and 22:11:00 to 22:11:02 is 2 s. The open
    // run started at 13:30:00 and is measured against the fixed 14:00:00, which gives 1800 s.
    const Caso casos[] = {
        {id, "timer", "2026-12-15T22:00:00", "2026-12-15T22:01:05", "ok", oeProgramada, reSucesso, 65, ""},
        {id, "retry", "2026-12-15T22:11:00", "2026-12-15T22:11:02", "error", oeNovaTentativa, reErro, 2, ""},
        // A task this server cannot run: nothing was done, an error.
        {id, "timer", "2026-12-15T23:00:00", "2026-12-15T23:00:01", "unavailable", oeProgramada, reErro, 1,
         ""},
        {id, "manual", "2026-12-16T10:00:00", "2026-12-16T10:00:00", "interrupted", oeManual, reInterrompida,
         0, "admin"},
        {continua, "timer", "2026-12-16T13:55:00", "2026-12-16T13:55:03", "ok", oeContinua, reSucesso, 3, ""},
        // Still running at 14:00: its time so far.
        {id, "timer", "2026-12-16T13:30:00", "", "", oeProgramada, reEmExecucao, 1800, ""},
    };
    // Each run gets one task with the run's own status, or "ok" when the run is open. Its resumo
    // is "resumo " plus the status, and it ends when the run ends, so an open run has an open
    // task.
    for (const auto& c : casos)
        execucao(c.agenda, c.origem, c.inicio, c.fim, c.status,
                 {{t, c.status.empty() ? "ok" : c.status, "resumo " + c.status, c.fim}});
    // Schedule 0 lists every schedule, so the run of the continuous schedule 777 is included.
    const auto doc = pagina(0, 1);
    ASSERT_EQ(doc["execucoes"].size(), std::size(casos));
    // Newest first.
    for (size_t i = 0; i < std::size(casos); ++i) {
        // Runs come back in reverse order of writing, not by start time. The open 13:30 run was
        // written last, so it is listed before the 13:55 run.
        const Caso& c = casos[std::size(casos) - 1 - i];
        const auto& e = doc["execucoes"][i];
        SCOPED_TRACE(c.origem + " " + c.inicio);
        EXPECT_EQ(e["idAgendamento"], c.agenda);
        EXPECT_EQ(e["origem"], c.origemEsperada);
        EXPECT_EQ(e["usuario"], c.texto);
        EXPECT_EQ(e["resultado"], c.resultado);
        EXPECT_EQ(e["duracao"], c.duracao);
        // fim is shown as dd/mm/yyyy hh:mm:ss, which is what
        // DataHora::deIso(...)->formatarDataHora() makes from the ISO text. An open run has an
        // empty fim.
        EXPECT_EQ(e["fim"], c.fim.empty() ? "" : DataHora::deIso(c.fim)->formatarDataHora());
        ASSERT_EQ(e["tarefas"].size(), 1u);
        // Closed tasks were closed with the run's status, so they show the run's outcome. The open
        // task shows reEmExecucao.
        EXPECT_EQ(e["tarefas"][0]["resultado"], c.fim.empty() ? reEmExecucao : c.resultado);
        EXPECT_EQ(e["tarefas"][0]["resumo"], c.fim.empty() ? "" : "resumo " + c.status);
    }
    // The outcome filter, and a deleted schedule's runs keep their id without a description.
    EXPECT_EQ(pagina(id, 1, reErro)["quantidadeElementos"], 2);
    // Across all schedules, the two "ok" runs succeed: schedule id at 22:00 on the 15th and 777 at
    // 13:55. For schedule id alone, "error" and "unavailable" make the 2 errors counted above.
    EXPECT_EQ(pagina(0, 1, reSucesso)["quantidadeElementos"], 2);
    // The running filter returns only the open run, with its duration still measured up to the
    // fixed clock.
    EXPECT_EQ(pagina(id, 1, reEmExecucao)["execucoes"][0]["duracao"], 1800);
    // An outcome code the filter does not accept is rejected with 400 rather than returning an
    // empty page.
    EXPECT_EQ(s.get(C, "getExecucoesAgendamentoFiltro", {"0", "1", "7"}).status, 400);
    // No schedule 424242 exists, yet the run is listed under that id with an empty
    // descricaoAgendamento.
    const int64_t orfa = execucao(424242, "timer", "2026-12-16T11:00:00", "2026-12-16T11:00:00", "ok");
    const auto so = pagina(424242, 1);
    ASSERT_EQ(so["execucoes"].size(), 1u);
    EXPECT_EQ(so["execucoes"][0]["id"], orfa);
    EXPECT_EQ(so["execucoes"][0]["descricaoAgendamento"], "");
    // No schedule has a negative id.
    EXPECT_EQ(pagina(-1, 1)["quantidadeElementos"], 0);
}

// Writes 120 runs for A and 10 for B, then checks page sizes, clamping of the requested page,
// filters and the newest-first order by id.
TEST_F(HistoricoExecucoes, PaginasDeCinquentaDaMaisNovaParaAMaisAntiga) {
    const int t = tarefaExterna("Teste", "C:\\SCRIPTS\\teste.bat");
    const int a = agenda("A", {t}), b = agenda("B", {t});
    std::vector<int64_t> deA;
    // B gets a run when i is 0, 12, ..., 108, which is 10 runs. A's run is an error when i % 3 ==
    // 0, which is 40 runs, and the other 80 succeed.
    for (int i = 0; i < 120; ++i) {
        char inicio[32];
        std::snprintf(inicio, sizeof inicio, "2026-12-%02dT%02d:%02d:00", 1 + i / 24, i % 24, i % 60);
        // Only A's runs carry a task; B's runs are written without one.
        deA.push_back(execucao(a, "timer", inicio, inicio, i % 3 ? "ok" : "error", {{t, "ok", "", inicio}}));
        if (i % 12 == 0) execucao(b, "timer", inicio, inicio, "ok");
    }
    // Per case: schedule, requested page and outcome filter, then the expected current page,
    // maximum pages, total count and rows on the page, and the first id (0 leaves it unchecked).
    struct Caso {
        int agenda, pedida, resultado, atual, maximo, quantidade, linhas;
        int64_t primeiro;
    };
    // 120 runs at 50 a page give pages of 50, 50 and 20. Page 2 starts at deA[69] (119 - 50). Page
    // 99 is clamped to 3 and page 0 to 1. All schedules together give 130, and B alone gives 10.
    // The 40 errors start at deA[117], since 117 % 3 == 0. The 80 successes leave 30 rows on page
    // 2. An unknown schedule still reports a maximum of 1 page.
    const Caso casos[] = {
        {a, 1, 0, 1, 3, 120, 50, deA[119]}, {a, 2, 0, 2, 3, 120, 50, deA[69]},
        {a, 3, 0, 3, 3, 120, 20, deA[19]},  {a, 99, 0, 3, 3, 120, 20, deA[19]},
        {a, 0, 0, 1, 3, 120, 50, deA[119]}, {0, 1, 0, 1, 3, 130, 50, 0},
        {b, 1, 0, 1, 1, 10, 10, 0},         {a, 1, reErro, 1, 1, 40, 40, deA[117]},
        {a, 2, reSucesso, 2, 2, 80, 30, 0}, {12345, 1, 0, 1, 1, 0, 0, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.agenda) + " page " + std::to_string(c.pedida));
        const auto doc = pagina(c.agenda, c.pedida, c.resultado);
        EXPECT_EQ(doc["infoPaginacao"]["paginaAtual"], c.atual);
        EXPECT_EQ(doc["infoPaginacao"]["maximoPaginas"], c.maximo);
        EXPECT_EQ(doc["limiteExecucoesPorPagina"], 50);
        EXPECT_EQ(doc["quantidadeElementos"], c.quantidade);
        ASSERT_EQ(doc["execucoes"].size(), static_cast<size_t>(c.linhas));
        if (c.primeiro) {
            EXPECT_EQ(doc["execucoes"][0]["id"], c.primeiro);
        }
        // Starting above any id, each next id on the page must be strictly smaller.
        int64_t anterior = INT64_MAX;
        for (const auto& e : doc["execucoes"]) {
            EXPECT_LT(e["id"].get<int64_t>(), anterior);
            anterior = e["id"];
            // Schedule 0 mixes A and B, so the schedule check only applies to a single-schedule
            // query.
            if (c.agenda) {
                EXPECT_EQ(e["idAgendamento"], c.agenda);
            }
            if (c.resultado) {
                EXPECT_EQ(e["resultado"], c.resultado);
            }
            // Each run carries its own tasks, never another's.
            EXPECT_EQ(e["tarefas"].size(), e["idAgendamento"] == a ? 1u : 0u);
        }
    }
}

// Checks who may read the history: a user with the "Log" permission can, and a user with no
// permissions gets 403.
TEST_F(HistoricoExecucoes, AdministradoresEQuemVeOLog) {
    // The auditor's group holds a permission built from the pair {10007, 10003}; the operator's
    // group holds none.
    const int permLog = s.criarPermissao("Log", {{10007, 10003}});
    s.criarUsuario("auditor", "senha-auditor", s.criarGrupo("Auditoria", {permLog}));
    s.criarUsuario("operador", "senha-operador", s.criarGrupo("Operadores", {}));
    // The auditor can read the history, which is still empty, so the count is 0.
    EXPECT_EQ(pagina(0, 1, 0, "auditor", "senha-auditor")["quantidadeElementos"], 0);
    const std::pair<std::string, std::vector<std::string>> chamadas[] = {
        {"getExecucoesAgendamento", {"0", "1"}}, {"getExecucoesAgendamentoFiltro", {"0", "1", "10002"}}};
    // Both methods, with and without the filter, refuse the operator with this message and accept
    // the auditor.
    for (const auto& [metodo, p] : chamadas) {
        auto r = s.get(C, metodo, p, "operador", "senha-operador");
        EXPECT_EQ(r.status, 403) << metodo;
        EXPECT_EQ(r.json["error"],
                  "Acesso negado: você não possui permissão para visualizar o log do servidor.");
        EXPECT_EQ(s.get(C, metodo, p, "auditor", "senha-auditor").status, 200) << metodo;
    }
}

// Runs the retention task over runs on either side of the 90-day cutoff, an open run, and a task
// run not tied to any schedule run.
TEST_F(HistoricoExecucoes, ARetencaoApagaAsExecucoesAntigasTerminadas) {
    const int t = tarefaExterna("Teste", "C:\\SCRIPTS\\teste.bat");
    const int id = agenda("Diário", {t});
    // 2026-12-16 14:00 minus 90 days is 2026-09-17 14:00.
    const int64_t antiga = execucao(id, "timer", "2026-09-17T13:59:59", "2026-09-17T14:00:00", "ok",
                                    {{t, "ok", "", "2026-09-17T14:00:00"}});
    // antiga and recente both end at the cutoff. antiga starts one second before it and is
    // deleted, while recente starts exactly at it and is kept. So the start is what is compared,
    // and only a start strictly before the cutoff is removed.
    const int64_t recente = execucao(id, "timer", "2026-09-17T14:00:00", "2026-09-17T14:00:00", "ok",
                                     {{t, "ok", "", "2026-09-17T14:00:00"}});
    // aberta started in January, far before the cutoff, but it has no end, so it survives: only
    // finished runs are deleted.
    const int64_t aberta = execucao(id, "timer", "2026-01-01T00:00:00", "", "", {{t, "", "", ""}});
    int64_t direta = 0;
    {
        Transacao tr(s.ctx().banco());
        TRepositorioExecucoes r(tr.conexao());
        // This task run hangs off schedule run 0 and finished long ago; the count below expects
        // retention to remove it too.
        direta = r.abrirTarefa(0, t, "2026-01-01T00:00:00");
        r.fecharTarefa(direta, "ok", "", "2026-01-01T00:00:01");
        tr.confirmar();
    }
    // The log retention task (10001) runs it.
    ASSERT_EQ(s.post(C, "executarTarefa", {{"id", 10001}}).status, 200);
    TAreaTarefas::de(s.ctx()).agendador().aguardarOcioso();
    std::vector<int64_t> ficaram;
    const auto depois = pagina(id, 1);
    for (const auto& e : depois["execucoes"])
        ficaram.push_back(e["id"]);
    // aberta was written after recente, so it is listed first.
    EXPECT_EQ(ficaram, (std::vector<int64_t>{aberta, recente}));
    auto con = s.ctx().banco().ler();
    // The history does not show task rows, so they are counted directly: none of antiga's and not
    // the direct one may remain.
    Consulta q(*con, "SELECT count(*) FROM task_runs WHERE schedule_run_id = ? OR id = ?", antiga, direta);
    ASSERT_TRUE(q.proxima());
    EXPECT_EQ(q.inteiro(0), 0);
}

// A server with run_history_days set to 0 keeps a finished run from 2000 through the retention
// task.
TEST(HistoricoRetencao, MenosDeUmDiaGuardaTudo) {
    ServidorTeste s(ServidorTeste::Opcoes{{"run_history_days", "0"}});
    s.ctx().relogio().fixar(quando(2026, 12, 16, 14, 0).paraPonto());
    {
        Transacao t(s.ctx().banco());
        TRepositorioExecucoes r(t.conexao());
        // Schedule 77 does not exist; the run is still written and read back by its id.
        r.fecharAgendamento(r.abrirAgendamento(77, "timer", 0, "2000-01-01T00:00:00"), "ok",
                            "2000-01-01T00:00:01");
        t.confirmar();
    }
    ASSERT_EQ(s.post(C, "executarTarefa", {{"id", 10001}}).status, 200);
    TAreaTarefas::de(s.ctx()).agendador().aguardarOcioso();
    EXPECT_EQ(s.get(C, "getExecucoesAgendamento", {"77", "1"}).resultado()["quantidadeElementos"], 1);
}

} // namespace
