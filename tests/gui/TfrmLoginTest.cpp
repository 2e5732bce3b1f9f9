/*
 * Tests the login window on the AmbienteShell set-up, where lido and gravar read and write the
 * stored connection settings and prompts collects the messages the window reports. The tests cover
 * the defaults written at first start, the auto-login timer, validation order with its focus and
 * window height, the port fallbacks, Return and Escape, the extra-settings toggle, and a legacy
 * plain password. Most tests stop TimerEntrarAutomaticamente right after show() so that only the
 * test triggers a login attempt. The last tests swap the help viewer or its page folder to check
 * F1 contexts and the help window, including one opened from inside the login's modal loop.
 */
#include "AmbienteShell.h"

#include "client/app/TfrmLogin.h"
#include "client/platform/VisualizadorAjuda.h"
#include "client/widgets/TBotaoImagem.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

namespace {
// Message expected when the timed automatic login fails with the default, empty settings.
const char* textoAuto =
    "Não foi possível entrar automaticamente.\nPor favor, verifique as configurações de conexão.";
}

class TfrmLoginTest : public AmbienteShell {};

// Constructing the window on a fresh environment writes the defaults: an empty server and user,
// port 50000, an empty password kept as protected bytes, and auto start on.
TEST_F(TfrmLoginTest, FirstStartWritesTheDefaultsAndTheAutoLoginFailsWithItsMessage) {
    TfrmLogin login;
    EXPECT_EQ(lido("servidor").toString(), "");
    EXPECT_EQ(lido("porta").toString(), "50000");
    EXPECT_EQ(lido("usuario").toString(), "");
    EXPECT_EQ(ProtecaoSenha::criar()->desproteger(lido("senha")), "");
    EXPECT_EQ(lido("senha").typeId(), QMetaType::QByteArray); // never in the clear
    EXPECT_TRUE(lido("auto_iniciar").toBool());

    EXPECT_FALSE(login.autenticado());
    EXPECT_TRUE(login.entrarAutomaticamente());
    EXPECT_TRUE(login.chbLembrar->isChecked());
    EXPECT_EQ(login.edPorta->text(), "50000");
    EXPECT_EQ(CM->DSRestConnection1().port(), 50000);
    EXPECT_EQ(login.windowTitle(), "VORA");
    EXPECT_EQ(login.edSenha->echoMode(), QLineEdit::Password);

    login.show();
    // 218 is the compact height with the extra settings hidden; 294 is the expanded one.
    EXPECT_EQ(login.height(), 218);
    ASSERT_TRUE(login.TimerEntrarAutomaticamente->isActive());
    EXPECT_EQ(login.TimerEntrarAutomaticamente->interval(), 300);
    // The timer is stopped and its handler called directly, so the failed automatic attempt runs
    // at once instead of from the event loop.
    login.TimerEntrarAutomaticamente->stop();
    login.TimerEntrarAutomaticamenteTimer();
    EXPECT_EQ(prompts.textos(), std::vector<std::string>{textoAuto});
    EXPECT_FALSE(login.autenticado());
    EXPECT_FALSE(login.TimerEntrarAutomaticamente->isActive()); // fires once
}

// gravar takes server, port, user, password and the remember flag; the server and port always
// load, while the user, password and automatic login follow the flag.
TEST_F(TfrmLoginTest, LembrarDecidesWhetherUserAndPasswordAreFilledAndTheLoginIsAutomatic) {
    gravar("servidor.local", "1234", "ana", "s3gredo", false);
    {
        TfrmLogin login;
        EXPECT_EQ(login.edServidor->text(), "servidor.local");
        EXPECT_EQ(login.edPorta->text(), "1234");
        EXPECT_EQ(login.edUsuario->text(), "");
        EXPECT_EQ(login.edSenha->text(), "");
        EXPECT_FALSE(login.chbLembrar->isChecked());
        login.show();
        EXPECT_FALSE(login.TimerEntrarAutomaticamente->isActive());
        EXPECT_EQ(CM->DSRestConnection1().host(), "servidor.local");
        EXPECT_EQ(CM->DSRestConnection1().port(), 1234);
    }
    gravar("servidor.local", "1234", "ana", "s3gredo", true);
    TfrmLogin login;
    EXPECT_EQ(login.edUsuario->text(), "ana");
    EXPECT_EQ(login.edSenha->text(), "s3gredo");
    EXPECT_TRUE(login.chbLembrar->isChecked());
}

