// The integration task editor against the reference server with the demo data: its two modes,
// the options of each integration type, the stored positions, and its faults mended.
#include "client/tasks/TfrmTarefaInterligacao.h"

#include <gtest/gtest.h>

#ifdef VORA_COM_SERVIDOR
#include "backend/sistemas/TBaseEmpresas.h"
#include "backend/sistemas/TSistemasIrmaos.h"
#include "client/tasks/TCamposTarefa.h"
#include "client/widgets/TControleEdicao.h"
#include "tests/gui/TarefasAmbiente.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

namespace {

// Fixture that keeps at most one editor window open at a time. Tests read the tasks back from the
// server to check what each save actually stored.
class TarefaInterligacaoServidor : public TarefasAmbiente {
protected:
    void SetUp() override {
        TarefasAmbiente::SetUp();
        // The TESTE base for the LUVE system is created before any window opens, so cbBases can
        // offer it. Codes 1 and 2 have dataBaixa "0" and code 3 has a closure date;
        // IdaEVoltaEModos expects only 1 and 2 listed, so a company with a closure date stays out
        // of the list.
        TSistemasIrmaos irmaos(servidor->ctx().raizSistemas());
        irmaos.criarBase("LUVE", "TESTE");
        TBaseEmpresas b(irmaos.arquivoBase("LUVE", "TESTE"));
        for (auto [codigo, nome, baixa] : {std::tuple{1, "Alfa", "0"}, std::tuple{2, "Beta", "0"},
                                           std::tuple{3, "Gama Encerrada", "20230131"}}) {
            TRegistroEmpresa r;
            r.codigo = codigo;
            r.setValor("nome", nome);
            r.setValor("dataBaixa", baixa);
            b.inserir(r);
        }
    }
    void TearDown() override {
        // Closing the window comes before the base TearDown, so the window ends its edit and is
        // deleted before the environment it talks to goes away.
        fechar();
        TarefasAmbiente::TearDown();
    }
    TfrmTarefaInterligacao* abrir() {
        // Any previous window is closed first, so each returned window loads its tasks afresh from
        // the server. The tests use this to tell stored values apart from leftover widget state.
        fechar();
        janela = TfrmTarefaGenerica::criar<TfrmTarefaInterligacao>(nullptr);
        janela->resize(1000, 680);
        janela->show();
        // The raw pointer stays valid only until the next abrir, fechar or TearDown.
        return janela.data();
    }
    void fechar() {
        // A QPointer becomes null once its widget is destroyed, so a second fechar deletes
        // nothing.
        if (janela) {
            janela->edicao()->concluir();
            delete janela.data();
        }
    }
    nlohmann::ordered_json tarefas() {
        // Fetches every task of type "10006" from the server as a JSON list.
        // MenosSoComTarefaCorrente expects this list to be empty after its one removal.
        return servidor->get("TTarefaMetodos", "getTarefasPorTipo", {"10006"}).resultado();
    }
    static nlohmann::ordered_json porDescricao(const nlohmann::ordered_json& lista, const std::string& d) {
        // Returns the first exact description match, or a JSON null, which callers test with
        // is_object or is_null.
        for (const auto& t : lista)
            if (t["descricao"] == d) return t;
        return nullptr;
    }
    // A field's values as the client reads them (the wire form doubles backslashes).
    static nlohmann::ordered_json valores(const nlohmann::ordered_json& tarefa, const std::string& nome) {
        TTarefa t;
        t.fromJSON(tarefa);
        // A missing field yields JSON null, which compares unequal to any expected array, so an
        // absent field fails the check instead of passing.
        if (!TCamposTarefa::possui(t, nome)) return nullptr;
        return TCamposTarefa::linhas(t, nome);
    }
    static void escolher(QComboBox* c, const QString& texto) {
        const int i = c->findText(texto);
        ASSERT_GE(i, 0) << texto.toStdString();
        // setCurrentIndex does not emit activated, which Qt sends only for user choices, so the
        // signal is emitted by hand to run the window's handlers. A failed ASSERT here only
        // returns from this helper.
        c->setCurrentIndex(i);
        emit c->activated(i);
    }
    static QStringList itens(const QListWidget* l, bool soMarcados = false) {
        QStringList r;
        for (int i = 0; i < l->count(); ++i)
            if (!soMarcados || l->item(i)->checkState() == Qt::Checked) r << l->item(i)->text();
        return r;
    }
    // Browsing: "+" and "-" usable, grid shown, nothing to save.
    static void navegando(const TfrmTarefaInterligacao* j, bool comTarefa = true) {
        EXPECT_FALSE(j->editando());
        EXPECT_TRUE(j->btnAdicionar->isEnabled());
        // comTarefa is false when no task is current, and then "-" must be disabled.
        EXPECT_EQ(j->btnRemover->isEnabled(), comTarefa);
        EXPECT_FALSE(j->gridTarefas->isHidden());
        EXPECT_FALSE(j->btnSalvar->isEnabled());
        EXPECT_FALSE(j->btnCancelar->isEnabled());
    }
    static void editandoTarefa(const TfrmTarefaInterligacao* j) {
        EXPECT_TRUE(j->editando());
        EXPECT_FALSE(j->btnAdicionar->isEnabled());
        EXPECT_FALSE(j->btnRemover->isEnabled());
        EXPECT_TRUE(j->gridTarefas->isHidden());
        // The insert label shows in editing mode both for a new task and for an existing one being
        // changed, as the callers check after each change.
        EXPECT_FALSE(j->lbInserindo->isHidden());
        EXPECT_TRUE(j->btnSalvar->isEnabled());
        EXPECT_TRUE(j->btnCancelar->isEnabled());
    }
    static void selecionarLinha(TfrmTarefaGenerica* j, const QString& descricao) {
        for (int i = 0; i < j->gridTarefas->rowCount(); ++i)
            if (j->gridTarefas->item(i, 1) && j->gridTarefas->item(i, 1)->text() == descricao) {
                // Selecting the row makes it the task the editor shows, which the callers check
                // field by field.
                j->gridTarefas->setCurrentCell(i, 0);
                return;
            }
        // ADD_FAILURE records the failure and lets the test go on.
        ADD_FAILURE() << "no row " << descricao.toStdString();
    }

