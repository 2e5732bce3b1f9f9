#pragma once

#include <QTableView>

// The drop-down list of the grid's cell editor: one row per option, its base and its code side by
// side. Home and End go to the first and the last option, as in any drop-down list; a table
// would move them across the columns of the same row.
class TListaOpcoesCelula : public QTableView {
    Q_OBJECT
public:
    explicit TListaOpcoesCelula(QWidget* parent = nullptr);

protected:
    QModelIndex moveCursor(CursorAction acao, Qt::KeyboardModifiers modificadores) override;
};
