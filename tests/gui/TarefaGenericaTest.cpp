// The generic task editor: its automatic descriptions, its first load through the most
// specialised operations, and the list, insert, edit, remove and cancel against the reference
// server with the demo data.
#include "client/tasks/TfrmTarefaGenerica.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

// Each type with an automatic description yields its prefix followed by the base. Some prefixes
// end in "Base " without a colon, and types 10010 and 10025 ignore the base. Types given nullptr
// return no value, so the editor leaves the typed description alone.
TEST(TarefaGenerica, DescricoesAutomaticas) {
    const struct {
        TipoTarefa tipo;
        const char* esperada; // nullptr: the description is left as it is
    } casos[] = {
        {10002, "Download Certidões Negativas - Base: B1"},
        {10003, "Download Notas do SAT - Base: B1"},
        {10007, "Comunicação com eSocial - Base: B1"},
        {10008, "Comunicação REINF - Base: B1"},
        {10009, "Distribuição SAT-SC NFe - Base B1"},
        {10010, "Tarefa externa - "},
        {10014, "Download Comprovantes - Base: B1"},
        {10015, "Interligação NF-e - Base: B1"},
        {10017, "Download Documentos Cofre - Base: B1"},
        {10020, "Interligação NFs-e - Base: B1"},
        {10021, "Distribuição SAT-SC CTe - Base B1"},
        {10022, "Download Guia FGTS Mensal - Base: B1"},
        {10023, "Interligação CT-e - Base: B1"},
        {10024, "Download Guias DCTFWeb - SERPRO - Base: B1"},
        {10025, "Download XMLs Esocial"},
        {10027, "Interligação NFCom - Base: B1"},
        {10028, "Distribuição SAT-SC NFCe - Base B1"},
        {10029, "Download NFS-e Portal Nacional - Base: B1"},
        {10030, "Distribuição SAT-SC NFCom - Base B1"},
        {10031, "Download Distribuição Nacional - Base: B1"},
        {10001, nullptr},
        {10004, nullptr},
        {10005, nullptr},
        {10006, nullptr},
        {10013, nullptr},
        {10026, nullptr},
    };
    for (const auto& c : casos) {
        const auto d = TfrmTarefaGenerica::descricaoAutomatica(c.tipo, "B1");
        if (c.esperada)
            EXPECT_EQ(d.value_or("<nenhuma>"), c.esperada) << c.tipo;
        else
            EXPECT_FALSE(d.has_value()) << c.tipo;
    }
    // No base selected: the prefix alone.
    EXPECT_EQ(TfrmTarefaGenerica::descricaoAutomatica(10008, "").value(), "Comunicação REINF - Base: ");
}

TEST(TarefaGenerica, PainelDeEmpresasPorTipo) {
    // These types hide the company panel. The types in the next loop show it.
    for (TipoTarefa t : {10007, 10008, 10014, 10022, 10024, 10025})
        EXPECT_FALSE(TfrmTarefaGenerica::possuiEmpresas(t)) << t;
    for (TipoTarefa t : {10002, 10004, 10009, 10021, 10028, 10029, 10030, 10031})
        EXPECT_TRUE(TfrmTarefaGenerica::possuiEmpresas(t)) << t;
    // The code is the text before the first " - ". With no separator the whole text is the code.
    EXPECT_EQ(TfrmTarefaGenerica::codigoEmpresa("12 - Alfa - Filial"), "12");
    EXPECT_EQ(TfrmTarefaGenerica::codigoEmpresa("12"), "12");
}

#ifdef VORA_COM_SERVIDOR
#include "backend/sistemas/TBaseEmpresas.h"
#include "backend/sistemas/TSistemasIrmaos.h"
#include "client/widgets/TControleEdicao.h"
#include "tests/gui/TarefasAmbiente.h"