    QPointer<TfrmTarefaInterligacao> janela;
};

} // namespace

TEST_F(TarefaInterligacaoServidor, MostraATarefaDaDemonstracao) {
    TfrmTarefaInterligacao* j = abrir();
    EXPECT_EQ(j->windowTitle(), "Tarefas - Geração de Interligação");
    // The help context is checked as a plain number.
    EXPECT_EQ(j->contextoAjuda(), 100605);
    EXPECT_EQ(j->objectName(), "frmTarefaInterligacao");
    ASSERT_NE(j->tarefaCorrente(), nullptr);
    EXPECT_EQ(j->edDescricao->text(), "Interligação KORA para TANE");
    EXPECT_EQ(j->cbTipoInterligacao->count(), 4);
    EXPECT_EQ(j->cbTipoInterligacao->currentText(), "KORA para TANE");
    EXPECT_EQ(j->tipoInterligacao(), TfrmTarefaInterligacao::geracaoKora);
    EXPECT_EQ(j->cbCompetencia->currentText(), "Mês Anterior");
    EXPECT_FALSE(j->panelKORA->isHidden());
    EXPECT_TRUE(j->panelLUVE->isHidden());
    EXPECT_EQ(j->cbTipoGeracao->currentText(), "Tudo");
    EXPECT_FALSE(j->cbBloquear->isHidden());
    EXPECT_EQ(j->cbBloquear->text(), "Bloquear Sistema Origem");
    EXPECT_EQ(j->cbBases->currentText(), "PRINCIPAL");
    EXPECT_EQ(j->sistemaOrigem()->sigla(), "KORA");
    // The stored codes 1, 2 and 3, among those still active.
    const QStringList marcadas = itens(j->clbEmpresas, true);
    EXPECT_FALSE(marcadas.isEmpty());
    for (const QString& m : marcadas)
        EXPECT_TRUE(m.startsWith("1 - ") || m.startsWith("2 - ") || m.startsWith("3 - ")) << m.toStdString();
    navegando(j);
    // Opening and showing the demo task must raise no prompt at all.
    EXPECT_TRUE(prompts.textos().empty());
}

