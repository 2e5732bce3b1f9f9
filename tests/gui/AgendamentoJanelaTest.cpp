// The schedules window against the reference server with its demo data: listing, protected
// schedules, the e-Consignado hours, linking tasks, the automatic description, retries, the date
// panels and the round trips of insert, edit and remove.
#include "client/tasks/TfrmAgendamento.h"

#include <QApplication>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimeEdit>
#include <gtest/gtest.h>

#ifdef VORA_COM_SERVIDOR
#include "backend/tarefas/TCatalogoTarefas.h"
#include "client/app/TfrmMenuPrincipal.h"
#include "client/app/TfrmPrincipal.h"
#include "client/widgets/IShellVORA.h"
#include "tests/gui/AgendaAmbiente.h"

#include <QMdiSubWindow>

#include <algorithm>

namespace {

// Fixture for the window tests, with helpers that find schedules by description and act on the
// grid by keyboard and mouse.
class AgendamentoJanela : public AgendaAmbiente {
protected:
    // The demo's other schedules, by description.
    int idDe(const std::string& descricao) {
        // First schedule on the server with exactly this description, or -1 if none has it.
        for (const auto& a : agendasServidor())
            if (a["descricao"] == descricao) return a["id"].get<int>();
        return -1;
    }
    // Descriptions as the grid shows them (column 1), in row order.
    static std::vector<QString> descricoes(const TfrmAgendamento* j) {
        std::vector<QString> d;
        for (int i = 0; i < j->gridAgendamentos->rowCount(); ++i)
            d.push_back(celula(j->gridAgendamentos, i, 1));
        return d;
    }
    // An edit by the operator: one more letter in the description.
    static void editar(TfrmAgendamento* j) { QTest::keyClicks(j->edDescricao, "!"); }
    // A mouse click on the row of schedule `id`.
    static void clicarLinha(TfrmAgendamento* j, int id) {
        // A real mouse click on the centre of the description cell, so the grid's own handling
        // (and any refusal to leave an edited schedule) runs, unlike selecionar, which sets the
        // cell and emits the signal directly.
        const int linha = linhaDe(j, id);
        ASSERT_GE(linha, 0) << "schedule " << id << " not listed";
        QTableWidget* g = j->gridAgendamentos;
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {},
                          g->visualRect(g->model()->index(linha, 1)).center());
    }
};

} // namespace

// The task grid names every type as the server does (10030 had a name of its own here).
TEST(AgendamentoTipos, TheTaskGridNamesEachTypeAsTheServerDoes) {
    // Every type from 10000 to 10032 must get the catalogue's text, and a type the catalogue
    // doesn't know must be shown as its number.
    for (int32_t tipo = 10000; tipo <= 10032; ++tipo)
        EXPECT_EQ(TfrmAgendamento::textoTipoTarefa(tipo).toStdString(),
                  TCatalogoTarefas::conhecido(tipo) ? TCatalogoTarefas::texto(tipo) : std::to_string(tipo))
            << tipo;
}

// The hidden schedule is matched by its exact text: a schedule differing only by a lower-case "l"
// is listed once, and the hidden one never appears.
TEST_F(AgendamentoJanela, ListsEverySchedulesButTheHiddenOneAndHighlightsRetries) {
    // Differs from the hidden schedule only in letter case: listed.
    const int quase = novaAgenda("Preservação dos logs LGPD", {10101});
    ASSERT_GT(quase, 0);
    // Only the server's database can set failed attempts, so this row alone should get the retry
    // colour.
    sql("UPDATE schedules SET failed_attempts = 1 WHERE id = ?", idTesteFalha);
    TfrmAgendamento* j = abrir();
    ASSERT_TRUE(prompts.erros().empty()) << prompts.erros()[0];

    const auto d = descricoes(j);
    EXPECT_EQ(std::count(d.begin(), d.end(), QString::fromUtf8("Preservação dos Logs LGPD")), 0);
    EXPECT_EQ(std::count(d.begin(), d.end(), QString::fromUtf8("Preservação dos logs LGPD")), 1);
    // Every other schedule the server has, in its order.
    std::vector<QString> esperadas;
    for (const auto& a : agendasServidor())
        if (a["descricao"] != "Preservação dos Logs LGPD")
            esperadas.push_back(QString::fromStdString(a["descricao"].get<std::string>()));
    EXPECT_EQ(d, esperadas);
    EXPECT_EQ(j->listaAgendamentos.Count(), static_cast<int>(esperadas.size()));
    EXPECT_EQ(j->gridAgendamentos->horizontalHeaderItem(0)->text(), QString::fromUtf8("Código"));
    EXPECT_EQ(j->gridAgendamentos->horizontalHeaderItem(1)->text(), QString::fromUtf8("Descrição"));
    EXPECT_EQ(j->gridAgendamentos->horizontalHeaderItem(2)->text(), QString::fromUtf8("Próxima execução"));

    // Rows with failed attempts get this background in all three columns; every other row is
    // white.
    const QColor tentativa(234, 238, 196);
    for (int i = 0; i < j->gridAgendamentos->rowCount(); ++i) {
        const bool falhou = celula(j->gridAgendamentos, i, 0) == QString::number(idTesteFalha);
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(j->gridAgendamentos->item(i, c)->background().color(),
                      falhou ? tentativa : QColor(Qt::white))
                << i << "," << c;
    }
    // The first schedule is shown, Save and Cancel disabled.
    EXPECT_EQ(j->agendaCorrente, j->listaAgendamentos.Get(0));
    EXPECT_TRUE(j->pCampos->isVisible());
    EXPECT_FALSE(j->btnSalvar->isEnabled());
    EXPECT_FALSE(j->btnCancelar->isEnabled());
    EXPECT_EQ(j->windowTitle(), "Agendamentos");
    EXPECT_EQ(j->contextoAjuda(), 1009);
}

