/*
 * Drives the main window through the program's own start-up against a local test server, and most
 * tests log in through the real modal login dialog. They then check which menu buttons and panels
 * each account's rights leave visible, the window title, the tray and minimise behaviour, and how
 * a close request chooses between hiding the window and closing the active child. The fixture owns
 * one ServidorTeste and at most one TfrmPrincipal per test. entrarComo must run before a test
 * reads frmMenuPrincipal, principal or the tray. duranteLogin lets a test inspect the main window
 * while the login is still open.
 */
#include "AmbienteShell.h"

#include "client/app/TfrmLogin.h"
#include "client/widgets/RegistroJanelas.h"
#include "client/widgets/TBotaoImagem.h"
#include "model/TUsuario.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTimer>

#include <functional>

#ifdef VORA_COM_SERVIDOR
#include "tests/backend/ServidorTeste.h"

namespace {

// A window that refuses to close while it has unsaved changes.
class JanelaEditando : public QWidget {
public:
    // While true, every close request is refused; a test clears it to let the window close.
    bool editando = true;

protected:
    // Ignoring the event keeps the widget open and makes QWidget::close() return false, which is
    // what the main window sees when it tries to close this child.
    void closeEvent(QCloseEvent* e) override {
        if (editando)
            e->ignore();
        else
            e->accept();
    }
};

} // namespace

// Adds a test server and the main window under test to the shell environment; the window is
// created only by entrarComo or by a test that builds it itself.
class TfrmPrincipalTest : public AmbienteShell {
protected:
    void SetUp() override {
        AmbienteShell::SetUp();
        // The server exists before any test calls entrarComo, which reads its port.
        servidor = std::make_unique<ServidorTeste>(std::map<std::string, std::string>{}, true);
    }
    void TearDown() override {
        // The window goes before the shell environment it was built in; deleting a null pointer
        // does nothing, so tests that never created one tear down the same way.
        delete principal;
        AmbienteShell::TearDown();
        // The server is stopped last, after everything that could still be talking to it.
        servidor.reset();
    }

    // Starts the main window as the program does and logs in through the modal login dialog.
    void entrarComo(const std::string& usuario, const std::string& senha, QStringList argumentos = {"VORA"}) {
        // Points the client at the loopback address and the test server's port before the window
        // reads its start-up settings.
        gravar("127.0.0.1", QString::number(servidor->porta()), "", "", false);
        principal = new TfrmPrincipal;
        principal->argumentos = argumentos;
        loginRespondido = false;
        // A zero-delay single shot fires only once an event loop runs, and the first one to run is
        // the login dialog's modal loop started inside TimerInicioTimer, so the lambda finds the
        // login as the active modal widget.
        QTimer::singleShot(0, principal, [=, this] {
            // The cast yields null both when nothing is modal and when the modal widget is not a
            // TfrmLogin.
            auto* login = qobject_cast<TfrmLogin*>(QApplication::activeModalWidget());
            if (!login) {
                // Whatever else is modal is closed so the test goes on and fails below.
                if (QWidget* outro = QApplication::activeModalWidget()) outro->close();
                return;
            }
            // Read by the assertion at the end of entrarComo once the modal loop has returned.
            loginRespondido = true;
            if (duranteLogin) duranteLogin();
            // Typed as a person does, ending with Enter.
            QTest::keyClicks(login->edUsuario, QString::fromStdString(usuario));
            QTest::keyClicks(login->edSenha, QString::fromStdString(senha));
            QTest::keyClick(login->edSenha, Qt::Key_Return);
            // A wrong password leaves the dialog open, so it is rejected here to end its modal
            // loop and let TimerInicioTimer go on.
            if (!login->autenticado()) login->reject();
        });
        principal->show();
        // The start-up timer is stopped and its handler called directly, so the whole login runs
        // inside this call instead of on a later timer tick.
        principal->TimerInicio->stop();
        principal->TimerInicioTimer();
        // ASSERT_TRUE in a void helper returns only from entrarComo, not from the test; each test
        // still checks frmMenuPrincipal itself.
        ASSERT_TRUE(loginRespondido) << "no login dialog was shown";
    }

    // Visibility relative to the menu, so the check still holds while the main window is hidden in
    // the tray.
    static bool visivel(QWidget* w) { return w->isVisibleTo(frmMenuPrincipal); }