TEST_F(TarefaInterligacaoServidor, IdaEVoltaEModos) {
    TfrmTarefaInterligacao* j = abrir();
    j->btnAdicionar->click();
    editandoTarefa(j);
    EXPECT_TRUE(j->tarefaInserida());
    EXPECT_EQ(j->edDescricao->text(), "Interligação ");
    EXPECT_EQ(j->cbTipoInterligacao->currentIndex(), 0) << "no stored type: the first";
    EXPECT_EQ(j->cbCompetencia->currentIndex(), 0);

    escolher(j->cbTipoInterligacao, "LUVE para TANE");
    EXPECT_EQ(j->edDescricao->text(), "Interligação LUVE para TANE");
    EXPECT_TRUE(j->panelKORA->isHidden());
    EXPECT_FALSE(j->panelLUVE->isHidden());
    EXPECT_EQ(j->cbRateioTomador->text(), "Rateio Tomador");
    // A new LUVE task has no base chosen, so the first save fails on the base before the companies
    // are checked.
    EXPECT_EQ(j->cbBases->currentIndex(), -1);
    j->btnSalvar->click();
    EXPECT_EQ(prompts.erros(), std::vector<std::string>{"No mínimo, uma base deve ser selecionada."});
    escolher(j->cbBases, "TESTE");
    // Only Alfa and Beta are listed, because Gama has a closure date.
    EXPECT_EQ(itens(j->clbEmpresas), (QStringList{"1 - Alfa", "2 - Beta"}));
    EXPECT_EQ(itens(j->clbEmpresas, true).size(), 2) << "a new task checks them all";
    j->clbEmpresas->item(0)->setCheckState(Qt::Unchecked);
    escolher(j->cbCompetencia, "Mês Atual");
    j->cbRateioTomador->click();
    j->cbBloquear->click();
    j->btnSalvar->click();
    // The save adds no new error, so the one from the failed first save is still the only one.
    ASSERT_EQ(prompts.erros().size(), 1u) << prompts.erros().back();
    navegando(j);
    EXPECT_FALSE(j->tarefaInserida());

    auto t = porDescricao(tarefas(), "Interligação LUVE para TANE");
    ASSERT_TRUE(t.is_object());
    // The LUVE type is stored as code "10004" and "Mês Atual" as "1", each as a one-line field.
    EXPECT_EQ(valores(t, "comboTiposInterligacao"), nlohmann::ordered_json({"10004"}));
    EXPECT_EQ(valores(t, "comboMesCompetencia"), nlohmann::ordered_json({"1"}));
    EXPECT_EQ(valores(t, "checkRateioTomadorLUVE"), nlohmann::ordered_json({"TRUE"}));
    EXPECT_EQ(valores(t, "checkBloquear"), nlohmann::ordered_json({"TRUE"}));
    EXPECT_EQ(t["base"], "TESTE");
    EXPECT_EQ(t["listaCodigosEmpresas"], nlohmann::ordered_json({"2"}));

    // Reopening proves the values come back from the server and not from the widgets.
    j = abrir();
    selecionarLinha(j, "Interligação LUVE para TANE");
    EXPECT_EQ(j->cbTipoInterligacao->currentText(), "LUVE para TANE");
    EXPECT_EQ(j->cbCompetencia->currentText(), "Mês Atual");
    EXPECT_TRUE(j->cbRateioTomador->isChecked());
    EXPECT_TRUE(j->cbBloquear->isChecked());
    EXPECT_EQ(j->cbBases->currentText(), "TESTE");
    EXPECT_EQ(itens(j->clbEmpresas, true), QStringList{"2 - Beta"});
    navegando(j);

    // An existing task: a type change keeps the description; a base change empties the companies.
    escolher(j->cbTipoInterligacao, "KORA para TANE");
    // Choosing a type while browsing an existing task switches the window into editing.
    editandoTarefa(j);
    EXPECT_EQ(j->edDescricao->text(), "Interligação LUVE para TANE");
    EXPECT_FALSE(j->panelKORA->isHidden());
    escolher(j->cbTipoInterligacao, "LUVE para TANE");
    // Activating the base again, even the same one, clears the checked companies, so the save
    // fails on the companies.
    escolher(j->cbBases, "TESTE");
    EXPECT_TRUE(itens(j->clbEmpresas, true).isEmpty());
    prompts.limpar();
    j->btnSalvar->click();
    EXPECT_EQ(prompts.erros(), std::vector<std::string>{"Pelo menos uma empresa deve ser selecionada."});
    editandoTarefa(j);
    j->btnCancelar->click();
    navegando(j);
    // Cancel restores the stored checks as well as the browsing mode.
    EXPECT_EQ(itens(j->clbEmpresas, true), QStringList{"2 - Beta"});

    // The first change of an existing task hides the grid.
    j->cbBloquear->click();
    editandoTarefa(j);
    j->btnCancelar->click();

    prompts.limpar();
    selecionarLinha(j, "Interligação LUVE para TANE");
    // No answer is queued for this removal, yet the task is gone afterwards, so the default prompt
    // answer lets the removal go ahead.
    j->btnRemover->click();
    EXPECT_TRUE(porDescricao(tarefas(), "Interligação LUVE para TANE").is_null());
    navegando(j);
    // After the removal, the remaining demo task is loaded whole, including its KORA panel.
    EXPECT_EQ(j->edDescricao->text(), "Interligação KORA para TANE") << "the next task, whole";
    EXPECT_FALSE(j->panelKORA->isHidden());
}

