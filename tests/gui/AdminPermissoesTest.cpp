// The permissions window and the system-and-attribute dialog against the reference server.
#include "client/admin/TfrmAtributoSistema.h"
#include "client/admin/TfrmCadastroPermissoes.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <gtest/gtest.h>

#ifdef VORA_COM_SERVIDOR
#include "tests/gui/AdminAmbiente.h"

namespace {

using json = nlohmann::ordered_json;

// Same fixture shape as the groups tests: owns the window through a QPointer and reads the server
// directly to check what was saved.
class AdminPermissoes : public AdminAmbiente {
protected:
    // The window is deleted before the environment's own teardown; a null QPointer makes the
    // delete a no-op.
    void TearDown() override {
        delete janela.data();
        AdminAmbiente::TearDown();
    }
    TfrmCadastroPermissoes* abrir() {
        janela = new TfrmCadastroPermissoes;
        janela->show();
        return janela.data();
    }
    // An absent item reads as "", so the blank row of an empty grid compares cleanly.
    static QString celula(QTableWidget* g, int linha, int coluna) {
        auto* item = g->item(linha, coluna);
        return item ? item->text() : QString();
    }
    // Fetches every permission on each call; a null json means the id is gone, which the removal
    // checks rely on.
    json permissaoNoServidor(int id) {
        for (const auto& p : doServidor("TCadastroMetodos", "getPermissoes"))
            if (p["id"] == id) return p;
        return json();
    }
    // (system id, attribute) of each grant on the server, in order.
    std::vector<std::pair<int, int>> concessoes(int id) {
        std::vector<std::pair<int, int>> r;
        const json p = permissaoNoServidor(id);
        // Pairs are kept in server order, so the expected vectors below also assert the position
        // of each grant.
        for (const auto& s : p["sistemas"])
            r.emplace_back(s["id"].get<int>(), s["atributo"].get<int>());
        return r;
    }
    QPointer<TfrmCadastroPermissoes> janela;
};

} // namespace

TEST_F(AdminPermissoes, EmptyServerShowsEmptyGridsAndEveryButtonReports) {
    TfrmCadastroPermissoes* j = abrir();
    EXPECT_EQ(j->windowTitle(), "Cadastro de Permissões");
    EXPECT_EQ(j->contextoAjuda(), 1005);
    // An empty grid still has one blank row, and with no permission selected no systems list is
    // attached.
    EXPECT_EQ(j->gridPermissao->rowCount(), 1);
    EXPECT_EQ(j->gridSistemas->rowCount(), 1);
    EXPECT_EQ(j->ListaSistemas, nullptr);
    const QStringList cab1{"Código", "Descrição"}, cab2{"Sigla", "Descrição", "Atributo"};
    // All columns but the last must have their exact width; the last stretches, so it is checked
    // only as a minimum.
    const int larg1[] = {64, 150}, larg2[] = {64, 300, 150};
    for (int c = 0; c < 2; ++c) {
        EXPECT_EQ(j->gridPermissao->horizontalHeaderItem(c)->text(), cab1[c]);
        // The last column takes the room left, at least its own width.
        if (c < 1)
            EXPECT_EQ(j->gridPermissao->columnWidth(c), larg1[c]);
        else
            EXPECT_GE(j->gridPermissao->columnWidth(c), larg1[c]);
    }
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(j->gridSistemas->horizontalHeaderItem(c)->text(), cab2[c]);
        if (c < 2)
            EXPECT_EQ(j->gridSistemas->columnWidth(c), larg2[c]);
        else
            EXPECT_GE(j->gridSistemas->columnWidth(c), larg2[c]);
    }
    // Five clicks give five errors in click order; the first two texts differ only in the case of
    // "Permissão".
    j->btnAddSistema->click();
    j->btnEditarSistemas->click();
    j->btnRemoveSistema->click();
    j->btnRemovePermissao->click();
    j->btnEditarPermissoes->click();
    EXPECT_EQ(prompts.erros(), (std::vector<std::string>{"Não existe nenhuma Permissão selecionada.",
                                                         "Não existe nenhuma permissão selecionada.",
                                                         "Não existem registros para serem excluídos.",
                                                         "Não existem registros para serem excluídos.",
                                                         "Não existem registros para serem editados."}));
}

TEST_F(AdminPermissoes, AttributeColumnHasTextsForMessagesAndLogOnly) {
    // One permission with three grants; the grid lists them in creation order.
    servidor->criarPermissao("Mista", {{10003, 10002}, {10002, 10001}, {10007, 10003}});
    TfrmCadastroPermissoes* j = abrir();
    ASSERT_EQ(j->gridSistemas->rowCount(), 3);
    EXPECT_EQ(celula(j->gridSistemas, 0, 0), "KORA");
    EXPECT_EQ(celula(j->gridSistemas, 0, 1), "KORA-Escrita Fiscal");
    // The grid's attribute text ends with a period, whereas the dialog lists "Receber Mensagens"
    // without it.
    EXPECT_EQ(celula(j->gridSistemas, 0, 2), "Receber Mensagens.");
    // The second grant's attribute has no text in the grid.
    EXPECT_EQ(celula(j->gridSistemas, 1, 2), "");
    EXPECT_EQ(celula(j->gridSistemas, 2, 0), "VORA");
    EXPECT_EQ(celula(j->gridSistemas, 2, 2), "Visualizar Log.");
    // The static mapping gives an empty text for 0.
    EXPECT_EQ(TfrmCadastroPermissoes::textoAtributo(0), "");
}

