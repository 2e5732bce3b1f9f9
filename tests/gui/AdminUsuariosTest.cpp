// The users window and its dialog against the reference server.
#include "client/admin/TfrmCadastroUsuarios.h"
#include "client/admin/TfrmNovoUsuario.h"
#include "client/platform/ProtecaoSenha.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <gtest/gtest.h>

#ifdef VORA_COM_SERVIDOR
#include "tests/gui/AdminAmbiente.h"

namespace {

using json = nlohmann::ordered_json;

// Fixture for the users window; it owns the window through a QPointer and reads users from the
// server by login.
class AdminUsuarios : public AdminAmbiente {
protected:
    // Deleting first lets the window go while the environment still exists; a null QPointer makes
    // this a no-op.
    void TearDown() override {
        delete janela.data();
        AdminAmbiente::TearDown();
    }
    TfrmCadastroUsuarios* abrir() {
        janela = new TfrmCadastroUsuarios;
        janela->show();
        return janela.data();
    }
    // A missing item reads as "", so the blank row compares equal to an empty string.
    static QString celula(QTableWidget* g, int linha, int coluna) {
        auto* item = g->item(linha, coluna);
        return item ? item->text() : QString();
    }
    // Row of the grid holding `login`, -1 when absent.
    static int linhaDe(TfrmCadastroUsuarios* j, const QString& login) {
        for (int i = 0; i < j->gridUsuarios->rowCount(); ++i)
            if (celula(j->gridUsuarios, i, 2) == login) return i;
        return -1;
    }
    // Matches on the "usuario" field; a null json means no such login exists on the server.
    json usuarioNoServidor(const std::string& login) {
        for (const auto& u : doServidor("TCadastroMetodos", "getUsuarios"))
            if (u["usuario"] == login) return u;
        return json();
    }
    QPointer<TfrmCadastroUsuarios> janela;
};

} // namespace

TEST_F(AdminUsuarios, GridShowsEveryUserMaskedAndTheHeaders) {
    const int grupo = servidor->criarGrupo("Operadores", {});
    servidor->criarUsuario("maria", "senha-maria-1", grupo);
    TfrmCadastroUsuarios* j = abrir();
    ASSERT_TRUE(prompts.erros().empty());
    EXPECT_EQ(j->windowTitle(), "Cadastro de Usuários");
    EXPECT_EQ(j->contextoAjuda(), 1007);
    const QStringList cabecalhos{"Código", "Nome", "Usuário", "Senha", "Grupo"};
    // All but the last width are exact; the last column stretches, so it is checked as a minimum.
    const int larguras[] = {60, 150, 100, 100, 150};
    for (int c = 0; c < 5; ++c) {
        EXPECT_EQ(j->gridUsuarios->horizontalHeaderItem(c)->text(), cabecalhos[c]);
        // The last column takes the room left, at least its own width.
        if (c < 4)
            EXPECT_EQ(j->gridUsuarios->columnWidth(c), larguras[c]);
        else
            EXPECT_GE(j->gridUsuarios->columnWidth(c), larguras[c]);
    }
    ASSERT_EQ(j->gridUsuarios->rowCount(), 4); // three built-in users and maria
    EXPECT_EQ(j->ListaUsuarios.Count(), 4);
    // Every row shows the same mask, whatever the user's password.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(celula(j->gridUsuarios, i, 3), "*****");
    const int m = linhaDe(j, "maria");
    ASSERT_GE(m, 0);
    EXPECT_EQ(celula(j->gridUsuarios, m, 1), "Pessoa maria");
    // The group column shows the group's description, not its id.
    EXPECT_EQ(celula(j->gridUsuarios, m, 4), "Operadores");
    EXPECT_EQ(celula(j->gridUsuarios, 0, 0), "10001");
    // Icon-like buttons say what they do.
    for (QToolButton* b : {j->btnAdicionarUsuario, j->btnRemoverUsuario, j->btnEditarUsuario}) {
        EXPECT_FALSE(b->toolTip().isEmpty());
        // Besides the tooltip, each button also needs an accessible name.
        EXPECT_FALSE(b->accessibleName().isEmpty());
    }
}

