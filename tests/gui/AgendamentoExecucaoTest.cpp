// "Executar": the two-step run-now exchange with the reference server, the server's answers as
// the window acts on them, and the Win32-flags box the question is shown in.
#include "client/tasks/TfrmAgendamento.h"
#include "client/widgets/PromptsQt.h"
#include "client/widgets/PromptsRoteirizados.h"
#include "model/ErroVORA.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>

#ifdef VORA_COM_SERVIDOR
#include "tests/gui/AgendaAmbiente.h"

namespace {

// Fixture for the run-now tests: it adds a direct count of the schedule's rows in schedule_runs,
// so a declined or refused run can be checked on the server's database and not only through the
// log.
class AgendamentoExecucao : public AgendaAmbiente {
protected:
    int execucoes(int id) {
        auto con = servidor->ctx().banco().ler();
        Consulta c(*con, "SELECT COUNT(*) FROM schedule_runs WHERE schedule_id = ?", id);
        // Returns -1 when the count query yields no row at all, so a failed query can't pass for
        // "no runs" (0).
        return c.proxima() ? c.inteiro(0) : -1;
    }
};

// The exact text expected in the information prompt shown before the run question of an eSocial
// XML schedule; the \r\n breaks are part of the compared string.
const char* avisoXmls =
    "Atenção: Este processo pode levar vários minutos para ser concluído.\r\n"
    "Durante a execução, o navegador será aberto na tela e o uso do mouse ficará bloqueado, "
    "pois o sistema precisa interagir e preencher campos diretamente no navegador.\r\n"
    "Evite utilizar o computador até a finalização do processo.";

} // namespace

// Yes path: two prompts, the Win32-style question and then the information that the run started;
// the run itself goes on in the server, so the test waits for its end entry in the log.
TEST_F(AgendamentoExecucao, AnsweredYesTheScheduleRunsAndTheLogShowsIt) {
    TfrmAgendamento* j = abrir();
    selecionar(j, idRotinasSemanais);
    // The scripted answer must be queued before the click, because the question is asked inside
    // the click handler.
    prompts.proximaResposta(Prompts::Sim);
    j->btnExecutar->click();
    // The streamed erros()[0] is only evaluated when the assertion fails, that is when the list is
    // not empty.
    ASSERT_TRUE(prompts.erros().empty()) << prompts.erros()[0];
    ASSERT_EQ(prompts.registros().size(), 2u);
    const auto& pergunta = prompts.registros()[0];
    EXPECT_EQ(pergunta.tipo, PromptsRoteirizados::tpWin32);
    EXPECT_EQ(pergunta.texto, "Deseja executar agora o agendamento 'Rotinas semanais'?\nTarefas: 2.");
    EXPECT_EQ(pergunta.titulo, "Executar Agendamento");
    // 36 is 0x24, which the CaixaWin32 table below builds as Yes and No buttons with the question
    // icon.
    EXPECT_EQ(pergunta.flags, 36u);
    EXPECT_EQ(prompts.registros()[1].tipo, PromptsRoteirizados::tpInformacao);
    EXPECT_EQ(
        prompts.registros()[1].texto,
        "Execução do agendamento 'Rotinas semanais' iniciada. Acompanhe o resultado em Mensagens e no Log.");
    // Polls the log (20000 ms by default) until the end entry appears; the start entry is checked
    // afterwards, once both are surely written.
    EXPECT_TRUE(aguardar([] { return logContem("Fim do agendamento 10003 'Rotinas semanais'"); }));
    EXPECT_TRUE(logContem("Início do agendamento 10003 'Rotinas semanais' (execução manual por admin)."));
}