// Four protected schedules: each can be selected and edited, but removing and linking or unlinking
// tasks are disabled; saving is refused for the first three, leaving the server unchanged and Save
// still enabled, while e-Consignado saves.
TEST_F(AgendamentoJanela, ProtectedSchedulesCanBeShownButNotChanged) {
    // The demo's LGPD schedule has a capital "L" and is hidden, so this lower-case one is the one
    // idDe finds and the window shows.
    const int lgpd = novaAgenda("Preservação dos logs LGPD", {10001});
    ASSERT_GT(lgpd, 0);
    struct Caso {
        const char* descricao;
        bool salva;
    };
    for (const Caso c : {Caso{"Preservação dos logs LGPD", false}, Caso{"Guias FGTS-Digital", false},
                         Caso{"Atualização dos sistemas", false}, Caso{"e-Consignado", true}}) {
        SCOPED_TRACE(c.descricao);
        TfrmAgendamento* j = abrir();
        const int id = idDe(c.descricao);
        selecionar(j, id);
        ASSERT_EQ(j->agendaCorrente->id(), id);
        EXPECT_FALSE(j->btnRemover->isEnabled());
        EXPECT_FALSE(j->btnAddTarefa->isEnabled());
        EXPECT_FALSE(j->btnRemTarefa->isEnabled());
        EXPECT_TRUE(j->btnExecutar->isEnabled());
        EXPECT_TRUE(j->panelDadosAgenda->isEnabled());
        editar(j);
        ASSERT_TRUE(j->btnSalvar->isEnabled());
        prompts.limpar();
        j->btnSalvar->click();
        if (c.salva) {
            EXPECT_TRUE(prompts.erros().empty()) << prompts.erros()[0];
            EXPECT_EQ(agendaServidor(id)["descricao"], std::string(c.descricao) + "!");
        } else {
            EXPECT_EQ(prompts.erros(),
                      std::vector<std::string>{"Não é possível salvar alterações deste Agendamento."});
            EXPECT_EQ(agendaServidor(id)["descricao"], c.descricao);
            EXPECT_TRUE(j->btnSalvar->isEnabled());
        }
        // Cancel drops the pending edit before the window is deleted, and the next case opens a
        // new window.
        j->btnCancelar->click();
        delete janela.data();
    }

    // A normal schedule: everything enabled.
    TfrmAgendamento* j = abrir();
    selecionar(j, idRotinasSemanais);
    for (QWidget* w : {static_cast<QWidget*>(j->btnRemover), static_cast<QWidget*>(j->btnAddTarefa),
                       static_cast<QWidget*>(j->btnRemTarefa), static_cast<QWidget*>(j->btnExecutar)})
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
}