// Checks run in the order user, password, server, port; each failure focuses its field, and a
// server or port failure expands the window to 294 so the field can be seen.
TEST_F(TfrmLoginTest, ValidationInOrderWithFocusAndHeight) {
    struct Caso {
        const char *usuario, *senha, *servidor, *porta, *texto, *foco;
        int altura;
    } casos[] = {
        {"", "", "", "", "Informe o nome do usuário.", "edUsuario", 218},
        {"ana", "", "", "", "Informe a senha.", "edSenha", 218},
        {"ana", "x", "", "", "Informe o servidor para conexão.", "edServidor", 294},
        {"ana", "x", "srv", "", "Informe a porta para conexão.", "edPorta", 294},
        // Blanks are text: a blank user name passes to the password check.
        {" ", "", "srv", "1", "Informe a senha.", "edSenha", 218},
    };
    for (const auto& c : casos) {
        prompts.limpar();
        TfrmLogin login;
        login.show();
        // Stopping the timer leaves the button click as the only login attempt.
        login.TimerEntrarAutomaticamente->stop();
        login.edUsuario->setText(c.usuario);
        login.edSenha->setText(c.senha);
        login.edServidor->setText(c.servidor);
        login.edPorta->setText(c.porta);
        login.btnEntrar->click();
        EXPECT_EQ(prompts.erros(), std::vector<std::string>{c.texto}) << c.texto;
        ASSERT_NE(login.focusWidget(), nullptr) << c.texto;
        EXPECT_EQ(login.focusWidget()->objectName(), c.foco) << c.texto;
        EXPECT_EQ(login.height(), c.altura) << c.texto;
        EXPECT_FALSE(login.autenticado());
        EXPECT_TRUE(login.isVisible());
        // Saved before validating, whatever "Lembrar" says.
        EXPECT_EQ(lido("usuario").toString(), c.usuario);
        EXPECT_EQ(ProtecaoSenha::criar()->desproteger(lido("senha")), c.senha);
        EXPECT_EQ(lido("servidor").toString(), c.servidor);
        EXPECT_EQ(lido("porta").toString(), c.porta);
    }
}

// A port that is not a number loads as 50000 but becomes 80 when Entrar is pressed, while the
// stored text stays "abc".
TEST_F(TfrmLoginTest, PortFallbacks50000AtLoadAnd80WhenEntering) {
    gravar("srv", "abc", "", "", true);
    TfrmLogin login;
    EXPECT_EQ(CM->DSRestConnection1().port(), 50000);
    login.show();
    login.TimerEntrarAutomaticamente->stop();
    login.btnEntrar->click(); // fails validation, after the port was written
    EXPECT_EQ(CM->DSRestConnection1().port(), 80);
    EXPECT_EQ(CM->DSRestConnection1().host(), "srv");
    EXPECT_EQ(lido("porta").toString(), "abc");
}

// Return in any of the five fields, the check box included, presses Entrar, which fails on the
// empty user; Escape neither closes the window nor clears it.
TEST_F(TfrmLoginTest, EnterInAnyFieldEntersAndEscapeChangesNothing) {
    TfrmLogin login;
    login.show();
    login.TimerEntrarAutomaticamente->stop();
    for (QWidget* campo : {static_cast<QWidget*>(login.edUsuario), static_cast<QWidget*>(login.edSenha),
                           static_cast<QWidget*>(login.edServidor), static_cast<QWidget*>(login.edPorta),
                           static_cast<QWidget*>(login.chbLembrar)}) {
        prompts.limpar();
        QTest::keyClick(campo, Qt::Key_Return);
        EXPECT_EQ(prompts.erros(), std::vector<std::string>{"Informe o nome do usuário."})
            << campo->objectName().toStdString();
    }
    prompts.limpar();
    login.edUsuario->setText("ana");
    QTest::keyClick(login.edUsuario, Qt::Key_Escape);
    EXPECT_TRUE(login.isVisible());
    EXPECT_EQ(login.edUsuario->text(), "ana");
    EXPECT_TRUE(prompts.textos().empty());
}

