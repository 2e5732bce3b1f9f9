/*
 * Paints message grid cells. The view's whole current row gets the highlight colour unless the
 * shared mouse-down flag is set. Column 0 shows the marked pixmap when its text is exactly "x" and
 * the unmarked one otherwise. The other columns draw single-line black text, in the item's own
 * font when it sets one.
 */
#include "client/messages/TDesenhoMensagens.h"

#include <QAbstractItemView>
#include <QPainter>

// mouseDown points at a flag held elsewhere and read on every paint, so it must outlive the
// delegate. A null pointer counts as never pressed.
TDesenhoMensagens::TDesenhoMensagens(const bool* mouseDown, QPixmap marcada, QPixmap desmarcada,
                                     QObject* parent)
    : QStyledItemDelegate(parent), fMouseDown(mouseDown), fMarcada(std::move(marcada)),
      fDesmarcada(std::move(desmarcada)) {}

void TDesenhoMensagens::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    const auto* grade = qobject_cast<const QAbstractItemView*>(option.widget);
    const bool atual = grade && grade->currentIndex().row() == index.row() && !(fMouseDown && *fMouseDown);
    painter->save();
    painter->setClipRect(option.rect);
    painter->fillRect(option.rect, atual ? corDestaque() : QColor(Qt::white));
    if (index.column() == 0) {
        const bool marcada = index.data().toString() == QLatin1String("x");
        painter->drawPixmap(option.rect.left() + 2, option.rect.top() + 4, marcada ? fMarcada : fDesmarcada);
    } else {
        QFont fonte = option.font;
        const QVariant f = index.data(Qt::FontRole);
        if (f.isValid()) fonte = f.value<QFont>();
        painter->setFont(fonte);
        painter->setPen(Qt::black);
        painter->drawText(option.rect.adjusted(2, 2, -2, 0),
                          Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, index.data().toString());
    }
    painter->restore();
}