// The protection for task 10002 goes to the last schedule that holds it: once a later one exists,
// the earlier one can be removed and the later one can't.
TEST_F(AgendamentoJanela, TheProtectedScheduleIsTheLastOneHoldingTheTaskEvenWhileInserted) {
    const int atualizacao = idDe("Atualização dos sistemas");
    const int econsignado = idDe("e-Consignado");
    const int segunda = novaAgenda("Atualização noturna", {10002, 10101});
    TfrmAgendamento* j = abrir();
    selecionar(j, atualizacao);
    EXPECT_TRUE(j->btnRemover->isEnabled()) << "an earlier schedule with task 10002 is not protected";
    selecionar(j, segunda);
    EXPECT_FALSE(j->btnRemover->isEnabled());
    EXPECT_EQ(j->agendaProtegida(TfrmAgendamento::prTarefa10002)->id(), segunda);

    // A new schedule with the e-Consignado task is the e-Consignado schedule while inserted.
    j->btnAdicionarClick();
    // Linking task 10004 makes the unsaved insert the protected e-Consignado schedule, so the hour
    // limits apply to it.
    vincular(j, 10004);
    EXPECT_EQ(j->agendaProtegida(TfrmAgendamento::prEConsignado), j->agendaCorrente);
    j->tpHora->setTime(QTime(5, 0));
    prompts.limpar();
    j->btnSalvar->click();
    EXPECT_EQ(prompts.erros(),
              std::vector<std::string>{
                  "Para o e-Consignado o horário de agendamento deve ser entre 6 e 21 horas."});
    j->tpHora->setTime(QTime(7, 0));
    j->btnSalvar->click();
    // Still one error after the 07:00 save: the save was accepted.
    ASSERT_EQ(prompts.erros().size(), 1u);
    // The saved insert is found by the description it took from its only task.
    const int nova = idDe("Download e-Consignado");
    ASSERT_GT(nova, 0);
    EXPECT_EQ(j->agendaCorrente->id(), nova);
    selecionar(j, econsignado);
    // A later schedule now holds the e-Consignado task, so the demo one is no longer protected
    // from removal.
    EXPECT_TRUE(j->btnRemover->isEnabled()) << "no longer the last e-Consignado schedule";
}

// Both limits are inclusive and the upper one is checked to the second: 05:59 and 21:00:01 are
// refused, 06:00 and 21:00 accepted.
TEST_F(AgendamentoJanela, EConsignadoHoursIncludeBothLimits) {
    const int id = idDe("e-Consignado");
    struct Caso {
        QTime hora;
        bool aceita;
    };
    TfrmAgendamento* j = abrir();
    for (const Caso c : {Caso{QTime(5, 59), false}, Caso{QTime(6, 0), true}, Caso{QTime(21, 0), true},
                         Caso{QTime(21, 0, 1), false}}) {
        SCOPED_TRACE(c.hora.toString().toStdString());
        // The same window is reused: an accepted save leaves nothing pending, and a refusal is
        // followed by Cancel, so each selecionar can move freely.
        selecionar(j, id);
        j->tpHora->setTime(c.hora);
        prompts.limpar();
        j->btnSalvar->click();
        if (c.aceita) {
            EXPECT_TRUE(prompts.erros().empty());
            // The server stores the hour as HH:mm:ss, e.g. 21:00 as "21:00:00".
            EXPECT_EQ(agendaServidor(id)["hora"], c.hora.toString("HH:mm:ss").toStdString());
        } else {
            EXPECT_EQ(prompts.erros(),
                      std::vector<std::string>{
                          "Para o e-Consignado o horário de agendamento deve ser entre 6 e 21 horas."});
            EXPECT_NE(agendaServidor(id)["hora"], c.hora.toString("HH:mm:ss").toStdString());
            j->btnCancelar->click();
        }
    }
}

// Linking a task already present is refused without touching the grid, the schedule or the Save
// state; a new task adds a row with its id, type text and description, and enables Save.
TEST_F(AgendamentoJanela, TheSameTaskTwiceIsRefused) {
    TfrmAgendamento* j = abrir();
    selecionar(j, idRotinasSemanais);
    ASSERT_EQ(j->gridTarefas->rowCount(), 2);
    vincular(j, 10102);
    EXPECT_EQ(prompts.erros(), std::vector<std::string>{"Esta Tarefa já está adicionada neste Agendamento."});
    EXPECT_EQ(j->gridTarefas->rowCount(), 2);
    EXPECT_EQ(j->agendaCorrente->tarefas().Count(), 2);
    EXPECT_TRUE(j->btnRemTarefa->isEnabled());
    EXPECT_FALSE(j->btnSalvar->isEnabled());
    // Another task is linked, with its type text.
    vincular(j, 10101);
    ASSERT_EQ(j->gridTarefas->rowCount(), 3);
    EXPECT_EQ(celula(j->gridTarefas, 2, 0), "10101");
    EXPECT_EQ(celula(j->gridTarefas, 2, 1), QString::fromUtf8("Cópia de Segurança - Backup"));
    EXPECT_EQ(celula(j->gridTarefas, 2, 2), "Backup KORA Principal");
    EXPECT_TRUE(j->btnSalvar->isEnabled());
}

