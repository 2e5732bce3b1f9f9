/*
 * Tells whether an event is an Enter, Return or F2 key press. It also moves a cell's visualRect,
 * which is in viewport coordinates, into the given window's coordinates by mapping its corner from
 * the viewport.
 */
#include "client/sync/CelulaSinc.h"

#include <QAbstractItemView>
#include <QKeyEvent>

namespace CelulaSinc {

bool teclaDeAcao(const QEvent* e) {
    if (e->type() != QEvent::KeyPress) return false;
    const int tecla = static_cast<const QKeyEvent*>(e)->key();
    return tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_F2;
}

QRect areaNaJanela(const QAbstractItemView* grade, const QModelIndex& celula, const QWidget* janela) {
    QRect area = grade->visualRect(celula);
    area.moveTopLeft(grade->viewport()->mapTo(janela, area.topLeft()));
    return area;
}

} // namespace CelulaSinc
