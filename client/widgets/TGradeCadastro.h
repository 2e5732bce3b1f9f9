#pragma once

#include "model/TListaGenerica.h"

#include <QColor>
#include <QString>
#include <QStringList>

#include <initializer_list>

class QTableWidget;
class QTableWidgetItem;
class QLabel;
class QToolButton;
class QVBoxLayout;
class QWidget;

// The read-only grids of the list windows (registrations, schedules, tasks, run history): a header
// row, whole-row selection, no editing. The registration grids (criar) also have resizable columns
// and always at least one row (an empty one when there is nothing to show). Row r of the grid shows
// entry r of its list.
class TGradeCadastro {
public:
    // A read-only grid named `nome`, which a screen reader calls `acessivel`, with these headers
    // and `linhas` empty rows: whole-row selection, no editing or wrapping, rows 22 high, Tab
    // leaves it (the arrows move in it), headers that stay plain under the selection, and a cut
    // text shown whole in a tooltip.
    static QTableWidget* somenteLeitura(QWidget* dono, const char* nome, const QString& acessivel,
                                        const QStringList& cabecalhos, int linhas = 0);
    // Widths of the columns from the first (0 keeps the default); column `estica` takes the room
    // left.
    static void larguras(QTableWidget* grade, std::initializer_list<int> larguras, int estica);
    // A cell of black text on `fundo`.
    static QTableWidgetItem* celula(const QString& texto, const QColor& fundo = Qt::white);

    // A grid named `nome` with these headers; widths of 0 keep the default.
    static QTableWidget* criar(QWidget* dono, const char* nome, const QStringList& cabecalhos,
                               std::initializer_list<int> larguras);

    // One empty row, headers and widths as created.
    static void esvaziar(QTableWidget* grade);
    // `linhas` rows (at least one), the selected row kept when it still exists.
    static void definirLinhas(QTableWidget* grade, int linhas);
    static void escrever(QTableWidget* grade, int linha, int coluna, const QString& texto);
    static QString texto(const QTableWidget* grade, int linha, int coluna);
    // The selected row (0 when none is selected).
    static int linhaSelecionada(const QTableWidget* grade);

    // A small "+", "-" or "^" button beside a grid, with the operator's words as its tooltip and
    // accessible name.
    static QToolButton* botao(QWidget* dono, const char* nome, const QString& texto, const QString& dica);
    // A column of a registration window: the caption and the grid's buttons on a bar, the grid
    // below taking the height.
    static QVBoxLayout* coluna(QLabel* rotulo, std::initializer_list<QToolButton*> botoes,
                               QTableWidget* grade);

    // Rows "code | description" of the records, when there are any.
    template <class T>
    static void escreverCodigoEDescricao(QTableWidget* grade, const TListaGenerica<T>& lista) {
        if (lista.Count() == 0) return;
        definirLinhas(grade, lista.Count());
        for (int i = 0; i < lista.Count(); ++i) {
            escrever(grade, i, 0, QString::number(lista.Get(i)->id()));
            escrever(grade, i, 1, QString::fromStdString(lista.Get(i)->descricao()));
        }
    }
};