// The automatic description follows the task count: one task gives its description, two give an
// empty field, and unlinking back to one gives the remaining task's description.
TEST_F(AgendamentoJanela, ANewScheduleIsNamedAfterItsOnlyTask) {
    TfrmAgendamento* j = abrir();
    j->btnAdicionarClick();
    EXPECT_FALSE(j->gridAgendamentos->isVisible());
    EXPECT_TRUE(j->lbInserindo->isVisible());
    EXPECT_EQ(j->lbInserindo->text(), "Inserindo Agendamento");
    EXPECT_TRUE(j->edDescricao->text().isEmpty());
    vincular(j, 10101);
    EXPECT_EQ(j->edDescricao->text(), "Backup KORA Principal");
    vincular(j, 10102);
    EXPECT_TRUE(j->edDescricao->text().isEmpty());
    // The current row of the task grid is the one that "−" unlinks.
    j->gridTarefas->setCurrentCell(0, 0);
    // Yes is queued for the unlink question.
    prompts.proximaResposta(Prompts::Sim);
    j->btnRemTarefa->click();
    EXPECT_EQ(prompts.registros().back().texto,
              "Deseja realmente desvincular esta Tarefa deste Agendamento?");
    EXPECT_EQ(prompts.registros().back().flags, 1u) << "Yes, No and Cancel";
    EXPECT_EQ(j->edDescricao->text(), "Script de teste");
    // A name the operator typed is kept.
    j->edDescricao->clear();
    QTest::keyClicks(j->edDescricao, "Meu nome");
    vincular(j, 10101);
    EXPECT_TRUE(j->edDescricao->text().isEmpty()) << "two tasks empty an automatic description";
}

// A stored count not in the combo's list leaves the combo as the previous schedule left it: 4
// retries still shows "2 Vezes", and saving writes that 2 back to the server.
TEST_F(AgendamentoJanela, RetryCountsOutsideTheListLeaveTheComboAsItWas) {
    sql("UPDATE schedules SET retries_allowed = 4 WHERE id = ?", idTesteFalha);
    TfrmAgendamento* j = abrir();
    selecionar(j, idRotinasSemanais);
    EXPECT_EQ(j->cbRepeticao->currentText(), "2 Vezes");
    selecionar(j, idTesteFalha);
    EXPECT_EQ(j->agendaCorrente->numeroTentativas(), 4);
    EXPECT_EQ(j->cbRepeticao->currentText(), "2 Vezes");
    editar(j);
    j->btnSalvar->click();
    ASSERT_TRUE(prompts.erros().empty()) << prompts.erros()[0];
    EXPECT_EQ(agendaServidor(idTesteFalha)["numeroTentativas"], 2);
}

// A daily schedule shows only the time; positions 1, 2 and 3 show their own date picker and the
// retries combo, and position 0 hides them again.
TEST_F(AgendamentoJanela, OnlyWeeklyMonthlyAndYearlySchedulesShowADateAndTheRetries) {
    TfrmAgendamento* j = abrir();
    selecionar(j, idBackupDiario);
    ASSERT_EQ(j->agendaCorrente->tipoPeriodicidade(), tpDiariamente);
    for (QWidget* w : {static_cast<QWidget*>(j->tpSemanal), static_cast<QWidget*>(j->tpMensal),
                       static_cast<QWidget*>(j->tpAnual), static_cast<QWidget*>(j->cbRepeticao)})
        EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
    EXPECT_TRUE(j->tpHora->isVisible());

    struct Caso {
        int posicao;
        QWidget* seletor;
    };
    for (const Caso c :
         {Caso{1, j->tpSemanal}, Caso{2, j->tpMensal}, Caso{3, j->tpAnual}, Caso{0, nullptr}}) {
        SCOPED_TRACE(c.posicao);
        // Each periodicity click counts as an edit and enables Save.
        periodicidade(j, c.posicao)->click();
        EXPECT_TRUE(j->btnSalvar->isEnabled());
        for (QWidget* w : {static_cast<QWidget*>(j->tpSemanal), static_cast<QWidget*>(j->tpMensal),
                           static_cast<QWidget*>(j->tpAnual)})
            EXPECT_EQ(w->isVisible(), w == c.seletor) << w->objectName().toStdString();
        EXPECT_EQ(j->cbRepeticao->isVisible(), c.seletor != nullptr);
        if (c.seletor) {
            // The retries panel is moved next to whichever date picker is visible.
            EXPECT_EQ(j->panelRepeticao->parentWidget(), c.seletor->parentWidget());
        }
    }
    // The server's periodicities, in its order.
    EXPECT_EQ(j->listaPeriodicidade.size(), 4u);
    EXPECT_EQ(periodicidade(j, 0)->text(), "Diariamente");
    EXPECT_EQ(periodicidade(j, 3)->text(), "Anualmente");
    EXPECT_EQ(periodicidade(j, 4), nullptr);
}

