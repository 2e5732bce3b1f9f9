// The groups window and the permission selection dialog against the reference server.
#include "client/admin/TfrmCadastroGrupos.h"
#include "client/admin/TfrmSelecaoPermissao.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#ifdef VORA_COM_SERVIDOR
#include "tests/gui/AdminAmbiente.h"

namespace {

using json = nlohmann::ordered_json;

class AdminGrupos : public AdminAmbiente {
protected:
    // The window is deleted before the base teardown, so it goes away while the environment it
    // talks to still exists; deleting through the QPointer does nothing when no window was made or
    // it was already destroyed.
    void TearDown() override {
        delete janela.data();
        AdminAmbiente::TearDown();
    }
    // Showing the window is what loads its lists: the test that only constructs the window relies
    // on them staying empty. Keeping it in `janela` lets TearDown free it.
    TfrmCadastroGrupos* abrir() {
        janela = new TfrmCadastroGrupos;
        janela->show();
        return janela.data();
    }
    // A cell with no item reads as an empty string rather than a null dereference, so the blank
    // row of an empty grid compares equal to "".
    static QString celula(QTableWidget* g, int linha, int coluna) {
        auto* item = g->item(linha, coluna);
        return item ? item->text() : QString();
    }
    // Scans column 1 (the description) from the top and returns the first match, so with duplicate
    // descriptions the topmost row wins; -1 when nothing matches.
    static int linhaDe(QTableWidget* g, const QString& descricao) {
        for (int i = 0; i < g->rowCount(); ++i)
            if (celula(g, i, 1) == descricao) return i;
        return -1;
    }
    // Fetches the whole group list from the server on each call and picks the entry whose "id"
    // matches; a null json means the group is absent, which the removal test checks with
    // is_null().
    json grupoNoServidor(int id) {
        for (const auto& g : doServidor("TCadastroMetodos", "getGrupos"))
            if (g["id"] == id) return g;
        return json();
    }
    // Ids come in the order the server lists the group's permissions, so comparing with a vector
    // is order-sensitive: {p1, p2} and {p2, p1} differ.
    std::vector<int> permissoesNoServidor(int grupo) {
        std::vector<int> ids;
        const json g = grupoNoServidor(grupo);
        for (const auto& p : g["permissoes"])
            ids.push_back(p["id"].get<int>());
        return ids;
    }
    // Picks `descricao` in the selection dialog and saves.
    static void escolher(const QString& descricao) {
        // `descricao` is captured by value because the handler runs later, when the dialog opens
        // on the caller's next click, after this function has returned and its reference parameter
        // is gone.
        aoAbrir<TfrmSelecaoPermissao>([descricao](TfrmSelecaoPermissao* d) {
            // findText gives -1 for an absent text, which would leave the combo with no selection
            // before Save is clicked.
            d->cbPermissoes->setCurrentIndex(d->cbPermissoes->findText(descricao));
            d->btnSalvar->click();
        });
    }
    // QPointer clears itself if the window is destroyed elsewhere, so TearDown never deletes it
    // twice.
    QPointer<TfrmCadastroGrupos> janela;
};

} // namespace

