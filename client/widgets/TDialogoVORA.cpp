/*
 * Sets up a modal dialog and, on each non-spontaneous show, centres it on the owner's top-level
 * window or on its screen's available area, then runs FormShow under GuardaUI.
 */
#include "client/widgets/TDialogoVORA.h"

#include "client/widgets/GuardaUI.h"

#include <QScreen>
#include <QShowEvent>

TDialogoVORA::TDialogoVORA(QWidget* owner, const char* nome, const QString& titulo, Centro centro)
    : QDialog(owner), fCentro(centro) {
    setObjectName(QLatin1String(nome));
    setWindowTitle(titulo);
    setFont(QFont(QStringLiteral("Tahoma")));
    setModal(true);
}

void TDialogoVORA::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Shows sent by the window system, such as on restore, neither move the dialog nor rerun
    // FormShow.
    if (e->spontaneous()) return;
    if (fCentro == Centro::JanelaDona) {
        if (QWidget* dona = parentWidget() ? parentWidget()->window() : nullptr)
            move(dona->geometry().center() - rect().center());
    } else if (fCentro == Centro::Tela) {
        if (const QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
    }
    GuardaUI::executar([this] { FormShow(); });
}