    std::unique_ptr<ServidorTeste> servidor;
    // Owned by the fixture; tests that log in twice delete it and reset it to null first so
    // TearDown does not delete it again.
    TfrmPrincipal* principal = nullptr;
    bool loginRespondido = false;
    // Runs while the login is on screen, before it is answered.
    std::function<void()> duranteLogin;

    // The 800 x 636 main window centred on the offscreen screen of 800 x 800 pixels.
    static constexpr QPoint centro{0, 82};
};

// An administrator's login shows all seven buttons and both panels, and the title carries no
// suffix until another window becomes active.
TEST_F(TfrmPrincipalTest, AnAdministratorSeesEveryButtonAndBothPanels) {
    entrarComo("admin", ServidorTeste::senhaAdmin);
    ASSERT_TRUE(frmMenuPrincipal);
    auto* m = frmMenuPrincipal.data();
    for (QWidget* w :
         {static_cast<QWidget*>(m->btnTarefas), static_cast<QWidget*>(m->btnUsuarios),
          static_cast<QWidget*>(m->btnGrupos), static_cast<QWidget*>(m->btnPermissoes),
          static_cast<QWidget*>(m->btnPerfil), static_cast<QWidget*>(m->btnLog),
          static_cast<QWidget*>(m->btnSair), static_cast<QWidget*>(m->panelMensagens),
          static_cast<QWidget*>(m->panelAgendamentos), static_cast<QWidget*>(m->memoAgendamentos)})
        EXPECT_TRUE(visivel(w)) << w->objectName().toStdString();
    EXPECT_EQ(m->memoAgendamentos->toPlainText(), "Agendamentos");
    // The menu's first activation, right after the login, leaves no dangling dash.
    EXPECT_EQ(principal->windowTitle(), "VORA");
    EXPECT_EQ(principal->tituloAdicional(), "VORA");
    // F1 asks for the menu's page: the keyboard is in the menu.
    EXPECT_TRUE(m->isAncestorOf(principal->focusWidget()));
    EXPECT_TRUE(principal->isVisible());
    EXPECT_EQ(principal->size(), QSize(800, 636));
    // The menu's MDI subwindow fills the area.
    EXPECT_TRUE(qobject_cast<QMdiSubWindow*>(m->parentWidget())->isMaximized());
    EXPECT_EQ(recursos->TelaAtiva.data(), m);
    EXPECT_TRUE(CM->DSRestConnection1().possuiCredenciais());
    // Queued events are flushed so that any late title update is also checked against "VORA".
    QCoreApplication::processEvents();
    EXPECT_EQ(principal->windowTitle(), "VORA");

    // Back at the menu from another window, the title is "VORA".
    QWidget* filha = new QWidget;
    shell().mostrarFilha(filha);
    atualizarTelaAtiva(filha, "Log");
    EXPECT_EQ(principal->windowTitle(), "VORA - Log");
    // With a child active, closing the main window closes that child instead, and the title falls
    // back to "VORA".
    principal->close();
    QCoreApplication::processEvents();
    EXPECT_EQ(principal->windowTitle(), "VORA");
}

// An account whose group grants the log but no administration sees the log button moved to where
// the hidden schedules panel would be.
TEST_F(TfrmPrincipalTest, AUserWithTheLogGrantSeesTheLogButtonInTheSchedulesPlace) {
    entrarComo("auditor", ServidorTeste::senhaDemo);
    auto* m = frmMenuPrincipal.data();
    ASSERT_TRUE(m);
    EXPECT_TRUE(visivel(m->btnLog));
    // Expected position and width of the moved button inside the menu.
    EXPECT_EQ(m->btnLog->geometry().topLeft(), QPoint(443, 160));
    EXPECT_EQ(m->btnLog->width(), 130);
    for (QWidget* w : {static_cast<QWidget*>(m->btnTarefas), static_cast<QWidget*>(m->btnUsuarios),
                       static_cast<QWidget*>(m->btnGrupos), static_cast<QWidget*>(m->btnPermissoes),
                       static_cast<QWidget*>(m->panelAgendamentos)})
        EXPECT_FALSE(visivel(w)) << w->objectName().toStdString();
    EXPECT_TRUE(visivel(m->btnPerfil));
    EXPECT_TRUE(visivel(m->btnSair));
    EXPECT_TRUE(visivel(m->panelMensagens));
}

