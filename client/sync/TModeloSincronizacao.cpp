/*
 * Serves a fixed 12-column table to a Qt view. texto maps a row and column to a header caption or
 * to a field of an Empresa, and data hands that text out for display and accessibility. cor
 * derives each cell's background from the same text and from the searched number. carregar resets
 * the rows, setTexto changes one cell and setCnpjBuscado moves the highlight; each tells the view
 * which cells to repaint. fLinhaBuscada only records which row to repaint when the highlight
 * moves.
 */
#include "client/sync/TModeloSincronizacao.h"

#include "client/sync/FormatosSinc.h"

namespace {
// In row 0, each system name sits over the first column of its pair, from column 2 on; the other
// cells stay empty.
const QString cabecalho0[TModeloSincronizacao::colunas] = {{},
                                                           {},
                                                           QStringLiteral("KORA"),
                                                           {},
                                                           QStringLiteral("LUVE"),
                                                           {},
                                                           QStringLiteral("TANE"),
                                                           {},
                                                           QStringLiteral("WEXO"),
                                                           {},
                                                           QStringLiteral("MIRO"),
                                                           {}};
const QString cabecalho1[TModeloSincronizacao::colunas] = {QStringLiteral("Inscrição Federal"),
                                                           QStringLiteral("Sincronizar"),
                                                           QStringLiteral("Grupo"),
                                                           QStringLiteral("Código"),
                                                           QStringLiteral("Grupo"),
                                                           QStringLiteral("Código"),
                                                           QStringLiteral("Grupo"),
                                                           QStringLiteral("Código"),
                                                           QStringLiteral("Grupo"),
                                                           QStringLiteral("Código"),
                                                           QStringLiteral("Grupo"),
                                                           QStringLiteral("Código")};

// The grid's colours, as the operator knows them.
const QColor corBusca = HexToTColor(QStringLiteral("87CEFA"));
const QColor corCabecalho = HexToTColor(QStringLiteral("A9A9A9"));
const QColor corNenhumResultado = HexToTColor(QStringLiteral("FFD700"));
const QColor corNenhumSelecionado = HexToTColor(QStringLiteral("FFFF00"));
const QColor corMaisDeUm = HexToTColor(QStringLiteral("FF0000"));
const QColor corSim = HexToTColor(QStringLiteral("32CD32"));
const QColor corNao = HexToTColor(QStringLiteral("B22222"));
} // namespace

// Loading an empty list here leaves at least one company row from the start, so rowCount is never
// below 3.
TModeloSincronizacao::TModeloSincronizacao(QObject* dono) : QAbstractTableModel(dono) {
    carregar({});
}

int TModeloSincronizacao::rowCount(const QModelIndex& pai) const {
    // A flat table: any valid parent has no children.
    return pai.isValid() ? 0 : linhasCabecalho + static_cast<int>(fEmpresas.size());
}

int TModeloSincronizacao::columnCount(const QModelIndex& pai) const {
    return pai.isValid() ? 0 : colunas;
}

QString TModeloSincronizacao::texto(int linha, int coluna) const {
    if (coluna < 0 || coluna >= colunas || linha < 0) return {};
    if (linha == 0) return cabecalho0[coluna];
    if (linha == 1) return cabecalho1[coluna];
    // Row 2 is company 0, row 3 is company 1, and so on.
    const size_t i = static_cast<size_t>(linha - linhasCabecalho);
    if (i >= fEmpresas.size()) return {};
    const Empresa& e = fEmpresas[i];
    if (coluna == 0) return e.cnpj;
    if (coluna == 1) return e.sincronizar;
    // Columns 2 to 11 map to sistemas 0 to 9; column 5, for example, reads sistemas[3].
    return e.sistemas[static_cast<size_t>(coluna - 2)];
}

