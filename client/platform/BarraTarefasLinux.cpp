#include "client/platform/BarraTarefas.h"

#include <QGuiApplication>
#include <QScreen>

int BarraTarefas::altura() {
    const QScreen* tela = QGuiApplication::primaryScreen();
    if (!tela) return 30;
    const QRect todo = tela->geometry();
    const QRect livre = tela->availableGeometry();
    // Only a panel along the bottom edge counts, as only a task bar whose top is below the
    // top of the screen did.
    const int embaixo = todo.bottom() - livre.bottom();
    return embaixo > 0 ? embaixo : 30;
}
