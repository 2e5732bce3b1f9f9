#pragma once

#include <QStringList>
#include <QStyledItemDelegate>

#include <functional>

// Draws the cells of the log grid: yellow behind error rows, white otherwise, and the text as
// the wrapping memo splits it, one line every 20 pixels.
class TDesenhoLog : public QStyledItemDelegate {
    Q_OBJECT
public:
    using Quebra = std::function<QStringList(const QString&)>;

    static constexpr int alturaLinhaTexto = 20;

    TDesenhoLog(Quebra quebra, QObject* parent = nullptr);

    // Background of a row from the text of its kind column.
    static QColor corDeFundo(const QString& textoTipo);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    Quebra fQuebra;
};