// An account with only message rights gets no administration buttons, no log and no schedules
// panel.
TEST_F(TfrmPrincipalTest, APlainUserSeesOnlyMessagesProfileAndExit) {
    entrarComo("operador", ServidorTeste::senhaDemo);
    auto* m = frmMenuPrincipal.data();
    ASSERT_TRUE(m);
    for (QWidget* w : {static_cast<QWidget*>(m->btnTarefas), static_cast<QWidget*>(m->btnUsuarios),
                       static_cast<QWidget*>(m->btnGrupos), static_cast<QWidget*>(m->btnPermissoes),
                       static_cast<QWidget*>(m->btnLog), static_cast<QWidget*>(m->panelAgendamentos)})
        EXPECT_FALSE(visivel(w)) << w->objectName().toStdString();
    EXPECT_TRUE(visivel(m->btnPerfil));
    EXPECT_TRUE(visivel(m->btnSair));
    EXPECT_TRUE(visivel(m->panelMensagens));
}

// A wrong password ends with the login rejected, no menu built and exactly one error prompt with
// the failure text.
TEST_F(TfrmPrincipalTest, ALoginClosedWithoutSuccessCreatesNoMenu) {
    entrarComo("admin", "errada");
    EXPECT_FALSE(frmMenuPrincipal);
    EXPECT_EQ(prompts.erros(),
              std::vector<std::string>{"Não identificamos essa combinação de usuário e senha."});
}

// The "minimizado" argument sends the window straight to the tray after login; Abrir1 brings it
// back at full size and hides the icon again.
TEST_F(TfrmPrincipalTest, MinimizadoGoesToTheTrayAndExibirBringsTheWindowBack) {
    entrarComo("admin", ServidorTeste::senhaAdmin, {"VORA", "minimizado"});
    ASSERT_TRUE(frmMenuPrincipal);
    EXPECT_FALSE(principal->isVisible());
    EXPECT_TRUE(recursos->trayIcon->isVisible());
    recursos->Abrir1->trigger();
    EXPECT_TRUE(principal->isVisible());
    EXPECT_EQ(principal->size(), QSize(800, 636));
    EXPECT_FALSE(recursos->trayIcon->isVisible());
    EXPECT_TRUE(qobject_cast<QMdiSubWindow*>(frmMenuPrincipal->parentWidget())->isMaximized());
}

TEST_F(TfrmPrincipalTest, WithoutATrayTheWindowIsMinimisedInsteadOfHidden) {
    // bandeja is static, so it stays set for everything later in this test, including a second
    // entrarComo.
    TfrmPrincipal::bandeja = false;
    entrarComo("admin", ServidorTeste::senhaAdmin);
    // close() returns false because the window refuses to close and is minimised instead.
    EXPECT_FALSE(principal->close());
    EXPECT_TRUE(principal->isVisible());
    EXPECT_TRUE(principal->isMinimized());
    recursos->Abrir1->trigger();
    EXPECT_FALSE(principal->isMinimized());
}

// The window is already shown and centred while the login is open, and minimising without a tray
// keeps that position through restore.
TEST_F(TfrmPrincipalTest, TheWindowIsCentredBeforeTheLoginAndMinimisedInPlaceWithoutATray) {
    QPoint duranteOLogin;
    bool visivelNoLogin = false;
    duranteLogin = [&] {
        duranteOLogin = principal->pos();
        visivelNoLogin = principal->isVisible();
    };
    entrarComo("admin", ServidorTeste::senhaAdmin);
    EXPECT_TRUE(visivelNoLogin);
    EXPECT_EQ(duranteOLogin, centro);
    delete principal;
    // Cleared so the second entrarComo builds a fresh window and TearDown does not delete the old
    // one twice.
    principal = nullptr;

    TfrmPrincipal::bandeja = false;
    entrarComo("admin", ServidorTeste::senhaAdmin, {"VORA", "minimizado"});
    ASSERT_TRUE(frmMenuPrincipal);
    EXPECT_TRUE(principal->isVisible());
    EXPECT_TRUE(principal->isMinimized());
    EXPECT_EQ(principal->pos(), centro);
    recursos->Abrir1->trigger();
    EXPECT_FALSE(principal->isMinimized());
    EXPECT_EQ(principal->pos(), centro);
}

