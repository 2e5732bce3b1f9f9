/*
 * Overrides paint and helpEvent of QStyledItemDelegate. Cells without BackgroundRole data are
 * painted by the base class untouched, and tooltip events whose text fits, or is empty, also go to
 * the base class.
 */
#include "client/sync/TDesenhoCelulaSinc.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

void TDesenhoCelulaSinc::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    const QVariant fundo = index.data(Qt::BackgroundRole);
    if (!fundo.isValid()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem opcao = option;
    const bool selecionada = opcao.state & QStyle::State_Selected;
    // Painting without the selected state keeps the style from covering the background with the
    // highlight. The flag is kept in selecionada so the frame can still be drawn.
    opcao.state &= ~QStyle::State_Selected;
    opcao.palette.setColor(QPalette::Text, opcao.palette.color(QPalette::WindowText));
    QStyledItemDelegate::paint(painter, opcao, index);
    if (selecionada) {
        painter->save();
        QPen caneta(option.palette.color(QPalette::Highlight));
        caneta.setWidth(2);
        painter->setPen(caneta);
        painter->setBrush(Qt::NoBrush);
        // Inset by 1 so the 2-pixel pen, centred on the outline, stays within the cell's
        // rectangle.
        painter->drawRect(option.rect.adjusted(1, 1, -1, -1));
        painter->restore();
    }
}

bool TDesenhoCelulaSinc::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                   const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (!event || event->type() != QEvent::ToolTip || !view || !index.isValid())
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    QStyleOptionViewItem opcao = option;
    // The option the view passes does not carry the cell's text; initStyleOption fills the text
    // and font metrics in from the model.
    initStyleOption(&opcao, index);
    const QWidget* w = opcao.widget ? opcao.widget : view;
    const QStyle* estilo = w->style();
    // The room the style leaves for the text, less the margins it draws it within.
    const int margem = estilo->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, w) + 1;
    const int espaco = estilo->subElementRect(QStyle::SE_ItemViewItemText, &opcao, w).width() - 2 * margem;
    if (opcao.text.isEmpty() || opcao.fontMetrics.horizontalAdvance(opcao.text) <= espaco)
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    // Passing option.rect hides the tooltip once the pointer leaves the cell.
    QToolTip::showText(event->globalPos(), opcao.text, view->viewport(), option.rect);
    return true;
}