namespace {

// A specialised editor as the next ones are built: its own operations must serve the first load.
class EditorEspecial : public TfrmTarefaGenerica {
public:
    // Fixed title "Especial", type 10009 and context 0. Both overrides count their calls before
    // delegating, which shows whether criar reached them.
    explicit EditorEspecial(QWidget* owner) : TfrmTarefaGenerica(owner, "Especial", 10009, 0) {}
    void carregarOpcoes() override {
        ++opcoes;
        TfrmTarefaGenerica::carregarOpcoes();
    }
    void carregarEmpresas() override {
        ++empresas;
        TfrmTarefaGenerica::carregarEmpresas();
    }
    // Lists tasks as the server never would (ids 0 and below).
    void listar(std::initializer_list<std::pair<int, const char*>> tarefas) {
        // Replaces the cached list with tasks built here and redraws the grid without asking the
        // server.
        fCadastro.lista().Clear();
        for (auto [id, d] : tarefas) {
            auto* t = new TTarefa;
            t->setId(id);
            t->setDescricao(d);
            fCadastro.lista().Add(t);
        }
        preencherGrid();
    }
    int opcoes = 0;
    int empresas = 0;
};

// A company whose baixa is not "0" is left out of the editor's company list, as company 3 of
// empresasTeste shows.
struct Empresa {
    int codigo;
    const char* nome;
    const char* baixa;
};

// Unlike the other fixtures, abrir does not close a previous window. A test that reopens must
// delete janela first, as the REINF test does.
class TarefaGenericaServidor : public TarefasAmbiente {
protected:
    void TearDown() override {
        if (janela) {
            janela->edicao()->concluir();
            delete janela.data();
        }
        TarefasAmbiente::TearDown();
    }

    TfrmTarefaGenerica* abrir(TipoTarefa tipo, const QString& titulo = "Tarefas - Teste",
                              int contexto = 100610) {
        janela = TfrmTarefaGenerica::criar<TfrmTarefaGenerica>(nullptr, titulo, tipo, contexto);
        janela->resize(900, 640);
        janela->show();
        return janela.data();
    }

    // A base of `sigla` with exactly these companies.
    void criarBase(const std::string& sigla, const std::string& base, const std::vector<Empresa>& empresas) {
        TSistemasIrmaos irmaos(servidor->ctx().raizSistemas());
        irmaos.criarBase(sigla, base);
        TBaseEmpresas b(irmaos.arquivoBase(sigla, base));
        for (const auto& e : empresas) {
            TRegistroEmpresa r;
            r.codigo = e.codigo;
            r.setValor("nome", e.nome);
            r.setValor("dataBaixa", e.baixa);
            b.inserir(r);
        }
    }

    // The tasks of `tipo` as the server holds them.
    nlohmann::ordered_json tarefas(TipoTarefa tipo) {
        return servidor->get("TTarefaMetodos", "getTarefasPorTipo", {std::to_string(tipo)}).resultado();
    }
    // Starts from the server's template for a new task of the type and fills description, base and
    // company codes. It returns the id reported by inserirTarefa, which the tests require to be
    // above zero.
    int inserir(TipoTarefa tipo, const std::string& descricao, const std::string& base,
                std::vector<std::string> empresas = {}) {
        auto t = servidor->get("TTarefaMetodos", "inicializarNovaTarefaPorTipo", {std::to_string(tipo)})
                     .resultado();
        t["descricao"] = descricao;
        t["base"] = base;
        t["listaCodigosEmpresas"] = empresas;
        return ServidorTeste::idDe(servidor->post("TTarefaMetodos", "inserirTarefa", t));
    }