void TModeloSincronizacao::setTexto(int linha, int coluna, const QString& texto) {
    const size_t i = static_cast<size_t>(linha - linhasCabecalho);
    // Header rows and cells outside the table are ignored, but the empty placeholder row can still
    // be written.
    if (linha < linhasCabecalho || i >= fEmpresas.size() || coluna < 0 || coluna >= colunas) return;
    Empresa& e = fEmpresas[i];
    QString& celula = coluna == 0 ? e.cnpj : coluna == 1 ? e.sincronizar : e.sistemas[coluna - 2];
    if (celula == texto) return;
    celula = texto;
    const QModelIndex m = index(linha, coluna);
    // Both roles change, since the background is derived from the text.
    emit dataChanged(m, m, {Qt::DisplayRole, Qt::BackgroundRole});
}

void TModeloSincronizacao::carregar(std::vector<Empresa> empresas) {
    beginResetModel();
    // Counted before the placeholder is added, so an empty load reports 0 companies while showing
    // one row.
    fListadas = static_cast<int>(empresas.size());
    fEmpresas = std::move(empresas);
    if (fEmpresas.empty()) {
        Empresa vazia;
        vazia.sincronizar = nao;
        fEmpresas.push_back(std::move(vazia));
    }
    // The searched text is kept and still colours matching cells, but the row is only found again
    // by the next setCnpjBuscado.
    fLinhaBuscada = -1;
    endResetModel();
}

void TModeloSincronizacao::setCnpjBuscado(const QString& cnpj) {
    if (cnpj == fCnpjBuscado) return;
    const int anterior = fLinhaBuscada;
    fCnpjBuscado = cnpj;
    // The row is looked up by digits only, so a formatted and an unformatted number find the same
    // row.
    fLinhaBuscada = cnpj == semBusca ? -1 : linhaDoNumero(FormatosSinc::semSeparadores(cnpj));
    // Repaints the row losing the highlight and the row gaining it; -1 is skipped.
    for (int linha : {anterior, fLinhaBuscada})
        if (linha >= 0) emit dataChanged(index(linha, 0), index(linha, colunas - 1), {Qt::BackgroundRole});
}

int TModeloSincronizacao::linhaDoNumero(const QString& digitos) const {
    // While only the placeholder row exists nothing matches, not even an empty number.
    if (fListadas == 0) return -1;
    for (size_t i = 0; i < fEmpresas.size(); ++i)
        if (FormatosSinc::semSeparadores(fEmpresas[i].cnpj) == digitos)
            return static_cast<int>(i) + linhasCabecalho;
    return -1;
}

QColor TModeloSincronizacao::cor(int linha, int coluna) const {
    const QString t = texto(linha, coluna);
    // The highlight wins over every other colour. It applies to any cell whose text equals the
    // searched text exactly, header cells included.
    if (fCnpjBuscado != semBusca && t == fCnpjBuscado) return corBusca;
    if (linha < linhasCabecalho || coluna == 0) return corCabecalho;
    if (coluna >= 2) {
        // Only the system columns, 2 to 11, have these three states; "0" is painted like no
        // result.
        if (t == nenhumResultado || t == QLatin1String("0")) return corNenhumResultado;
        if (t == nenhumSelecionado) return corNenhumSelecionado;
        if (t == maisDeUm) return corMaisDeUm;
    }
    // Reached for columns 1 to 11: "Sim" or "Não" gets its colour, and any other text gets none.
    if (t == sim) return corSim;
    if (t == nao) return corNao;
    return {};
}

QVariant TModeloSincronizacao::data(const QModelIndex& indice, int papel) const {
    if (!indice.isValid()) return {};
    const int linha = indice.row(), coluna = indice.column();
    switch (papel) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return texto(linha, coluna);
    case Qt::BackgroundRole: {
        const QColor c = cor(linha, coluna);
        // An invalid colour becomes an empty QVariant, so the view paints its normal background.
        return c.isValid() ? QVariant(c) : QVariant();
    }
    case Qt::TextAlignmentRole:
        // The system names of row 0 are centred; every other cell is left-aligned and vertically
        // centred.
        if (linha == 0) return int(Qt::AlignCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}