// Each picker's text is built from its date: weekly gives the weekday, monthly the day and month,
// yearly the day, month and year; the cases include 31 January and the leap day.
TEST_F(AgendamentoJanela, DatePickersShowTheirDateInPortugueseWords) {
    TfrmAgendamento* j = abrir();
    struct Caso {
        QDate data;
        const char *semanal, *mensal, *anual;
    };
    for (const Caso& c : {
             Caso{QDate(2026, 3, 5), "quinta-feira", "Todo o dia 5 iniciando em março",
                  "Todo o dia 5 de março iniciando em 2026"},
             Caso{QDate(2027, 1, 31), "domingo", "Todo o dia 31 iniciando em janeiro",
                  "Todo o dia 31 de janeiro iniciando em 2027"},
             Caso{QDate(2024, 2, 29), "quinta-feira", "Todo o dia 29 iniciando em fevereiro",
                  "Todo o dia 29 de fevereiro iniciando em 2024"},
             Caso{QDate(2026, 12, 7), "segunda-feira", "Todo o dia 7 iniciando em dezembro",
                  "Todo o dia 7 de dezembro iniciando em 2026"},
         }) {
        j->tpSemanal->setDate(c.data);
        j->tpMensal->setDate(c.data);
        j->tpAnual->setDate(c.data);
        EXPECT_EQ(j->tpSemanal->text(), QString::fromUtf8(c.semanal));
        EXPECT_EQ(j->tpMensal->text(), QString::fromUtf8(c.mensal));
        EXPECT_EQ(j->tpAnual->text(), QString::fromUtf8(c.anual));
    }
    j->btnCancelar->click();
}

// Full round trip: what the window saves is read back from the server through getAgendamentos.
TEST_F(AgendamentoJanela, InsertEditAndRemoveReachTheServer) {
    TfrmAgendamento* j = abrir();
    const int antes = j->listaAgendamentos.Count();

    // Insert: weekly on the date's weekday, two tasks, three retries.
    j->btnAdicionarClick();
    EXPECT_TRUE(j->btnSalvar->isEnabled());
    EXPECT_FALSE(j->btnRemover->isEnabled());
    QTest::keyClicks(j->edDescricao, "Semanal de teste");
    periodicidade(j, 1)->click();
    j->tpHora->setTime(QTime(23, 15, 30));
    j->tpSemanal->setDate(QDate(2026, 3, 4));
    // Combo index 3 is stored as numeroTentativas 3.
    j->cbRepeticao->setCurrentIndex(3);
    vincular(j, 10101);
    vincular(j, 10103);
    // An unsaved insert blocks closing, with the save-or-cancel message.
    EXPECT_FALSE(j->podeFechar());
    EXPECT_EQ(prompts.erros().back(), "Salve ou cancele as alterações para poder fechar esta janela.");
    prompts.limpar();
    j->btnSalvar->click();
    ASSERT_TRUE(prompts.erros().empty()) << prompts.erros()[0];
    EXPECT_EQ(j->listaAgendamentos.Count(), antes + 1);
    EXPECT_TRUE(j->gridAgendamentos->isVisible());
    EXPECT_FALSE(j->btnSalvar->isEnabled());
    const int id = idDe("Semanal de teste");
    ASSERT_GT(id, 0);
    EXPECT_EQ(j->agendaCorrente->id(), id) << "the saved schedule stays selected";
    auto a = agendaServidor(id);
    // Position 1 (weekly) is stored as 10002, the date as dd/MM/yyyy, and the tasks in the order
    // they were linked.
    EXPECT_EQ(a["tipoPeriodicidade"], 10002);
    EXPECT_EQ(a["hora"], "23:15:30");
    EXPECT_EQ(a["data"], "04/03/2026");
    EXPECT_EQ(a["numeroTentativas"], 3);
    EXPECT_EQ(a["tipoAgendamento"], 10001);
    ASSERT_EQ(a["tarefas"].size(), 2u);
    EXPECT_EQ(a["tarefas"][0]["id"], 10101);
    EXPECT_EQ(a["tarefas"][1]["id"], 10103);

    // Edit: monthly, one task fewer, another name.
    j->edDescricao->clear();
    QTest::keyClicks(j->edDescricao, "Mensal de teste");
    // Position 2 (monthly) is stored as 10003; unlinking row 0 drops 10101 and leaves 10103.
    periodicidade(j, 2)->click();
    j->tpMensal->setDate(QDate(2026, 5, 20));
    j->gridTarefas->setCurrentCell(0, 0);
    j->btnRemTarefa->click();
    j->btnSalvar->click();
    ASSERT_TRUE(prompts.erros().empty()) << prompts.erros()[0];
    a = agendaServidor(id);
    EXPECT_EQ(a["descricao"], "Mensal de teste");
    EXPECT_EQ(a["tipoPeriodicidade"], 10003);
    EXPECT_EQ(a["data"], "20/05/2026");
    ASSERT_EQ(a["tarefas"].size(), 1u);
    EXPECT_EQ(a["tarefas"][0]["id"], 10103);

    // Remove: "No" keeps it, "Yes" removes it.
    selecionar(j, id);
    // The removal question answered No keeps the schedule; Yes removes it from the server, the
    // list and the grid.
    prompts.proximaResposta(Prompts::Nao);
    j->btnRemover->click();
    EXPECT_EQ(prompts.registros().back().texto, "Deseja realmente excluir este Agendamento?");
    EXPECT_FALSE(agendaServidor(id).is_null());
    selecionar(j, id);
    prompts.proximaResposta(Prompts::Sim);
    j->btnRemover->click();
    EXPECT_TRUE(agendaServidor(id).is_null());
    EXPECT_EQ(j->listaAgendamentos.Count(), antes);
    EXPECT_EQ(linhaDe(j, id), -1);
    EXPECT_TRUE(prompts.erros().empty());
}

