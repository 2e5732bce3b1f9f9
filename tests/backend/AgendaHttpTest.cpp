/*
 * Drives the scheduler end to end through the HTTP API of a test server. The fixture starts
 * ServidorTeste with a 10-minute retry interval, a 2-second external timeout and a clock fixed at
 * 2026-12-16 14:00, then writes three scripts into the server's C drive. Helpers create external
 * tasks and schedules over HTTP, run due schedules, and read log lines, messages and counts
 * straight from the database. Each test then moves the fixed clock, or restarts the server, and
 * checks the resulting log text, run rows and user messages.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

#include "ClasseTarefas.h"
#include "ServidorTeste.h"
#include "backend/Consulta.h"
#include "backend/DataHora.h"
#include "backend/agenda/TAgendador.h"
#include "backend/tarefas/TAreaTarefas.h"
#include "tests/backend/Quando.h"

namespace fs = std::filesystem;
using nlohmann::ordered_json;

namespace {

class AgendaHttp : public ::testing::Test {
protected:
    AgendaHttp()
        : s({{"retry_interval_minutes", "10"},
             {"external_timeout_seconds", "2"},
             {"clock", "2026-12-16T14:00:00"}}) {}
    void SetUp() override {
        fs::path scripts = s.dir() / "drives" / "C" / "SCRIPTS";
        fs::create_directories(scripts);
        std::ofstream(scripts / "teste.bat") << "echo Tarefa de teste executada\nexit 0\n";
        std::ofstream(scripts / "falha.bat") << "echo vai falhar\nexit 3\n";
        std::ofstream(scripts / "lento.bat") << "echo lento\nsleep 20\n";
    }
    int tarefaExterna(const std::string& desc, const std::string& comando) {
        // The new-task document comes back already shaped for type 10010, so only the description
        // and the first field's value are filled in.
        auto t = s.get(C, "inicializarNovaTarefaPorTipo", {"10010"}).resultado();
        t["descricao"] = desc;
        std::string d;
        // Each backslash is doubled before storing. The failure log later quotes the command with
        // single backslashes.
        for (char c : comando)
            d += c == '\\' ? std::string("\\\\") : std::string(1, c);
        t["campos"][0]["valores"] = {d};
        auto r = s.post(C, "inserirTarefa", t);
        EXPECT_FALSE(r.resultado().contains("erro")) << r.corpo;
        // The new id sits under resultado.resultado in the response.
        return r.resultado()["resultado"];
    }
    int agenda(const std::string& desc, int per, const std::string& hora, const std::string& data,
               int tentativas, std::vector<int> tarefas) {
        // An id of 0 marks a new schedule.
        ordered_json a = {{"id", 0},
                          {"descricao", desc},
                          {"tipoPeriodicidade", per},
                          {"hora", hora},
                          {"data", data},
                          {"numeroTentativas", tentativas},
                          {"tarefas", ordered_json::array()}};
        for (int t : tarefas)
            a["tarefas"].push_back(ordered_json{{"id", t}});
        auto r = s.post(C, "inserirAgendamento", a);
        EXPECT_FALSE(r.resultado().contains("erro")) << r.corpo;
        return r.resultado()["resultado"];
    }
    TAgendador& agendador() { return TAreaTarefas::de(s.ctx()).agendador(); }
    void rodarVencidos() {
        // At most max_parallel_runs start at once; the rest start in later rounds.
        for (int i = 0; i < 4; ++i) {
            // Each round starts what is due, and aguardarOcioso blocks until the background runs
            // finish, so later rounds see their results.
            agendador().processarVencidos();
            agendador().aguardarOcioso();
        }
    }
    int contar(const std::string& sql, int id) {
        auto con = s.ctx().banco().ler();
        Consulta q(*con, sql, id);
        // Gives -1 when the query returns no row.
        return q.proxima() ? q.inteiro(0) : -1;
    }
    std::vector<std::string> logs() {
        std::vector<std::string> r;
        auto con = s.ctx().banco().ler();
        Consulta q(*con, "SELECT text FROM log_entries ORDER BY id");
        while (q.proxima())
            r.push_back(q.texto(0));
        return r;
    }
    bool logou(const std::string& t) {
        for (auto& l : logs())
            if (l == t) return true;
        return false;
    }
    std::vector<std::pair<int, std::string>> mensagens(int usuario = 10001) {
        std::vector<std::pair<int, std::string>> r;
        auto con = s.ctx().banco().ler();
        Consulta q(*con, "SELECT type, title, body FROM messages WHERE user_id = ? ORDER BY id", usuario);
        while (q.proxima())
            r.push_back({q.inteiro(0), q.texto(1) + "|" + q.texto(2)});
        return r;
    }
    ordered_json agendaDoc(int id) {
        auto todas = s.get(C, "getAgendamentos").resultado();
        for (auto& a : todas)
            if (a["id"] == id) return a;
        // Returns null when the schedule is absent from the listing; the deletion check relies on
        // this.
        return nullptr;
    }
    ServidorTeste s;
};
} // namespace

TEST_F(AgendaHttp, CadastroEValidacoes) {
    int t = tarefaExterna("Teste", "C:\\SCRIPTS\\teste.bat");
    ordered_json a = {{"descricao", ""},       {"tipoPeriodicidade", 10001},
                      {"hora", "13:50:00"},    {"data", "16/12/2026"},
                      {"numeroTentativas", 0}, {"tarefas", ordered_json::array()}};
    // Returns the error text, or "" when the insert is accepted.
    auto erro = [&](const ordered_json& doc) {
        return s.post(C, "inserirAgendamento", doc).resultado().value("erro", "");
    };
    // Each step repairs the previous field and breaks the next one, which shows the order of
    // validation: description, periodicity, date and hour, attempts (4 rejected, 2 accepted),
    // duplicate task, unknown task.
    EXPECT_EQ(erro(a), "O campo 'Descrição' deve possuir valor.");
    a["descricao"] = "Diário";
    a["tipoPeriodicidade"] = 10005;
    EXPECT_EQ(erro(a), "Periodicidade inválida.");
    a["tipoPeriodicidade"] = 10001;
    a["hora"] = "25:99";
    EXPECT_EQ(erro(a), "Data ou hora inválida.");
    a["hora"] = "13:50:00";
    a["numeroTentativas"] = 4;
    EXPECT_EQ(erro(a), "Número de tentativas inválido.");
    a["numeroTentativas"] = 2;
    a["tarefas"] = {{{"id", t}}, {{"id", t}}};
    EXPECT_EQ(erro(a), "Esta Tarefa já está adicionada neste Agendamento.");
    a["tarefas"] = ordered_json::array({ordered_json{{"id", 99999}}});
    EXPECT_EQ(erro(a), "Tarefa 99999 não encontrada.");
    a["tarefas"] = ordered_json::array({ordered_json{{"id", t}}});
    auto r = s.post(C, "inserirAgendamento", a);
    int id = r.resultado()["resultado"];
    auto doc = agendaDoc(id);
    std::vector<std::string> chaves;
    for (auto& [k, v] : doc.items())
        chaves.push_back(k);
    // The listing emits its keys in this order, and ordered_json keeps it, so the test pins the
    // exact layout.
    EXPECT_EQ(chaves, (std::vector<std::string>{"id", "descricao", "dataAtual", "horaAtual", "tentadas",
                                                "numeroTentativas", "idAgendamentoTemporario", "tarefas",
                                                "tipoPeriodicidade", "hora", "data", "tipoAgendamento"}));
    EXPECT_EQ(doc["hora"], "13:50:00");
    // dataAtual follows the fixed server clock, not the date sent.
    EXPECT_EQ(doc["dataAtual"], "16/12/2026");
    EXPECT_EQ(doc["tipoAgendamento"], 10001);
    EXPECT_EQ(doc["tarefas"][0]["id"], t);
    // Saved at 14:00 with 13:50: the first run is tomorrow.
    {
        auto con = s.ctx().banco().ler();
        Consulta q(*con, "SELECT next_run_at FROM schedules WHERE id = ?", id);
        ASSERT_TRUE(q.proxima());
        EXPECT_EQ(q.texto(0), "2026-12-17T13:50:00");
    }
    // The internal log-retention schedule cannot be changed or deleted; the linked task neither.
    auto interno = agendaDoc(10001);
    EXPECT_EQ(interno["descricao"], "Preservação dos Logs LGPD");
    EXPECT_EQ(interno["tipoAgendamento"], 10002);
    // Refusals arrive under "error" in the response JSON, with a non-success status, not inside
    // resultado.
    EXPECT_EQ(s.post(C, "excluirAgendamento", interno).json["error"],
              "Não é possível excluir este Agendamento.");
    EXPECT_EQ(s.post(C, "alterarAgendamento", interno).json["error"],
              "Não é possível salvar alterações deste Agendamento.");
    // A task cannot be deleted while a schedule links it, and the refusal names that schedule.
    EXPECT_EQ(s.post(C, "excluirTarefa", {{"id", t}}).json["error"],
              "Não é possível excluir a tarefa: ela está vinculada ao agendamento 'Diário'.");
    doc["descricao"] = "Diário 2";
    EXPECT_EQ(s.post(C, "alterarAgendamento", doc).status, 200);
    EXPECT_EQ(agendaDoc(id)["descricao"], "Diário 2");
    EXPECT_EQ(s.post(C, "excluirAgendamento", {{"id", id}}).status, 200);
    EXPECT_TRUE(agendaDoc(id).is_null());
    // After the schedule is deleted, the same task can be deleted.
    EXPECT_EQ(s.post(C, "excluirTarefa", {{"id", t}}).status, 200);
    auto per = s.get(C, "getTipoPeriodicidade").resultado();
    // The four periodicity names map to their codes, given as strings.
    EXPECT_EQ(per.dump(),
              R"({"Diariamente":"10001","Semanalmente":"10002","Mensalmente":"10003","Anualmente":"10004"})");
}

TEST_F(AgendaHttp, VenceEmCadaPeriodicidadeComRelogioFixo) {
    int t = tarefaExterna("Teste", "C:\\SCRIPTS\\teste.bat");
    // 2026-12-16 is a Wednesday.
    int diario = agenda("Diário", 10001, "22:00:00", "01/01/2026", 0, {t});
    int semanal = agenda("Semanal", 10002, "07:30:00", "21/12/2026", 0, {t});
    int mensal = agenda("Mensal", 10003, "08:00:00", "31/10/2026", 0, {t});
    int anual = agenda("Anual", 10004, "06:00:00", "29/02/2024", 0, {t});
    struct Passo {
        DataHora relogio;
        int agenda;
    };
    const Passo passos[] = {{quando(2026, 12, 16, 22, 0, 1), diario},
                            {quando(2026, 12, 21, 7, 30, 1), semanal},
                            {quando(2026, 12, 31, 8, 0, 1), mensal},
                            {quando(2027, 2, 28, 6, 0, 1), anual}};
    for (auto& p : passos) {
        // Each step sets the clock one second past its schedule's due time.
        s.ctx().relogio().fixar(p.relogio.paraPonto());
        rodarVencidos();
        std::string inicio = "Início do agendamento " + std::to_string(p.agenda) + " '";
        bool achou = false;
        for (auto& l : logs())
            achou |= l.rfind(inicio, 0) == 0 && l.find("(horário programado).") != std::string::npos;
        EXPECT_TRUE(achou) << p.agenda;
    }
    EXPECT_TRUE(
        logou("Fim do agendamento " + std::to_string(anual) + " 'Anual': 1 de 1 tarefa(s) com sucesso."));
    auto m = mensagens();
    ASSERT_FALSE(m.empty());
    EXPECT_EQ(m.back().first, 10003);
    // The last message has the external task's success title, followed by its output.
    EXPECT_EQ(m.back().second.rfind("Tarefa externa concluída|", 0), 0u) << m.back().second;
}

TEST_F(AgendaHttp, ExecutarAgoraPerguntaRespostaELog) {
    int t = tarefaExterna("Teste", "C:\\SCRIPTS\\teste.bat");
    int id = agenda("Manual", 10001, "22:00:00", "16/12/2026", 0, {t});
    auto ask = s.post(C, "verificarAPossibilidadeDeExecutarEsteAgendamentoAgora", {{"id", id}}).resultado();
    EXPECT_EQ(ask.dump(),
              ordered_json({{"tipoMensagem", 10006},
                            {"titulo", "Executar Agendamento"},
                            {"mensagem", "Deseja executar agora o agendamento 'Manual'?\nTarefas: 1."},
                            {"flags", 36},
                            {"idRetornoConfirmacao", 0},
                            {"idAgendamento", id}})
                  .dump());
    // Answer 6 starts the run in the background, and the response only announces it.
    ask["idRetornoConfirmacao"] = 6;
    auto r = s.post(C, "executarAgendamentoAgora", ask).resultado();
    EXPECT_EQ(r["tipoMensagem"], 10004);
    EXPECT_EQ(r["mensagem"],
              "Execução do agendamento 'Manual' iniciada. Acompanhe o resultado em Mensagens e no Log.");
    // The run is asynchronous, so the test waits for idle before reading the log.
    agendador().aguardarOcioso();
    EXPECT_TRUE(
        logou("Início do agendamento " + std::to_string(id) + " 'Manual' (execução manual por admin)."));
    EXPECT_TRUE(logou("Início da tarefa " + std::to_string(t) + " 'Teste' (Tarefa Externa)."));
    EXPECT_TRUE(logou("[saída] Tarefa de teste executada"));
    EXPECT_TRUE(logou("Fim da tarefa " + std::to_string(t) + " 'Teste': sucesso."));
    EXPECT_TRUE(
        logou("Fim do agendamento " + std::to_string(id) + " 'Manual': 1 de 1 tarefa(s) com sucesso."));
    auto m = mensagens();
    ASSERT_EQ(m.size(), 1u); // the admin is both a recipient and the starter: one copy
    EXPECT_EQ(m[0].second, "Tarefa externa concluída|Tarefa de teste executada");
    // The same answer again: nothing pending any more.
    r = s.post(C, "executarAgendamentoAgora", ask).resultado();
    EXPECT_EQ(r["mensagem"], "Confirmação expirada. Clique em 'Executar' novamente.");
    // A fresh question arms a new confirmation. Answer 7 then returns an empty message of type 0.
    s.post(C, "verificarAPossibilidadeDeExecutarEsteAgendamentoAgora", {{"id", id}});
    ask["idRetornoConfirmacao"] = 7;
    r = s.post(C, "executarAgendamentoAgora", ask).resultado();
    EXPECT_EQ(r["tipoMensagem"], 0);
    EXPECT_EQ(r["mensagem"], "");
    // Guard rails of the question.
    EXPECT_EQ(s.post(C, "verificarAPossibilidadeDeExecutarEsteAgendamentoAgora", {{"id", 0}})
                  .resultado()["mensagem"],
              "Salve o agendamento antes de executá-lo.");
    EXPECT_EQ(s.post(C, "verificarAPossibilidadeDeExecutarEsteAgendamentoAgora", {{"id", 10001}})
                  .resultado()["mensagem"],
              "Este agendamento é executado automaticamente pelo servidor.");
    int vazio = agenda("Vazio", 10001, "22:00:00", "16/12/2026", 0, {});
    EXPECT_EQ(s.post(C, "verificarAPossibilidadeDeExecutarEsteAgendamentoAgora", {{"id", vazio}})
                  .resultado()["mensagem"],
              "O agendamento 'Vazio' não possui tarefas vinculadas.");
}

TEST_F(AgendaHttp, FalhaComNovaTentativaEEsgotamento) {
    int t = tarefaExterna("Falha", "C:\\SCRIPTS\\falha.bat");
    // One retry allowed. Since 08:00 on the 16th has already passed at 14:00, the first run is due
    // on the 17th.
    int id = agenda("Teste de falha", 10001, "08:00:00", "16/12/2026", 1, {t});
    s.ctx().relogio().fixar(quando(2026, 12, 17, 8, 0, 1).paraPonto());
    rodarVencidos();
    EXPECT_TRUE(logou("O comando 'C:\\SCRIPTS\\falha.bat' terminou com o código 3."));
    // tentadas counts the attempts made in the current cycle.
    EXPECT_EQ(agendaDoc(id)["tentadas"], 1);
    // 10 min 5 s after the failure, which is past the 10-minute retry interval, so the retry is
    // due.
    s.ctx().relogio().fixar(quando(2026, 12, 17, 8, 10, 5).paraPonto());
    rodarVencidos();
    EXPECT_TRUE(
        logou("Início do agendamento " + std::to_string(id) + " 'Teste de falha' (nova tentativa 1 de 1)."));
    EXPECT_EQ(agendaDoc(id)["tentadas"], 2);
    auto m = mensagens();
    ASSERT_GE(m.size(), 3u);
    EXPECT_EQ(m.back().second,
              "Falha no agendamento|O agendamento 'Teste de falha' falhou após 2 tentativa(s).");
    // After two failed attempts (1 + 1 retry) a failure message is sent with type 10002.
    EXPECT_EQ(m.back().first, 10002);
    // The next regular run starts afresh.
    s.ctx().relogio().fixar(quando(2026, 12, 18, 8, 0, 1).paraPonto());
    rodarVencidos();
    // The regular run on the 18th starts a new cycle, so the count goes back to 1.
    EXPECT_EQ(agendaDoc(id)["tentadas"], 1);
}

TEST_F(AgendaHttp, TarefaDiretaComTempoEsgotadoEIndisponivel) {
    int t = tarefaExterna("Lenta", "C:\\SCRIPTS\\lento.bat");
    // Runs the task directly, outside any schedule.
    EXPECT_EQ(s.post(C, "executarTarefa", {{"id", t}}).status, 200);
    agendador().aguardarOcioso();
    // The fixture's 2-second limit cuts off the script's 20-second sleep.
    EXPECT_TRUE(logou("Tempo limite de 2 segundos excedido."));
    EXPECT_TRUE(logou("Fim da tarefa " + std::to_string(t) + " 'Lenta': erro."));
    EXPECT_EQ(s.post(C, "executarTarefa", {{"id", 4242}}).json["error"], "Tarefa não encontrada.");
    // Task 10001 (log retention) is real; an old entry is archived, then deleted.
    s.ctx().log().escrever(10005, "entrada qualquer");
    s.ctx().relogio().fixar(quando(2027, 12, 16, 14, 0).paraPonto());
    EXPECT_EQ(s.post(C, "executarTarefa", {{"id", 10001}}).status, 200);
    agendador().aguardarOcioso();
    EXPECT_FALSE(logou("entrada qualquer"));
    std::ifstream arq(s.dir() / "log-archive" / "2026-12.jsonl");
    std::string tudo((std::istreambuf_iterator<char>(arq)), {});
    EXPECT_NE(tudo.find("entrada qualquer"), std::string::npos);
}

TEST_F(AgendaHttp, SituacaoDaExecucaoSoEOkComTodasAsTarefasComSucesso) {
    int ok = tarefaExterna("Teste", "C:\\SCRIPTS\\teste.bat");
    int falha = tarefaExterna("Falha", "C:\\SCRIPTS\\falha.bat");
    // Type 10025 runs nowhere in the reference server: "not available".
    auto doc = s.get(C, "inicializarNovaTarefaPorTipo", {"10025"}).resultado();
    doc["descricao"] = "Sem executor";
    auto r = s.post(C, "inserirTarefa", doc);
    ASSERT_FALSE(r.resultado().contains("erro")) << r.corpo;
    int indisp = r.resultado()["resultado"];
    struct Caso {
        std::vector<int> tarefas;
        std::string status;
        int sucessos;
    };
    // A run is ok only if every task succeeds. Not-available outranks ok, and error outranks
    // not-available, so {indisp, falha} ends as error.
    const Caso casos[] = {{{ok}, "ok", 1},
                          {{indisp}, "unavailable", 0},
                          {{ok, indisp}, "unavailable", 1},
                          {{indisp, falha}, "error", 0}};
    int n = 0;
    for (auto& c : casos) {
        const std::string desc = "Caso " + std::to_string(++n);
        int id = agenda(desc, 10001, "22:00:00", "16/12/2026", 0, c.tarefas);
        auto ask =
            s.post(C, "verificarAPossibilidadeDeExecutarEsteAgendamentoAgora", {{"id", id}}).resultado();
        ask["idRetornoConfirmacao"] = 6;
        ASSERT_EQ(s.post(C, "executarAgendamentoAgora", ask).resultado()["tipoMensagem"], 10004) << desc;
        agendador().aguardarOcioso();
        auto con = s.ctx().banco().ler();
        // ended_at being set confirms that the run was closed, not just started.
        Consulta q(*con, "SELECT status, ended_at IS NOT NULL FROM schedule_runs WHERE schedule_id = ?", id);
        ASSERT_TRUE(q.proxima()) << desc;
        EXPECT_EQ(q.texto(0), c.status) << desc;
        EXPECT_EQ(q.inteiro(1), 1) << desc;
        EXPECT_TRUE(logou("Fim do agendamento " + std::to_string(id) + " '" + desc +
                          "': " + std::to_string(c.sucessos) + " de " + std::to_string(c.tarefas.size()) +
                          " tarefa(s) com sucesso."))
            << desc;
    }
    // The not-available task says so in the log, in task_runs and in an "Erro" message.
    EXPECT_TRUE(logou("Fim da tarefa " + std::to_string(indisp) + " 'Sem executor': não disponível."));
    const std::string corpo = "A tarefa 'Sem executor' (10025 - Download XMLs Esocial) não está disponível "
                              "neste servidor de referência. Nenhuma ação foi executada.";
    {
        auto con = s.ctx().banco().ler();
        Consulta q(*con, "SELECT count(*) FROM task_runs WHERE task_id = ? AND status = 'unavailable'",
                   indisp);
        ASSERT_TRUE(q.proxima());
        // Three of the cases include the not-available task, so three rows and three messages are
        // expected.
        EXPECT_EQ(q.inteiro(0), 3);
    }
    int achadas = 0;
    for (auto& [tipo, m] : mensagens())
        if (m.rfind("Tarefa não disponível|", 0) == 0) {
            ++achadas;
            EXPECT_EQ(tipo, 10002);
            EXPECT_EQ(m, "Tarefa não disponível|" + corpo);
        }
    EXPECT_EQ(achadas, 3);
}

// The listing joins schedules, links and tasks read as sets: each schedule gets exactly its own
// tasks in its order, a task shared by schedules appears whole in each, and a schedule without
// tasks between others gets none.
TEST_F(AgendaHttp, ListagemComTarefasCompartilhadasNaOrdemDeCadaAgenda) {
    const int t1 = tarefaExterna("Primeira", "C:\\SCRIPTS\\teste.bat");
    const int t2 = tarefaExterna("Segunda", "C:\\SCRIPTS\\falha.bat");
    const int a = agenda("Duas ao contrário", 10001, "03:00:00", "16/12/2026", 0, {t2, t1});
    const int b = agenda("Sem tarefas", 10001, "04:00:00", "16/12/2026", 0, {});
    const int c = agenda("Só a primeira", 10001, "05:00:00", "16/12/2026", 0, {t1});
    std::map<int, ordered_json> tarefa;
    // External tasks are listed once as reference documents; each task embedded in a schedule must
    // equal its whole document.
    const auto externas = s.get(C, "getTarefasPorTipo", {"10010"});
    for (auto& t : externas.resultado())
        tarefa[t["id"].get<int>()] = t;
    // Schedule a links t2 before t1, so the listing has to keep the link order rather than the id
    // order.
    const std::pair<int, std::vector<int>> casos[] = {{a, {t2, t1}}, {b, {}}, {c, {t1}}};
    for (const auto& [id, esperadas] : casos) {
        const ordered_json doc = agendaDoc(id);
        ASSERT_TRUE(doc.is_object()) << id;
        ASSERT_EQ(doc["tarefas"].size(), esperadas.size()) << id;
        for (size_t i = 0; i < esperadas.size(); ++i)
            EXPECT_EQ(doc["tarefas"][i].dump(), tarefa.at(esperadas[i]).dump()) << id << " " << i;
    }
}

TEST_F(AgendaHttp, ContinuaRodaUmMinutoDepoisEDepoisACadaIntervaloSemDeixarRastro) {
    // Saving a task of type 10013 creates a schedule of tipoAgendamento 10004, which is found by
    // scanning the listing.
    auto doc = s.get(C, "inicializarNovaTarefaPorTipo", {"10013"}).resultado();
    doc["descricao"] = "Sincronização";
    auto r = s.post(C, "inserirTarefa", doc);
    ASSERT_FALSE(r.resultado().contains("erro")) << r.corpo;
    int continua = 0;
    const auto agendas = s.get(C, "getAgendamentos").resultado();
    for (auto& a : agendas)
        if (a["tipoAgendamento"] == 10004) continua = a["id"];
    ASSERT_GT(continua, 0);
    const auto antes = logs();
    // Created at 14:00:00: the first run a minute later, each next one 300 s after the previous ended.
    const std::pair<int, int> passos[] = {{59, 0}, {2, 1}, {298, 1}, {2, 2}, {299, 2}, {1, 3}};
    int segundos = 0;
    for (auto [avanco, execucoes] : passos) {
        segundos += avanco;
        s.ctx().relogio().avancar(std::chrono::seconds(avanco));
        rodarVencidos();
        EXPECT_EQ(contar("SELECT count(*) FROM schedule_runs WHERE schedule_id = ? AND origin = 'timer' AND "
                         "status = 'ok'",
                         continua),
                  execucoes)
            << segundos << " s after the task was saved";
    }
    // Nothing to synchronise: no log entry and no message.
    EXPECT_EQ(logs(), antes);
    EXPECT_TRUE(mensagens().empty());
}

TEST_F(AgendaHttp, HorarioPerdidoComOServidorParadoRodaUmaVezOuEPulado) {
    const int t = tarefaExterna("Teste", "C:\\SCRIPTS\\teste.bat");
    const int id = agenda("Diário", 10001, "22:00:00", "01/01/2026", 0, {t});
    const std::string inicio =
        "Início do agendamento " + std::to_string(id) + " 'Diário' (horário programado).";
    const auto execucoes = [&] {
        const auto l = logs();
        return std::count(l.begin(), l.end(), inicio);
    };
    struct Caso {
        const char* religado;
        long execucoes;
        const char* aviso;
    };
    // Due at 22:00 each day. A restart at 22:30 on the 16th runs the missed time once. A restart
    // at 23:30 on the 17th is 1 h 30 min late, so that time is skipped with a warning and the
    // count stays 1. At 21:59:59 on the 18th nothing is due yet.
    const Caso casos[] = {
        // Down over 22:00 and started again within the hour: the missed run runs once.
        {"2026-12-16T22:30:00", 1, nullptr},
        // Down for longer: skipped with a warning, and the schedule goes on the next day.
        {"2026-12-17T23:30:00", 1,
         "Agendamento 'Diário' não executado em 17/12/2026 22:00:00: servidor fora do ar."},
        {"2026-12-18T21:59:59", 1, nullptr},
    };
    for (const Caso& c : casos) {
        // The restart resets the clock, as if the server had been down until that moment.
        s.reiniciar({{"clock", c.religado}});
        rodarVencidos();
        EXPECT_EQ(execucoes(), c.execucoes) << c.religado;
        if (c.aviso) {
            EXPECT_TRUE(logou(c.aviso)) << c.religado;
        }
    }
    // Two seconds later it is 22:00:01 on the 18th, so the regular run finally happens.
    s.ctx().relogio().avancar(std::chrono::seconds(2));
    rodarVencidos();
    EXPECT_EQ(execucoes(), 2) << "the next day's run";
}
