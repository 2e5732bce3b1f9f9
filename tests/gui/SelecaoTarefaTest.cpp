// The task selection dialog against the reference server's demo tasks.
#ifdef VORA_COM_SERVIDOR
#include "tests/gui/AgendaAmbiente.h"

#include <QLabel>
#include <QTest>

namespace {

// The base fixture provides CM and the scripted prompts that the tests read back.
class SelecaoTarefa : public AgendaAmbiente {
protected:
    // Acts on the dialog once its modal loop runs.
    static int executar(TfrmSelecaoTarefa& d, const std::function<void()>& acao) {
        // The zero timer runs acao inside exec's modal loop. exec returns the dialog's result
        // code.
        QTimer::singleShot(0, acao);
        return d.exec();
    }
    static void escolher(TfrmSelecaoTarefa& d, int id) {
        // Items read "id - descricao". Matching on the id followed by " - " keeps, say, 101 from
        // matching 10101.
        const int i = d.cbTarefas->findText(QString::number(id) + " - ", Qt::MatchStartsWith);
        ASSERT_GE(i, 0);
        d.cbTarefas->setCurrentIndex(i);
        // setCurrentIndex does not emit activated, so the signal is emitted by hand to run the
        // dialog's handling of a user pick.
        emit d.cbTarefas->activated(i);
    }
};

} // namespace

TEST_F(SelecaoTarefa, OffersTheNonContinuousTasksButTask10002) {
    TTarefa t;
    TfrmSelecaoTarefa d(nullptr, t);
    EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Seleção de tarefas"));
    EXPECT_EQ(d.lbInstrucao->text(),
              QString::fromUtf8("Selecione uma tarefa já cadastrada para ser agendada:"));
    EXPECT_EQ(d.lbTarefas->text(), "Tarefas");
    EXPECT_EQ(d.btnSalvar->text(), "&Salvar");
    EXPECT_EQ(d.btnCancelar->text(), "&Cancelar");
    EXPECT_TRUE(d.btnSalvar->isDefault());
    // Nothing is picked at first, and both buttons stay disabled until a pick.
    EXPECT_EQ(d.cbTarefas->currentIndex(), -1);
    EXPECT_FALSE(d.btnSalvar->isEnabled());
    EXPECT_FALSE(d.btnCancelar->isEnabled());

    QStringList esperadas;
    bool tinha10002 = false;
    // The expected list follows the server's order of non-continuous tasks, leaving out 10002.
    for (const auto& e : CM->getTarefaMetodos()->getTarefasNaoContinuas()) {
        const int id = e["id"].get<int>();
        if (id == 10002) {
            tinha10002 = true;
            continue;
        }
        esperadas << QString::number(id) + " - " + QString::fromStdString(e["descricao"].get<std::string>());
    }
    // This assertion shows that 10002 is actually filtered out, not merely absent from the demo
    // data.
    ASSERT_TRUE(tinha10002) << "the demo has task 10002";
    QStringList entradas;
    for (int i = 0; i < d.cbTarefas->count(); ++i)
        entradas << d.cbTarefas->itemText(i);
    EXPECT_EQ(entradas, esperadas);
    EXPECT_TRUE(entradas.contains("10101 - Backup KORA Principal"));
}

TEST_F(SelecaoTarefa, SaveFillsTheCallersTask) {
    TTarefa t;
    TfrmSelecaoTarefa d(nullptr, t);
    const int r = executar(d, [&] {
        // A pick enables both Salvar and Cancelar.
        escolher(d, 10101);
        EXPECT_TRUE(d.btnSalvar->isEnabled());
        EXPECT_TRUE(d.btnCancelar->isEnabled());
        d.btnSalvar->click();
    });
    EXPECT_EQ(r, QDialog::Accepted);
    // Saving copies the chosen task into the caller's t, including its form field values.
    EXPECT_EQ(t.id(), 10101);
    EXPECT_EQ(t.descricao(), "Backup KORA Principal");
    EXPECT_EQ(t.tipoTarefa(), 10004);
    EXPECT_EQ(t.getCampoFormularioPorNome("editCaminhoFinalBackup")->valores(),
              std::vector<std::string>{"D:\\BACKUP\\"});
    // After saving, Salvar is disabled again.
    EXPECT_FALSE(d.btnSalvar->isEnabled());
    EXPECT_TRUE(prompts.erros().empty());
}

TEST_F(SelecaoTarefa, CancelClosesEvenAfterAPickAndLeavesTheTask) {
    TTarefa t;
    TfrmSelecaoTarefa d(nullptr, t);
    const int r = executar(d, [&] {
        escolher(d, 10101);
        d.btnCancelar->click();
    });
    EXPECT_EQ(r, QDialog::Rejected);
    EXPECT_FALSE(d.isVisible());
    // Cancel leaves t as constructed: id 0 and no fields.
    EXPECT_EQ(t.id(), 0);
    EXPECT_EQ(t.campos().Count(), 0);
    EXPECT_TRUE(prompts.erros().empty());
}

TEST_F(SelecaoTarefa, TheTitleBarClosesOnlyBeforeAPickEscapeCancels) {
    TTarefa t;
    {
        TfrmSelecaoTarefa d(nullptr, t);
        // Before any pick, closing from the title bar rejects the dialog.
        EXPECT_EQ(executar(d, [&] { d.close(); }), QDialog::Rejected);
    }
    TfrmSelecaoTarefa d(nullptr, t);
    bool recusado = false;
    const int r = executar(d, [&] {
        escolher(d, 10102);
        // After a pick the close is refused: the dialog stays visible and shows the message
        // checked below.
        d.close();
        recusado = d.isVisible();
        // Escape still cancels, so the modal loop ends with Rejected and t remains unchanged.
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    EXPECT_TRUE(recusado);
    EXPECT_EQ(prompts.erros(),
              std::vector<std::string>{"Salve ou cancele as alterações para poder fechar esta janela."});
    EXPECT_EQ(r, QDialog::Rejected);
    EXPECT_EQ(t.id(), 0);
}
#endif