// Cancel reloads from the server: the unsaved third task and the edited description are gone, the
// schedule stays selected and the window may close.
TEST_F(AgendamentoJanela, CancelRereadsTheSchedulesAndDropsTheEdits) {
    TfrmAgendamento* j = abrir();
    selecionar(j, idRotinasSemanais);
    vincular(j, 10101);
    editar(j);
    ASSERT_EQ(j->agendaCorrente->tarefas().Count(), 3);
    j->btnCancelar->click();
    EXPECT_FALSE(j->btnSalvar->isEnabled());
    EXPECT_EQ(j->agendaCorrente->id(), idRotinasSemanais);
    EXPECT_EQ(j->agendaCorrente->tarefas().Count(), 2);
    EXPECT_EQ(j->edDescricao->text(), "Rotinas semanais");
    EXPECT_EQ(agendaServidor(idRotinasSemanais)["tarefas"].size(), 2u);
    EXPECT_TRUE(j->podeFechar());
}

// With the hidden schedule only, nothing is listed and nothing acts on a schedule.
class AgendamentoVazio : public AgendaAmbiente {
protected:
    // Without the demo data only the hidden schedule exists, so the grid is empty and no schedule
    // is current.
    AgendamentoVazio() : AgendaAmbiente(false) {}
};

TEST_F(AgendamentoVazio, WithNoScheduleTheHandlersThatNeedOneDoNothing) {
    TfrmAgendamento* j = abrir();
    ASSERT_TRUE(prompts.erros().empty()) << prompts.erros()[0];
    EXPECT_EQ(j->gridAgendamentos->rowCount(), 0);
    EXPECT_EQ(j->agendaCorrente, nullptr);
    EXPECT_FALSE(j->pCampos->isVisible());
    EXPECT_TRUE(j->btnAdicionar->isEnabled());
    EXPECT_FALSE(j->btnRemover->isEnabled());
    EXPECT_FALSE(j->btnExecutar->isEnabled());
    // What a handler could change; the hidden schedule's times move with the server's scheduler.
    auto resumo = [] {
        nlohmann::ordered_json r = nlohmann::ordered_json::array();
        for (const auto& a : agendasServidor())
            r.push_back({a["id"], a["descricao"], a["tarefas"].size()});
        return r;
    };
    const auto antes = resumo();
    // The handlers are called directly, bypassing the disabled buttons; with no current schedule
    // each must return without a prompt or a change on the server.
    j->btnRemoverClick();
    j->btnExecutarClick();
    j->btnAddTarefaClick();
    j->btnRemTarefaClick();
    j->btnSalvarClick();
    EXPECT_TRUE(prompts.registros().empty());
    EXPECT_EQ(resumo(), antes);

    // An insert abandoned with Cancel leaves the list empty again.
    j->btnAdicionarClick();
    EXPECT_TRUE(j->pCampos->isVisible());
    // Cancelling the only, unsaved schedule leaves the list empty, hides the fields and disables
    // Execute again.
    j->btnCancelar->click();
    EXPECT_EQ(j->listaAgendamentos.Count(), 0);
    EXPECT_FALSE(j->pCampos->isVisible());
    EXPECT_FALSE(j->btnExecutar->isEnabled());
}

// "−" is enabled exactly while the current schedule holds at least one task, whatever the path
// that changes the count.
TEST_F(AgendamentoJanela, TasksMinusIsEnabledExactlyWhileTheScheduleHoldsATask) {
    TfrmAgendamento* j = abrir();
    selecionar(j, idBackupDiario);
    ASSERT_EQ(j->gridTarefas->rowCount(), 1);
    EXPECT_TRUE(j->btnRemTarefa->isEnabled());
    // A cancelled pick leaves it enabled.
    vincular(j, 10102, false);
    EXPECT_TRUE(j->btnRemTarefa->isEnabled());
    EXPECT_EQ(j->agendaCorrente->tarefas().Count(), 1);
    EXPECT_TRUE(prompts.erros().empty());
    // Unlinking the last task disables it; a stray call does nothing.
    j->gridTarefas->setCurrentCell(0, 0);
    j->btnRemTarefa->click();
    EXPECT_EQ(j->gridTarefas->rowCount(), 0);
    EXPECT_FALSE(j->btnRemTarefa->isEnabled());
    const size_t perguntas = prompts.registros().size();
    // A direct call with no task left asks nothing: the record count stays the same.
    j->btnRemTarefaClick();
    EXPECT_EQ(prompts.registros().size(), perguntas);
    // A pick brings it back.
    vincular(j, 10102);
    EXPECT_TRUE(j->btnRemTarefa->isEnabled());
    // "Cancel" of the question keeps the task.
    prompts.proximaResposta(Prompts::Cancelar);
    j->btnRemTarefa->click();
    EXPECT_EQ(j->gridTarefas->rowCount(), 1);
}