// btnMaisConf switches between the heights 218 and 294 each time it is clicked.
TEST_F(TfrmLoginTest, MoreSettingsTogglesTheTwoHeights) {
    TfrmLogin login;
    login.show();
    login.TimerEntrarAutomaticamente->stop();
    EXPECT_EQ(login.height(), 218);
    login.btnMaisConf->click();
    EXPECT_EQ(login.height(), 294);
    login.btnMaisConf->click();
    EXPECT_EQ(login.height(), 218);
    // The server field lacks the Tab focus flag, so Tab skips it.
    EXPECT_EQ(login.edServidor->focusPolicy() & Qt::TabFocus, 0); // skipped by Tab
}

// The password is written as a QString, the form used before protection; the key is released
// before the window reads it.
TEST_F(TfrmLoginTest, ALegacyPlainPasswordFillsTheBoxAndIsStoredProtectedAtTheNextAttempt) {
    auto chave = TdmRecursos::abrirChave();
    chave->setValue("servidor", "");
    chave->setValue("porta", "50000");
    chave->setValue("usuario", "ana");
    chave->setValue("senha", QStringLiteral("antiga"));
    chave->setValue("auto_iniciar", 1);
    chave.reset();
    TfrmLogin login;
    EXPECT_EQ(login.edSenha->text(), "antiga");
    login.show();
    login.TimerEntrarAutomaticamente->stop();
    login.btnEntrar->click(); // stops at the empty server, after saving
    // The attempt saves before validating, so the password is rewritten as protected bytes even
    // though the empty server stops the login.
    EXPECT_EQ(lido("senha").typeId(), QMetaType::QByteArray);
    EXPECT_EQ(ProtecaoSenha::criar()->desproteger(lido("senha")), "antiga");
}

namespace {
// Help viewer that records the context numbers it is asked for instead of opening pages.
struct AjudaGravada : VisualizadorAjuda {
    std::vector<int> contextos;
    void mostrar(int contexto) override { contextos.push_back(contexto); }
};
} // namespace

// definir returns the previous viewer, which is put back before the check. The expected order is
// 1002 from the login field, 1001 from the main window, then 101 from the menu; without a focused
// widget in the menu the last F1 is not sent and the check fails.
TEST_F(TfrmLoginTest, F1AsksForHelpWithTheLoginsContext) {
    AjudaGravada ajuda;
    VisualizadorAjuda* antes = VisualizadorAjuda::definir(&ajuda);
    TfrmPrincipal principal;
    TfrmLogin login(&principal);
    login.show();
    login.TimerEntrarAutomaticamente->stop();
    login.activateWindow();
    login.edUsuario->setFocus();
    QTest::keyClick(login.edUsuario, Qt::Key_F1);
    QTest::keyClick(&principal, Qt::Key_F1);
    // The menu's own page, from the button that has the focus when the menu opens.
    principal.show();
    principal.TimerInicio->stop();
    auto* menu = new TfrmMenuPrincipal(&principal);
    menu->show();
    if (QWidget* foco = menu->focusWidget()) QTest::keyClick(foco, Qt::Key_F1);
    VisualizadorAjuda::definir(antes);
    EXPECT_EQ(ajuda.contextos, (std::vector<int>{1002, 1001, 101}));
}

namespace {
// Counts the help windows that a modal window blocks.
struct Bloqueios : QObject {
    // Number of WindowBlocked events seen on a widget named janelaAjuda.
    int n = 0;
    bool eventFilter(QObject* alvo, QEvent* e) override {
        // Returning false lets every event go on to its target.
        if (e->type() == QEvent::WindowBlocked && alvo->objectName() == QLatin1String("janelaAjuda")) ++n;
        return false;
    }
};
} // namespace

