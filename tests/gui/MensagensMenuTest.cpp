// The main menu opens the messages and log windows inside the main window, fills its summary
// panel, and the windows' references clear when they are closed.
#ifdef VORA_COM_SERVIDOR
#include "client/app/TfrmMenuPrincipal.h"
#include "client/app/TfrmPrincipal.h"
#include "client/messages/TfrmLog.h"
#include "client/messages/TfrmMensagens.h"
#include "client/widgets/IShellVORA.h"
#include "tests/gui/MensagensAmbiente.h"

#include <QLabel>
#include <QMdiSubWindow>
#include <QTextEdit>
#include <QTimer>

namespace {

class MensagensMenu : public MensagensAmbiente {
protected:
    // Flushing deferred deletes after deleting the main window destroys child windows closed with
    // deleteLater before the base TearDown runs.
    void TearDown() override {
        delete principal;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MensagensAmbiente::TearDown();
    }
    TfrmMenuPrincipal* abrirMenu() {
        principal = new TfrmPrincipal;
        principal->show();
        // AmbienteLogado has already set the user, so the start timer that would begin the login
        // is stopped.
        principal->TimerInicio->stop(); // no login: the user is already set
        auto* menu = new TfrmMenuPrincipal(principal);
        shell().mostrarFilha(menu);
        return menu;
    }
    TfrmPrincipal* principal = nullptr;
};

} // namespace

// One error and one update give the summary "Erros = 1, Atualizações = 1", and the newest title
// shows below it. The summary arrives asynchronously, so the test waits until the check date
// becomes visible. Each panel click or button opens its window in an MDI sub-window and sets the
// main title.
TEST_F(MensagensMenu, PainelResumoEJanelasFilhas) {
    novaMensagem("Falha na cópia", 10002);
    novaMensagem("Atualização disponível", 10005);
    TfrmMenuPrincipal* menu = abrirMenu();
    ASSERT_TRUE(aguardar([&] { return menu->lbDataVerificacao->isVisibleTo(menu); }));
    EXPECT_EQ(menu->lbResumo->text(), QString::fromUtf8("Erros = 1, Atualizações = 1"));
    EXPECT_EQ(menu->lbTituloMsg->text(), QString::fromUtf8("Atualização disponível"));

    menu->panelMensagensClick();
    ASSERT_TRUE(frmMensagens);
    EXPECT_TRUE(qobject_cast<QMdiSubWindow*>(frmMensagens->parentWidget()));
    EXPECT_TRUE(frmMensagens->isVisible());
    EXPECT_EQ(principal->windowTitle(), "VORA - Mensagens");
    EXPECT_TRUE(
        frmMensagens->reMensagem->toPlainText().contains(QString::fromUtf8("Atualização disponível")));
    shell().fecharFilha(frmMensagens);
    // The window is freed by a deferred delete, so the global reference clears only after these
    // events are processed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(frmMensagens);

    menu->btnLogClick();
    ASSERT_TRUE(frmLog);
    EXPECT_TRUE(frmLog->isVisible());
    EXPECT_EQ(principal->windowTitle(), "VORA - Log");
    EXPECT_TRUE(frmLog->Timer1->isActive());
    shell().fecharFilha(frmLog);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(frmLog);
    EXPECT_TRUE(prompts.erros().empty()) << prompts.erros()[0];
}
#endif
