// The personal settings window and the notification pairs dialog against the reference server.
#include "client/admin/TReprodutorSom.h"
#include "client/admin/TfrmConfiguracaoSistema.h"
#include "client/admin/TfrmConfiguracoesGerais.h"
#include "client/platform/ProtecaoSenha.h"
#include "client/tasks/TfrmSelecaoPastaServidor.h"
#include "client/widgets/GuardaUI.h"
#include "client/widgets/TControleEdicao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>
#include <QToolButton>
#include <gtest/gtest.h>

#include <filesystem>

#ifdef VORA_COM_SERVIDOR
#include "tests/gui/AdminAmbiente.h"

namespace {

using json = nlohmann::ordered_json;

// The exact error a window with unsaved edits gives when asked to close; several tests compare
// prompts against it whole.
const std::string recusaFechar = "Salve ou cancele as alterações para poder fechar esta janela.";
// The information notice shown after a different, valid systems folder is applied.
const std::string reiniciar = "Para o novo caminho ser carregado é preciso reiniciar o ServidorVORA.";

// Each test works as admin unless it calls entrarComoOperador. It opens its settings windows
// through abrir, so janela can tell whether the last one has deleted itself.
class AdminConfiguracoes : public AdminAmbiente {
protected:
    void TearDown() override {
        // Deleting through the QPointer does nothing when the window is already gone, and it runs
        // before AdminAmbiente's tear-down clears the settings key.
        delete janela.data();
        AdminAmbiente::TearDown();
    }
    // Logs in as a new operator outside the administrators.
    TUsuario* entrarComoOperador(const std::string& senha = "senha-maria-1") {
        // A group of its own, so maria is outside the administrators; her id is kept in idMaria
        // for later reads from the server.
        const int grupo = servidor->criarGrupo("Operadores", {});
        idMaria = servidor->criarUsuario("maria", senha, grupo);
        // entrar replaces the current user and the connection's credentials, so windows opened
        // afterwards edit maria.
        return entrar("maria", senha);
    }
    TfrmConfiguracoesGerais* abrir() {
        // janela is pointed at the new window, so the isNull checks and TearDown concern only the
        // last one opened.
        janela = new TfrmConfiguracoesGerais;
        janela->show();
        return janela.data();
    }
    // Settings of this workstation as the login left them.
    static void lembrar(const std::string& senha, bool autoIniciar) {
        auto chave = TdmRecursos::abrirChave();
        chave->setValue("servidor", "127.0.0.1");
        chave->setValue("porta", "50000");
        chave->setValue("usuario", "maria");
        // The password is stored protected, as the login keeps it; senhaLembrada reverses this to
        // compare plain text.
        chave->setValue("senha", ProtecaoSenha::criar()->proteger(senha));
        chave->setValue("auto_iniciar", autoIniciar ? 1 : 0);
        // sync writes the values out so a key opened later, by the window or by senhaLembrada,
        // reads them.
        chave->sync();
    }
    static std::string senhaLembrada() {
        return ProtecaoSenha::criar()->desproteger(TdmRecursos::abrirChave()->value("senha"));
    }
    // Read as admin straight from the server, so it shows what was saved and not the client's copy
    // of the user.
    json usuarioNoServidor(int id) {
        return doServidor("TCadastroMetodos", "getUsuarioPorId", {std::to_string(id)});
    }
    TUsuario& atual() { return *recursos->usuarioCorrente(); }
    // Whether the connection's credentials still open calls.
    bool conexaoAutentica() {
        try {
            // Any std::exception counts as refused credentials, the failure this call is used to
            // detect.
            CM->getCadastroMetodos()->getUsuarioPorId(atual().id());
            return true;
        } catch (const std::exception&) {
            return false;
        }
    }
    // Delivers pending deleteLater deletions now, so a window that closed and deleted itself is
    // gone and janela reads null.
    static void fechados() { QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    QPointer<TfrmConfiguracoesGerais> janela;
    int idMaria = 0;
};

} // namespace

TEST_F(AdminConfiguracoes, ShowsTheUserAndTheWorkstationWithTheButtonsOff) {
    entrarComoOperador();
    lembrar("senha-maria-1", true);
    TfrmConfiguracoesGerais* j = abrir();
    // gtest builds the streamed message only when the assertion fails, so erros()[0] is read only
    // when there is at least one error.
    ASSERT_TRUE(prompts.erros().empty()) << prompts.erros()[0];
    EXPECT_EQ(j->windowTitle(), "Minhas Configurações");
    EXPECT_EQ(j->contextoAjuda(), 1004);
    EXPECT_EQ(j->edNome->text(), "Pessoa maria");
    EXPECT_TRUE(j->cbNotificar->isChecked()); // the server's defaults for a new user
    EXPECT_TRUE(j->edTempoNotificacao->isEnabled());
    EXPECT_TRUE(j->gbSom->isEnabled());
    EXPECT_EQ(j->edTempoNotificacao->text(), "5");
    EXPECT_FALSE(j->cbSom->isChecked());
    EXPECT_FALSE(j->lbSons->isEnabled());
    EXPECT_FALSE(j->mplayer->isEnabled());
    EXPECT_FALSE(j->edNovaSenha->isEnabled());
    EXPECT_FALSE(j->edSenhaAtualConfirmacao->isEnabled());
    EXPECT_EQ(j->edServidor->text(), "127.0.0.1");
    EXPECT_EQ(j->edPorta->text(), "50000");
    EXPECT_TRUE(j->chbEntrarAutomaticamente->isChecked());
    EXPECT_EQ(j->mCaminho->toPlainText(), "C:\\QZMARK\\");
    EXPECT_TRUE(j->panelUnidade->isHidden()); // only administrators
    EXPECT_FALSE(j->btnSalvar->isEnabled());
    EXPECT_FALSE(j->btnCancelar->isEnabled());
    EXPECT_EQ(j->gridSistemas->horizontalHeaderItem(0)->text(), "Sistema");
    EXPECT_EQ(j->gridSistemas->horizontalHeaderItem(1)->text(), "Tipo de mensagem");
    ASSERT_EQ(j->gridSistemas->rowCount(), 6); // every visible system, "Erro"
    EXPECT_EQ(j->gridSistemas->item(2, 0)->text(), "KORA-Escrita Fiscal");
    EXPECT_EQ(j->gridSistemas->item(2, 1)->text(), "Erro");
    EXPECT_GE(j->lbSons->count(), 1);

    // An edit goes into the current user at once and holds the window open.
    j->edNome->setText("Maria Souza");
    EXPECT_EQ(atual().nome(), "Maria Souza");
    EXPECT_TRUE(j->btnSalvar->isEnabled());
    // close returns false because it is refused while the edit is unsaved, and that refusal is the
    // only error recorded.
    EXPECT_FALSE(j->close());
    EXPECT_EQ(prompts.erros(), std::vector<std::string>{recusaFechar});
}

TEST_F(AdminConfiguracoes, AdministratorsSeeTheSystemsFolderAndCannotChangeTheirPasswordHere) {
    TfrmConfiguracoesGerais* j = abrir();
    EXPECT_FALSE(j->panelUnidade->isHidden());
    // For the admin, ticking the box is refused with an error and the box ends unticked, leaving
    // the password fields off.
    j->chbAlterarSenha->click();
    EXPECT_EQ(prompts.erros(),
              std::vector<std::string>{"Usuário padrão do sistema, senha não pode ser alterada."});
    EXPECT_FALSE(j->chbAlterarSenha->isChecked());
    EXPECT_FALSE(j->edNovaSenha->isEnabled());
}

TEST_F(AdminConfiguracoes, CheckingIntervalRules) {
    entrarComoOperador();
    const struct {
        bool notificar;
        const char* texto;
        const char* erro; // empty: saved
    } casos[] = {
        {true, "4", "O 'tempo de verificação' deve ser preenchido com no mínimo 5 minutos."},
        {true, "abc", "Tempo de verificação deve ser preenchido apenas com números."},
        {true, "-1", "Tempo de verificação deve ser preenchido apenas com números."},
        {true, "-5", "O 'tempo de verificação' deve ser preenchido com no mínimo 5 minutos."},
        {true, "12", ""},
        {false, "abc", ""},
    };
    // Each case opens a fresh window. An error case cancels it and a saved case closes by saving,
    // and both end with the window deleted.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        prompts.limpar();
        TfrmConfiguracoesGerais* j = abrir();
        // click toggles the box, so it is pressed only when its state differs from the case's.
        if (j->cbNotificar->isChecked() != c.notificar) j->cbNotificar->click();
        j->edTempoNotificacao->setText(QString::fromUtf8(c.texto));
        j->btnSalvar->click();
        if (*c.erro) {
            EXPECT_EQ(prompts.erros(), std::vector<std::string>{c.erro});
            EXPECT_TRUE(j->isVisible());
            j->btnCancelar->click();
        } else {
            EXPECT_TRUE(prompts.erros().empty()) << prompts.erros()[0];
            const json salvo = usuarioNoServidor(idMaria)["configuracao"];
            EXPECT_EQ(salvo["notificar"], c.notificar);
            // With notification off the interval text is not checked and 0 is stored, so "abc"
            // saves; with it on, "12" is stored as the number 12.
            EXPECT_EQ(salvo["tempoVerificacaoNotificacao"], c.notificar ? 12 : 0);
        }
        fechados();
        // Checks that both cancel and a successful save end with the window deleting itself.
        EXPECT_TRUE(janela.isNull());
    }
}