// No path: only the question is recorded; the test then sends the second step itself to show that
// the server dropped the pending confirmation when it got the No.
TEST_F(AgendamentoExecucao, AnsweredNoNothingRunsAndNothingMoreIsShown) {
    TfrmAgendamento* j = abrir();
    selecionar(j, idRotinasSemanais);
    prompts.proximaResposta(Prompts::Nao);
    j->btnExecutar->click();
    ASSERT_TRUE(prompts.erros().empty()) << prompts.erros()[0];
    ASSERT_EQ(prompts.registros().size(), 1u);
    EXPECT_EQ(prompts.registros()[0].tipo, PromptsRoteirizados::tpWin32);
    // The answer reached the server: its confirmation is used up, and no run was started.
    TMensagemAgendamento m;
    m.setIdAgendamento(idRotinasSemanais);
    m.setIdRetornoConfirmacao(Prompts::Sim);
    m.fromJSON(CM->getTarefaMetodos()->executarAgendamentoAgora(m.toJSON()));
    // The server answers with an error because the confirmation was already used by the No; and
    // schedule_runs stays empty.
    EXPECT_EQ(m.tipoMensagem(), tmErro);
    EXPECT_EQ(m.getMensagem(), "Confirmação expirada. Clique em 'Executar' novamente.");
    EXPECT_EQ(execucoes(idRotinasSemanais), 0);
}

// A schedule with no tasks is refused in the first step: the one record is the error itself, so no
// question was asked and no run was recorded.
TEST_F(AgendamentoExecucao, ARefusedRunStopsBeforeTheSecondStep) {
    const int semTarefas = novaAgenda("Sem tarefas", {});
    ASSERT_GT(semTarefas, 0);
    TfrmAgendamento* j = abrir();
    selecionar(j, semTarefas);
    j->btnExecutar->click();
    EXPECT_EQ(prompts.erros(),
              std::vector<std::string>{"O agendamento 'Sem tarefas' não possui tarefas vinculadas."});
    EXPECT_EQ(prompts.registros().size(), 1u) << "no question";
    EXPECT_EQ(execucoes(semTarefas), 0);

    // A schedule not saved yet.
    prompts.limpar();
    // An insert in progress, with one task linked but never saved, is refused before any exchange
    // with the server.
    j->btnAdicionarClick();
    vincular(j, 10101);
    j->btnExecutar->click();
    EXPECT_EQ(prompts.erros(), std::vector<std::string>{"Salve o agendamento antes de executá-lo."});
}

// Per this table the warning depends on the description: both letter cases of "XMLs eSocial" warn,
// while the hyphenated "e-Social" and a description without "XMLs" don't.
TEST_F(AgendamentoExecucao, ESocialXmlSchedulesWarnBeforeTheQuestion) {
    struct Caso {
        const char* descricao;
        bool aviso;
    };
    for (const Caso c : {Caso{"Download XMLs eSocial", true}, Caso{"xmls do esocial", true},
                         Caso{"Download XMLs e-Social", false}, Caso{"Rotina eSocial", false}}) {
        SCOPED_TRACE(c.descricao);
        // Each case gets its own schedule with task 10101, so the no-tasks refusal doesn't get in
        // the way.
        const int id = novaAgenda(c.descricao, {10101});
        TfrmAgendamento* j = abrir();
        selecionar(j, id);
        prompts.limpar();
        // Answered No so that no run starts; when the warning appears it comes first and the
        // question is always the last record.
        prompts.proximaResposta(Prompts::Nao);
        j->btnExecutar->click();
        ASSERT_TRUE(prompts.erros().empty()) << prompts.erros()[0];
        ASSERT_EQ(prompts.registros().size(), c.aviso ? 2u : 1u);
        if (c.aviso) {
            EXPECT_EQ(prompts.registros()[0].tipo, PromptsRoteirizados::tpInformacao);
            EXPECT_EQ(prompts.registros()[0].texto, avisoXmls);
        }
        EXPECT_EQ(prompts.registros().back().tipo, PromptsRoteirizados::tpWin32);
        // abrir replaces janela, so each window is deleted here; the QPointer then reads null and
        // TearDown's delete does nothing.
        delete janela.data();
    }
}
#endif