TEST_F(AdminGrupos, ShowsTheGroupsAndThePermissionsOfTheSelectedOne) {
    // Each permission gets one (system id, attribute) grant. The group links both, and all are
    // created before the window opens so its first load sees them.
    const int p1 = servidor->criarPermissao("Mensagens", {{10003, 10002}});
    const int p2 = servidor->criarPermissao("Log", {{10007, 10003}});
    const int g = servidor->criarGrupo("Operadores", {p1, p2});
    TfrmCadastroGrupos* j = abrir();
    // Loading both grids must raise no error prompt at all.
    ASSERT_TRUE(prompts.erros().empty());
    EXPECT_EQ(j->windowTitle(), "Cadastro de Grupos");
    EXPECT_EQ(j->contextoAjuda(), 1008);
    // Both grids share the same headers, and their last column stretches to at least 150.
    for (QTableWidget* grade : {j->gridGrupos, j->gridPermissoes}) {
        EXPECT_EQ(grade->horizontalHeaderItem(0)->text(), "Código");
        EXPECT_EQ(grade->horizontalHeaderItem(1)->text(), "Descrição");
        EXPECT_GE(grade->columnWidth(1), 150); // the last column takes the room left
    }
    // Two rows: the built-in "Administradores" group first, then the one created here.
    ASSERT_EQ(j->gridGrupos->rowCount(), 2);
    EXPECT_EQ(celula(j->gridGrupos, 0, 1), "Administradores");
    // The built-in group has no permission linked: the empty grid.
    EXPECT_EQ(j->gridPermissoes->rowCount(), 1);
    // The placeholder row has no items, and ListaPermissoes still points at the selected group's
    // empty list rather than being null.
    EXPECT_EQ(celula(j->gridPermissoes, 0, 0), "");
    ASSERT_NE(j->ListaPermissoes, nullptr);
    EXPECT_EQ(j->ListaPermissoes->Count(), 0);

    j->gridGrupos->setCurrentCell(1, 0); // a change of row shows that group's permissions
    EXPECT_EQ(celula(j->gridGrupos, 1, 0), QString::number(g));
    ASSERT_EQ(j->gridPermissoes->rowCount(), 2);
    EXPECT_EQ(celula(j->gridPermissoes, 0, 0), QString::number(p1));
    EXPECT_EQ(celula(j->gridPermissoes, 1, 1), "Log");
    // ListaPermissoes is the address of the list owned by the selected entry of ListaGrupos, not a
    // copy, so it follows the selection.
    EXPECT_EQ(j->ListaPermissoes, &j->ListaGrupos.Get(1)->permissoes());

    // Without permissions, "^" on permissions cannot edit.
    j->gridGrupos->setCurrentCell(0, 0);
    // Row 0 is the built-in group, whose permission list is empty, so editing reports the error
    // instead of opening the dialog.
    j->btnEditarPermissoes->click();
    EXPECT_EQ(prompts.erros(),
              std::vector<std::string>{
                  "Não é possível editar.\nO Grupo atual não possui nenhuma Permissão cadastrada."});
}

TEST_F(AdminGrupos, WithoutGroupsListedEveryButtonReports) {
    // Not shown: the lists are empty, as after an empty answer.
    janela = new TfrmCadastroGrupos;
    TfrmCadastroGrupos* j = janela.data();
    EXPECT_EQ(j->gridGrupos->rowCount(), 1);
    EXPECT_EQ(j->gridPermissoes->rowCount(), 1);
    // Each click must report rather than act, and the expected messages follow the click order
    // exactly, one per button.
    j->btnRemoverGrupo->click();
    j->btnEditarGrupos->click();
    j->btnAdicionarPermissao->click();
    j->btnEditarPermissoes->click();
    j->btnRemoverPermissao->click();
    EXPECT_EQ(prompts.erros(),
              (std::vector<std::string>{"Não existem registros para serem excluídos.",
                                        "Não existem registros para serem editados.",
                                        "Nenhum Grupo selecionado.", "Nenhum Grupo selecionado.",
                                        "Não existem registros para serem excluídos."}));
    // With no group selected, no permission list is attached at all.
    EXPECT_EQ(j->ListaPermissoes, nullptr);
}