TEST_F(AdminUsuarios, WithoutUsersListedRemovingAndEditingReport) {
    // Not shown: nothing loaded, the list is empty as after an empty answer.
    janela = new TfrmCadastroUsuarios;
    // Not shown, so nothing is loaded and the grid holds only its blank row.
    EXPECT_EQ(janela->gridUsuarios->rowCount(), 1);
    janela->btnRemoverUsuario->click();
    janela->btnEditarUsuario->click();
    // One error per click, in click order.
    EXPECT_EQ(prompts.erros(), (std::vector<std::string>{"Não existem registros para serem excluídos.",
                                                         "Não existem registros para serem editados."}));
    // No modal dialog was left open, which confirms that editing opened nothing.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(AdminUsuarios, BuiltInUsersAreNotEditedButTheirRemovalGoesToTheServer) {
    TfrmCadastroUsuarios* j = abrir();
    // The three built-in users occupy rows 0 to 2, and each is refused.
    for (int linha = 0; linha < 3; ++linha) {
        // Clearing on each pass leaves only that pass's message in erros().
        prompts.limpar();
        j->gridUsuarios->setCurrentCell(linha, 0);
        j->btnEditarUsuario->click(); // a dialog would block here: none opens
        EXPECT_EQ(prompts.erros(),
                  std::vector<std::string>{"Usuário padrão do sistema, não pode ser editado."});
    }
    prompts.limpar();
    j->gridUsuarios->setCurrentCell(1, 0);
    // With no answer queued the question is answered Yes, so the request reaches the server, which
    // refuses it; the records are the question and then the refusal, and the count stays 3.
    j->btnRemoverUsuario->click();
    ASSERT_EQ(prompts.registros().size(), 2u);
    EXPECT_EQ(prompts.registros()[0].texto, "Deseja realmente excluir este Usuário?");
    EXPECT_EQ(prompts.registros()[1].texto, "Usuário padrão do sistema, não pode ser excluído.");
    EXPECT_EQ(j->ListaUsuarios.Count(), 3);
}

TEST_F(AdminUsuarios, AddChecksInOrderThenSendsTheFullGroup) {
    const int permissao = servidor->criarPermissao("Log", {{10007, 10003}});
    // A quoted description: the dialog lists it without the quotes, while the server keeps them as
    // stored.
    servidor->criarGrupo("Com \"aspas\"", {permissao});
    TfrmCadastroUsuarios* j = abrir();
    std::vector<std::string> erros;
    aoAbrir<TfrmNovoUsuario>([&](TfrmNovoUsuario* d) {
        EXPECT_EQ(d->windowTitle(), "Usuário");
        // For a new user both buttons are enabled from the start.
        EXPECT_TRUE(d->btnSalvar->isEnabled());
        EXPECT_TRUE(d->btnCancelar->isEnabled());
        EXPECT_EQ(d->edSenhs->echoMode(), QLineEdit::Password);
        EXPECT_EQ(d->cbGrupos->currentIndex(), -1); // a new user starts without a group
        EXPECT_EQ(d->cbGrupos->findText("Com aspas"), 1);
        // The title-bar close is refused while the buttons are enabled.
        d->close();
        EXPECT_TRUE(d->isVisible());
        // Each Save, with one more field filled than the last, yields the next check in order:
        // description, login, password, group.
        d->btnSalvar->click();
        d->edNome->setText(" "); // a blank is content here (the server trims it)
        d->btnSalvar->click();
        d->edUsuario->setText("joana");
        d->btnSalvar->click();
        d->edSenhs->setText("senha-joana-1");
        d->btnSalvar->click();
        // Errors are captured before the final Save, so the vector holds only the validation
        // messages.
        erros = prompts.erros();
        d->edNome->setText("Joana Lima");
        d->cbGrupos->setCurrentIndex(d->cbGrupos->findText("Com aspas"));
        d->btnSalvar->click();
        // The dialog closes on success; on failure the last error is printed.
        EXPECT_FALSE(d->isVisible()) << prompts.erros().back();
        EXPECT_FALSE(d->btnSalvar->isEnabled());
    });
    j->btnAdicionarUsuario->click();
    EXPECT_EQ(erros,
              (std::vector<std::string>{"Salve ou cancele as alterações para poder fechar esta janela.",
                                        "Uma descrição deve ser informada.", "Um usuário deve ser informado.",
                                        "Uma senha deve ser informada.", "Um Grupo deve ser selecionado."}));
    const json salvo = usuarioNoServidor("joana");
    ASSERT_TRUE(salvo.is_object());
    EXPECT_EQ(salvo["nome"], "Joana Lima");
    EXPECT_EQ(salvo["grupo"]["descricao"], "Com \"aspas\"");
    // The server returns an empty password, so authenticating is the only way to check what was
    // stored.
    EXPECT_EQ(salvo["senha"], "");
    EXPECT_TRUE(autentica("joana", "senha-joana-1"));
    // The window reloaded: the new user is listed.
    EXPECT_GE(linhaDe(j, "joana"), 0);
}