// The program as it starts: the main window shown, the login 100 ms later, the event loop running.
// Closing the login by its title bar ends the loop, with or without a tray to hide in.
TEST_F(TfrmPrincipalTest, ClosingTheLoginEndsTheProgram) {
    // The same start-up and quit path is run once with a tray and once without one.
    for (const bool comBandeja : {true, false}) {
        SCOPED_TRACE(comBandeja ? "with a tray" : "without a tray");
        TfrmPrincipal::bandeja = comBandeja;
        delete principal;
        // Events left queued by the previous round's quit are delivered before a new window
        // exists.
        QCoreApplication::processEvents(); // what the last quit left queued
        principal = new TfrmPrincipal;
        principal->argumentos = {"VORA"};
        bool loginFechado = false;
        QTimer procura;
        procura.setInterval(10);
        // Polls every 10 ms, since the login appears only after the window's start timer fires;
        // close() returns true when the dialog accepted the close.
        QObject::connect(&procura, &QTimer::timeout, [&] {
            if (auto* login = qobject_cast<TfrmLogin*>(QApplication::activeModalWidget())) {
                procura.stop();
                loginFechado = login->close();
            }
        });
        // Only a safety net: a quit that does not happen fails the test instead of hanging it.
        QTimer rede;
        rede.setSingleShot(true);
        // Exit code 99 makes the EXPECT_EQ on the code fail instead of leaving exec() running
        // forever.
        QObject::connect(&rede, &QTimer::timeout, [] { QCoreApplication::exit(99); });
        procura.start();
        rede.start(60000);
        principal->show();
        // Runs the real application event loop; it returns when closing the login quits the
        // program.
        const int codigo = QApplication::exec();
        EXPECT_TRUE(loginFechado);
        EXPECT_EQ(codigo, 0);
        EXPECT_FALSE(frmMenuPrincipal);
        EXPECT_FALSE(principal->isVisible());
    }
    // A quit that is over leaves the hide-to-tray rule in force.
    QCoreApplication::processEvents();
    // After a finished quit the window is no longer in its quitting state, so a later close would
    // hide again.
    EXPECT_FALSE(principal->saindo());
}

// The option is matched exactly: "Minimizado" with a capital letter is ignored, so the window
// shows and no tray icon appears.
TEST_F(TfrmPrincipalTest, MinimizadoIsCaseSensitive) {
    entrarComo("admin", ServidorTeste::senhaAdmin, {"VORA", "Minimizado"});
    EXPECT_TRUE(principal->isVisible());
    EXPECT_FALSE(recursos->trayIcon->isVisible());
}