// A refused save of an insert shows the grid again but keeps the new schedule pending, and leaving
// it is refused until a save succeeds.
TEST_F(AgendamentoJanela, AFailedInsertStaysUntilSavedOrCancelled) {
    const int econsignado = idDe("e-Consignado");
    TfrmAgendamento* j = abrir();
    const int antes = j->listaAgendamentos.Count();
    j->btnAdicionarClick();
    vincular(j, 10004);
    j->tpHora->setTime(QTime(5, 0));
    j->btnSalvar->click();
    ASSERT_EQ(prompts.erros().size(), 1u);
    EXPECT_TRUE(j->gridAgendamentos->isVisible()) << "a failed save shows the grid again";
    EXPECT_TRUE(j->btnSalvar->isEnabled()) << "and keeps the insert open";
    EXPECT_EQ(j->listaAgendamentos.Count(), antes + 1);

    // A click on another schedule, and "+", are refused: the new schedule stays.
    prompts.limpar();
    clicarLinha(j, econsignado);
    j->btnAdicionar->click();
    // Both the row click and "+" are refused with the same text, once each.
    EXPECT_EQ(prompts.erros(), std::vector<std::string>(2, TControleEdicao::textoSairRegistro));
    EXPECT_TRUE(j->agendamentoInserido);
    EXPECT_EQ(j->listaAgendamentos.Count(), antes + 1);
    EXPECT_EQ(j->agendaCorrente->tarefas().Get(0)->id(), 10004);
    EXPECT_EQ(j->tpHora->time(), QTime(5, 0));
    EXPECT_TRUE(j->btnSalvar->isEnabled());

    // Saving within the hours stores it.
    j->tpHora->setTime(QTime(7, 0));
    j->btnSalvar->click();
    // No third error, and the count stays at antes + 1: the pending entry itself becomes the saved
    // schedule, not a second copy.
    EXPECT_EQ(prompts.erros().size(), 2u);
    EXPECT_EQ(j->listaAgendamentos.Count(), antes + 1);
    EXPECT_FALSE(j->agendamentoInserido);
    EXPECT_FALSE(j->btnSalvar->isEnabled());
    EXPECT_TRUE(j->podeFechar());
}

// While a schedule has unsaved changes, every way of moving the grid's selection is refused and
// the edits stay; Tab only moves focus.
TEST_F(AgendamentoJanela, AnEditedScheduleIsLeftOnlyThroughSaveOrCancel) {
    TfrmAgendamento* j = abrir();
    selecionar(j, idRotinasSemanais);
    const int linha = j->gridAgendamentos->currentRow();
    vincular(j, 10101);
    editar(j);
    ASSERT_EQ(j->agendaCorrente->tarefas().Count(), 3);

    // A click on another row, a click on its own row, arrow keys, a typed letter: refused.
    clicarLinha(j, idBackupDiario);
    clicarLinha(j, idRotinasSemanais);
    j->gridAgendamentos->setFocus();
    for (int tecla : {int(Qt::Key_Down), int(Qt::Key_Up), int(Qt::Key_End), int(Qt::Key_B)})
        QTest::keyClick(j->gridAgendamentos, Qt::Key(tecla));
    // Six refusals: two clicks (one on its own row) and four keys.
    EXPECT_EQ(prompts.erros(), std::vector<std::string>(6, TControleEdicao::textoSairRegistro));
    EXPECT_EQ(j->gridAgendamentos->currentRow(), linha);
    EXPECT_EQ(j->agendaCorrente->id(), idRotinasSemanais);
    EXPECT_EQ(j->agendaCorrente->tarefas().Count(), 3);
    EXPECT_EQ(j->gridTarefas->rowCount(), 3);
    EXPECT_EQ(j->edDescricao->text(), "Rotinas semanais!");
    EXPECT_TRUE(j->btnSalvar->isEnabled());

    // Tab leaves the grid without a refusal.
    QApplication::setActiveWindow(j);
    j->gridAgendamentos->setFocus();
    QTest::keyClick(j->gridAgendamentos, Qt::Key_Tab);
    EXPECT_EQ(prompts.erros().size(), 6u);
    EXPECT_NE(QApplication::focusWidget(), j->gridAgendamentos);
    EXPECT_EQ(j->gridAgendamentos->currentRow(), linha);

    // After Cancel the grid moves again, and the schedule has its server state back.
    j->btnCancelar->click();
    clicarLinha(j, idBackupDiario);
    EXPECT_EQ(j->agendaCorrente->id(), idBackupDiario);
    selecionar(j, idRotinasSemanais);
    EXPECT_EQ(j->agendaCorrente->tarefas().Count(), 2);
    EXPECT_EQ(prompts.erros().size(), 6u);
}

