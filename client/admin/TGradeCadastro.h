#pragma once

#include <QString>
#include <QStringList>

#include <initializer_list>

class QTableWidget;
class QToolButton;
class QWidget;

// The read-only grids of the registration windows: a header row, whole-row selection, resizable
// columns, and always at least one row (an empty one when there is nothing to show). Row r of
// the grid shows entry r of its list.
class TGradeCadastro {
public:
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
};