TEST_F(AdminUsuarios, EditingKeepsThePasswordWhenLeftEmptyAndChangesItWhenTyped) {
    const int operadores = servidor->criarGrupo("Operadores", {});
    const int auditoria = servidor->criarGrupo("Auditoria", {});
    servidor->criarUsuario("maria", "senha-maria-1", operadores);
    TfrmCadastroUsuarios* j = abrir();
    // Selects maria's row so that the edit opens her record.
    j->gridUsuarios->setCurrentCell(linhaDe(j, "maria"), 0);

    aoAbrir<TfrmNovoUsuario>([&](TfrmNovoUsuario* d) {
        EXPECT_EQ(d->edNome->text(), "Pessoa maria");
        EXPECT_EQ(d->edUsuario->text(), "maria");
        EXPECT_EQ(d->edSenhs->text(), ""); // the server never sends it
        EXPECT_EQ(d->cbGrupos->currentText(), "Operadores");
        d->edNome->setText("Maria Souza");
        d->cbGrupos->setCurrentIndex(d->cbGrupos->findText("Auditoria"));
        d->btnSalvar->click();
    });
    j->btnEditarUsuario->click();
    EXPECT_TRUE(prompts.erros().empty());
    json salvo = usuarioNoServidor("maria");
    EXPECT_EQ(salvo["nome"], "Maria Souza");
    EXPECT_EQ(salvo["grupo"]["id"], auditoria);
    // Leaving the password field empty keeps the old password.
    EXPECT_TRUE(autentica("maria", "senha-maria-1"));
    EXPECT_EQ(celula(j->gridUsuarios, linhaDe(j, "maria"), 1), "Maria Souza");

    // The row is found again after the reload before the second edit.
    j->gridUsuarios->setCurrentCell(linhaDe(j, "maria"), 0);
    aoAbrir<TfrmNovoUsuario>([&](TfrmNovoUsuario* d) {
        // Only the password is typed; name and group stay as loaded.
        d->edSenhs->setText("outra-senha-2");
        d->btnSalvar->click();
    });
    j->btnEditarUsuario->click();
    EXPECT_TRUE(prompts.erros().empty());
    EXPECT_TRUE(autentica("maria", "outra-senha-2"));
    EXPECT_FALSE(autentica("maria", "senha-maria-1"));
}