TEST_F(TarefaInterligacaoServidor, TodosENenhumEditamEABaseFicaComAsEmpresas) {
    TfrmTarefaInterligacao* j = abrir();
    // Each of the two buttons is a change like any other: editing mode.
    for (QPushButton* b : {j->btnMarcarTodasEmpresas, j->btnDesmarcarTodasEmpresas}) {
        // Each pass starts from browsing, because the previous pass cancelled its edit.
        SCOPED_TRACE(b->text().toStdString());
        navegando(j);
        ASSERT_TRUE(b->isEnabled());
        b->click();
        editandoTarefa(j);
        j->btnCancelar->click();
    }

    // "Base" stands above the companies, right of the options.
    const auto x = [j](QWidget* w) { return w->mapTo(j, QPoint(0, 0)).x(); };
    EXPECT_GT(x(j->cbBases), x(j->edDescricao) + j->edDescricao->width());
    EXPECT_EQ(x(j->Base), x(j->cbBases));
    EXPECT_LT(j->cbBases->mapTo(j, QPoint(0, 0)).y(), j->PainelEmpresas->mapTo(j, QPoint(0, 0)).y());

    // Tab follows the screen: the options top to bottom, then the base and the companies.
    std::vector<QWidget*> esperado{j->edDescricao,
                                   j->cbTipoInterligacao,
                                   j->cbCompetencia,
                                   j->cbTipoGeracao,
                                   j->cbBloquear,
                                   j->cbBases,
                                   j->clbEmpresas,
                                   j->btnMarcarTodasEmpresas,
                                   j->btnDesmarcarTodasEmpresas};
    std::vector<QWidget*> visto;
    QWidget* w = j->edDescricao;
    // This walks the focus chain from edDescricao, skipping hidden, disabled or non-tabbable
    // widgets as Tab does, and records one stop for each expected widget. Qt's focus chain is
    // circular, so the inner loop ends once it reaches any widget that qualifies.
    for (size_t i = 0; i < esperado.size(); ++i) {
        visto.push_back(w);
        do
            w = w->nextInFocusChain();
        while (!(w->isVisibleTo(j) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)));
    }
    EXPECT_EQ(visto, esperado);
}