TEST_F(AdminConfiguracoes, PasswordRulesBeforeTheServer) {
    entrarComoOperador();
    const struct {
        const char* emMemoria;
        const char* atual;
        const char* nova;
        const char* erro;
    } casos[] = {
        {"", "senha-maria-1", "nova-senha-22",
         "Não é possível alterar a senha.\nA senha atual é necessária para confirmar a alteração."},
        {"senha-maria-1", "Senha-maria-1", "nova-senha-22",
         "Não é possível alterar a senha.\nA senha atual fornecida pelo usuário não confere com a senha já "
         "cadastrada."},
        {"senha-maria-1", "senha-maria-1", "senha-maria-1",
         "A senha nova e a senha atual são iguais.\n Para alterar a senha, elas devem ser diferentes"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.erro);
        prompts.limpar();
        // The in-memory password is what the typed current password is checked against. Empty
        // gives the first error, and "Senha-maria-1" differs only in letter case yet gets the
        // second.
        atual().setSenha(c.emMemoria);
        TfrmConfiguracoesGerais* j = abrir();
        j->chbAlterarSenha->click();
        EXPECT_TRUE(j->edNovaSenha->isEnabled());
        j->edNovaSenha->setText(QString::fromUtf8(c.nova));
        j->edSenhaAtualConfirmacao->setText(QString::fromUtf8(c.atual));
        j->btnSalvar->click();
        EXPECT_EQ(prompts.erros(), std::vector<std::string>{c.erro});
        j->btnCancelar->click();
        fechados();
    }
    // None of the three reached the server: maria's password is unchanged there.
    EXPECT_TRUE(autentica("maria", "senha-maria-1"));
}

