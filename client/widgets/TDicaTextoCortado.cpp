/*
 * Shows a cell's whole display text as a tooltip when it does not fit the cell. instalar parents a
 * filter to the view and installs it on the viewport; on each ToolTip event the filter finds the
 * cell under the mouse and shows, hides or passes on the tip. cortado runs the same width test for
 * a given cell.
 */
#include "client/widgets/TDicaTextoCortado.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QStyle>
#include <QToolTip>

namespace {

bool textoCortado(const QAbstractItemView* grade, const QModelIndex& indice) {
    const QString texto = indice.data(Qt::DisplayRole).toString();
    if (texto.isEmpty()) return false;
    const QVariant fonte = indice.data(Qt::FontRole);
    const QFontMetrics medidas(fonte.isValid() ? fonte.value<QFont>() : grade->font());
    // The margins the style draws the text within.
    const int margem = 2 * (grade->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grade) + 1);
    return medidas.horizontalAdvance(texto) + margem > grade->visualRect(indice).width();
}

} // namespace

TDicaTextoCortado::TDicaTextoCortado(QAbstractItemView* grade) : QObject(grade), fGrade(grade) {}

void TDicaTextoCortado::instalar(QAbstractItemView* grade) {
    if (grade) grade->viewport()->installEventFilter(new TDicaTextoCortado(grade));
}

bool TDicaTextoCortado::cortado(const QAbstractItemView* grade, int linha, int coluna) {
    return grade && grade->model() && textoCortado(grade, grade->model()->index(linha, coluna));
}

bool TDicaTextoCortado::eventFilter(QObject* alvo, QEvent* e) {
    if (e->type() != QEvent::ToolTip || alvo != fGrade->viewport()) return QObject::eventFilter(alvo, e);
    const auto* ajuda = static_cast<QHelpEvent*>(e);
    const QModelIndex indice = fGrade->indexAt(ajuda->pos());
    // Cells with their own ToolTipRole data, and empty space, get the view's normal tooltip
    // handling.
    if (!indice.isValid() || indice.data(Qt::ToolTipRole).isValid()) return QObject::eventFilter(alvo, e);
    if (!textoCortado(fGrade, indice)) {
        // Consuming the event with the tip hidden keeps a cell whose text fits from showing any
        // tip.
        QToolTip::hideText();
        return true;
    }
    QToolTip::showText(ajuda->globalPos(), indice.data(Qt::DisplayRole).toString(), fGrade->viewport(),
                       fGrade->visualRect(indice));
    return true;
}