// The server's answers as the window acts on them, without a server.
TEST(TratarMensagemAgendamento, ErrorQuestionInformationOrNothing) {
    // No server: the window is fed hand-built messages, and the prompts it shows are expected to
    // be recorded by p.
    PromptsRoteirizados p;
    TfrmAgendamento janela;
    // One case: message type, Win32 flags, scripted answer, kind of prompt expected (tpMensagem
    // meaning none), whether ErroVORA is thrown, and the value left in idRetornoConfirmacao.
    struct Caso {
        int tipo;
        int flags;
        Prompts::Resposta resposta;
        PromptsRoteirizados::Tipo mostrado; // tpMensagem: nothing shown
        bool erro;
        int guardado;
    };
    for (const Caso c : {
             // As the table shows: 10002 throws, 10006 asks in a Win32 box and stores the Win32 id
             // of the button (Yes 6, No 7, Cancel 2, Ignore 5), 10004 informs, and 0 and 10003
             // show nothing; every case except 10006 leaves 0 stored.
             Caso{10002, 0, Prompts::Ok, PromptsRoteirizados::tpMensagem, true, 0},
             Caso{10006, 0x24, Prompts::Sim, PromptsRoteirizados::tpWin32, false, 6},
             Caso{10006, 0x24, Prompts::Nao, PromptsRoteirizados::tpWin32, false, 7},
             Caso{10006, 0x123, Prompts::Cancelar, PromptsRoteirizados::tpWin32, false, 2},
             Caso{10006, 0x12, Prompts::Ignorar, PromptsRoteirizados::tpWin32, false, 5},
             Caso{10004, 0, Prompts::Ok, PromptsRoteirizados::tpInformacao, false, 0},
             Caso{0, 0, Prompts::Ok, PromptsRoteirizados::tpMensagem, false, 0},
             Caso{10003, 0, Prompts::Ok, PromptsRoteirizados::tpMensagem, false, 0},
         }) {
        SCOPED_TRACE(std::to_string(c.tipo) + " flags " + std::to_string(c.flags));
        p.limpar();
        // Only the question cases consume an answer, so only they get one queued.
        if (c.mostrado == PromptsRoteirizados::tpWin32) p.proximaResposta(c.resposta);
        TMensagemAgendamento m;
        m.setTipoMensagem(c.tipo);
        m.setTitulo("Executar Agendamento");
        // The text carries a literal backslash-n; the expectations below require it to become a
        // real line break both in the thrown error and in the shown prompt.
        m.setMensagem("Primeira linha\\nsegunda linha");
        m.setFlags(c.flags);
        bool falhou = false;
        try {
            janela.tratarMensagemAgendamento(m);
        } catch (const ErroVORA& e) {
            falhou = true;
            EXPECT_STREQ(e.what(), "Primeira linha\nsegunda linha");
        }
        EXPECT_EQ(falhou, c.erro);
        EXPECT_EQ(m.idRetornoConfirmacao(), c.guardado);
        if (c.mostrado == PromptsRoteirizados::tpMensagem) {
            EXPECT_TRUE(p.registros().empty());
        } else {
            ASSERT_EQ(p.registros().size(), 1u);
            EXPECT_EQ(p.registros()[0].tipo, c.mostrado);
            EXPECT_EQ(p.registros()[0].texto, "Primeira linha\nsegunda linha");
            if (c.mostrado == PromptsRoteirizados::tpWin32) {
                EXPECT_EQ(p.registros()[0].titulo, "Executar Agendamento");
                EXPECT_EQ(p.registros()[0].flags, static_cast<unsigned>(c.flags));
            }
        }
    }
}

