#pragma once

#include <QObject>

class QAbstractItemView;

// A cell whose text does not fit its column shows the whole text in a tooltip when the mouse
// rests on it (cells with a tooltip of their own keep it).
//
//   TDicaTextoCortado::instalar(gridAgendamentos);
class TDicaTextoCortado : public QObject {
public:
    static void instalar(QAbstractItemView* grade);

    // Whether the text of the cell at `linha`, `coluna` is cut in `grade`.
    static bool cortado(const QAbstractItemView* grade, int linha, int coluna);

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    explicit TDicaTextoCortado(QAbstractItemView* grade);
    QAbstractItemView* fGrade;
};
