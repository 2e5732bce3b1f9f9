#pragma once

#include <QStyledItemDelegate>

// Draws the cells of the synchronisation grids: a cell with a background colour keeps it even
// when it is the selected one (the colour is what the operator reads), with its text in the
// window-text colour and a frame marking the current cell; other cells look as usual. A text
// too wide for its cell, cut when drawn, shows whole in a tooltip.
class TDesenhoCelulaSinc : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
};
