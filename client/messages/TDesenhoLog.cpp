/*
 * Paints log grid cells. The row's type code is read from column 1 under papelTipo, error rows get
 * a yellow fill, and the injected Quebra function splits the text into lines drawn in 20-pixel
 * bands.
 */
#include "client/messages/TDesenhoLog.h"

#include <QPainter>

TDesenhoLog::TDesenhoLog(Quebra quebra, QObject* parent)
    : QStyledItemDelegate(parent), fQuebra(std::move(quebra)) {}

QColor TDesenhoLog::corDeFundo(TipoLog tipo) {
    return tipo == tipoErro ? QColor(Qt::yellow) : QColor(Qt::white);
}

void TDesenhoLog::paint(QPainter* painter, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const {
    const TipoLog tipo = index.sibling(index.row(), 1).data(papelTipo).toInt();
    painter->save();
    painter->setClipRect(option.rect);
    painter->fillRect(option.rect, corDeFundo(tipo));
    painter->setPen(option.palette.color(QPalette::WindowText));
    painter->setFont(option.font);
    // Because painting is clipped to the cell, a 45-pixel cell shows the lines at offsets 2 and 22
    // whole and the line at 42 cut after 3 pixels.
    int y = option.rect.top() + 2;
    for (const QString& linha : fQuebra(index.data().toString())) {
        painter->drawText(QRect(option.rect.left() + 2, y, option.rect.width() - 2, alturaLinhaTexto),
                          Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, linha);
        y += alturaLinhaTexto;
    }
    painter->restore();
}