    // setCurrentIndex does not emit activated, so it is emitted by hand to load that base's
    // companies and update the automatic description.
    static void escolherBase(TfrmTarefaGenerica* j, const QString& base) {
        const int i = j->cbBases->findText(base);
        ASSERT_GE(i, 0) << base.toStdString();
        j->cbBases->setCurrentIndex(i);
        emit j->cbBases->activated(i);
    }
    static QStringList empresas(const TfrmTarefaGenerica* j, bool soMarcadas = false) {
        QStringList r;
        for (int i = 0; i < j->clbEmpresas->count(); ++i)
            if (!soMarcadas || j->clbEmpresas->item(i)->checkState() == Qt::Checked)
                r << j->clbEmpresas->item(i)->text();
        return r;
    }
    // A click on the check box of an entry, as the operator does.
    static void marcar(TfrmTarefaGenerica* j, int linha) {
        QListWidgetItem* item = j->clbEmpresas->item(linha);
        // Toggles the entry, so calling it twice on the same row restores the state.
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
    static QString celula(const TfrmTarefaGenerica* j, int linha, int coluna) {
        const QTableWidgetItem* i = j->gridTarefas->item(linha, coluna);
        // A missing cell reads as an empty string.
        return i ? i->text() : QString();
    }
    static bool editando(const TfrmTarefaGenerica* j) {
        return j->btnSalvar->isEnabled() && j->btnCancelar->isEnabled();
    }

    QPointer<TfrmTarefaGenerica> janela;
};

// Company 3 carries a closing date, so the editor lists only 1, 2 and 4.
const std::vector<Empresa> empresasTeste = {
    {1, "Alfa", "0"}, {2, "Beta", "0"}, {3, "Gama Encerrada", "20240131"}, {4, "Delta", "0"}};

} // namespace

// Tab must move focus away from the grid without changing the row or the shown task.
// setActiveWindow is needed for the key event to reach a focused widget.
TEST_F(TarefaGenericaServidor, TabSaiDaGradeSemTrocarDeTarefa) {
    inserir(10009, "Segunda", "PRINCIPAL", {"2"});
    TfrmTarefaGenerica* j = abrir(10009);
    ASSERT_GE(j->gridTarefas->rowCount(), 2);
    // Without an active window the grid does not hold keyboard focus, and the key click would not
    // test anything.
    QApplication::setActiveWindow(j);
    j->gridTarefas->setFocus();
    j->gridTarefas->setCurrentCell(0, 0);
    const QString descricao = j->edDescricao->text();
    QTest::keyClick(j->gridTarefas, Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), j->gridTarefas);
    EXPECT_EQ(j->gridTarefas->currentRow(), 0);
    EXPECT_EQ(j->edDescricao->text(), descricao);
}

// With no tasks of the type, the grid still keeps one empty row. No task is current, so Remove is
// disabled and the options panel is hidden.
TEST_F(TarefaGenericaServidor, TipoSemTarefasMostraSoOCabecalho) {
    TfrmTarefaGenerica* j = abrir(10029, "Tarefas - Download NFS-e - Portal Nacional", 100603);
    EXPECT_EQ(j->windowTitle(), "Tarefas - Download NFS-e - Portal Nacional");
    EXPECT_EQ(j->contextoAjuda(), 100603);
    EXPECT_EQ(j->objectName(), "frmTarefaGenerica");
    EXPECT_EQ(j->gridTarefas->rowCount(), 1);
    EXPECT_EQ(j->gridTarefas->horizontalHeaderItem(0)->text(), "Código");
    EXPECT_EQ(j->gridTarefas->horizontalHeaderItem(1)->text(), "Descrição");
    EXPECT_EQ(celula(j, 0, 0), "");
    EXPECT_EQ(celula(j, 0, 1), "");
    EXPECT_FALSE(j->btnRemover->isEnabled());
    EXPECT_TRUE(j->btnAdicionar->isEnabled());
    EXPECT_TRUE(j->panelOpcoes->isHidden());
    EXPECT_EQ(j->tarefaCorrente(), nullptr);
    EXPECT_FALSE(editando(j));
    EXPECT_TRUE(prompts.textos().empty());
}

