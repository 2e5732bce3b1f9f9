// "Próxima execução": the window's preview, before and after saving, against the due time the
// server's scheduler stored, on the server's clock (fixed here, months away from this machine's).
#ifdef VORA_COM_SERVIDOR
#include "backend/DataHora.h"
#include "backend/Relogio.h"
#include "backend/agenda/TRepositorioAgendas.h"
#include "tests/gui/AgendaAmbiente.h"

#include <QDateEdit>
#include <QFrame>
#include <QLineEdit>
#include <QTest>
#include <QTimeEdit>

namespace {

class AgendamentoProxima : public AgendaAmbiente {
protected:
    // The base set-up runs first because it creates the server whose clock is fixed here. At
    // Tuesday 10/03/2026 10:00:00, a 09:30 run has already passed today, and 11:00 has not.
    void SetUp() override {
        AgendaAmbiente::SetUp();
        // A Tuesday.
        servidor->ctx().relogio().fixar(DataHora{2026, 3, 10, 10, 0, 0}.paraPonto());
    }
    // The scheduler's next run of schedule `id` as the window writes it.
    std::string proximaDoServidor(int id) {
        // An unreadable or missing next_run_at becomes "?", so the comparison fails and shows what
        // was read instead of crashing.
        const auto d = DataHora::deIso(textoSql("SELECT next_run_at FROM schedules WHERE id = ?", id));
        return d ? d->formatarData() + " " + d->formatarHora() : std::string("?");
    }
};

} // namespace

TEST_F(AgendamentoProxima, PreviewAgreesWithTheSchedulerForEachPeriodicity) {
    TfrmAgendamento* j = abrir();
    ASSERT_TRUE(prompts.erros().empty()) << prompts.erros()[0];
    struct Caso {
        int posicao;
        QDateEdit* seletor;
        QDate data;
        const char* esperado;
    };
    for (const Caso& c : {
             // Each case is traced from 10/03 10:00. Daily at 09:30 is already past, so it runs
             // tomorrow. Monday 02/03 gives the next Monday, 16/03. The 31st fits in March. 29/02
             // falls back to 28/02, and 28/02/2026 is already past, so the year is 2027. A start
             // date of 15/07 keeps the first run on that date, not on 15/03.
             Caso{0, nullptr, {}, "11/03/2026 09:30:00"},
             Caso{1, j->tpSemanal, QDate(2026, 3, 2), "16/03/2026 09:30:00"}, // Mondays
             Caso{2, j->tpMensal, QDate(2026, 1, 31), "31/03/2026 09:30:00"}, // the 31st
             Caso{3, j->tpAnual, QDate(2024, 2, 29), "28/02/2027 09:30:00"},  // 29 February
             Caso{2, j->tpMensal, QDate(2026, 7, 15), "15/07/2026 09:30:00"}, // never before the date
         }) {
        SCOPED_TRACE(c.esperado);
        // Each pass adds a new schedule, so the cases do not overwrite one another.
        j->btnAdicionarClick();
        QTest::keyClicks(j->edDescricao, QStringLiteral("Previa %1").arg(c.esperado));
        periodicidade(j, c.posicao)->click();
        j->tpHora->setTime(QTime(9, 30));
        if (c.seletor) c.seletor->setDate(c.data);
        vincular(j, 10101);
        // The preview is computed by the window before anything reaches the server, so it must
        // match the later server value on its own.
        EXPECT_EQ(j->edProximaExecucao->text(), c.esperado) << "before saving";
        j->btnSalvar->click();
        ASSERT_TRUE(prompts.erros().empty()) << prompts.erros()[0];
        const int id = j->agendaCorrente->id();
        ASSERT_GT(id, 0);
        EXPECT_EQ(proximaDoServidor(id), c.esperado);
        // Column 2 of the grid holds the next run for the row of the saved id.
        EXPECT_EQ(celula(j->gridAgendamentos, linhaDe(j, id), 2), c.esperado);
        EXPECT_EQ(j->edProximaExecucao->text(), c.esperado);
    }
}

