// The run history window against the reference server with its demo data: a run started with
// "Executar" and what it shows of it, a run still going, paging and the outcome filter, and the
// schedules window's "Histórico" on a server that does not keep the history.
#include "client/tasks/TfrmHistoricoAgendamento.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#ifdef VORA_COM_SERVIDOR
#include "backend/agenda/TAgendador.h"
#include "backend/agenda/TRepositorioExecucoes.h"
#include "backend/tarefas/TAreaTarefas.h"
#include "client/messages/TDesenhoLog.h"
#include "client/tasks/TGraficoDuracoes.h"
#include "client/tasks/THistoricoDisponivel.h"
#include "tests/gui/AgendaAmbiente.h"

#include <atomic>
#include <thread>

namespace {

class HistoricoJanela : public AgendaAmbiente {
protected:
    void SetUp() override {
        AgendaAmbiente::SetUp();
        // Clears the remembered answer about whether the server keeps the history, so each test
        // asks again; the older-server test counts those questions.
        THistoricoDisponivel::esquecer();
    }
    void TearDown() override {
        // Deleting through data() does nothing when the pointer is null.
        delete frmHistoricoAgendamento.data();
        AgendaAmbiente::TearDown();
    }
    // A run written as the scheduler writes one; `fim` empty leaves it (and its task) running.
    int64_t execucao(int agenda, const std::string& inicio, const std::string& fim, const std::string& status,
                     int tarefa = 10102) {
        Transacao t(servidor->ctx().banco());
        TRepositorioExecucoes r(t.conexao());
        // Origin "timer" is what the window shows as "Horário programado"; the task defaults to
        // 10102.
        const int64_t id = r.abrirAgendamento(agenda, "timer", 0, inicio);
        const int64_t idTarefa = r.abrirTarefa(id, tarefa, inicio);
        // With fim empty neither the task nor the run is closed, which the window shows as "Em
        // execução".
        if (!fim.empty()) {
            r.fecharTarefa(idTarefa, status, "resumo " + status, fim);
            r.fecharAgendamento(id, status, fim);
        }
        // Commits, so the rows are stored before the window reads them.
        t.confirmar();
        return id;
    }
    TfrmHistoricoAgendamento* historico(int agenda,
                                        const QString& descricao = QStringLiteral("Backup diário KORA")) {
        // processEvents lets queued work run before the caller inspects the window.
        auto* h = TfrmHistoricoAgendamento::abrirHistorico(agenda, descricao);
        QApplication::processEvents();
        return h;
    }
    // Joins the visible columns of a row with '|', skipping hidden ones; an empty last column
    // leaves a trailing '|', as the expected row in the running-run test shows.
    static QString linha(const QTableWidget* g, int l) {
        QStringList c;
        for (int i = 0; i < g->columnCount(); ++i)
            if (!g->isColumnHidden(i)) c << celula(g, l, i);
        return c.join(QLatin1Char('|'));
    }
};

} // namespace

