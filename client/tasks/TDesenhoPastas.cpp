/*
 * Paints each row of an item view as an indented folder icon followed by its text. The three icons
 * are drawn once and cached. The figure, the width of one level and the text offset come from the
 * callbacks passed to the constructor, so the owner decides them at paint time. The depth comes
 * from Qt::UserRole, and depth 1 or less is drawn unindented.
 */
#include "client/tasks/TDesenhoPastas.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>
#include <QPolygonF>

#include <array>

namespace {

QPixmap desenhar(TDesenhoPastas::Figura f) {
    // Drawn at twice the size and scaled down, so the slanted edges stay smooth.
    QPixmap p(32, 32);
    // The transparent fill leaves only the folder opaque, so the row background painted in paint
    // shows around it.
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    const QColor contorno(150, 105, 20);
    const QColor fundo(222, 170, 50);
    const QColor frente(248, 206, 92);

    // Back of the folder with its tab.
    g.setPen(QPen(contorno, 2));
    g.setBrush(fundo);
    g.drawPolygon(QPolygonF(
        {QPointF(2, 7), QPointF(12, 7), QPointF(15, 10), QPointF(29, 10), QPointF(29, 27), QPointF(2, 27)}));

    if (f == TDesenhoPastas::PastaFechada) {
        g.setBrush(frente);
        g.drawRect(QRectF(2, 13, 27, 14));
    } else {
        // The front flap leans forward: the folder is open.
        const bool selecionada = f == TDesenhoPastas::PastaAbertaSelecionada;
        g.setPen(QPen(selecionada ? QColor(30, 80, 160) : contorno, 2));
        g.setBrush(selecionada ? QColor(120, 175, 235) : frente);
        g.drawPolygon(QPolygonF({QPointF(7, 15), QPointF(31, 15), QPointF(26, 27), QPointF(2, 27)}));
    }
    // The painter is ended before scaled() reads the pixmap, so the copy holds the finished
    // drawing.
    g.end();
    return p.scaled(16, 16, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace

TDesenhoPastas::TDesenhoPastas(std::function<Figura(int)> figura, std::function<int()> larguraNivel,
                               std::function<int()> deslocamentoTexto, QObject* parent)
    : QStyledItemDelegate(parent), fFigura(std::move(figura)), fLarguraNivel(std::move(larguraNivel)),
      fDeslocamentoTexto(std::move(deslocamentoTexto)) {}

const QPixmap& TDesenhoPastas::imagem(Figura f) {
    // A function-local static built on the first call; QPixmap needs the application object, so
    // that first call must come after it exists.
    static const std::array<QPixmap, 3> imagens = {desenhar(PastaAberta), desenhar(PastaFechada),
                                                   desenhar(PastaAbertaSelecionada)};
    // Indexed by the enum's numeric value, so the order of this array must follow the order of the
    // Figura values.
    return imagens[static_cast<size_t>(f)];
}

void TDesenhoPastas::paint(QPainter* painter, const QStyleOptionViewItem& option,
                           const QModelIndex& index) const {
    const QRect r = option.rect;
    const bool selecionado = option.state & QStyle::State_Selected;
    const QPalette& pal = option.palette;
    // Saving and restoring keeps the pen and font changes from reaching the items painted next.
    painter->save();
    painter->fillRect(r, selecionado ? pal.highlight() : pal.base());
    // A missing or non-numeric UserRole reads as 0 and is treated like depth 1; with a level width
    // of 16, depth 3 gives an indent of 2 * 16 = 32 px.
    const int d = std::max(0, index.data(Qt::UserRole).toInt() - 1);
    const int x = r.left() + d * fLarguraNivel();
    // The callback gets only the row number, so the figure cannot depend on the column.
    painter->drawPixmap(x, r.top() + 3, imagem(fFigura(index.row())));
    painter->setPen(selecionado ? pal.highlightedText().color() : pal.text().color());
    painter->setFont(option.font);
    const QRect texto(r.left() + fDeslocamentoTexto() + d * fLarguraNivel(), r.top(), r.width(), r.height());
    painter->drawText(texto, Qt::AlignLeft | Qt::AlignVCenter, index.data(Qt::DisplayRole).toString());
    painter->restore();
}

QSize TDesenhoPastas::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const int d = std::max(0, index.data(Qt::UserRole).toInt() - 1);
    const int largura = fDeslocamentoTexto() + d * fLarguraNivel() +
                        option.fontMetrics.horizontalAdvance(index.data(Qt::DisplayRole).toString()) + 8;
    return {largura, alturaItem};
}