TEST_F(AdminConfiguracoes, APasswordTheServerRefusesChangesNothingHere) {
    entrarComoOperador();
    lembrar("senha-maria-1", true);
    TfrmConfiguracoesGerais* j = abrir();
    j->chbAlterarSenha->click();
    // "curta" is refused with a minimum-length message, which is compared by its start only.
    j->edNovaSenha->setText("curta");
    j->edSenhaAtualConfirmacao->setText("senha-maria-1");
    j->btnSalvar->click();
    ASSERT_EQ(prompts.erros().size(), 1u);
    // rfind from position 0 can only match at the start, so this is a starts-with check.
    EXPECT_EQ(prompts.erros()[0].rfind("A senha deve ter no mínimo", 0), 0u) << prompts.erros()[0];
    EXPECT_TRUE(j->isVisible());
    EXPECT_TRUE(j->btnSalvar->isEnabled());
    EXPECT_EQ(atual().senha(), "senha-maria-1");
    EXPECT_EQ(senhaLembrada(), "senha-maria-1");
    EXPECT_TRUE(conexaoAutentica());
    EXPECT_TRUE(autentica("maria", "senha-maria-1"));
}

TEST_F(AdminConfiguracoes, AnAcceptedPasswordReplacesTheLoginsOneAndTheRememberedOne) {
    entrarComoOperador();
    // The second pass starts from the password the first set: "senha-maria-1" becomes
    // "senha-maria-1-x", then "senha-maria-1-x-x".
    for (const bool lembrada : {false, true}) {
        SCOPED_TRACE(lembrada);
        const std::string antes = atual().senha();
        const std::string nova = antes + "-x";
        lembrar(antes, lembrada);
        TfrmConfiguracoesGerais* j = abrir();
        j->chbAlterarSenha->click();
        j->edNovaSenha->setText(QString::fromStdString(nova));
        j->edSenhaAtualConfirmacao->setText(QString::fromStdString(antes));
        j->btnSalvar->click();
        ASSERT_TRUE(prompts.erros().empty()) << prompts.erros()[0];
        fechados();
        // A successful save closes the window, which is gone once fechados delivers the deletion.
        EXPECT_TRUE(janela.isNull());
        EXPECT_EQ(atual().senha(), nova);
        EXPECT_TRUE(conexaoAutentica()); // the next call goes with the new password
        EXPECT_TRUE(autentica("maria", nova));
        EXPECT_FALSE(autentica("maria", antes));
        // The login always keeps the last password, automatic login or not.
        EXPECT_EQ(senhaLembrada(), nova);
        EXPECT_EQ(TdmRecursos::abrirChave()->value("auto_iniciar").toInt(), lembrada ? 1 : 0);
    }
}

