#pragma once

#include "model/TListaGenerica.h"

#include <QString>
#include <QStringList>

#include <initializer_list>
#include <nlohmann/json.hpp>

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

    // The records of a server listing into `lista`, emptied first; false when the answer holds none.
    template <class T>
    static bool lerRegistros(const nlohmann::ordered_json& resposta, TListaGenerica<T>& lista) {
        lista.Clear();
        if (!resposta.is_array()) return false;
        for (const auto& e : resposta) {
            auto* registro = new T;
            lista.Add(registro);
            registro->fromJSON(e);
        }
        return !resposta.empty();
    }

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
