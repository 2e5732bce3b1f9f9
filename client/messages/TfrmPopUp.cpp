/*
 * Shows a notification that slides up from below the bottom-right corner of the primary screen and
 * stays on top. deslizar hides and reshows the window. Each show requested by the program runs
 * FormShow, which loads fNotificacao and places the window just below the screen. The loop then
 * raises it one pixel at a time and at the end plays the user's sound. A left click on the window
 * or its text restores the shell, opens the messages window and closes the pop-up.
 */
#include "client/messages/TfrmPopUp.h"

#include "client/app/TdmRecursos.h"
#include "client/messages/TPastaPrograma.h"
#include "client/messages/TTocadorSom.h"
#include "client/platform/BarraTarefas.h"
#include "client/widgets/GuardaUI.h"
#include "client/widgets/IShellVORA.h"
#include "client/widgets/Janelas.h"
#include "client/widgets/RegistroJanelas.h"
#include "model/TUsuario.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QTextEdit>
#include <QThread>
#include <QVBoxLayout>

QPointer<TfrmPopUp> frmPopUp;

namespace {
// Created once by the application at start-up.
const bool registradoTfrmPopUp = RegistroJanelas::registrarUnica<TfrmPopUp>(Janelas::PopUp, frmPopUp);
} // namespace

TfrmPopUp::TfrmPopUp(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
    setObjectName(QLatin1String(Janelas::PopUp));
    setWindowTitle(QStringLiteral("Notificação"));
    setCursor(Qt::PointingHandCursor);
    setFixedSize(larguraCliente, alturaCliente);

    memoNotificacao = new QTextEdit(this);
    memoNotificacao->setObjectName(QStringLiteral("memoNotificacao"));
    memoNotificacao->setReadOnly(true);
    memoNotificacao->setFrameShape(QFrame::NoFrame);
    memoNotificacao->setFocusPolicy(Qt::NoFocus);
    memoNotificacao->setAlignment(Qt::AlignCenter);
    memoNotificacao->viewport()->setCursor(Qt::PointingHandCursor);
    memoNotificacao->setTextInteractionFlags(Qt::NoTextInteraction);
    QPalette paleta = memoNotificacao->palette();
    paleta.setColor(QPalette::Base, QColor(219, 220, 221));
    memoNotificacao->setPalette(paleta);
    QFont fonte(QStringLiteral("Ubuntu"));
    fonte.setPixelSize(16);
    memoNotificacao->setFont(fonte);
    memoNotificacao->viewport()->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(memoNotificacao);

    mplayer = new TTocadorSom(this);
    mplayer->setObjectName(QStringLiteral("mplayer"));
    mplayer->setEnabled(false);
}

int TfrmPopUp::alturaTela() const {
    const QScreen* tela = QGuiApplication::primaryScreen();
    // Falls back to 768 and 1024 when there is no primary screen.
    return tela ? tela->geometry().height() : 768;
}

int TfrmPopUp::larguraTela() const {
    const QScreen* tela = QGuiApplication::primaryScreen();
    return tela ? tela->geometry().width() : 1024;
}

int TfrmPopUp::getTopInicial() const {
    // Below the screen by a whole frame; for example, a 768 screen with a 150 frame gives 918.
    return alturaTela() + frameGeometry().height();
}

int TfrmPopUp::getTopFinal() const {
    // Example: a 768 screen, a 150 frame and a 40 task bar give 568, 10 pixels above the bar.
    // Sliding from 918 then takes 350 steps.
    return alturaTela() - frameGeometry().height() - BarraTarefas::altura() - 10;
}

void TfrmPopUp::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Spontaneous shows come from the window system, such as a restore. Only shows requested by
    // the program reset the text and position.
    if (!event->spontaneous()) FormShow();
}

void TfrmPopUp::FormShow() {
    setWindowTitle(QStringLiteral("VORA"));
    memoNotificacao->setPlainText(QString::fromStdString(fNotificacao));
    // The alignment applies to the selected paragraphs, so all text is selected first, then the
    // cursor moves to the start to drop the selection.
    memoNotificacao->selectAll();
    memoNotificacao->setAlignment(Qt::AlignCenter);
    memoNotificacao->moveCursor(QTextCursor::Start);
    // Placed 10 pixels in from the right edge.
    move(larguraTela() - frameGeometry().width() - 10, getTopInicial());
    visivel = true;
}

void TfrmPopUp::deslizar() {
    // Closing first makes the next show a new, non-spontaneous one, so FormShow runs again.
    close();
    show();                        // placed wholly below the screen by the show handler
    const int fim = getTopFinal(); // with the window frame known
    // One pixel at a time up to the final place.
    for (int y = pos().y(); y > fim; --y) {
        move(pos().x(), y - 1);
        repaint();
        // Lets each move paint while the loop holds the UI thread. A msPorPixel of 0 or less
        // removes the pause.
        QApplication::processEvents();
        if (msPorPixel > 0) QThread::msleep(static_cast<unsigned long>(msPorPixel));
    }
    tocarSom();
}

void TfrmPopUp::tocarSom() {
    const TUsuario* usuario = dmRecursos ? dmRecursos->usuarioCorrente() : nullptr;
    // No sound without a current user, or when that user's settings turn sound off.
    if (!usuario || !usuario->configuracao().utilizarSom()) return;
    const QString arquivo = TPastaPrograma::caminho() + QStringLiteral("sons/") +
                            QString::fromStdString(usuario->configuracao().arquivoSom());
    // The player stays disabled until the first sound.
    mplayer->setEnabled(true);
    mplayer->tocar(arquivo); // a missing file plays nothing and reports nothing
}

void TfrmPopUp::FormClick() {
    shell().restaurar();
    RegistroJanelas::abrir(Janelas::Mensagens, nullptr); // the main window adopts it
    close();
}

void TfrmPopUp::mousePressEvent(QMouseEvent* event) {
    QWidget::mousePressEvent(event);
    if (event->button() == Qt::LeftButton) GuardaUI::executar([this] { FormClick(); });
}

bool TfrmPopUp::eventFilter(QObject* alvo, QEvent* event) {
    // The memo fills the window, so clicks on the text arrive at its viewport; they are handled
    // here and consumed so the memo does nothing with them.
    if (alvo == memoNotificacao->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto* clique = static_cast<QMouseEvent*>(event);
        if (clique->button() == Qt::LeftButton) {
            GuardaUI::executar([this] { FormClick(); });
            return true;
        }
    }
    return QWidget::eventFilter(alvo, event);
}