TEST_F(AdminConfiguracoes, UntickingAlterarSenhaDropsWhatWasTyped) {
    entrarComoOperador();
    TfrmConfiguracoesGerais* j = abrir();
    j->chbAlterarSenha->click();
    j->edNovaSenha->setText("nova-senha-22");
    j->edSenhaAtualConfirmacao->setText("senha-maria-1");
    // Unticking disables the fields. The typed passwords are neither checked nor sent, so only the
    // name change is saved.
    j->chbAlterarSenha->click();
    EXPECT_FALSE(j->edNovaSenha->isEnabled());
    j->edNome->setText("Maria");
    j->btnSalvar->click();
    EXPECT_TRUE(prompts.erros().empty());
    EXPECT_TRUE(autentica("maria", "senha-maria-1"));
    EXPECT_EQ(usuarioNoServidor(idMaria)["nome"], "Maria");
}

TEST_F(AdminConfiguracoes, CancelReadsTheUserBackAndKeepsTheLoginPassword) {
    entrarComoOperador();
    TfrmConfiguracoesGerais* j = abrir();
    j->edNome->setText("Outro nome");
    // The sound flag, like the name, goes into the current user at once.
    j->cbSom->click();
    EXPECT_TRUE(atual().configuracao().utilizarSom());
    // Cancel puts back the name and sound as the server holds them, undoing both in-memory edits.
    j->btnCancelar->click();
    fechados();
    EXPECT_TRUE(janela.isNull());
    EXPECT_EQ(atual().nome(), "Pessoa maria");
    EXPECT_FALSE(atual().configuracao().utilizarSom());
    EXPECT_EQ(atual().configuracao().sistemasNotificacao().Count(), 6);
    // The reload leaves the login's password in memory, which the second window's change below
    // needs to pass its check.
    EXPECT_EQ(atual().senha(), "senha-maria-1");
    EXPECT_EQ(usuarioNoServidor(idMaria)["nome"], "Pessoa maria");

    // A password change after the reload is still confirmed against the login's password.
    j = abrir();
    j->chbAlterarSenha->click();
    j->edNovaSenha->setText("nova-senha-22");
    j->edSenhaAtualConfirmacao->setText("senha-maria-1");
    j->btnSalvar->click();
    EXPECT_TRUE(prompts.erros().empty()) << prompts.erros()[0];
    EXPECT_TRUE(autentica("maria", "nova-senha-22"));
}

