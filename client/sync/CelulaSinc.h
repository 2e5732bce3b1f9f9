#pragma once
// What the synchronisation grids share about acting on a cell: the keys that stand for a double
// click, and where an editor laid over a cell goes.
#include <QRect>

class QAbstractItemView;
class QEvent;
class QModelIndex;
class QWidget;

namespace CelulaSinc {

// A key press of Enter or F2: from the keyboard, what a double click on the current cell does.
bool teclaDeAcao(const QEvent* e);
// The cell's rectangle in `janela`'s coordinates, for an editor that is the window's child.
QRect areaNaJanela(const QAbstractItemView* grade, const QModelIndex& celula, const QWidget* janela);

} // namespace CelulaSinc