// F1 in the modal login opens a help window the login does not block: it follows its links and
// closes while the login still waits.
TEST_F(TfrmLoginTest, HelpOpenedFromTheModalLoginCanBeReadAndClosed) {
    // Help pages are read from the folder built into the tests; the empty folder is restored at
    // the end.
    VisualizadorAjuda::definirPasta(VORA_PASTA_AJUDA);
    TfrmPrincipal principal;
    principal.show();
    principal.TimerInicio->stop();
    TfrmLogin login(&principal);
    Bloqueios bloqueios;
    // Installed on the whole application so it sees the help window, which is created later.
    qApp->installEventFilter(&bloqueios);
    QPointer<QTextBrowser> ajuda;
    QString paginaAberta, depoisDoLink;
    bool loginEsperando = false;
    // A zero timer runs inside login.exec()'s modal loop, so all the work happens while the login
    // is modal, and reject() then ends exec.
    QTimer::singleShot(0, &login, [&] {
        login.TimerEntrarAutomaticamente->stop();
        login.edUsuario->setFocus();
        QTest::keyClick(login.edUsuario, Qt::Key_F1);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->objectName() == QLatin1String("janelaAjuda"))
                ajuda = qobject_cast<QTextBrowser*>(w);
        // If no help window opened, reject ends the modal loop so the checks below can fail
        // instead of hanging.
        if (!ajuda) return login.reject();
        paginaAberta = QFileInfo(ajuda->source().toLocalFile()).fileName();
        // The page's link back to the index, clicked where it is drawn.
        QTextCursor link = ajuda->document()->find(QStringLiteral("Índice"));
        link.setPosition(link.selectionStart() + 2);
        QTest::mouseClick(ajuda->viewport(), Qt::LeftButton, {}, ajuda->cursorRect(link).center());
        depoisDoLink = QFileInfo(ajuda->source().toLocalFile()).fileName();
        // Recorded while the help window is still open, so it shows the login waiting behind it.
        loginEsperando = login.isVisible();
        ajuda->close();
        login.reject();
    });
    login.exec();
    qApp->removeEventFilter(&bloqueios);
    // Flushes deferred deletions so the closed help window is really gone and the QPointer reads
    // null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    VisualizadorAjuda::definirPasta({});
    EXPECT_EQ(paginaAberta, "1002.html");
    EXPECT_EQ(depoisDoLink, "1.html");
    EXPECT_EQ(bloqueios.n, 0);
    EXPECT_TRUE(loginEsperando);
    EXPECT_TRUE(ajuda.isNull());
}

// A context opens its page in a window titled "Ajuda VORA", and asking for another context
// replaces that window, so only one is open.
TEST_F(TfrmLoginTest, TheHelpWindowShowsTheContextsPageAndOnlyOneIsOpen) {
    VisualizadorAjuda::definirPasta(VORA_PASTA_AJUDA);
    VisualizadorAjuda::atual().mostrar(1002);
    QPointer<QWidget> primeira;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == "Ajuda VORA") primeira = w;
    ASSERT_TRUE(primeira);
    auto* navegador = qobject_cast<QTextBrowser*>(primeira.data());
    ASSERT_NE(navegador, nullptr);
    EXPECT_TRUE(navegador->source().toLocalFile().endsWith("/1002.html"));
    EXPECT_TRUE(navegador->toPlainText().contains("Entrada no sistema"));

    VisualizadorAjuda::atual().mostrar(101);
    // The first window is deleted through the event loop; flushing deferred deletions lets the
    // QPointer show it is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(primeira.isNull());
    int abertas = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == "Ajuda VORA") {
            ++abertas;
            // Closed here so the next check starts with no help window visible.
            w->close();
        }
    EXPECT_EQ(abertas, 1);

    // A context without a page opens nothing and reports nothing.
    VisualizadorAjuda::atual().mostrar(99999);
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->isVisible() && w->windowTitle() == "Ajuda VORA");
    EXPECT_TRUE(prompts.textos().empty());
    VisualizadorAjuda::definirPasta({});
}