TEST_F(AdminGrupos, NewGroupAsksForADescription) {
    TfrmCadastroGrupos* j = abrir();
    // nullopt stands for a cancelled input box: no error and nothing sent.
    prompts.proximaEntrada(std::nullopt);
    // The handler is called directly here, while the next two attempts go through the button.
    j->btnAdicionarGrupoClick();
    // An empty answer is taken by the box but then refused with an error.
    prompts.proximaEntrada(std::string());
    j->btnAdicionarGrupo->click();
    prompts.proximaEntrada(std::string("Fiscal"));
    j->btnAdicionarGrupo->click();
    // Four records: prompt one (cancelled), prompt two (empty), the error it caused, then prompt
    // three. That is why index 2 holds the error text.
    ASSERT_EQ(prompts.registros().size(), 4u);
    EXPECT_EQ(prompts.registros()[0].titulo, "Descrição");
    EXPECT_EQ(prompts.registros()[0].texto, "Digite uma descrição para o novo Grupo:");
    EXPECT_EQ(prompts.registros()[2].texto, "Uma descrição deve ser informada.");
    EXPECT_EQ(prompts.erros().size(), 1u);
    const int linha = linhaDe(j->gridGrupos, "Fiscal");
    // Row 1, because the list holds the built-in group followed by the new one.
    ASSERT_EQ(linha, 1);
    // Column 0 holds the id the server assigned, which must now exist on the server.
    EXPECT_TRUE(grupoNoServidor(celula(j->gridGrupos, linha, 0).toInt()).is_object());
    EXPECT_EQ(j->ListaGrupos.Count(), 2);
}

TEST_F(AdminGrupos, RenameSendsTheAnswerAndARefusalKeepsTheOldName) {
    const int g = servidor->criarGrupo("Fiscal", {});
    TfrmCadastroGrupos* j = abrir();
    // Row 1 is the created group, just after the built-in one.
    j->gridGrupos->setCurrentCell(1, 0);
    prompts.proximaEntrada(std::string("Fiscal e Contábil"));
    j->btnEditarGrupos->click();
    ASSERT_TRUE(prompts.erros().empty());
    EXPECT_EQ(prompts.registros()[0].texto, "Digite a nova descrição para o Grupo selecionado:");
    EXPECT_EQ(grupoNoServidor(g)["descricao"], "Fiscal e Contábil");
    EXPECT_EQ(celula(j->gridGrupos, 1, 1), "Fiscal e Contábil");

    // An empty answer is sent; the server refuses it and nothing changes here.
    prompts.proximaEntrada(std::string());
    j->btnEditarGrupos->click();
    ASSERT_EQ(prompts.erros().size(), 1u);
    EXPECT_EQ(prompts.erros()[0], "Uma descrição deve ser informada.");
    EXPECT_EQ(grupoNoServidor(g)["descricao"], "Fiscal e Contábil");
    // The local entry keeps the old name too, so a refused rename leaves both the server and the
    // window unchanged.
    EXPECT_EQ(j->ListaGrupos.Get(1)->descricao(), "Fiscal e Contábil");
}