TEST_F(AdminPermissoes, NewRenameAndRemovePermissions) {
    TfrmCadastroPermissoes* j = abrir();
    prompts.proximaEntrada(std::string());
    j->btnAddPermissao->click();
    EXPECT_EQ(prompts.erros(), std::vector<std::string>{"Uma descrição deve ser informada."});
    // The first record is the input prompt itself, and the error follows it.
    EXPECT_EQ(prompts.registros()[0].titulo, "Descrição");
    EXPECT_EQ(prompts.registros()[0].texto, "Digite uma descrição para a nova Permissão:");
    prompts.proximaEntrada(std::string("Fiscal"));
    j->btnAddPermissao->click();
    ASSERT_EQ(j->ListaPermissoes.Count(), 1);
    const int id = j->ListaPermissoes.Get(0)->id();
    EXPECT_EQ(permissaoNoServidor(id)["descricao"], "Fiscal");
    EXPECT_EQ(celula(j->gridPermissao, 0, 1), "Fiscal");
    // Adding selects the new permission, so a systems list is now attached.
    EXPECT_NE(j->ListaSistemas, nullptr);

    // Clearing makes index 0 the rename prompt.
    prompts.limpar();
    prompts.proximaEntrada(std::string("Fiscal e Folha"));
    j->btnEditarPermissoes->click();
    EXPECT_EQ(prompts.registros()[0].texto, "Digite a nova descrição para a Permissão selecionada:");
    EXPECT_EQ(permissaoNoServidor(id)["descricao"], "Fiscal e Folha");
    EXPECT_EQ(celula(j->gridPermissao, 0, 1), "Fiscal e Folha");
    // An empty description is sent; the server's refusal leaves the name as it was.
    prompts.proximaEntrada(std::string());
    j->btnEditarPermissoes->click();
    // Exactly one error: the refusal of the empty name.
    EXPECT_EQ(prompts.erros().size(), 1u);
    EXPECT_EQ(j->ListaPermissoes.Get(0)->descricao(), "Fiscal e Folha");

    prompts.limpar();
    prompts.proximaResposta(Prompts::Nao);
    j->btnRemovePermissao->click();
    EXPECT_TRUE(permissaoNoServidor(id).is_object());
    j->btnRemovePermissao->click(); // Yes when nothing is queued
    EXPECT_EQ(prompts.registros().back().texto, "Deseja realmente excluir esta Permissão?");
    EXPECT_TRUE(prompts.erros().empty());
    EXPECT_TRUE(permissaoNoServidor(id).is_null());
    // Removing the only permission brings the grid back to its blank row and detaches the systems
    // list.
    EXPECT_EQ(j->ListaPermissoes.Count(), 0);
    EXPECT_EQ(j->ListaSistemas, nullptr);
    EXPECT_EQ(j->gridPermissao->rowCount(), 1);
    EXPECT_EQ(celula(j->gridPermissao, 0, 1), "");
}