TEST_F(AdminUsuarios, AnAdministratorEditingTheirOwnRecordGoesOnWithTheNewLoginAndPassword) {
    // An administrator is created, and the session then logs in as that user.
    servidor->criarUsuario("chefe", "senha-chefe-1", 10001);
    entrar("chefe", "senha-chefe-1");
    {
        auto chave = TdmRecursos::abrirChave();
        chave->setValue("usuario", "chefe");
        chave->setValue("senha", ProtecaoSenha::criar()->proteger("senha-chefe-1"));
        chave->setValue("auto_iniciar", 0);
    }
    TfrmCadastroUsuarios* j = abrir();
    // Login and password; login alone (an empty password keeps it); password alone.
    const struct {
        const char* login;
        const char* senha;
        const char* senhaValida;
    } casos[] = {{"chefe-b", "senha-chefe-2", "senha-chefe-2"},
                 {"chefe-c", "", "senha-chefe-2"},
                 {"chefe-c", "senha-chefe-3", "senha-chefe-3"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.login + std::string(" ") + c.senha);
        // Selects the row of whoever is the current user, whose login changes after each case.
        j->gridUsuarios->setCurrentCell(
            linhaDe(j, QString::fromStdString(recursos->usuarioCorrente()->usuario())), 0);
        aoAbrir<TfrmNovoUsuario>([&](TfrmNovoUsuario* d) {
            d->edUsuario->setText(c.login);
            d->edSenhs->setText(c.senha);
            d->btnSalvar->click();
        });
        j->btnEditarUsuario->click();
        // The reload after the dialog already went with the new credentials.
        ASSERT_TRUE(prompts.erros().empty()) << prompts.erros()[0];
        EXPECT_GE(linhaDe(j, c.login), 0);
        EXPECT_TRUE(autentica(c.login, c.senhaValida));
        // The live connection, the current-user record and the stored key must all carry the new
        // login and valid password.
        EXPECT_EQ(cm->DSRestConnection1().usuario(), c.login);
        EXPECT_EQ(recursos->usuarioCorrente()->usuario(), c.login);
        EXPECT_EQ(recursos->usuarioCorrente()->senha(), c.senhaValida);
        auto chave = TdmRecursos::abrirChave();
        EXPECT_EQ(chave->value("usuario").toString().toStdString(), c.login);
        EXPECT_EQ(ProtecaoSenha::criar()->desproteger(chave->value("senha")), c.senhaValida);
    }
    // Another user's change leaves this session and the remembered login alone.
    servidor->criarUsuario("maria", "senha-maria-1", 10001);
    // FormShow is called directly to reload the list after creating the user on the server.
    j->FormShow(); // lists her
    j->gridUsuarios->setCurrentCell(linhaDe(j, "maria"), 0);
    aoAbrir<TfrmNovoUsuario>([&](TfrmNovoUsuario* d) {
        d->edSenhs->setText("senha-maria-2");
        d->btnSalvar->click();
    });
    j->btnEditarUsuario->click();
    EXPECT_TRUE(prompts.erros().empty()) << prompts.erros()[0];
    // Editing another user leaves the connection and the remembered credentials at the last values
    // set in the loop.
    EXPECT_EQ(cm->DSRestConnection1().usuario(), "chefe-c");
    EXPECT_EQ(TdmRecursos::abrirChave()->value("usuario").toString(), "chefe-c");
    EXPECT_EQ(ProtecaoSenha::criar()->desproteger(TdmRecursos::abrirChave()->value("senha")),
              "senha-chefe-3");
}