TEST_F(AdminGrupos, LinkReplaceAndUnlinkRoundTrips) {
    // A description with embedded double quotes: the dialog lists it without them (see below),
    // while the grid shows them as stored.
    const int p1 = servidor->criarPermissao("Mensagens \"fiscais\"", {{10003, 10002}});
    const int p2 = servidor->criarPermissao("Log", {{10007, 10003}});
    const int g = servidor->criarGrupo("Operadores", {});
    TfrmCadastroGrupos* j = abrir();
    j->gridGrupos->setCurrentCell(1, 0);

    // The dialog: Save waits for a change; the title-bar close is a Cancel until then.
    aoAbrir<TfrmSelecaoPermissao>([&](TfrmSelecaoPermissao* d) {
        EXPECT_EQ(d->windowTitle(), "Associar uma permissão ao grupo");
        EXPECT_EQ(d->cbPermissoes->count(), 2);
        EXPECT_EQ(d->cbPermissoes->itemText(0), "Mensagens fiscais");
        // The first item is preselected, yet Save stays disabled until the user makes a choice.
        EXPECT_EQ(d->cbPermissoes->currentIndex(), 0);
        EXPECT_FALSE(d->btnSalvar->isEnabled());
        EXPECT_FALSE(d->btnCancelar->isEnabled());
        // Without a change, closing is allowed and counts as a rejection, so nothing is linked.
        d->close();
        EXPECT_FALSE(d->isVisible());
        EXPECT_EQ(d->result(), QDialog::Rejected);
    });
    // The handler was registered above; this click opens the dialog that runs it.
    j->btnAdicionarPermissao->click();
    EXPECT_TRUE(permissoesNoServidor(g).empty());

    escolher("Log");
    j->btnAdicionarPermissao->click();
    EXPECT_EQ(permissoesNoServidor(g), std::vector<int>{p2});
    ASSERT_EQ(j->gridPermissoes->rowCount(), 1);
    EXPECT_EQ(celula(j->gridPermissoes, 0, 1), "Log");
    // After the reload the same group row stays selected rather than jumping back to row 0.
    EXPECT_EQ(j->gridGrupos->currentRow(), 1);

    // A change, then the title-bar close: refused.
    aoAbrir<TfrmSelecaoPermissao>([&](TfrmSelecaoPermissao* d) {
        EXPECT_EQ(d->cbPermissoes->currentText(), "Log"); // the linked one is preselected
        d->cbPermissoes->setCurrentIndex(0);
        EXPECT_TRUE(d->btnSalvar->isEnabled());
        d->close();
        EXPECT_TRUE(d->isVisible());
        // Saving after the change replaces the linked permission instead of adding a second one.
        d->btnSalvar->click();
    });
    j->btnEditarPermissoes->click();
    // The only error is the refused close; the save itself raised none.
    EXPECT_EQ(prompts.erros(),
              std::vector<std::string>{"Salve ou cancele as alterações para poder fechar esta janela."});
    EXPECT_EQ(permissoesNoServidor(g), std::vector<int>{p1});
    EXPECT_EQ(celula(j->gridPermissoes, 0, 1), "Mensagens \"fiscais\"");

    escolher("Log");
    j->btnAdicionarPermissao->click();
    // Linking again appends, so the server order becomes p1 then p2.
    EXPECT_EQ(permissoesNoServidor(g), (std::vector<int>{p1, p2}));

    // Unlinking offers Yes, No and Cancel; only Yes unlinks.
    prompts.limpar();
    j->gridPermissoes->setCurrentCell(0, 0);
    // No and Cancel each ask once and keep both links, which gives exactly two records.
    for (auto resposta : {Prompts::Nao, Prompts::Cancelar}) {
        prompts.proximaResposta(resposta);
        j->btnRemoverPermissao->click();
    }
    EXPECT_EQ(permissoesNoServidor(g), (std::vector<int>{p1, p2}));
    ASSERT_EQ(prompts.registros().size(), 2u);
    EXPECT_EQ(prompts.registros()[0].texto,
              "Deseja realmente excluir o vínculo do Grupo com esta Permissão?");
    EXPECT_EQ(prompts.registros()[0].flags, 1u);
    j->gridPermissoes->setCurrentCell(0, 0);
    prompts.proximaResposta(Prompts::Sim);
    j->btnRemoverPermissao->click();
    // Only row 0 (p1) is unlinked; p2 remains and is the single row left in the grid.
    EXPECT_EQ(permissoesNoServidor(g), std::vector<int>{p2});
    ASSERT_EQ(j->gridPermissoes->rowCount(), 1);
    EXPECT_EQ(celula(j->gridPermissoes, 0, 1), "Log");
}