TEST_F(AdminPermissoes, DialogOffersVisibleSystemsAndServerAttributesInItsTwoModes) {
    // The permission starts with one grant, so the dialog's additions and edits can be checked
    // against its position.
    const int id = servidor->criarPermissao("Log", {{10004, 10003}});
    TfrmCadastroPermissoes* j = abrir();
    // The exact list and order the dialog must offer.
    const QStringList visiveis{
        "WEXO-Correção/Depreciação", "LUVE-Folha de Pagamento",         "KORA-Escrita Fiscal",
        "TANE-Contabilidade",        "MIRO-Gerenciador de Escritórios", "VORA-Robô"};

    aoAbrir<TfrmAtributoSistema>([&](TfrmAtributoSistema* d) {
        EXPECT_EQ(d->windowTitle(), "Adicionar um novo sistema");
        EXPECT_EQ(d->lbTexto->text(),
                  "Selecione um sistema e um atributo para  serem inseridos nas permissões");
        QStringList oferecidos;
        for (int i = 0; i < d->cbSistemas->count(); ++i)
            oferecidos << d->cbSistemas->itemText(i);
        EXPECT_EQ(oferecidos, visiveis); // invisible systems are never offered
        // The drop-down shows up to 12 entries before scrolling.
        EXPECT_EQ(d->cbSistemas->maxVisibleItems(), 12);
        EXPECT_EQ(d->cbSistemas->currentIndex(), 0);
        EXPECT_EQ(d->cbAtributos->currentIndex(), 0);
        EXPECT_EQ(d->cbAtributos->currentText(), "Receber Mensagens");
        d->close(); // title-bar close refused
        EXPECT_TRUE(d->isVisible());
        d->btnSalvar->click(); // WEXO, receives messages
    });
    j->btnAddSistema->click();
    EXPECT_EQ(prompts.erros(),
              std::vector<std::string>{"Salve ou cancele as alterações para poder fechar esta janela."});
    // The new grant is appended after the existing one.
    EXPECT_EQ(concessoes(id), (std::vector<std::pair<int, int>>{{10004, 10003}, {10001, 10002}}));
    ASSERT_EQ(j->gridSistemas->rowCount(), 2);
    EXPECT_EQ(celula(j->gridSistemas, 1, 0), "WEXO"); // the reload brings the server's names

    // Selecting row 0 makes the next dialog edit that grant instead of adding one.
    j->gridSistemas->setCurrentCell(0, 0);
    aoAbrir<TfrmAtributoSistema>([&](TfrmAtributoSistema* d) {
        EXPECT_EQ(d->windowTitle(), "Editando sistema vinculado");
        EXPECT_EQ(d->lbTexto->text(), "Selecione um sistema e um atributo para esta Permissão");
        // In edit mode both combos start on the grant's current system and attribute.
        EXPECT_EQ(d->cbSistemas->currentText(), "TANE-Contabilidade");
        EXPECT_EQ(d->cbAtributos->currentText(), "Visualizar Log");
        // Only the system changes; the attribute stays as preselected.
        d->cbSistemas->setCurrentIndex(d->cbSistemas->findText("VORA-Robô"));
        d->btnSalvar->click();
    });
    j->btnEditarSistemas->click();
    // The edited pair is replaced in place, keeping its first position.
    EXPECT_EQ(concessoes(id), (std::vector<std::pair<int, int>>{{10007, 10003}, {10001, 10002}}));
    EXPECT_EQ(celula(j->gridSistemas, 0, 0), "VORA");

    // Cancel changes nothing.
    aoAbrir<TfrmAtributoSistema>([&](TfrmAtributoSistema* d) {
        // An attribute change followed by Cancel must send nothing.
        d->cbAtributos->setCurrentIndex(1);
        d->btnCancelar->click();
    });
    j->btnEditarSistemas->click();
    EXPECT_EQ(concessoes(id), (std::vector<std::pair<int, int>>{{10007, 10003}, {10001, 10002}}));

    // Removing a pair asks first.
    j->gridSistemas->setCurrentCell(1, 0);
    prompts.limpar();
    // No keeps both pairs.
    prompts.proximaResposta(Prompts::Nao);
    j->btnRemoveSistema->click();
    EXPECT_EQ(concessoes(id).size(), 2u);
    // The row is reselected before the second click, which gets the default Yes.
    j->gridSistemas->setCurrentCell(1, 0);
    j->btnRemoveSistema->click();
    EXPECT_EQ(prompts.registros().back().texto,
              "Deseja realmente excluir a relação entre o sistema e esta Permissão?");
    EXPECT_EQ(concessoes(id), (std::vector<std::pair<int, int>>{{10007, 10003}}));
    EXPECT_EQ(j->gridSistemas->rowCount(), 1);
}

TEST_F(AdminPermissoes, AListWithoutSelectionKeepsThePairsValue) {
    // "Permitir Tudo" is not offered by the server, and PAXI is not a visible system.
    const int id = servidor->criarPermissao("Tudo", {{10006, 10001}});
    TfrmCadastroPermissoes* j = abrir();
    aoAbrir<TfrmAtributoSistema>([&](TfrmAtributoSistema* d) {
        // Neither stored value is among the offered items, so both combos start with no selection.
        EXPECT_EQ(d->cbSistemas->currentIndex(), -1);
        EXPECT_EQ(d->cbAtributos->currentIndex(), -1);
        // Saving with nothing selected keeps the stored pair and raises no error.
        d->btnSalvar->click();
    });
    j->btnEditarSistemas->click();
    EXPECT_TRUE(prompts.erros().empty());
    EXPECT_EQ(concessoes(id), (std::vector<std::pair<int, int>>{{10006, 10001}}));

    aoAbrir<TfrmAtributoSistema>([&](TfrmAtributoSistema* d) {
        // Only the system is picked; the attribute combo stays unselected and the pair keeps its
        // stored attribute value.
        d->cbSistemas->setCurrentIndex(d->cbSistemas->findText("KORA-Escrita Fiscal"));
        d->btnSalvar->click();
    });
    j->btnEditarSistemas->click();
    EXPECT_EQ(concessoes(id), (std::vector<std::pair<int, int>>{{10003, 10001}}));
}

#endif