TEST_F(HistoricoJanela, ExecutarThenHistoricoShowsTheRunWithItsOriginDurationAndTasks) {
    TfrmAgendamento* j = abrir();
    ASSERT_TRUE(j->btnHistorico->isVisibleTo(j));
    selecionar(j, idRotinasSemanais);
    // Executar asks for confirmation; the scripted Yes is queued before the click so the run
    // starts.
    prompts.proximaResposta(Prompts::Sim);
    j->btnExecutar->click();
    // Waits for the scheduler to go idle so the run has ended before the history is opened.
    TAreaTarefas::de(servidor->ctx()).agendador().aguardarOcioso();
    j->btnHistorico->click();
    ASSERT_TRUE(prompts.erros().empty()) << prompts.erros()[0];
    TfrmHistoricoAgendamento* h = frmHistoricoAgendamento;
    ASSERT_TRUE(h);
    EXPECT_EQ(h->lbAgendamento->text(), QStringLiteral("Agendamento 10003 - Rotinas semanais"));
    EXPECT_FALSE(h->cbTodosAgendamentos->isChecked());
    EXPECT_TRUE(h->gridExecucoes->isColumnHidden(TfrmHistoricoAgendamento::ceAgendamento));

    ASSERT_EQ(h->gridExecucoes->rowCount(), 1);
    const QTableWidget* g = h->gridExecucoes;
    EXPECT_EQ(celula(g, 0, TfrmHistoricoAgendamento::ceOrigem), QStringLiteral("Manual por admin"));
    // The duration is shown as hours:mm:ss with unpadded hours.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+:\\d\\d:\\d\\d$"))
                    .match(celula(g, 0, TfrmHistoricoAgendamento::ceDuracao))
                    .hasMatch())
        << celula(g, 0, TfrmHistoricoAgendamento::ceDuracao).toStdString();
    // The download task cannot run on this server: the run is an error, on the log's yellow.
    EXPECT_EQ(celula(g, 0, TfrmHistoricoAgendamento::ceResultado), QStringLiteral("Erro"));
    // The failures column names the task that failed.
    EXPECT_EQ(celula(g, 0, TfrmHistoricoAgendamento::ceFalhas), QStringLiteral("Download NF-e SAT/SC"));
    EXPECT_EQ(g->item(0, TfrmHistoricoAgendamento::ceResultado)->background().color(),
              TDesenhoLog::corDeFundo(TDesenhoLog::tipoErro));

    const QTableWidget* t = h->gridTarefas;
    ASSERT_EQ(t->rowCount(), 2);
    EXPECT_EQ(celula(t, 0, TfrmHistoricoAgendamento::ctTarefa), QStringLiteral("Script de teste"));
    EXPECT_EQ(celula(t, 0, TfrmHistoricoAgendamento::ctTipo), QStringLiteral("Tarefa Externa"));
    EXPECT_EQ(celula(t, 0, TfrmHistoricoAgendamento::ctResultado), QStringLiteral("Sucesso"));
    // A successful task row keeps a white background, unlike the error's log colour.
    EXPECT_EQ(t->item(0, 0)->background().color(), QColor(Qt::white));
    EXPECT_EQ(celula(t, 1, TfrmHistoricoAgendamento::ctTarefa), QStringLiteral("Download NF-e SAT/SC"));
    EXPECT_EQ(celula(t, 1, TfrmHistoricoAgendamento::ctResultado), QStringLiteral("Erro"));
    // The failed task is the one selected, its summary in full below.
    EXPECT_EQ(t->currentRow(), 1);
    EXPECT_EQ(h->memoResumo->toPlainText(), QStringLiteral("não disponível"));
    ASSERT_EQ(h->graficoDuracoes->barras().size(), 1u);
    EXPECT_EQ(h->graficoDuracoes->barras()[0].resultado, reErro);
    // Nothing runs any more: no refresh.
    EXPECT_FALSE(h->timerAtualizacao->isActive());

    // "Todos os agendamentos": the same run among every schedule's, named.
    h->cbTodosAgendamentos->click();
    EXPECT_FALSE(h->gridExecucoes->isColumnHidden(TfrmHistoricoAgendamento::ceAgendamento));
    EXPECT_EQ(celula(h->gridExecucoes, 0, TfrmHistoricoAgendamento::ceAgendamento),
              QStringLiteral("10003 - Rotinas semanais"));
    EXPECT_EQ(h->lbAgendamento->text(), QStringLiteral("Todos os agendamentos"));
}

TEST_F(HistoricoJanela, ARunStillGoingShowsAsRunningAndIsRefreshedUntilItEnds) {
    const int64_t id = execucao(idBackupDiario, "2026-12-16T10:00:00", "", "");
    TfrmHistoricoAgendamento* h = historico(idBackupDiario);
    ASSERT_TRUE(prompts.erros().empty()) << prompts.erros()[0];
    ASSERT_EQ(h->gridExecucoes->rowCount(), 1);
    EXPECT_EQ(celula(h->gridExecucoes, 0, TfrmHistoricoAgendamento::ceResultado),
              QStringLiteral("Em execução"));
    // Italics mark the run that has not ended.
    EXPECT_TRUE(h->gridExecucoes->item(0, 0)->font().italic());
    EXPECT_EQ(celula(h->gridTarefas, 0, TfrmHistoricoAgendamento::ctResultado),
              QStringLiteral("Em execução"));
    EXPECT_TRUE(h->timerAtualizacao->isActive());
    EXPECT_EQ(h->timerAtualizacao->interval(), TfrmHistoricoAgendamento::intervaloAtualizacaoMs);

    // It ends; the next refresh shows how, keeps it selected, and stops refreshing.
    {
        Transacao t(servidor->ctx().banco());
        // Closes the test's only task run, then the run itself, as the scheduler would at the end.
        Consulta(t.conexao(), "UPDATE task_runs SET ended_at = '2026-12-16T10:02:00', status = 'ok'")
            .executar();
        TRepositorioExecucoes(t.conexao()).fecharAgendamento(id, "ok", "2026-12-16T10:02:00");
        t.confirmar();
    }
    // Calls the timer's slot directly instead of waiting for the interval.
    h->timerAtualizacaoTimer();
    EXPECT_EQ(linha(h->gridExecucoes, 0),
              QStringLiteral("16/12/2026 10:00:00|0:02:00|Horário programado|Sucesso|"));
    EXPECT_FALSE(h->gridExecucoes->item(0, 0)->font().italic());
    EXPECT_EQ(h->gridExecucoes->currentRow(), 0);
    EXPECT_EQ(h->graficoDuracoes->barras()[0].resultado, reSucesso);
    EXPECT_FALSE(h->timerAtualizacao->isActive());
}