TEST_F(TarefaGenericaServidor, PrimeiraCargaUsaAsOperacoesDoEditorEspecializado) {
    // Constructing alone reads nothing; criar runs the first load on the finished object.
    {
        // Construction by itself calls neither override and leaves the task list empty.
        EditorEspecial so(nullptr);
        EXPECT_EQ(so.opcoes, 0);
        EXPECT_EQ(so.listaTarefas().Count(), 0);
    }
    // criar on the subclass runs the first load through its overrides: options once, companies at
    // least once.
    std::unique_ptr<EditorEspecial> e(TfrmTarefaGenerica::criar<EditorEspecial>(nullptr));
    ASSERT_EQ(e->listaTarefas().Count(), 1) << "the demo's SAT-SC NF-e task";
    EXPECT_EQ(e->opcoes, 1);
    EXPECT_GE(e->empresas, 1);
    EXPECT_EQ(e->tarefaCorrente()->descricao(), "Download NF-e SAT/SC");
    EXPECT_EQ(e->cbBases->currentText(), "PRINCIPAL");
    EXPECT_FALSE(e->tarefaInserida());
    // Codes of 0 and below show no code.
    e->listar({{7, "sete"}, {0, "zero"}, {-3, "negativa"}});
    EXPECT_EQ(e->gridTarefas->item(0, 0)->text(), "7");
    EXPECT_EQ(e->gridTarefas->item(1, 0)->text(), "");
    EXPECT_EQ(e->gridTarefas->item(2, 0)->text(), "");
    EXPECT_EQ(e->gridTarefas->item(2, 1)->text(), "negativa");
    e->edicao()->concluir();
}

TEST_F(TarefaGenericaServidor, PrimeiraCargaQueFalhaNaoDeixaJanela) {
    // Port 1 with a short timeout makes the first load fail quickly.
    CM->DSRestConnection1().setPort(1);
    CM->DSRestConnection1().setConnectTimeout(500);
    const int antes = QApplication::topLevelWidgets().size();
    EXPECT_THROW(TfrmTarefaGenerica::criar<TfrmTarefaGenerica>(nullptr, "x", 10009, 0), ErroVORA);
    // Deferred deletions are flushed before counting, so a window released with deleteLater is not
    // counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(QApplication::topLevelWidgets().size(), antes);
}