TEST_F(AdminConfiguracoes, SystemsFolderRulesAtSave) {
    const struct {
        const char* caminho;
        bool aceito;
    } casos[] = {
        {"\\QZMARK\\", false},            // 8 characters
        {"C:\\QZMARK", false},            // no final separator
        {"D:\\OUTRO\\", false},           // another folder
        {"C:\\Sistemas\\qzmark\\", true}, // the marker in any letter case
        {"C:\\QZMARK\\", true},           // back to the stored form
    };
    // The server keeps only folders that exist.
    std::filesystem::create_directories(servidor->dir() / "drives" / "C" / "Sistemas" / "qzmark");
    // Each case types a folder and saves. An accepted one is read back from the server as typed; a
    // refused one is echoed in the error and the window is cancelled.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caminho);
        prompts.limpar();
        TfrmConfiguracoesGerais* j = abrir();
        j->mCaminho->setPlainText(QString::fromUtf8(c.caminho));
        EXPECT_TRUE(j->btnSalvar->isEnabled());
        j->btnSalvar->click();
        if (c.aceito) {
            EXPECT_TRUE(prompts.erros().empty()) << prompts.erros()[0];
            // The server stores the folder exactly as typed, letter case included.
            EXPECT_EQ(doServidor("TTarefaMetodos", "getConfiguracaoTarefa")["caminhoSistemas"], c.caminho);
        } else {
            EXPECT_EQ(prompts.erros(), std::vector<std::string>{
                                           std::string("Caminho inválido para pasta dos sistemas.\nCaminho "
                                                       "selecionado: '") +
                                           c.caminho + "'"});
            j->btnCancelar->click();
        }
        fechados();
    }
}

TEST_F(AdminConfiguracoes, FolderFromThePickerAndTheRestartNotice) {
    TfrmConfiguracoesGerais* j = abrir();
    // Applying the folder already shown gives no prompt of any type.
    j->aplicarCaminhoEscolhido("C:\\QZMARK\\");
    EXPECT_TRUE(prompts.registros().empty()); // the same folder: no notice
    // A different folder ending in the marker is accepted: the memo changes, Save turns on and the
    // restart notice appears.
    j->aplicarCaminhoEscolhido("D:\\SISTEMAS\\QZMARK\\");
    EXPECT_EQ(prompts.textos(), std::vector<std::string>{reiniciar});
    EXPECT_EQ(j->mCaminho->toPlainText(), "D:\\SISTEMAS\\QZMARK\\");
    EXPECT_TRUE(j->btnSalvar->isEnabled());
    prompts.limpar();
    // Run through GuardaUI::executar, the refusal of a folder without the marker ends up among
    // prompts.erros.
    GuardaUI::executar([&] { j->aplicarCaminhoEscolhido("D:\\SISTEMAS\\"); });
    EXPECT_EQ(prompts.erros(), std::vector<std::string>{"Caminho inválido para pasta dos sistemas.\nCaminho "
                                                        "selecionado: 'D:\\SISTEMAS\\'"});
    // The refused path leaves the memo at the last accepted one.
    EXPECT_EQ(j->mCaminho->toPlainText(), "D:\\SISTEMAS\\QZMARK\\");
    // A path broken over lines is still one path.
    EXPECT_EQ(TfrmConfiguracoesGerais::semQuebras("C:\\QZ\r\nMARK\\"), "C:\\QZMARK\\");
}