TEST_F(AdminUsuarios, CancelSendsNothingAndTheServersRefusalKeepsTheDialogOpen) {
    const int grupo = servidor->criarGrupo("Operadores", {});
    TfrmCadastroUsuarios* j = abrir();
    aoAbrir<TfrmNovoUsuario>([&](TfrmNovoUsuario* d) {
        d->edNome->setText("Curta");
        d->edUsuario->setText("curta");
        d->edSenhs->setText("abc"); // below the server's minimum
        // The group is chosen by its id stored as item data.
        d->cbGrupos->setCurrentIndex(d->cbGrupos->findData(grupo));
        d->btnSalvar->click();
        // The server's refusal keeps the dialog open with its fields as typed.
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(d->edSenhs->text(), "abc");
        // Cancel closes the dialog without sending anything more.
        d->btnCancelar->click();
        EXPECT_FALSE(d->isVisible());
    });
    j->btnAdicionarUsuario->click();
    ASSERT_EQ(prompts.erros().size(), 1u);
    // rfind with position 0 tests for a prefix, so the rest of the server's message is not pinned
    // down.
    EXPECT_EQ(prompts.erros()[0].rfind("A senha deve ter no mínimo", 0), 0u) << prompts.erros()[0];
    EXPECT_TRUE(usuarioNoServidor("curta").is_null());
    // Nothing was added to the list after Cancel.
    EXPECT_EQ(linhaDe(j, "curta"), -1);
}

TEST_F(AdminUsuarios, RemoveAsksAndOnlyYesDeletes) {
    const int grupo = servidor->criarGrupo("Operadores", {});
    servidor->criarUsuario("maria", "senha-maria-1", grupo);
    TfrmCadastroUsuarios* j = abrir();
    j->gridUsuarios->setCurrentCell(linhaDe(j, "maria"), 0);
    // No keeps the user.
    prompts.proximaResposta(Prompts::Nao);
    j->btnRemoverUsuario->click();
    EXPECT_TRUE(usuarioNoServidor("maria").is_object());
    prompts.proximaResposta(Prompts::Sim);
    j->btnRemoverUsuario->click();
    EXPECT_TRUE(prompts.erros().empty());
    EXPECT_TRUE(usuarioNoServidor("maria").is_null());
    // Only the three built-in users remain.
    EXPECT_EQ(j->gridUsuarios->rowCount(), 3);
    EXPECT_EQ(linhaDe(j, "maria"), -1);
}

#endif

#ifdef VORA_COM_SERVIDOR
#include "client/admin/TfrmCadastroGrupos.h"
#include "client/admin/TfrmCadastroPermissoes.h"
#include "client/admin/TfrmConfiguracoesGerais.h"
#include "client/widgets/RegistroJanelas.h"

// The menu's buttons open each window once: a second request shows the same one.
TEST_F(AdminUsuarios, MenuOpensOneInstanceOfEachWindow) {
    // Each entry pairs a registered window name with a function that reads that window's global
    // pointer.
    const struct {
        const char* nome;
        // The pointer is read on each call, so after deletion the check sees the global go null.
        std::function<QWidget*()> referencia;
    } janelas[] = {
        {Janelas::CadastroUsuarios, [] { return frmCadastroUsuarios.data(); }},
        {Janelas::CadastroGrupos, [] { return frmCadastroGrupos.data(); }},
        {Janelas::CadastroPermissoes, [] { return frmCadastroPermissoes.data(); }},
        {Janelas::ConfiguracoesGerais, [] { return frmConfiguracoesGerais.data(); }},
    };
    for (const auto& j : janelas) {
        SCOPED_TRACE(j.nome);
        // The name must be registered before it can be opened.
        ASSERT_TRUE(RegistroJanelas::existe(j.nome));
        QWidget* primeira = RegistroJanelas::abrir(j.nome, nullptr);
        ASSERT_NE(primeira, nullptr);
        EXPECT_EQ(primeira, j.referencia());
        EXPECT_EQ(primeira->objectName(), j.nome);
        EXPECT_TRUE(primeira->isVisible());
        // A second request returns the same instance instead of creating another.
        EXPECT_EQ(RegistroJanelas::abrir(j.nome, nullptr), primeira);
        // The close must be accepted.
        EXPECT_TRUE(primeira->close());
        // Delivering pending deferred deletions destroys the closed window now, so the global
        // pointer can be checked as cleared.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(j.referencia(), nullptr);
    }
    EXPECT_TRUE(prompts.erros().empty()) << prompts.erros()[0];
}
#endif