TEST_F(HistoricoJanela, PagesOfFiftyLikeTheMessagesAndAFilterByOutcome) {
    // 120 runs, every third an error, a minute longer each.
    for (int i = 0; i < 120; ++i) {
        char inicio[32], fim[32];
        // i / 4 puts four runs on each day, November 1 to 30, all starting at 22:00.
        std::snprintf(inicio, sizeof inicio, "2026-11-%02dT22:00:00", 1 + i / 4);
        // The end minute is i % 60, so each run lasts i % 60 minutes: 0 to 59, then 0 to 59 again.
        std::snprintf(fim, sizeof fim, "2026-11-%02dT22:%02d:00", 1 + i / 4, i % 60);
        // i % 3 == 0 marks an error: i = 0, 3, ..., 117, which is 40 of the 120.
        execucao(idBackupDiario, inicio, fim, i % 3 ? "ok" : "error");
    }
    TfrmHistoricoAgendamento* h = historico(idBackupDiario);
    ASSERT_TRUE(prompts.erros().empty()) << prompts.erros()[0];
    EXPECT_EQ(h->stPaginaAtual->text(), QStringLiteral("1"));
    // 120 runs at 50 per page give pages of 50, 50 and 20.
    EXPECT_EQ(h->stTotalPaginas->text(), QStringLiteral("3"));
    EXPECT_EQ(h->lbQuantidade->text(), QStringLiteral("120 execuções"));
    EXPECT_EQ(h->gridExecucoes->rowCount(), 50);
    // The chart: the last 30, oldest on the left.
    const auto barras = h->graficoDuracoes->barras();
    ASSERT_EQ(barras.size(), 30u);
    // The newest run, i = 119, lasted 59 minutes; the oldest bar is i = 90 with 30.
    EXPECT_EQ(barras.back().duracao, 59 * 60);
    EXPECT_EQ(barras.front().duracao, 30 * 60);

    struct Passo {
        QToolButton* botao;
        const char* pagina;
        int linhas;
    };
    // Next on the last page stays on page 3 and Prior on the first stays on page 1.
    const Passo passos[] = {{h->btnNext, "2", 50},  {h->btnNext, "3", 20},  {h->btnNext, "3", 20},
                            {h->btnPrior, "2", 50}, {h->btnFirst, "1", 50}, {h->btnPrior, "1", 50},
                            {h->btnLast, "3", 20}};
    for (const auto& p : passos) {
        p.botao->click();
        SCOPED_TRACE(p.botao->objectName().toStdString());
        EXPECT_EQ(h->stPaginaAtual->text(), QString::fromLatin1(p.pagina));
        EXPECT_EQ(h->gridExecucoes->rowCount(), p.linhas);
    }
    // Pages run newest first, so row 19 of the last page is the oldest run, i = 0 on November 1.
    EXPECT_EQ(celula(h->gridExecucoes, 19, TfrmHistoricoAgendamento::ceInicio),
              QStringLiteral("01/11/2026 22:00:00"));

    // Errors only: 40 of them, one page; the chart still the last 30 runs.
    h->cbResultado->setCurrentIndex(h->cbResultado->findData(reErro));
    emit h->cbResultado->activated(h->cbResultado->currentIndex());
    EXPECT_EQ(h->stTotalPaginas->text(), QStringLiteral("1"));
    EXPECT_EQ(h->gridExecucoes->rowCount(), 40);
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(celula(h->gridExecucoes, i, TfrmHistoricoAgendamento::ceResultado), QStringLiteral("Erro"));
    // The chart ignores the outcome filter: still the last 30 runs, newest 59 minutes.
    EXPECT_EQ(h->graficoDuracoes->barras().size(), 30u);
    EXPECT_EQ(h->graficoDuracoes->barras().back().duracao, 59 * 60);
    ASSERT_TRUE(prompts.erros().empty()) << prompts.erros()[0];
}