// "Editar" opens the server folder picker on the memo's path; its answer goes through the
// folder rule.
TEST_F(AdminConfiguracoes, EditarTakesTheFolderFromTheServerPicker) {
    // Drive C under the server's drives folder gets QZMARK and SISTEMAS\QZMARK, so the picker has
    // folders to list and enter.
    const std::filesystem::path c = servidor->dir() / "drives" / "C";
    std::filesystem::create_directories(c / "QZMARK");
    std::filesystem::create_directories(c / "SISTEMAS" / "QZMARK");
    // An ASSERT inside the lambda returns only from the lambda, so a missing folder fails the case
    // without leaving the test at once.
    auto abrirPasta = [](TfrmSelecaoPastaServidor* d, const QString& nome) {
        const auto achados = d->lbPastas->findItems(nome, Qt::MatchExactly);
        ASSERT_FALSE(achados.isEmpty()) << nome.toStdString();
        d->lbPastas->setCurrentItem(achados.first());
        d->lbPastasDblClick();
    };
    const std::string invalido = "Caminho inválido para pasta dos sistemas.\nCaminho selecionado: 'C:\\'";
    const struct {
        const char* nome;
        std::function<void(TfrmSelecaoPastaServidor*)> acao;
        QString memo;
        std::vector<std::string> avisos;
        std::vector<std::string> erros;
    } casos[] = {
        {"cancel", [](TfrmSelecaoPastaServidor* d) { d->btnCancelar->click(); }, "C:\\QZMARK\\", {}, {}},
        // "Ok" at once keeps the folder the picker opened on.
        {"the folder it opened on",
         [](TfrmSelecaoPastaServidor* d) { d->btnOk->click(); },
         "C:\\QZMARK\\",
         {},
         {}},
        {"drive root",
         [](TfrmSelecaoPastaServidor* d) {
             // Going to the drive's root makes Ok answer C:\, so the memo keeps its folder and the
             // error appears.
             d->cbUnidadesChange();
             d->btnOk->click();
         },
         "C:\\QZMARK\\",
         {},
         {invalido}},
        {"another marker folder",
         [&](TfrmSelecaoPastaServidor* d) {
             d->cbUnidadesChange(); // the drive's root
             abrirPasta(d, "SISTEMAS");
             abrirPasta(d, "QZMARK");
             d->btnOk->click();
         },
         "C:\\SISTEMAS\\QZMARK\\",
         {reiniciar},
         {}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        TfrmConfiguracoesGerais* j = abrir();
        ASSERT_EQ(j->mCaminho->toPlainText(), "C:\\QZMARK\\");
        prompts.limpar();
        bool visto = false;
        // A zero timer runs only once an event loop turns; visto records that the picker existed
        // by then, and the case's action drives it.
        QTimer::singleShot(0, [&] {
            TfrmSelecaoPastaServidor* d = frmSelecaoPastaServidor.data();
            if (!d) return;
            visto = true;
            EXPECT_EQ(d->cbUnidades->currentText(), "C:");
            caso.acao(d);
            // An action that leaves the picker open rejects it so the call returns.
            if (d->isVisible()) d->reject();
        });
        GuardaUI::executar([&] { j->lbEditarCaminhoClick(); });
        EXPECT_TRUE(visto);
        EXPECT_EQ(j->mCaminho->toPlainText(), caso.memo);
        std::vector<std::string> avisos;
        for (const auto& r : prompts.registros())
            if (r.tipo == PromptsRoteirizados::tpInformacao) avisos.push_back(r.texto);
        EXPECT_EQ(avisos, caso.avisos);
        EXPECT_EQ(prompts.erros(), caso.erros);
        j->edicao()->concluir();
        delete j;
    }
}

TEST_F(AdminConfiguracoes, NotificationPairsDialogWorksOnACopy) {
    entrarComoOperador();
    TfrmConfiguracoesGerais* j = abrir();

    // Cancel leaves the user as it was.
    aoAbrir<TfrmConfiguracaoSistema>([&](TfrmConfiguracaoSistema* d) {
        EXPECT_EQ(d->windowTitle(), "Configuração");
        QStringList tipos;
        for (int i = 0; i < d->clbTipos->count(); ++i)
            tipos << d->clbTipos->item(i)->text();
        // The five message types in this order; item 1 is Erro and item 2 Sucesso, the indices the
        // steps below use.
        EXPECT_EQ(tipos, (QStringList{"Interrupção", "Erro", "Sucesso", "Informação", "Atualização"}));
        EXPECT_EQ(d->cbSistemas->count(), 6);
        EXPECT_EQ(d->cbSistemas->currentText(), "WEXO-Correção/Depreciação");
        EXPECT_EQ(d->clbTipos->item(1)->checkState(), Qt::Checked);
        // Closing the dialog from outside is refused and it stays shown; that refusal is the one
        // error checked after it returns.
        d->close();
        EXPECT_TRUE(d->isVisible());
        d->clbTipos->item(1)->setCheckState(Qt::Unchecked);
        // Unticking Erro on the shown system drops one pair from the dialog's copy, 6 to 5.
        EXPECT_EQ(d->sistemasNotificacao().Count(), 5);
        d->btnCancelar->click();
    });
    // aoAbrir was armed first; the click runs the modal dialog, during which the armed action
    // fires.
    j->btnEditarSistemasNotificacao->click();
    // Cancel left the user's six pairs untouched, so the dialog worked on a copy.
    EXPECT_EQ(atual().configuracao().sistemasNotificacao().Count(), 6);
    EXPECT_EQ(prompts.erros(), std::vector<std::string>{recusaFechar});

    // Unticking KORA's only type removes its pair; the other systems keep theirs.
    aoAbrir<TfrmConfiguracaoSistema>([&](TfrmConfiguracaoSistema* d) {
        d->cbSistemas->setCurrentIndex(d->cbSistemas->findText("KORA-Escrita Fiscal"));
        EXPECT_EQ(d->clbTipos->item(1)->checkState(), Qt::Checked);
        d->clbTipos->item(1)->setCheckState(Qt::Unchecked);
        d->cbSistemas->setCurrentIndex(d->cbSistemas->findText("LUVE-Folha de Pagamento"));
        d->clbTipos->item(2)->setCheckState(Qt::Checked); // Sucesso
        d->btnSalvar->click();
    });
    j->btnEditarSistemasNotificacao->click();
    const auto& pares = atual().configuracao().sistemasNotificacao();
    // One pair removed and one added: 6 − 1 + 1 = 6.
    ASSERT_EQ(pares.Count(), 6);
    std::vector<std::pair<int, int>> vistos;
    for (const TAtributoConfiguracao* p : pares)
        vistos.emplace_back(p->id(), p->tipo());
    // The new Sucesso pair comes last, as row 5 of the grid also shows.
    EXPECT_EQ(
        vistos,
        (std::vector<std::pair<int, int>>{
            {10001, 10002}, {10004, 10002}, {10005, 10002}, {10007, 10002}, {10002, 10002}, {10002, 10003}}));
    // The grid shows the new pairs by their system's name.
    EXPECT_EQ(j->gridSistemas->rowCount(), 6);
    EXPECT_EQ(j->gridSistemas->item(5, 0)->text(), "LUVE-Folha de Pagamento");
    EXPECT_EQ(j->gridSistemas->item(5, 1)->text(), "Sucesso");
    EXPECT_TRUE(j->btnSalvar->isEnabled());

    j->btnSalvar->click();
    // prompts was not cleared, so this is still only the dialog's refusal: saving added no error.
    EXPECT_EQ(prompts.erros(), std::vector<std::string>{recusaFechar});
    std::vector<std::pair<int, int>> noServidor;
    const json salvo = usuarioNoServidor(idMaria);
    for (const auto& p : salvo["configuracao"]["sistemasNotificacao"])
        noServidor.emplace_back(p["id"].get<int>(), p["tipo"].get<int>());
    // The server keeps the same six pairs in the same order.
    EXPECT_EQ(noServidor, vistos);
}

TEST_F(AdminConfiguracoes, SoundChoiceAndPreview) {
    entrarComoOperador();
    TfrmConfiguracoesGerais* j = abrir();
    j->cbSom->click();
    EXPECT_TRUE(j->lbSons->isEnabled());
    EXPECT_TRUE(j->mplayer->isEnabled());
    ASSERT_GE(j->lbSons->count(), 1);
    // Selecting a row sets the user's sound file to the bare file name at once, and the player
    // points at that file in the sons folder.
    j->lbSons->setCurrentRow(0);
    const QString nome = j->lbSons->item(0)->text();
    EXPECT_EQ(atual().configuracao().arquivoSom(), nome.toStdString());
    EXPECT_TRUE(j->mplayer->arquivo().endsWith("/sons/" + nome));
    // Play returns at once (never waits for the sound); Stop ends it.
    j->mplayer->btnTocar->click();
    j->mplayer->btnParar->click();
    EXPECT_FALSE(j->mplayer->tocando());
    j->btnSalvar->click();
    EXPECT_TRUE(prompts.erros().empty());
    const json salvo = usuarioNoServidor(idMaria)["configuracao"];
    EXPECT_EQ(salvo["utilizarSom"], true);
    EXPECT_EQ(salvo["arquivoSom"], nome.toStdString());

    // The stored file is selected again, whatever folder it was written with.
    atual().configuracao().setArquivoSom("C:\\VORA\\sons\\" + nome.toStdString());
    j = abrir();
    EXPECT_EQ(j->lbSons->currentRow(), 0);
    // Selecting the stored sound on load is not an edit, so Save stays off.
    EXPECT_FALSE(j->btnSalvar->isEnabled());
}

#endif
