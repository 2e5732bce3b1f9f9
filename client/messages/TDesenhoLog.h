#pragma once

#include "model/Tipos.h"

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
    // The kind column keeps the entry's type code under this role.
    static constexpr int papelTipo = Qt::UserRole;
    static constexpr TipoLog tipoErro = tlErro;

    TDesenhoLog(Quebra quebra, QObject* parent = nullptr);

    // Background of a row from the type of its entry: yellow for errors.
    static QColor corDeFundo(TipoLog tipo);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    Quebra fQuebra;
};