// Tab leaves each grid for the next control in the window's order (the arrows move in it), as in
// the other windows, instead of walking its cells.
TEST_F(HistoricoJanela, TabLeavesEachGridForTheNextControl) {
    execucao(idBackupDiario, "2026-11-01T22:00:00", "2026-11-01T22:05:00", "error");
    TfrmHistoricoAgendamento* h = historico(idBackupDiario);
    ASSERT_EQ(h->gridTarefas->rowCount(), 1);
    // Key clicks change focus only in the active window.
    QApplication::setActiveWindow(h);
    for (QTableWidget* grade : {h->gridExecucoes, h->gridTarefas}) {
        SCOPED_TRACE(grade->objectName().toStdString());
        grade->setFocus();
        QTest::keyClick(grade, Qt::Key_Tab);
        EXPECT_NE(QApplication::focusWidget(), grade);
        // The grid's current column stays at 0, so Tab did not walk into the next cell.
        EXPECT_EQ(grade->currentColumn(), 0);
    }
    ASSERT_TRUE(prompts.erros().empty()) << prompts.erros()[0];
}

// A server without the method: an HTTP relay to the reference server that answers the history's
// calls as an older server does.
class ServidorAntigo {
public:
    explicit ServidorAntigo(int destino) : destino_(destino) {
        auto repassar = [this](const httplib::Request& req, httplib::Response& res) {
            // Only the history method is answered with the 404 and error body an older server
            // gives; each such call is counted.
            if (req.path.find("getExecucoesAgendamento") != std::string::npos) {
                ++perguntas;
                res.status = 404;
                res.set_content(R"({"error":"M\u00e9todo remoto desconhecido."})", "application/json");
                return;
            }
            // Every other call is replayed on the reference server with just the Authorization
            // header carried over.
            httplib::Client c("127.0.0.1", destino_);
            httplib::Headers h;
            if (req.has_header("Authorization"))
                h.emplace("Authorization", req.get_header_value("Authorization"));
            // The target as it came, still percent-encoded.
            auto r = req.method == "POST"
                         ? c.Post(req.target.c_str(), h, req.body, "text/plain;charset=UTF-8")
                         : c.Get(req.target.c_str(), h);
            // No answer from the reference server becomes a 502.
            if (!r) {
                res.status = 502;
                return;
            }
            res.status = r->status;
            res.set_content(r->body, "application/json");
        };
        servidor_.Get(R"(/.*)", repassar);
        servidor_.Post(R"(/.*)", repassar);
        // Binds to a free loopback port first, so porta() is known before the listening thread
        // starts.
        porta_ = servidor_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { servidor_.listen_after_bind(); });
        // Spins until the server runs, so the client never connects before it accepts.
        while (!servidor_.is_running())
            std::this_thread::yield();
    }
    ~ServidorAntigo() {
        // stop ends listen_after_bind, which lets join return.
        servidor_.stop();
        thread_.join();
    }
    int porta() const { return porta_; }
    // Atomic because the server thread increments it while the test thread reads it.
    std::atomic<int> perguntas{0};

private:
    int destino_;
    httplib::Server servidor_;
    std::thread thread_;
    int porta_ = 0;
};

TEST_F(HistoricoJanela, AnOlderServerGetsNoButtonAndNoErrorAskedOncePerLogin) {
    ServidorAntigo antigo(servidor->porta());
    // The client now talks to the relay instead of the reference server.
    cm->DSRestConnection1().setPort(antigo.porta());
    TfrmAgendamento* j = abrir();
    EXPECT_FALSE(j->btnHistorico->isVisibleTo(j));
    EXPECT_TRUE(prompts.erros().empty()) << prompts.erros()[0];
    EXPECT_GT(j->gridAgendamentos->rowCount(), 0);
    // Opening the schedules window asked the history question once; the 404 hid the button and
    // raised no error prompt.
    EXPECT_EQ(antigo.perguntas, 1);
    // Opened again in the same login: not asked again.
    delete janela.data();
    j = abrir();
    EXPECT_FALSE(j->btnHistorico->isVisibleTo(j));
    EXPECT_EQ(antigo.perguntas, 1);
    // Another login asks again; this time it is the server that keeps the history.
    cm->DSRestConnection1().setPort(servidor->porta());
    auto* u = new TUsuario;
    u->setId(10001);
    // Setting a current user counts as another login, so the next open asks again, this time the
    // reference server directly.
    recursos->setUsuarioCorrente(u);
    delete janela.data();
    j = abrir();
    EXPECT_TRUE(j->btnHistorico->isVisibleTo(j));
    EXPECT_TRUE(prompts.erros().empty()) << prompts.erros()[0];
}

#endif
