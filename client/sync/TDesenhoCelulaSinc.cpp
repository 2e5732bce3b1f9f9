#include "client/sync/TDesenhoCelulaSinc.h"

#include <QPainter>

void TDesenhoCelulaSinc::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    const QVariant fundo = index.data(Qt::BackgroundRole);
    if (!fundo.isValid()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem opcao = option;
    const bool selecionada = opcao.state & QStyle::State_Selected;
    opcao.state &= ~QStyle::State_Selected;
    opcao.palette.setColor(QPalette::Text, opcao.palette.color(QPalette::WindowText));
    QStyledItemDelegate::paint(painter, opcao, index);
    if (selecionada) {
        painter->save();
        QPen caneta(option.palette.color(QPalette::Highlight));
        caneta.setWidth(2);
        painter->setPen(caneta);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(option.rect.adjusted(1, 1, -1, -1));
        painter->restore();
    }
}