TEST_F(AgendamentoProxima, PreviewFollowsTheEditsBeforeSaving) {
    const int id = novaAgenda("Diária", {10101}, 10001, "09:30:00");
    TfrmAgendamento* j = abrir();
    selecionar(j, id);
    // The schedule is due at 09:30 daily, and 09:30 has already passed at 10:00, so the next run
    // is 11/03.
    EXPECT_EQ(j->edProximaExecucao->text(), "11/03/2026 09:30:00");
    j->tpHora->setTime(QTime(11, 0));
    // At 11:00 the run is still ahead today, so the preview moves back to 10/03 without saving.
    EXPECT_EQ(j->edProximaExecucao->text(), "10/03/2026 11:00:00");
    periodicidade(j, 1)->click();
    j->tpSemanal->setDate(QDate(2026, 3, 5));
    // Thursday 05/03 gives the next Thursday after Tuesday 10/03, which is 12/03.
    EXPECT_EQ(j->edProximaExecucao->text(), "12/03/2026 11:00:00");
    periodicidade(j, 3)->click();
    j->tpAnual->setDate(QDate(2026, 3, 10));
    EXPECT_EQ(j->edProximaExecucao->text(), "10/03/2026 11:00:00");
    // The grid keeps the saved schedule's until it is saved.
    EXPECT_EQ(celula(j->gridAgendamentos, linhaDe(j, id), 2), "11/03/2026 09:30:00");
    j->btnSalvar->click();
    ASSERT_TRUE(prompts.erros().empty()) << prompts.erros()[0];
    EXPECT_EQ(celula(j->gridAgendamentos, linhaDe(j, id), 2), "10/03/2026 11:00:00");
    EXPECT_EQ(proximaDoServidor(id), "10/03/2026 11:00:00");
    // After saving, the preview's refresh timer runs at the window's declared interval.
    EXPECT_EQ(j->timerProximaExecucao->interval(), TfrmAgendamento::intervaloProximaExecucaoMs);
    EXPECT_TRUE(j->timerProximaExecucao->isActive());
}

TEST_F(AgendamentoProxima, AContinuousScheduleIsShownReadOnlyAsContinuous) {
    TRepositorioAgendas::Dados d;
    {
        Transacao t(servidor->ctx().banco());
        TRepositorioAgendas agendas(t.conexao());
        d.id = agendas.proximoId();
        d.descricao = "Sincronização dos Cadastros";
        d.periodicidade = 10005;
        d.tipo = 10004;
        agendas.gravar(d, DataHora{2026, 3, 10, 10, 0, 0}.segundos(), true);
        t.confirmar();
    }
    TfrmAgendamento* j = abrir();
    selecionar(j, d.id);
    ASSERT_EQ(j->agendaCorrente->tipoAgendamento(), taContinuo);
    EXPECT_EQ(j->edProximaExecucao->text(), QString::fromUtf8("contínuo"));
    EXPECT_EQ(celula(j->gridAgendamentos, linhaDe(j, d.id), 2), QString::fromUtf8("contínuo"));
    ASSERT_NE(periodicidade(j, 4), nullptr);
    EXPECT_EQ(periodicidade(j, 4)->text(), "Continuamente");
    EXPECT_TRUE(periodicidade(j, 4)->isChecked());
    EXPECT_FALSE(j->tpHora->isVisible());
    EXPECT_FALSE(j->panelDadosAgenda->isEnabled());
    for (QWidget* w : {static_cast<QWidget*>(j->btnRemover), static_cast<QWidget*>(j->btnExecutar),
                       static_cast<QWidget*>(j->btnAddTarefa), static_cast<QWidget*>(j->btnRemTarefa)})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    // Selecting a non-continuous schedule removes the fifth periodicity option and shows the hour
    // editor again.
    selecionar(j, idBackupDiario);
    EXPECT_EQ(periodicidade(j, 4), nullptr);
    EXPECT_TRUE(j->tpHora->isVisible());
}
#endif