TEST_F(AdminGrupos, ChoosingThePreselectedPermissionLinksIt) {
    // A fresh server's usual state: one permission, so the first item is the only choice.
    const int p = servidor->criarPermissao("Log", {{10007, 10003}});
    // Two groups so that the mouse pass and the keyboard pass each link into a group that has no
    // permission yet.
    const int grupos[] = {servidor->criarGrupo("Operadores", {}), servidor->criarGrupo("Auditoria", {})};
    TfrmCadastroGrupos* j = abrir();
    // Chosen from the open list with the mouse, and with the keyboard.
    for (const bool teclado : {false, true}) {
        // Marks which pass failed: false for the mouse, true for the keyboard.
        SCOPED_TRACE(teclado);
        j->gridGrupos->setCurrentCell(linhaDe(j->gridGrupos, teclado ? "Auditoria" : "Operadores"), 0);
        aoAbrir<TfrmSelecaoPermissao>([&](TfrmSelecaoPermissao* d) {
            QComboBox* cb = d->cbPermissoes;
            // Index 0 is already current, so re-choosing that same item must still enable Save; a
            // dialog reacting only to index changes would fail here.
            ASSERT_EQ(cb->currentIndex(), 0);
            EXPECT_FALSE(d->btnSalvar->isEnabled());
            cb->showPopup();
            QAbstractItemView* lista = cb->view();
            if (teclado)
                QTest::keyClick(lista, Qt::Key_Return);
            else
                QTest::mouseClick(lista->viewport(), Qt::LeftButton, {},
                                  lista->visualRect(lista->model()->index(0, 0)).center());
            EXPECT_TRUE(d->btnSalvar->isEnabled());
            d->btnSalvar->click();
        });
        j->btnAdicionarPermissao->click();
    }
    // The streamed message is evaluated only on failure, so erros()[0] is read only when the list
    // is non-empty.
    ASSERT_TRUE(prompts.erros().empty()) << prompts.erros()[0];
    for (const int g : grupos)
        EXPECT_EQ(permissoesNoServidor(g), std::vector<int>{p});
}

TEST_F(AdminGrupos, RemovingGroupsNeverLeavesThePermissionListBehind) {
    const int p = servidor->criarPermissao("Log", {{10007, 10003}});
    const int vazio = servidor->criarGrupo("Sem usuários", {p});
    const int ocupado = servidor->criarGrupo("Com usuário", {});
    // A user in `ocupado` is what makes the server refuse that group's removal.
    servidor->criarUsuario("maria", "senha-maria-1", ocupado);
    TfrmCadastroGrupos* j = abrir();

    // Rows are the built-in group, `vazio`, then `ocupado`; row 2 is `ocupado`, so Yes is answered
    // yet the server refuses and three groups stay.
    j->gridGrupos->setCurrentCell(2, 0);
    prompts.proximaResposta(Prompts::Sim);
    j->btnRemoverGrupo->click();
    EXPECT_EQ(prompts.erros(), std::vector<std::string>{
                                   "Existem usuários vinculados a este grupo; ele não pode ser excluído."});
    EXPECT_EQ(j->ListaGrupos.Count(), 3);

    // Row 1 is `vazio`, carrying the one permission.
    j->gridGrupos->setCurrentCell(1, 0);
    ASSERT_EQ(j->ListaPermissoes->Count(), 1);
    // No keeps the group; the following Yes removes it.
    prompts.proximaResposta(Prompts::Nao);
    j->btnRemoverGrupo->click();
    EXPECT_EQ(j->ListaGrupos.Count(), 3);
    prompts.proximaResposta(Prompts::Sim);
    j->btnRemoverGrupo->click();
    EXPECT_TRUE(grupoNoServidor(vazio).is_null());
    ASSERT_EQ(j->ListaGrupos.Count(), 2);
    ASSERT_EQ(j->gridGrupos->rowCount(), 2);
    // The permissions shown are those of the group now selected, never the removed one's.
    const TGrupo* selecionado = j->ListaGrupos.Get(j->gridGrupos->currentRow());
    // After removal the attached list must belong to an entry that is still in ListaGrupos,
    // matching the grid's current row.
    EXPECT_EQ(j->ListaPermissoes, &selecionado->permissoes());
    EXPECT_EQ(celula(j->gridGrupos, j->gridGrupos->currentRow(), 1),
              QString::fromStdString(selecionado->descricao()));
}

#endif
