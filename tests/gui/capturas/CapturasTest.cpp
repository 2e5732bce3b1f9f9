// Screenshots of the shell's windows for the documentation, written into docs/screenshots (or
// the folder VORA_CAPTURAS names). Not part of the default test run: `scripts/test -L capturas`.
#include "tests/gui/AmbienteShell.h"
#include "tests/gui/capturas/PastaCapturas.h"

#include "client/app/TfrmLogin.h"
#include "client/widgets/TBotaoImagem.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#ifdef VORA_COM_SERVIDOR
#include "tests/backend/ServidorTeste.h"
#endif

namespace {

// Gets every picture into its resting state before the grab. The pointer moves to the screen
// corner, and each TBotaoImagem gets a Leave event so no button keeps a hover image. Events are
// then processed so the repaint happens before grab(). The PNG goes into pastaCapturas() under the
// given name. The ASSERT only leaves this helper, but its failure still marks the calling test as
// failed.
void salvar(QWidget* w, const char* nome) {
    // No button under the mouse: every picture in its normal state.
    QCursor::setPos(0, 0);
    for (auto* b : w->findChildren<TBotaoImagem*>()) {
        QEvent sair(QEvent::Leave);
        QCoreApplication::sendEvent(b, &sair);
    }
    QCoreApplication::processEvents();
    const QString arquivo = QDir(pastaCapturas()).filePath(QLatin1String(nome));
    ASSERT_TRUE(w->grab().save(arquivo)) << arquivo.toStdString();
}

} // namespace

// Makes the screenshot folder before the shell environment starts, so every test can save into it.
// If the folder can't be made, the ASSERT ends SetUp and the test body doesn't run.
class Capturas : public AmbienteShell {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath(pastaCapturas())) << pastaCapturas().toStdString();
        AmbienteShell::SetUp();
    }
};

TEST_F(Capturas, Login) {
    // Runs before the dialog is built, so whatever it records is already in place when TfrmLogin
    // starts.
    gravar("127.0.0.1", "50000", "admin", "", false);
    TfrmLogin login;
    login.show();
    login.edUsuario->setText("admin");
    login.edSenha->setText("senha123");
    salvar(&login, "login.png");
    // The second picture shows the same dialog after this button's click, with the user and
    // password already filled in.
    login.btnMaisConf->click();
    salvar(&login, "login-servidor.png");
}

TEST_F(Capturas, Transicao) {
    TfrmTransicaoLogin janela(nullptr, "admin", "x");
    // Stopped right after construction so the window's own start-up timer can't change the frame
    // or the status texts set below.
    janela.timerIniciar->stop();
    janela.show();
    janela.imgTransicao->setPixmap(TfrmTransicaoLogin::quadro(4));
    janela.lbStatusTitulo->setText("Tentando conectar a 127.0.0.1");
    janela.lbStatusDetalhe->setText("Tentativa 3 de 10");
    salvar(&janela, "transicao.png");
}

#ifdef VORA_COM_SERVIDOR
// Builds one screenshot per role. Each pass gets its own ServidorTeste, and that server lives
// until the end of its iteration.
TEST_F(Capturas, Menu) {
    for (const char* quem : {"admin", "auditor", "operador"}) {
        ServidorTeste servidor({}, true);
        gravar("127.0.0.1", QString::number(servidor.porta()), "", "", false);
        auto* principal = new TfrmPrincipal;
        principal->argumentos = {"VORA"};
        const std::string usuario = quem;
        // Only "admin" uses the admin password; the other two roles log in with the demo password.
        const std::string senha = usuario == "admin" ? ServidorTeste::senhaAdmin : ServidorTeste::senhaDemo;
        bool respondido = false;
        // Queued before start-up runs, so it fires from inside the modal loop of whatever dialog
        // start-up opens. A modal that isn't the login dialog is closed so start-up can't hang;
        // respondido then stays false and the check below reports it. usuario and senha are copied
        // in. respondido is a reference, which is valid because the loop waits for start-up to
        // finish.
        QTimer::singleShot(0, principal, [=, &respondido] {
            auto* login = qobject_cast<TfrmLogin*>(QApplication::activeModalWidget());
            if (!login) {
                if (QWidget* outro = QApplication::activeModalWidget()) outro->close();
                return;
            }
            respondido = true;
            login->edUsuario->setText(QString::fromStdString(usuario));
            login->edSenha->setText(QString::fromStdString(senha));
            login->btnEntrar->click();
        });
        principal->show();
        // The timer is stopped and its slot is called directly, so start-up and login happen here,
        // before the checks.
        principal->TimerInicio->stop();
        principal->TimerInicioTimer();
        EXPECT_TRUE(respondido) << quem << ": no login dialog was shown";
        EXPECT_TRUE(frmMenuPrincipal) << quem;
        esperarProcessando(800); // the messages summary arrives from its thread
        salvar(principal, (std::string("menu-") + quem + ".png").c_str());
        // The window goes first, then desligarAntesDoServidor, before this pass's server is
        // destroyed. A new TCM is then put into conexao and CM so the next role starts from a
        // fresh connection.
        delete principal;
        desligarAntesDoServidor();
        conexao = std::make_unique<TCM>();
        CM = conexao.get();
    }
}
#endif