// Runs a full cycle on type 10021 with base TESTE: insert, save, edit, cancel and remove. Here the
// stored company list holds the checked companies.
TEST_F(TarefaGenericaServidor, InsereEditaCancelaERemoveComEmpresas) {
    criarBase("KORA", "TESTE", empresasTeste);
    TfrmTarefaGenerica* j = abrir(10021, "Tarefas - Download Distribuição SAT-SC - CT-e");

    // "+": the grid gives way to the caption, no base yet, the automatic description for it.
    j->btnAdicionar->click();
    EXPECT_TRUE(j->tarefaInserida());
    EXPECT_TRUE(j->gridTarefas->isHidden());
    EXPECT_FALSE(j->lbInserindo->isHidden());
    EXPECT_EQ(j->lbInserindo->text(), "Inserindo Tarefa");
    EXPECT_FALSE(j->panelOpcoes->isHidden());
    EXPECT_FALSE(j->btnRemover->isEnabled());
    // Insert starts with no base chosen, so the automatic description ends in "Base " with nothing
    // after it.
    EXPECT_EQ(j->cbBases->currentIndex(), -1);
    EXPECT_EQ(j->cbBases->count(), 3) << "FILIAL, PRINCIPAL, TESTE";
    EXPECT_EQ(j->edDescricao->text(), "Distribuição SAT-SC CTe - Base ");
    EXPECT_TRUE(editando(j)) << "the insert can be cancelled";
    EXPECT_TRUE(prompts.textos().empty()) << "never the base-not-found message on insert";

    escolherBase(j, "TESTE");
    EXPECT_EQ(empresas(j), (QStringList{"1 - Alfa", "2 - Beta", "4 - Delta"})) << "closed companies left out";
    // The item's UserRole holds the company code as a number, 4 for "4 - Delta".
    EXPECT_EQ(j->clbEmpresas->item(2)->data(Qt::UserRole).toInt(), 4);
    EXPECT_EQ(j->edDescricao->text(), "Distribuição SAT-SC CTe - Base TESTE");
    EXPECT_TRUE(j->btnMarcarTodasEmpresas->isEnabled());
    EXPECT_TRUE(j->btnDesmarcarTodasEmpresas->isEnabled());
    // Beta and Delta start unchecked and are toggled on, so the server stores {"2","4"}.
    marcar(j, 1);
    marcar(j, 2);
    j->btnSalvar->click();
    ASSERT_TRUE(prompts.erros().empty()) << prompts.erros().front();

    auto lidas = tarefas(10021);
    ASSERT_EQ(lidas.size(), 1u);
    EXPECT_EQ(lidas[0]["descricao"], "Distribuição SAT-SC CTe - Base TESTE");
    EXPECT_EQ(lidas[0]["base"], "TESTE");
    EXPECT_EQ(lidas[0]["listaCodigosEmpresas"], nlohmann::ordered_json({"2", "4"}));
    const int id = lidas[0]["id"];
    EXPECT_FALSE(j->gridTarefas->isHidden());
    EXPECT_FALSE(j->tarefaInserida());
    EXPECT_FALSE(editando(j));
    EXPECT_EQ(celula(j, 0, 0), QString::number(id));
    EXPECT_EQ(celula(j, 0, 1), "Distribuição SAT-SC CTe - Base TESTE");
    EXPECT_TRUE(j->btnRemover->isEnabled());
    EXPECT_EQ(empresas(j, true), (QStringList{"2 - Beta", "4 - Delta"}));

    // Edit: typing and unchecking are edits; saving writes them.
    j->edDescricao->setFocus();
    j->edDescricao->selectAll();
    QTest::keyClicks(j->edDescricao, "CT-e da base de teste");
    EXPECT_TRUE(editando(j));
    // Unchecking Delta leaves {"2"}. The id does not change, so the save updated the task instead
    // of inserting one.
    marcar(j, 2);
    j->btnSalvar->click();
    lidas = tarefas(10021);
    EXPECT_EQ(lidas[0]["descricao"], "CT-e da base de teste");
    EXPECT_EQ(lidas[0]["listaCodigosEmpresas"], nlohmann::ordered_json({"2"}));
    EXPECT_EQ(lidas[0]["id"], id);
    EXPECT_FALSE(editando(j));

    // Cancel puts back what the server holds.
    j->btnMarcarTodasEmpresas->click();
    EXPECT_TRUE(editando(j));
    EXPECT_EQ(empresas(j, true).size(), 3);
    j->btnCancelar->click();
    EXPECT_FALSE(editando(j));
    EXPECT_EQ(empresas(j, true), QStringList{"2 - Beta"});
    j->btnDesmarcarTodasEmpresas->click();
    EXPECT_TRUE(empresas(j, true).isEmpty());
    j->btnCancelar->click();

    // An insert cancelled leaves nothing on the server.
    j->btnAdicionar->click();
    escolherBase(j, "TESTE");
    j->btnCancelar->click();
    EXPECT_EQ(tarefas(10021).size(), 1u);
    EXPECT_FALSE(j->gridTarefas->isHidden());
    EXPECT_EQ(j->tarefaCorrente()->id(), id);

    // "-": a No keeps the task; a Yes removes it.
    prompts.proximaResposta(Prompts::Nao);
    j->btnRemover->click();
    EXPECT_EQ(tarefas(10021).size(), 1u);
    ASSERT_EQ(prompts.registros().size(), 1u);
    EXPECT_EQ(prompts.registros()[0].texto,
              "ATENÇÃO: Tem certeza que deseja eliminar a tarefa selecionada.\nConfirma?");
    EXPECT_EQ(prompts.registros()[0].flags, 1u) << "Yes, No and Cancel";
    j->btnRemover->click();
    EXPECT_EQ(tarefas(10021).size(), 0u);
    EXPECT_TRUE(j->panelOpcoes->isHidden());
    EXPECT_FALSE(j->btnRemover->isEnabled());
    EXPECT_EQ(j->tarefaCorrente(), nullptr);
    EXPECT_TRUE(prompts.erros().empty());
}

