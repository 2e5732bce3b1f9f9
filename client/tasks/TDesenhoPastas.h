#pragma once

#include <QPixmap>
#include <QStyledItemDelegate>

#include <functional>

// Draws one entry of the server's folder list as a line of a flattened tree: the entry's depth
// (Qt::UserRole, 1 for the drive's own folders) sets the indentation, a folder picture sits at
// the indentation and the name follows it. Which picture an entry gets is the dialog's choice.
class TDesenhoPastas : public QStyledItemDelegate {
    Q_OBJECT
public:
    enum Figura { PastaAberta, PastaFechada, PastaAbertaSelecionada };

    // `figura(row)`: the picture of the entry in that row; `larguraNivel` and
    // `deslocamentoTexto`: pixels per depth level and from the indentation to the text.
    TDesenhoPastas(std::function<Figura(int)> figura, std::function<int()> larguraNivel,
                   std::function<int()> deslocamentoTexto, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Fixed height of an entry.
    static constexpr int alturaItem = 20;
    // Our own 16x16 pictures.
    static const QPixmap& imagem(Figura f);

private:
    std::function<Figura(int)> fFigura;
    std::function<int()> fLarguraNivel;
    std::function<int()> fDeslocamentoTexto;
};
