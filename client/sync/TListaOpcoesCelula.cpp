/*
 * Sets up a headerless, gridless list with 20-pixel rows that are selected whole. Home and End go
 * to the first and last row in the current column; every other move is the table's own.
 */
#include "client/sync/TListaOpcoesCelula.h"

#include <QHeaderView>

#include <algorithm>

TListaOpcoesCelula::TListaOpcoesCelula(QWidget* parent) : QTableView(parent) {
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(20);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setShowGrid(false);
    setWordWrap(false);
}

QModelIndex TListaOpcoesCelula::moveCursor(CursorAction acao, Qt::KeyboardModifiers modificadores) {
    if ((acao != MoveHome && acao != MoveEnd) || !model() || model()->rowCount(rootIndex()) == 0)
        return QTableView::moveCursor(acao, modificadores);
    const int linha = acao == MoveHome ? 0 : model()->rowCount(rootIndex()) - 1;
    // With no current index the column is -1, so column 0 is used.
    const int coluna = std::max(currentIndex().column(), 0);
    return model()->index(linha, coluna, rootIndex());
}