// This type has no company panel. The task saves with a base only and reopens without entering
// edit mode.
TEST_F(TarefaGenericaServidor, TipoSemEmpresasSalvaSemEmpresaEReabre) {
    TfrmTarefaGenerica* j = abrir(10008, "Tarefas - Comunicação REINF", 100607);
    EXPECT_TRUE(j->PainelEmpresas->isHidden());
    j->btnAdicionar->click();
    escolherBase(j, "FILIAL");
    EXPECT_EQ(j->clbEmpresas->count(), 0);
    EXPECT_EQ(j->edDescricao->text(), "Comunicação REINF - Base: FILIAL");
    j->btnSalvar->click();
    ASSERT_TRUE(prompts.erros().empty()) << prompts.erros().front();
    // abrir here does not close the previous window, so it is deleted by hand before reopening.
    delete janela.data();

    j = abrir(10008);
    ASSERT_EQ(j->listaTarefas().Count(), 1);
    EXPECT_EQ(j->edDescricao->text(), "Comunicação REINF - Base: FILIAL");
    EXPECT_EQ(j->cbBases->currentText(), "FILIAL");
    EXPECT_FALSE(editando(j)) << "showing a task is no edit";
    EXPECT_TRUE(prompts.textos().empty());
}

// Save checks description, then base, then companies, one error per attempt. A failed insert keeps
// the grid hidden and writes nothing.
TEST_F(TarefaGenericaServidor, ValidacaoNaOrdemEInsercaoContinuaAberta) {
    criarBase("KORA", "TESTE", empresasTeste);
    TfrmTarefaGenerica* j = abrir(10021);
    j->btnAdicionar->click();
    j->edDescricao->clear();
    j->btnSalvar->click();
    j->edDescricao->setText("Minha tarefa");
    j->btnSalvar->click();
    escolherBase(j, "TESTE");
    // The description is set again after the base is chosen. The final saved value shows that
    // choosing a base writes the automatic description over a typed one.
    j->edDescricao->setText("Minha tarefa");
    j->btnSalvar->click();
    EXPECT_EQ(prompts.erros(), (std::vector<std::string>{"O campo 'Descrição' deve possuir valor.",
                                                         "No mínimo, uma base deve ser selecionada.",
                                                         "No mínimo, uma empresa deve ser selecionada."}));
    EXPECT_TRUE(j->tarefaInserida());
    EXPECT_TRUE(j->gridTarefas->isHidden());
    EXPECT_TRUE(editando(j));
    EXPECT_EQ(tarefas(10021).size(), 0u);
    // A description written only by the automatic description passes the rule.
    escolherBase(j, "TESTE");
    marcar(j, 0);
    j->btnSalvar->click();
    // Still three errors, so this Save passed.
    EXPECT_EQ(prompts.erros().size(), 3u);
    ASSERT_EQ(tarefas(10021).size(), 1u);
    EXPECT_EQ(tarefas(10021)[0]["descricao"], "Distribuição SAT-SC CTe - Base TESTE");
}

// The task keeps base SOME while its folder is removed from disk. Showing it warns once and clears
// base and companies without starting an edit. A later insert shows no warning.
TEST_F(TarefaGenericaServidor, BaseQueSumiuAvisaAoMostrarENuncaAoInserir) {
    criarBase("KORA", "SOME", empresasTeste);
    ASSERT_GT(inserir(10009, "Tarefa da base que some", "SOME", {"1"}), 0);
    std::filesystem::remove_all(TSistemasIrmaos(servidor->ctx().raizSistemas()).pastaBase("KORA", "SOME"));

    TfrmTarefaGenerica* j = abrir(10009);
    ASSERT_EQ(j->listaTarefas().Count(), 2);
    // The demo's task comes first; the second is the one whose base is gone.
    j->gridTarefas->setCurrentCell(1, 0);
    EXPECT_EQ(prompts.textos(), std::vector<std::string>{
                                    "Não foi possível encontrar a base 'SOME' que havia sido selecionada."});
    EXPECT_EQ(j->cbBases->currentIndex(), -1);
    EXPECT_EQ(j->clbEmpresas->count(), 0);
    EXPECT_FALSE(editando(j));
    prompts.limpar();
    j->btnAdicionar->click();
    EXPECT_TRUE(prompts.textos().empty());
}

