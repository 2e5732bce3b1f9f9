// The document-download editors (vault, collection receipts) and the four import editors
// against the reference server with the demo data: one round trip each, and their own rules.
#include "client/tasks/TfrmTarefaDownloadComprArrecadacao.h"

#include <gtest/gtest.h>

// Companies with baixa "0" or "" show as "code - name". With a date, yyyymmdd becomes dd/mm/yyyy
// after " | Baixada: " and the name is cut to 36 characters. Case 10 keeps "Ação São João Comércio
// de Peças e Se", 36 characters, so the cut counts characters, not UTF-8 bytes. Case 9 keeps a
// trailing space, hence the double space before the bar.
TEST(TarefaComprovantes, TextoDaEmpresa) {
    const struct {
        const char* codigo;
        const char* nome;
        const char* baixa;
        const char* texto;
    } casos[] = {
        {"7", "Alfa", "0", "7 - Alfa"},
        {"8", "Beta Encerrada", "20230131", "8 - Beta Encerrada | Baixada: 31/01/2023"},
        {"9", "Empresa de Nome Muito Comprido Ltda ME EPP", "20231231",
         "9 - Empresa de Nome Muito Comprido Ltda  | Baixada: 31/12/2023"},
        {"10", "Ação São João Comércio de Peças e Serviços", "20240229",
         "10 - Ação São João Comércio de Peças e Se | Baixada: 29/02/2024"},
        {"11", "Sem baixa", "", "11 - Sem baixa"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TfrmTarefaDownloadComprArrecadacao::textoEmpresa(c.codigo, c.nome, c.baixa), c.texto)
            << c.nome;
}

#ifdef VORA_COM_SERVIDOR
#include "backend/sistemas/TBaseEmpresas.h"
#include "backend/sistemas/TSistemasIrmaos.h"
#include "client/tasks/TCamposTarefa.h"
#include "client/tasks/TfrmTarefaDowloadDocumentosCofre.h"
#include "client/tasks/TfrmTarefaInterligacaoCtes.h"
#include "client/tasks/TfrmTarefaInterligacaoDocumentos.h"
#include "client/tasks/TfrmTarefaInterligacaoNfcom.h"
#include "client/tasks/TfrmTarefaInterligacaoNotaFiscalServico.h"
#include "client/widgets/TControleEdicao.h"
#include "tests/gui/TarefasAmbiente.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

namespace {

// Fixture on the logged-in demo environment that adds base TESTE of system KORA with four
// companies, and keeps at most one task editor open in janela.
class TarefasDocumentos : public TarefasAmbiente {
public:
    // The base is built after the environment is up because it lives under the server's system
    // root. Companies 1, 2 and 4 have baixa "0"; company 3 has a date, which lets the tests see
    // which editors list closed companies.
    void SetUp() override {
        TarefasAmbiente::SetUp();
        TSistemasIrmaos irmaos(servidor->ctx().raizSistemas());
        irmaos.criarBase("KORA", "TESTE");
        TBaseEmpresas b(irmaos.arquivoBase("KORA", "TESTE"));
        for (auto [codigo, nome, baixa] :
             {std::tuple{1, "Alfa", "0"}, std::tuple{2, "Beta", "0"},
              std::tuple{3, "Gama Encerrada", "20230131"}, std::tuple{4, "Delta", "0"}}) {
            TRegistroEmpresa r;
            r.codigo = codigo;
            r.setValor("nome", nome);
            r.setValor("dataBaixa", baixa);
            b.inserir(r);
        }
    }
    // The editor is closed before the environment it talks to is torn down.
    void TearDown() override {
        fechar();
        TarefasAmbiente::TearDown();
    }

    // Any previous editor is closed first, so a reopen replaces the window instead of adding one;
    // the new window has no parent and is owned by this fixture.
    template <class T> T* abrir() {
        fechar();
        T* j = TfrmTarefaGenerica::criar<T>(nullptr);
        janela = j;
        j->resize(900, 640);
        j->show();
        return j;
    }
    // The edit is concluded before the window is deleted; the QPointer then reads null, so a
    // second call does nothing.
    void fechar() {
        if (janela) {
            janela->edicao()->concluir();
            delete janela.data();
        }
    }

    // The server is asked for every stored task of one type, with the type sent as a decimal
    // string; the result is the JSON list.
    nlohmann::ordered_json tarefas(TipoTarefa tipo) {
        return servidor->get("TTarefaMetodos", "getTarefasPorTipo", {std::to_string(tipo)}).resultado();
    }
    // The first task whose description matches exactly, or JSON null when none does, which the
    // tests use to confirm a removal.
    static nlohmann::ordered_json porDescricao(const nlohmann::ordered_json& lista, const std::string& d) {
        for (const auto& t : lista)
            if (t["descricao"] == d) return t;
        return nullptr;
    }
    // A field's values as the client reads them (the wire form doubles backslashes).
    static nlohmann::ordered_json valores(const nlohmann::ordered_json& tarefa, const std::string& nome) {
        // The wire JSON is parsed into a TTarefa so the field's rows come back unescaped; a field
        // the task lacks gives null.
        TTarefa t;
        t.fromJSON(tarefa);
        if (!TCamposTarefa::possui(t, nome)) return nullptr;
        return TCamposTarefa::linhas(t, nome);
    }
    static void escolher(QComboBox* c, const QString& texto) {
        const int i = c->findText(texto);
        // A failing ASSERT here only returns from this helper; the test itself goes on.
        ASSERT_GE(i, 0) << texto.toStdString();
        c->setCurrentIndex(i);
        // setCurrentIndex does not emit activated, which Qt sends only for a user's choice, so it
        // is emitted here to act as one.
        emit c->activated(i);
    }
    // All row texts, or only the checked ones when soMarcados is true, in row order.
    static QStringList itens(const QListWidget* l, bool soMarcados = false) {
        QStringList r;
        for (int i = 0; i < l->count(); ++i)
            if (!soMarcados || l->item(i)->checkState() == Qt::Checked) r << l->item(i)->text();
        return r;
    }
    static void alternar(QListWidget* l, int linha) {
        QListWidgetItem* item = l->item(linha);
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
    // The editor counts as editing only when both Save and Cancel are enabled.
    static bool editando(const TfrmTarefaGenerica* j) {
        return j->btnSalvar->isEnabled() && j->btnCancelar->isEnabled();
    }
    // Column 1 holds the description; when no row matches, the failure is recorded without
    // stopping the test.
    static void selecionarLinha(TfrmTarefaGenerica* j, const QString& descricao) {
        for (int i = 0; i < j->gridTarefas->rowCount(); ++i)
            if (j->gridTarefas->item(i, 1) && j->gridTarefas->item(i, 1)->text() == descricao) {
                j->gridTarefas->setCurrentCell(i, 0);
                return;
            }
        ADD_FAILURE() << "no row " << descricao.toStdString();
    }

    QPointer<TfrmTarefaGenerica> janela;
};

} // namespace

// Round trip for the vault editor: add, refused save, save, read back from the server, reopen,
// edit one document kind, then remove.
TEST_F(TarefasDocumentos, CofreIdaEVolta) {
    auto* j = abrir<TfrmTarefaDowloadDocumentosCofre>();
    EXPECT_EQ(j->windowTitle(), "Tarefas - Download Documentos Cofre");
    EXPECT_EQ(j->contextoAjuda(), 100615);
    EXPECT_EQ(j->tipoTarefa(), 10017);
    EXPECT_EQ(j->lbTipo->text(), "Tipo");
    j->btnAdicionar->click();
    EXPECT_EQ(j->edDescricao->text(), "Download Documentos Cofre ");
    for (QCheckBox* c : {j->cbNFE, j->cbCTE, j->cbNFCE, j->cbNFSE})
        EXPECT_TRUE(c->isChecked()) << c->text().toStdString();
    escolher(j->cbBases, "TESTE");
    EXPECT_EQ(j->edDescricao->text(), "Download Documentos Cofre - Base: TESTE");
    // Company 3 has a closing date and is not listed by this editor.
    EXPECT_EQ(itens(j->clbEmpresas), (QStringList{"1 - Alfa", "2 - Beta", "4 - Delta"}));
    j->btnSalvar->click();
    // The list starts with no company checked, so the first save is refused.
    EXPECT_EQ(prompts.erros(), std::vector<std::string>{"No mínimo, uma empresa deve ser selecionada."});
    // Rows 0 and 2 are codes 1 and 4; the clicks on CTE and NFSE clear two of the four kinds,
    // which all start checked.
    alternar(j->clbEmpresas, 0);
    alternar(j->clbEmpresas, 2);
    j->cbCTE->click();
    j->cbNFSE->click();
    j->btnSalvar->click();
    // Still one error, so the second save went through.
    ASSERT_EQ(prompts.erros().size(), 1u) << prompts.erros().back();

    auto t = porDescricao(tarefas(10017), "Download Documentos Cofre - Base: TESTE");
    ASSERT_TRUE(t.is_object());
    EXPECT_EQ(t["base"], "TESTE");
    // Company codes are stored as strings in list order, and each check box as a one-row field
    // holding TRUE or FALSE.
    EXPECT_EQ(t["listaCodigosEmpresas"], nlohmann::ordered_json({"1", "4"}));
    EXPECT_EQ(valores(t, "checkNFE"), nlohmann::ordered_json({"TRUE"}));
    EXPECT_EQ(valores(t, "checkCTE"), nlohmann::ordered_json({"FALSE"}));
    EXPECT_EQ(valores(t, "checkNFCE"), nlohmann::ordered_json({"TRUE"}));
    EXPECT_EQ(valores(t, "checkNFSE"), nlohmann::ordered_json({"FALSE"}));

    // abrir deletes the first window, so the state below comes only from the stored task.
    j = abrir<TfrmTarefaDowloadDocumentosCofre>();
    selecionarLinha(j, "Download Documentos Cofre - Base: TESTE");
    EXPECT_EQ(j->cbBases->currentText(), "TESTE");
    EXPECT_EQ(itens(j->clbEmpresas, true), (QStringList{"1 - Alfa", "4 - Delta"}));
    EXPECT_TRUE(j->cbNFE->isChecked());
    EXPECT_FALSE(j->cbCTE->isChecked());
    EXPECT_TRUE(j->cbNFCE->isChecked());
    EXPECT_FALSE(j->cbNFSE->isChecked());
    EXPECT_FALSE(editando(j));
    j->cbCTE->click();
    EXPECT_TRUE(editando(j)) << "a document kind is an edit";
    j->btnSalvar->click();
    t = porDescricao(tarefas(10017), "Download Documentos Cofre - Base: TESTE");
    EXPECT_EQ(valores(t, "checkCTE"), nlohmann::ordered_json({"TRUE"}));
    // Remover deletes the selected task on the server.
    j->btnRemover->click();
    EXPECT_TRUE(porDescricao(tarefas(10017), "Download Documentos Cofre - Base: TESTE").is_null());
}

// Round trip for the collection-receipt editor, which needs a system before a base and lists
// closed companies with their date.
TEST_F(TarefasDocumentos, ComprovantesIdaEVoltaComEmpresasBaixadas) {
    auto* j = abrir<TfrmTarefaDownloadComprArrecadacao>();
    EXPECT_EQ(j->windowTitle(), "Download comprovante de arrecadação");
    EXPECT_EQ(j->contextoAjuda(), 100614);
    EXPECT_EQ(j->tipoTarefa(), 10014);
    EXPECT_TRUE(j->PainelEmpresas->isHidden()) << "until companies are first listed";
    j->btnAdicionar->click();
    EXPECT_EQ(j->edDescricao->text(), "Download Comprovantes - Base: ");
    // Only KORA and LUVE, in the options' order; nothing selected.
    QStringList sistemas;
    for (int i = 0; i < j->cbSistema->count(); ++i)
        sistemas << j->cbSistema->itemText(i);
    // Only two systems are offered, LUVE first and then KORA, with none selected.
    EXPECT_EQ(sistemas, (QStringList{"LUVE-Folha de Pagamento", "KORA-Escrita Fiscal"}));
    EXPECT_EQ(j->cbSistema->currentIndex(), -1);
    EXPECT_EQ(j->cbBases->count(), 0);
    EXPECT_FALSE(j->cbProcessoSerpro->isChecked());
    j->btnSalvar->click();
    EXPECT_EQ(prompts.erros(), std::vector<std::string>{"Um sistema deve ser selecionado."})
        << "the system before the base";

    escolher(j->cbSistema, "KORA-Escrita Fiscal");
    EXPECT_EQ(j->sistemaSelecionado()->sigla(), "KORA");
    // Once a system is chosen, its sigla prefixes the new task's description.
    EXPECT_EQ(j->edDescricao->text(), "KORA - Download Comprovantes - Base: ");
    EXPECT_EQ(j->cbBases->currentIndex(), -1);
    j->btnSalvar->click();
    EXPECT_EQ(prompts.erros().back(), "Uma base deve ser selecionada.");
    escolher(j->cbBases, "TESTE");
    EXPECT_EQ(j->edDescricao->text(), "KORA - Download Comprovantes - Base: TESTE");
    EXPECT_FALSE(j->PainelEmpresas->isHidden());
    // Unlike the vault editor, all four companies are listed, using the textoEmpresa form, and all
    // start checked.
    EXPECT_EQ(itens(j->clbEmpresas),
              (QStringList{"1 - Alfa", "2 - Beta", "3 - Gama Encerrada | Baixada: 31/01/2023", "4 - Delta"}));
    EXPECT_EQ(itens(j->clbEmpresas, true).size(), 4) << "all checked";
    // Each row keeps the company code in Qt::UserRole, so the code is never parsed back from the
    // text.
    EXPECT_EQ(j->clbEmpresas->item(2)->data(Qt::UserRole).toInt(), 3);
    // Unchecking row 1 drops code 2, leaving 1, 3 and 4 to be saved.
    alternar(j->clbEmpresas, 1);
    j->cbProcessoSerpro->click();
    j->btnSalvar->click();
    // Two errors in all, the system and base refusals, so this save went through.
    ASSERT_EQ(prompts.erros().size(), 2u) << prompts.erros().back();

    auto t = porDescricao(tarefas(10014), "KORA - Download Comprovantes - Base: TESTE");
    ASSERT_TRUE(t.is_object());
    EXPECT_EQ(t["base"], "TESTE");
    EXPECT_EQ(t["listaCodigosEmpresas"], nlohmann::ordered_json({"1", "3", "4"}));
    // The system is stored by its full combo text, not by its sigla.
    EXPECT_EQ(valores(t, "comboSistemas"), nlohmann::ordered_json({"KORA-Escrita Fiscal"}));
    EXPECT_EQ(valores(t, "checkProcessoSerpro"), nlohmann::ordered_json({"TRUE"}));

    j = abrir<TfrmTarefaDownloadComprArrecadacao>();
    selecionarLinha(j, "KORA - Download Comprovantes - Base: TESTE");
    EXPECT_EQ(j->cbSistema->currentText(), "KORA-Escrita Fiscal");
    EXPECT_EQ(j->cbBases->currentText(), "TESTE");
    EXPECT_EQ(itens(j->clbEmpresas, true),
              (QStringList{"1 - Alfa", "3 - Gama Encerrada | Baixada: 31/01/2023", "4 - Delta"}));
    EXPECT_TRUE(j->cbProcessoSerpro->isChecked());
    EXPECT_FALSE(editando(j));
    // An existing task keeps its description when the base changes.
    escolher(j->cbBases, "PRINCIPAL");
    EXPECT_EQ(j->edDescricao->text(), "KORA - Download Comprovantes - Base: TESTE");
    EXPECT_TRUE(editando(j));
    // Cancel drops the unsaved base change, and Remover then deletes the stored task.
    j->btnCancelar->click();
    j->btnRemover->click();
    EXPECT_TRUE(porDescricao(tarefas(10014), "KORA - Download Comprovantes - Base: TESTE").is_null());
    // Reopening, cancelling and removing added no error.
    EXPECT_EQ(prompts.erros().size(), 2u);
}

// The four import editors share the generic editor, differing only in name, type, title, help
// context and description prefix; each case runs the same add, save, reopen and remove flow.
TEST_F(TarefasDocumentos, ImportacoesSaoOEditorGenericoComOsSeusDados) {
    const struct {
        // abrir<T> is a template, so each case wraps its own instance in a function that takes the
        // fixture.
        std::function<TfrmTarefaGenerica*(TarefasDocumentos*)> abrir;
        const char* nome;
        TipoTarefa tipo;
        const char* titulo;
        int ajuda;
        const char* prefixo;
    } casos[] = {
        {[](TarefasDocumentos* f) { return f->abrir<TfrmTarefaInterligacaoCtes>(); },
         "frmTarefaInterligacaoCtes", 10023, "Tarefas - Importação CT-e", 100621,
         "Interligação CT-e - Base: "},
        {[](TarefasDocumentos* f) { return f->abrir<TfrmTarefaInterligacaoDocumentos>(); },
         "frmTarefaInterligacaoDocumentos", 10015, "Tarefas - Importação NF-e", 100616,
         "Interligação NF-e - Base: "},
        {[](TarefasDocumentos* f) { return f->abrir<TfrmTarefaInterligacaoNfcom>(); },
         "frmTarefaInterligacaoNfcom", 10027, "Tarefas - Importação NFCom", 100622,
         "Interligação NFCom - Base: "},
        {[](TarefasDocumentos* f) { return f->abrir<TfrmTarefaInterligacaoNotaFiscalServico>(); },
         "frmTarefaInterligacaoNotaFiscalServico", 10020, "Tarefas - Importação NFS-e", 100623,
         "Interligação NFs-e - Base: "},
    };
    for (const auto& c : casos) {
        TfrmTarefaGenerica* j = c.abrir(this);
        EXPECT_EQ(j->objectName(), c.nome);
        EXPECT_EQ(j->tipoTarefa(), c.tipo);
        EXPECT_EQ(j->windowTitle(), c.titulo);
        EXPECT_EQ(j->contextoAjuda(), c.ajuda);
        // The company panel shows at once here, unlike the receipt editor, where it stays hidden
        // until companies are first listed.
        EXPECT_FALSE(j->PainelEmpresas->isHidden()) << c.nome;
        j->btnAdicionar->click();
        escolher(j->cbBases, "TESTE");
        const std::string descricao = std::string(c.prefixo) + "TESTE";
        EXPECT_EQ(j->edDescricao->text().toStdString(), descricao);
        // Companies start unchecked here; row 1 is code 2, so only "2" is stored.
        alternar(j->clbEmpresas, 1);
        j->btnSalvar->click();
        ASSERT_TRUE(prompts.erros().empty()) << c.nome << ": " << prompts.erros().front();
        auto t = porDescricao(tarefas(c.tipo), descricao);
        ASSERT_TRUE(t.is_object()) << c.nome;
        EXPECT_EQ(t["base"], "TESTE");
        EXPECT_EQ(t["listaCodigosEmpresas"], nlohmann::ordered_json({"2"}));
        // Reopening deletes the editor used for the save, so the checks below read the stored
        // task.
        j = c.abrir(this);
        selecionarLinha(j, QString::fromStdString(descricao));
        EXPECT_EQ(j->cbBases->currentText(), "TESTE");
        EXPECT_EQ(itens(j->clbEmpresas, true), QStringList{"2 - Beta"});
        j->btnRemover->click();
        EXPECT_TRUE(porDescricao(tarefas(c.tipo), descricao).is_null()) << c.nome;
    }
}
#endif
