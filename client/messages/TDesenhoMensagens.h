#pragma once

#include <QPixmap>
#include <QStyledItemDelegate>

// Draws the cells of the messages grid: the check column with its two pictures, the current
// row on the highlight colour (not while a mouse button is down), unread messages in bold.
class TDesenhoMensagens : public QStyledItemDelegate {
    Q_OBJECT
public:
    TDesenhoMensagens(const bool* mouseDown, QPixmap marcada, QPixmap desmarcada, QObject* parent = nullptr);

    // The system's gradient colour of an active caption.
    static QColor corDestaque() { return QColor(185, 209, 234); }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    const bool* fMouseDown;
    QPixmap fMarcada;
    QPixmap fDesmarcada;
};