TEST_F(TarefaInterligacaoServidor, OpcoesPorTipo) {
    const struct {
        const char* tipo;
        const char* sistema;
        bool kora, luve, bloquear, empresas;
    } casos[] = {
        {"WEXO para TANE", "WEXO", false, false, true, true},
        {"MIRO para TANE", "MIRO", false, false, false, false},
        {"KORA para TANE", "KORA", true, false, true, true},
        {"LUVE para TANE", "LUVE", false, true, true, true},
    };
    TfrmTarefaInterligacao* j = abrir();
    for (const auto& c : casos) {
        // Each case starts a new insert, which needs the previous case's save to have returned the
        // window to browsing.
        j->btnAdicionar->click();
        escolher(j->cbTipoInterligacao, QString::fromUtf8(c.tipo));
        EXPECT_EQ(j->edDescricao->text().toStdString(), std::string("Interligação ") + c.tipo);
        // Renaming the task lets each saved task be found by a unique description. The default
        // "Interligação KORA para TANE" would match the demo task first.
        j->edDescricao->setText(QStringLiteral("Teste ") + QString::fromUtf8(c.tipo));
        EXPECT_EQ(j->sistemaOrigem()->sigla(), c.sistema) << c.tipo;
        EXPECT_EQ(!j->panelKORA->isHidden(), c.kora) << c.tipo;
        EXPECT_EQ(!j->panelLUVE->isHidden(), c.luve) << c.tipo;
        EXPECT_EQ(!j->cbBloquear->isHidden(), c.bloquear) << c.tipo;
        EXPECT_GT(j->cbBases->count(), 0) << c.tipo;
        // The first base is picked by index, because the offered bases depend on the source
        // system.
        j->cbBases->setCurrentIndex(0);
        emit j->cbBases->activated(0);
        EXPECT_EQ(!j->PainelEmpresas->isHidden(), c.empresas) << c.tipo;
        if (c.kora) {
            EXPECT_EQ(j->cbTipoGeracao->count(), 3);
            EXPECT_EQ(j->cbTipoGeracao->currentIndex(), -1) << "no stored generation kind";
            j->btnSalvar->click();
            EXPECT_EQ(prompts.erros().back(), "Selecione um tipo de geração");
            escolher(j->cbTipoGeracao, "Saídas");
        }
        if (!c.empresas) {
            EXPECT_EQ(j->clbEmpresas->count(), 0) << "nothing asked for this type";
        }
        prompts.limpar();
        j->btnSalvar->click();
        ASSERT_TRUE(prompts.erros().empty()) << c.tipo << ": " << prompts.erros().front();
        auto t = porDescricao(tarefas(), std::string("Teste ") + c.tipo);
        ASSERT_TRUE(t.is_object()) << c.tipo;
        if (c.kora) {
            EXPECT_EQ(valores(t, "comboTipoGeracaoKORA"), nlohmann::ordered_json({"2"}));
        }
        if (!c.empresas) {
            // Types with no company panel store an empty array, not a null.
            EXPECT_EQ(t["listaCodigosEmpresas"], nlohmann::ordered_json::array());
        }
    }
}

TEST_F(TarefaInterligacaoServidor, ValoresGuardadosInvalidosEOrdemDaValidacao) {
    TfrmTarefaInterligacao* j = abrir();
    ASSERT_NE(j->tarefaCorrente(), nullptr);
    // A type that is not a number shows the first type; a month that is not a number shows none.
    TCamposTarefa::definirTexto(*j->tarefaCorrente(), "comboTiposInterligacao", "abc");
    TCamposTarefa::definirTexto(*j->tarefaCorrente(), "comboMesCompetencia", "x");
    j->carregarOpcoes();
    EXPECT_EQ(j->cbTipoInterligacao->currentIndex(), 0);
    EXPECT_EQ(j->cbCompetencia->currentIndex(), -1);
    // The click only puts the window into editing, so the save below runs its validation.
    j->cbBloquear->click();
    j->btnSalvar->click();
    // The month error is the only one while the description is still filled. After clearing the
    // description, only the last error is checked.
    EXPECT_EQ(prompts.erros(), std::vector<std::string>{"Selecione um mês de competência"});
    // Nothing made up was written into the task.
    EXPECT_EQ(TCamposTarefa::primeiraLinha(*j->tarefaCorrente(), "comboMesCompetencia"), "x");
    j->edDescricao->clear();
    j->btnSalvar->click();
    EXPECT_EQ(prompts.erros().back(), "O campo 'Descrição' deve possuir valor.");
    j->btnCancelar->click();
}

TEST_F(TarefaInterligacaoServidor, MenosSoComTarefaCorrente) {
    TfrmTarefaInterligacao* j = abrir();
    // The demo data has a single task. A queued "Sim" confirms its removal, leaving the list
    // empty.
    prompts.proximaResposta(Prompts::Sim);
    j->btnRemover->click();
    EXPECT_EQ(tarefas().size(), 0u);
    navegando(j, false);
    EXPECT_EQ(j->tarefaCorrente(), nullptr);
    // With no current task, the options panel is hidden.
    EXPECT_TRUE(j->panelOpcoes->isHidden());

    // An insert cancelled with no task stored leaves nothing to remove.
    j->btnAdicionar->click();
    EXPECT_FALSE(j->btnRemover->isEnabled());
    j->btnCancelar->click();
    navegando(j, false);
    EXPECT_EQ(j->tarefaCorrente(), nullptr);
    prompts.limpar();
    // The slot is called directly because "-" is disabled, and clicking a disabled button does
    // nothing. It must neither ask a question nor report an error.
    j->btnRemoverClick();
    EXPECT_TRUE(prompts.textos().empty()) << "no question without a task";
    EXPECT_TRUE(prompts.erros().empty());
}
#endif