// Descriptions longer than the typing limit stay whole when they come from the server or from a
// task; only typed text is cut to tamanhoDescricao.
TEST_F(AgendamentoJanela, LongDescriptionsWrittenByTheProgramStayWhole) {
    const std::string longa(80, 'x');
    const int id = novaAgenda(longa, {10101});
    // The task's description ("Tarefa " plus 70 letters, 77 characters) is set through SQL.
    sql("UPDATE tasks SET description = ? WHERE id = ?", "Tarefa " + std::string(70, 'y'), 10102);
    TfrmAgendamento* j = abrir();

    // A stored description is shown whole and saved whole with another change.
    selecionar(j, id);
    EXPECT_EQ(j->edDescricao->text().toStdString(), longa);
    // Saving a change to the hour also sends the 80-character description, and the server keeps
    // all of it.
    j->tpHora->setTime(QTime(9, 30));
    ASSERT_TRUE(j->btnSalvar->isEnabled());
    j->btnSalvar->click();
    ASSERT_TRUE(prompts.erros().empty()) << prompts.erros()[0];
    EXPECT_EQ(agendaServidor(id)["descricao"], longa);

    // The automatic description of a new schedule too.
    j->btnAdicionarClick();
    vincular(j, 10102);
    EXPECT_EQ(j->edDescricao->text().toStdString(), "Tarefa " + std::string(70, 'y'));
    // What the operator types stops at 50 characters.
    j->edDescricao->clear();
    // 60 letters typed, but only tamanhoDescricao of them are kept.
    QTest::keyClicks(j->edDescricao, QString(60, 'z'));
    EXPECT_EQ(j->edDescricao->text(), QString(TfrmAgendamento::tamanhoDescricao, 'z'));
}

TEST_F(AgendamentoJanela, DigitsTypedAfterAClickReplaceThePartClicked) {
    TfrmAgendamento* j = abrir();
    QApplication::setActiveWindow(j);
    selecionar(j, idBackupDiario);
    const QTime antes = j->tpHora->time();
    auto* texto = j->tpHora->findChild<QLineEdit*>();
    ASSERT_TRUE(texto);
    // A click on the minutes ("08:0|0:00") of the focused field.
    j->tpHora->setFocus();
    // Scans right until the cursor position under x reaches 4, which lies inside the minutes of
    // "08:00:00".
    int x = 0;
    while (x < texto->width() && texto->cursorPositionAt(QPoint(x, texto->height() / 2)) < 4)
        ++x;
    QTest::mouseClick(texto, Qt::LeftButton, {}, QPoint(x, texto->height() / 2));
    // Processes pending events so the click has selected the minutes before the digits are typed.
    QCoreApplication::processEvents();
    QTest::keyClicks(texto, "37");
    // "37" replaces only the minutes; hour and seconds keep their values, and the change enables
    // Save.
    EXPECT_EQ(j->tpHora->time(), QTime(antes.hour(), 37, antes.second()));
    EXPECT_TRUE(j->btnSalvar->isEnabled());
}

// The menu opens one schedules window as an MDI child of the main window, and a second click
// reuses it.
TEST_F(AgendamentoJanela, TheMenuPanelOpensOneWindowInsideTheMainWindow) {
    auto* principal = new TfrmPrincipal;
    principal->show();
    // The main window's start timer is stopped so it doesn't run during the test.
    principal->TimerInicio->stop();
    auto* menu = new TfrmMenuPrincipal(principal);
    shell().mostrarFilha(menu);
    menu->panelAgendamentosClick();
    ASSERT_TRUE(frmAgendamento);
    TfrmAgendamento* primeira = frmAgendamento.data();
    EXPECT_TRUE(qobject_cast<QMdiSubWindow*>(primeira->parentWidget()));
    EXPECT_TRUE(primeira->isVisible());
    EXPECT_EQ(principal->windowTitle(), "VORA - Agendamentos");
    EXPECT_GT(primeira->listaAgendamentos.Count(), 0);
    // The image click reaches the same handler path and gets the window already open.
    menu->imgAgendamentosClick();
    EXPECT_EQ(frmAgendamento.data(), primeira);
    shell().fecharFilha(primeira);
    // Closing ends in a deferred delete; flushing those events lets the guarded frmAgendamento
    // clear before it is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(frmAgendamento);
    EXPECT_TRUE(prompts.erros().empty()) << prompts.erros()[0];
    delete principal;
}
#endif
