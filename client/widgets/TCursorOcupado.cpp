/*
 * Pushes Qt's application-wide wait cursor for a scope and pops it on destruction, doing neither
 * when no QGuiApplication exists; Pausa pushes an arrow over a showing wait cursor and pops it
 * likewise.
 */
#include "client/widgets/TCursorOcupado.h"

#include <QCursor>
#include <QGuiApplication>

TCursorOcupado::TCursorOcupado() : fAtivo(qGuiApp != nullptr) {
    if (!fAtivo) return;
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

TCursorOcupado::~TCursorOcupado() {
    if (!fAtivo) return;
    QGuiApplication::restoreOverrideCursor();
}

// Only the top of Qt's override-cursor stack is checked.
bool TCursorOcupado::ativo() {
    const QCursor* c = qGuiApp ? QGuiApplication::overrideCursor() : nullptr;
    return c && c->shape() == Qt::WaitCursor;
}

TCursorOcupado::Pausa::Pausa() : fAtiva(ativo()) {
    if (fAtiva) QGuiApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
}

TCursorOcupado::Pausa::~Pausa() {
    if (fAtiva) QGuiApplication::restoreOverrideCursor();
}