// A close request hides the window when only the menu is open, closes the active child when there
// is one, and leaves a child that refuses alone.
TEST_F(TfrmPrincipalTest, CloseHidesToTheTrayOrClosesTheActiveChild) {
    entrarComo("admin", ServidorTeste::senhaAdmin);
    // Only the menu: the program stays, in the tray.
    EXPECT_FALSE(principal->close());
    EXPECT_FALSE(principal->isVisible());
    EXPECT_TRUE(recursos->trayIcon->isVisible());
    // Double-clicking the tray icon shows the window again.
    recursos->trayIconDblClick();
    EXPECT_TRUE(principal->isVisible());

    // Another window open: it is closed and destroyed, the menu comes back.
    QPointer<QWidget> filha = new QWidget;
    shell().mostrarFilha(filha);
    atualizarTelaAtiva(filha, "Usuários");
    EXPECT_EQ(principal->windowTitle(), "VORA - Usuários");
    EXPECT_FALSE(principal->close());
    // The child is destroyed through deleteLater, so deferred deletes are delivered before the
    // QPointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(filha.isNull());
    EXPECT_TRUE(principal->isVisible());
    EXPECT_FALSE(recursos->trayIcon->isVisible());
    EXPECT_EQ(recursos->TelaAtiva.data(), nullptr);
    // Only the menu's subwindow remains in the MDI area.
    EXPECT_EQ(principal->mdiArea->subWindowList().size(), 1);
    EXPECT_TRUE(qobject_cast<QMdiSubWindow*>(frmMenuPrincipal->parentWidget())->isMaximized());

    // A window that refuses to close (unsaved changes) stays open.
    QPointer<JanelaEditando> editando = new JanelaEditando;
    shell().mostrarFilha(editando);
    atualizarTelaAtiva(editando, "Grupos");
    EXPECT_FALSE(principal->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // ASSERT stops the test here, since the lines after it dereference editando.
    ASSERT_FALSE(editando.isNull());
    EXPECT_TRUE(principal->isVisible());
    // It stays in front with its title; the menu does not come back over it.
    ASSERT_TRUE(principal->mdiArea->activeSubWindow());
    EXPECT_EQ(principal->mdiArea->activeSubWindow()->widget(), editando.data());
    EXPECT_EQ(principal->windowTitle(), "VORA - Grupos");
    // Clearing the flag lets the next close request go through and destroy the window.
    editando->editando = false;
    EXPECT_FALSE(principal->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(editando.isNull());
}

// The tray's Fechar1 quits and keeps the auto_iniciar setting, while the menu's exit button quits
// and clears it.
TEST_F(TfrmPrincipalTest, ExitClearsAutoLoginAndTheTraysFecharLeavesIt) {
    entrarComo("admin", ServidorTeste::senhaAdmin);
    // Set after login so the value read back reflects only what the quit did.
    TdmRecursos::abrirChave()->setValue("auto_iniciar", 1);
    recursos->Fechar1->trigger();
    EXPECT_TRUE(principal->PodeFechar);
    EXPECT_FALSE(principal->isVisible());
    EXPECT_TRUE(lido("auto_iniciar").toBool());

    delete principal;
    principal = nullptr;
    entrarComo("admin", ServidorTeste::senhaAdmin);
    TdmRecursos::abrirChave()->setValue("auto_iniciar", 1);
    frmMenuPrincipal->btnSair->click();
    EXPECT_TRUE(principal->PodeFechar);
    EXPECT_FALSE(principal->isVisible());
    EXPECT_FALSE(lido("auto_iniciar").toBool());
}

TEST_F(TfrmPrincipalTest, AButtonOpensOneWindowAndBringsItForwardTheSecondTime) {
    int criadas = 0;
    QPointer<QWidget> janela;
    // The factory counts how many windows it builds, so a second click that reuses the window
    // leaves the count at one.
    RegistroJanelas::registrar("frmCadastroUsuarios", [&](QWidget* dono) -> QWidget* {
        ++criadas;
        janela = new QWidget(dono);
        janela->setObjectName("frmCadastroUsuarios");
        janela->setWindowTitle("Cadastro de Usuários");
        return janela.data();
    });
    entrarComo("admin", ServidorTeste::senhaAdmin);
    auto* m = frmMenuPrincipal.data();
    EXPECT_TRUE(m->btnUsuarios->isEnabled());
    m->btnUsuarios->click();
    ASSERT_TRUE(janela);
    EXPECT_EQ(principal->mdiArea->activeSubWindow()->widget(), janela.data());
    // The menu is brought forward first, so the second click has to bring the existing window back
    // in front.
    principal->restaurarMenu();
    EXPECT_EQ(principal->windowTitle(), "VORA");
    m->btnUsuarios->click();
    EXPECT_EQ(criadas, 1);
    EXPECT_EQ(principal->mdiArea->activeSubWindow()->widget(), janela.data());
    // Brought back, it is the active window again, by its title too.
    EXPECT_EQ(principal->windowTitle(), "VORA - Cadastro de Usuários");
    EXPECT_EQ(recursos->TelaAtiva.data(), janela.data());
    // Two subwindows: the menu and the one users window.
    EXPECT_EQ(principal->mdiArea->subWindowList().size(), 2);
    // Unregistered because the factory captures this test's locals by reference, which no longer
    // exist after it returns.
    RegistroJanelas::registrar("frmCadastroUsuarios", nullptr);
}

// Showing another window closes the task catalogue, while the catalogue reporting itself as active
// does not.
TEST_F(TfrmPrincipalTest, ShowingAWindowClosesTheTaskCatalogue) {
    QPointer<QWidget> catalogo;
    RegistroJanelas::registrar("frmListaTarefas", [&](QWidget* dono) -> QWidget* {
        catalogo = new QWidget(dono);
        return catalogo.data();
    });
    entrarComo("admin", ServidorTeste::senhaAdmin);
    frmMenuPrincipal->btnTarefas->click();
    ASSERT_TRUE(catalogo);
    // Reporting the catalogue itself must not schedule its deletion, which the deferred-delete
    // flush below would reveal.
    atualizarTelaAtiva(catalogo, "Tarefas"); // the catalogue reporting itself stays
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(catalogo);
    QWidget* editor = new QWidget;
    shell().mostrarFilha(editor);
    atualizarTelaAtiva(editor, "Mensagens");
    EXPECT_EQ(principal->tituloAdicional(), "VORA - Mensagens");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(catalogo.isNull());
    // The registry no longer hands out the destroyed catalogue.
    EXPECT_EQ(RegistroJanelas::instancia("frmListaTarefas"), nullptr);
    RegistroJanelas::registrar("frmListaTarefas", nullptr);
}

// Entering any part of a panel colours the whole panel and its labels, and leaving restores the
// grey; events are sent directly, so no real mouse is needed.
TEST_F(TfrmPrincipalTest, PanelColoursFollowTheMouse) {
    entrarComo("admin", ServidorTeste::senhaAdmin);
    auto* m = frmMenuPrincipal.data();
    const QColor sobre(0, 128, 128), fora(93, 93, 93);
    EXPECT_EQ(TfrmMenuPrincipal::corDe(m->panelMensagens), fora);
    QEvent entrar(QEvent::Enter), sair(QEvent::Leave);
    QCoreApplication::sendEvent(m->lbMensagens, &entrar);
    for (QWidget* w : {static_cast<QWidget*>(m->panelMensagens), static_cast<QWidget*>(m->mUltimaMensagem),
                       static_cast<QWidget*>(m->lbAtualizarResumoMensagem),
                       static_cast<QWidget*>(m->lbDataVerificacao), static_cast<QWidget*>(m->lbResumo),
                       static_cast<QWidget*>(m->lbMensagens), static_cast<QWidget*>(m->lbTituloMsg)})
        EXPECT_EQ(TfrmMenuPrincipal::corDe(w), sobre) << w->objectName().toStdString();
    // Only the panel the mouse entered changes colour.
    EXPECT_EQ(TfrmMenuPrincipal::corDe(m->panelAgendamentos), fora);
    QCoreApplication::sendEvent(m->panelMensagens, &sair);
    EXPECT_EQ(TfrmMenuPrincipal::corDe(m->lbTituloMsg), fora);
    QCoreApplication::sendEvent(m->memoAgendamentos, &entrar);
    EXPECT_EQ(TfrmMenuPrincipal::corDe(m->panelAgendamentos), sobre);
    EXPECT_EQ(TfrmMenuPrincipal::corDe(m->memoAgendamentos), sobre);
    // A Leave from a child of the schedules panel is enough to restore its colour.
    QCoreApplication::sendEvent(m->imgAgendamentos, &sair);
    EXPECT_EQ(TfrmMenuPrincipal::corDe(m->panelAgendamentos), fora);
}

// Clicking the messages panel hides the latest message summary and empties its text.
TEST_F(TfrmPrincipalTest, OpeningTheMessagesHidesTheLatestMessageSummary) {
    entrarComo("admin", ServidorTeste::senhaAdmin);
    auto* m = frmMenuPrincipal.data();
    // The summary widgets are forced visible and filled first, so the checks see what the click
    // changed.
    m->lbTituloMsg->setVisible(true);
    m->lbResumo->setVisible(true);
    m->mUltimaMensagem->setVisible(true);
    m->mUltimaMensagem->setPlainText("texto");
    m->panelMensagensClick();
    EXPECT_FALSE(m->lbTituloMsg->isVisibleTo(m));
    EXPECT_FALSE(m->lbResumo->isVisibleTo(m));
    EXPECT_FALSE(m->mUltimaMensagem->isVisibleTo(m));
    EXPECT_TRUE(m->mUltimaMensagem->toPlainText().isEmpty());
}

#endif