// The Qt box built from Win32 flags: buttons, icon, default button, and the Win32 id of the
// button pressed.
TEST(CaixaWin32, ButtonsIconDefaultAndAnswerFollowTheFlags) {
    // Builds a real QMessageBox from Win32 flags; the box is modal, so the checks run from a
    // zero-delay timer inside its event loop.
    PromptsQt qt;
    using B = QMessageBox::StandardButton;
    struct Caso {
        unsigned flags;
        std::vector<B> botoes;
        QMessageBox::Icon icone;
        B padrao;
        B pressionado;
        int id;
    };
    // From the table: the low digit picks the buttons (0 Ok, 1 Ok/Cancel, 2 Abort/Retry/Ignore, 3
    // Yes/No/Cancel, 4 Yes/No, 5 Retry/Cancel), 0x10 to 0x40 the icon (Critical, Question,
    // Warning, Information), and 0x100 or 0x200 makes the second or third button the default; e.g.
    // 0x134 is Yes/No, Warning, default No.
    for (const Caso& c : {
             Caso{0x00, {QMessageBox::Ok}, QMessageBox::NoIcon, QMessageBox::Ok, QMessageBox::Ok, 1},
             Caso{0x01,
                  {QMessageBox::Ok, QMessageBox::Cancel},
                  QMessageBox::NoIcon,
                  QMessageBox::Ok,
                  QMessageBox::Cancel,
                  2},
             Caso{0x12,
                  {QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore},
                  QMessageBox::Critical,
                  QMessageBox::Abort,
                  QMessageBox::Abort,
                  3},
             Caso{0x112,
                  {QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore},
                  QMessageBox::Critical,
                  QMessageBox::Retry,
                  QMessageBox::Retry,
                  4},
             Caso{0x212,
                  {QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore},
                  QMessageBox::Critical,
                  QMessageBox::Ignore,
                  QMessageBox::Ignore,
                  5},
             Caso{0x23,
                  {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel},
                  QMessageBox::Question,
                  QMessageBox::Yes,
                  QMessageBox::Yes,
                  6},
             Caso{0x24,
                  {QMessageBox::Yes, QMessageBox::No},
                  QMessageBox::Question,
                  QMessageBox::Yes,
                  QMessageBox::No,
                  7},
             Caso{0x134,
                  {QMessageBox::Yes, QMessageBox::No},
                  QMessageBox::Warning,
                  QMessageBox::No,
                  QMessageBox::No,
                  7},
             Caso{0x45,
                  {QMessageBox::Retry, QMessageBox::Cancel},
                  QMessageBox::Information,
                  QMessageBox::Retry,
                  QMessageBox::Retry,
                  4},
         }) {
        SCOPED_TRACE(c.flags);
        bool visto = false;
        // If no modal box is active when the timer fires, visto stays false and the check after
        // caixaWin32 fails; c is captured by reference, which holds because the lambda runs during
        // the call.
        QTimer::singleShot(0, [&] {
            auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!caixa) return;
            visto = true;
            EXPECT_EQ(caixa->windowTitle(), "Título");
            EXPECT_EQ(caixa->text(), "Texto");
            EXPECT_EQ(caixa->icon(), c.icone);
            std::vector<B> botoes;
            for (QAbstractButton* b : caixa->buttons())
                botoes.push_back(caixa->standardButton(b));
            // Both lists are sorted, so only the set of buttons is compared, not their order in
            // the box.
            std::sort(botoes.begin(), botoes.end());
            std::vector<B> esperados = c.botoes;
            std::sort(esperados.begin(), esperados.end());
            EXPECT_EQ(botoes, esperados);
            EXPECT_EQ(caixa->defaultButton(), caixa->button(c.padrao));
            // The click closes the box, and caixaWin32 returns the Win32 id of that button, e.g.
            // Cancel in case 0x01 gives 2.
            caixa->button(c.pressionado)->click();
        });
        EXPECT_EQ(qt.caixaWin32("Texto", "Título", c.flags), c.id);
        EXPECT_TRUE(visto);
    }
}