TEST_F(TarefaGenericaServidor, BaseSemEmpresaAtivaAvisa) {
    // Every company of this base has a closing date, so the list is empty. The editor warns and
    // disables both mark buttons.
    criarBase("KORA", "ENCERRADA", {{1, "Fechada", "20230131"}, {2, "Outra", "20240101"}});
    TfrmTarefaGenerica* j = abrir(10028);
    j->btnAdicionar->click();
    escolherBase(j, "ENCERRADA");
    EXPECT_EQ(prompts.textos(), std::vector<std::string>{"Nenhuma empresa ativa encontrada."});
    EXPECT_EQ(j->clbEmpresas->count(), 0);
    EXPECT_FALSE(j->btnMarcarTodasEmpresas->isEnabled());
    EXPECT_FALSE(j->btnDesmarcarTodasEmpresas->isEnabled());
}

// While an edit is open, closing, moving through the grid, + and - are all refused. Moving through
// the grid is also refused when done by focus, mouse, keys or direct calls. Each refusal records
// one error and leaves the row, the text and the mode as they were.
TEST_F(TarefaGenericaServidor, FecharERegistroRecusadosComAlteracoes) {
    ASSERT_GT(inserir(10008, "Primeira", "PRINCIPAL"), 0);
    ASSERT_GT(inserir(10008, "Segunda", "FILIAL"), 0);
    TfrmTarefaGenerica* j = abrir(10008);
    QApplication::setActiveWindow(j);
    ASSERT_EQ(j->gridTarefas->rowCount(), 2);

    // Not editing: the keyboard moves through the tasks as clicks do.
    j->gridTarefas->setFocus();
    QTest::keyClick(j->gridTarefas, Qt::Key_Down);
    EXPECT_EQ(j->tarefaCorrente()->descricao(), "Segunda");
    EXPECT_EQ(j->edDescricao->text(), "Segunda");
    QTest::keyClick(j->gridTarefas, Qt::Key_Up);
    EXPECT_EQ(j->edDescricao->text(), "Primeira");

    j->edDescricao->setFocus();
    QTest::keyClicks(j->edDescricao, " alterada");
    ASSERT_TRUE(editando(j));
    const std::string sair = "Salve ou Cancele antes de sair deste registro.";

    // The window does not close.
    EXPECT_FALSE(j->close());
    EXPECT_TRUE(j->isVisible());
    EXPECT_EQ(prompts.erros(),
              std::vector<std::string>{"Salve ou cancele as alterações para poder fechar esta janela."});

    const struct {
        const char* como;
        std::function<void()> acao;
    } tentativas[] = {
        {"tab into the grid",
         [&] {
             QFocusEvent e(QEvent::FocusIn, Qt::TabFocusReason);
             QCoreApplication::sendEvent(j->gridTarefas, &e);
         }},
        {"click on another row",
         [&] {
             const QRect r = j->gridTarefas->visualItemRect(j->gridTarefas->item(1, 1));
             QTest::mouseClick(j->gridTarefas->viewport(), Qt::LeftButton, {}, r.center());
         }},
        {"arrow key on the grid", [&] { QTest::keyClick(j->gridTarefas, Qt::Key_Down); }},
        {"click on +", [&] { QTest::mouseClick(j->btnAdicionar, Qt::LeftButton); }},
        {"space on -", [&] { QTest::keyClick(j->btnRemover, Qt::Key_Space); }},
        {"+ pressed by a screen reader", [&] { j->btnAdicionar->click(); }},
        {"row moved by a screen reader", [&] { j->gridTarefas->setCurrentCell(1, 1); }},
    };
    for (const auto& t : tentativas) {
        prompts.limpar();
        t.acao();
        EXPECT_EQ(prompts.erros(), std::vector<std::string>{sair}) << t.como;
        // Row 0 is still current, so the pending change stays on the first task.
        EXPECT_EQ(j->gridTarefas->currentRow(), 0) << t.como;
        EXPECT_EQ(j->edDescricao->text(), "Primeira alterada") << t.como;
        EXPECT_FALSE(j->tarefaInserida()) << t.como;
        EXPECT_TRUE(editando(j)) << t.como;
    }
    // Nothing was saved or added by any refused attempt.
    EXPECT_EQ(servidor->get("TTarefaMetodos", "getTarefasPorTipo", {"10008"}).resultado().size(), 2u);

    // Saved, the list is free again.
    prompts.limpar();
    j->btnSalvar->click();
    // After the save, Down moves to the second task with no error.
    QTest::keyClick(j->gridTarefas, Qt::Key_Down);
    EXPECT_EQ(j->edDescricao->text(), "Segunda");
    EXPECT_TRUE(prompts.erros().empty());
    EXPECT_TRUE(j->close());
}

