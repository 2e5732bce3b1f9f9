#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QString>

#include <array>
#include <vector>

// The synchronisation table as the grid shows it: rows 0 and 1 are the two header rows, one row
// per company from row 2 (one empty row when there is none). Cells are texts, as the operator
// reads them; colours follow from the texts. Nothing here talks to the server.
class TModeloSincronizacao : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int linhasCabecalho = 2;
    static constexpr int colunas = 12;

    // One company row: number (formatted), "Sim"/"Não", then base and code of each system
    // (columns 2 to 11).
    struct Empresa {
        QString cnpj;
        QString sincronizar;
        std::array<QString, 10> sistemas;
    };

    // Shown texts of a base cell.
    static inline const QString nenhumResultado = QStringLiteral("Nenhum resultado");
    static inline const QString nenhumSelecionado = QStringLiteral("Nenhum selecionado");
    static inline const QString maisDeUm = QStringLiteral("Mais de 1 resultado");
    static inline const QString sim = QStringLiteral("Sim");
    static inline const QString nao = QStringLiteral("Não");
    // The value of CnpjBuscado when no highlight is pending.
    static inline const QString semBusca = QStringLiteral("Buscar");

    explicit TModeloSincronizacao(QObject* dono = nullptr);

    int rowCount(const QModelIndex& pai = QModelIndex()) const override;
    int columnCount(const QModelIndex& pai = QModelIndex()) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;

    // Replaces every company row; an empty list leaves one empty row ("Não", no systems).
    void carregar(std::vector<Empresa> empresas);
    // Number of company rows actually listed (0 for the empty placeholder row).
    int quantidadeEmpresas() const { return fListadas; }

    QString texto(int linha, int coluna) const;
    void setTexto(int linha, int coluna, const QString& texto);

    // The formatted number highlighted once; semBusca clears it.
    const QString& cnpjBuscado() const { return fCnpjBuscado; }
    void setCnpjBuscado(const QString& cnpj);

    // First company row whose number without separators is `digitos`, or -1.
    int linhaDoNumero(const QString& digitos) const;

    // The background colour of a cell (invalid for the grid's normal look).
    QColor cor(int linha, int coluna) const;

private:
    std::vector<Empresa> fEmpresas;
    int fListadas = 0;
    QString fCnpjBuscado = semBusca;
    int fLinhaBuscada = -1;
};