// The second task is removed behind the editor's back, then carregarTarefas reloads. The current
// row moves back to the last remaining row, and that task is shown.
TEST_F(TarefaGenericaServidor, ListaQueEncolheNaoDeixaAGradeAlemDoFim) {
    const int primeira = inserir(10008, "Primeira", "PRINCIPAL");
    const int segunda = inserir(10008, "Segunda", "PRINCIPAL");
    ASSERT_GT(segunda, primeira);
    TfrmTarefaGenerica* j = abrir(10008);
    j->gridTarefas->setCurrentCell(1, 0);
    ASSERT_EQ(j->tarefaCorrente()->id(), segunda);
    // Someone else removes the last task; the next reading has one row.
    servidor->post("TTarefaMetodos", "excluirTarefa", {{"id", segunda}});
    // Reloads from the server while row 1 is current, though the list now has one row.
    j->carregarTarefas();
    EXPECT_EQ(j->gridTarefas->rowCount(), 1);
    EXPECT_EQ(j->gridTarefas->currentRow(), 0);
    ASSERT_NE(j->tarefaCorrente(), nullptr);
    EXPECT_EQ(j->tarefaCorrente()->id(), primeira);
    EXPECT_EQ(j->edDescricao->text(), "Primeira");
}

TEST_F(TarefaGenericaServidor, DescricaoLongaDoServidorNaoEhCortada) {
    // An 80-character description from the server is shown whole, and saving without an edit keeps
    // it whole. Only typing is cut, at 50 characters.
    const std::string longa(80, 'x');
    ASSERT_GT(inserir(10008, longa, "PRINCIPAL"), 0);
    TfrmTarefaGenerica* j = abrir(10008);
    EXPECT_EQ(j->edDescricao->text().toStdString(), longa);
    // Save is enabled by hand, since showing a task is no edit.
    j->btnSalvar->setEnabled(true);
    j->btnSalvar->click();
    EXPECT_EQ(tarefas(10008)[0]["descricao"], longa);
    // Typed text stops at 50 characters.
    j->btnAdicionar->click();
    j->edDescricao->clear();
    QTest::keyClicks(j->edDescricao, QString(60, 'y'));
    EXPECT_EQ(j->edDescricao->text().size(), 50);
}

// The server goes away during an insert. The failed Save records one connection error and keeps
// the insert and the edit open.
TEST_F(TarefaGenericaServidor, FalhaAoGravarMantemAEdicao) {
    TfrmTarefaGenerica* j = abrir(10008);
    j->btnAdicionar->click();
    escolherBase(j, "PRINCIPAL");
    // The server goes away (the client's connection first, so the server need not wait for it).
    const int porta = servidor->porta();
    // CM is cleared before its object is destroyed, so nothing reaches the freed connection. The
    // new TCM points at the old port with a short timeout and the admin credentials.
    CM = nullptr;
    cm.reset();
    servidor.reset();
    cm = std::make_unique<TCM>();
    CM = cm.get();
    cm->DSRestConnection1().setPort(porta);
    cm->DSRestConnection1().setConnectTimeout(500);
    cm->DSRestConnection1().setCredenciais("admin", ServidorTeste::senhaAdmin);
    j->btnSalvar->click();
    ASSERT_EQ(prompts.erros().size(), 1u);
    EXPECT_EQ(prompts.erros()[0].rfind("Erro na conexão com o servidor.", 0), 0u) << prompts.erros()[0];
    EXPECT_TRUE(j->tarefaInserida());
    EXPECT_TRUE(j->gridTarefas->isHidden());
    EXPECT_TRUE(editando(j));
}
#endif
