/*
 * Static helpers that build, fill and read the list windows' QTableWidget grids and the buttons
 * and layouts around them. somenteLeitura sets up a read-only grid with whole-row selection and
 * the cut-text tooltip. criar adds resizable columns and a minimum width that fits every column,
 * and stores the widths in the "largurasCadastro" property, which esvaziar reads back.
 * definirLinhas, escrever and texto resize, write and read cells.
 */
#include "client/widgets/TGradeCadastro.h"

#include "client/widgets/TDicaTextoCortado.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

QTableWidget* TGradeCadastro::somenteLeitura(QWidget* dono, const char* nome, const QString& acessivel,
                                             const QStringList& cabecalhos, int linhas) {
    auto* g = new QTableWidget(linhas, static_cast<int>(cabecalhos.size()), dono);
    g->setObjectName(QLatin1String(nome));
    if (!acessivel.isEmpty()) g->setAccessibleName(acessivel);
    g->setHorizontalHeaderLabels(cabecalhos);
    g->verticalHeader()->hide();
    g->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    g->verticalHeader()->setDefaultSectionSize(22);
    g->horizontalHeader()->setHighlightSections(false);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setTabKeyNavigation(false);
    g->setWordWrap(false);
    TDicaTextoCortado::instalar(g);
    return g;
}

void TGradeCadastro::larguras(QTableWidget* g, std::initializer_list<int> larguras, int estica) {
    int c = 0;
    for (int largura : larguras) {
        // Widths go by position, and 0 skips a column without shifting the rest: {80, 0, 120} sets
        // columns 0 and 2.
        if (largura > 0) g->setColumnWidth(c, largura);
        ++c;
    }
    // The header stretches column estica, whatever width was given to it.
    g->horizontalHeader()->setSectionResizeMode(estica, QHeaderView::Stretch);
}

QTableWidgetItem* TGradeCadastro::celula(const QString& texto, const QColor& fundo) {
    auto* i = new QTableWidgetItem(texto);
    i->setBackground(fundo);
    i->setForeground(Qt::black);
    return i;
}

QTableWidget* TGradeCadastro::criar(QWidget* dono, const char* nome, const QStringList& cabecalhos,
                                    std::initializer_list<int> larguras) {
    // Created with one row, the least a registration grid keeps.
    auto* g = somenteLeitura(dono, nome, QString(), cabecalhos, 1);
    g->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // The last column takes the room left.
    g->horizontalHeader()->setStretchLastSection(true);
    g->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    int c = 0;
    int total = 2 * g->frameWidth() + g->verticalScrollBar()->sizeHint().width();
    for (int largura : larguras) {
        if (largura > 0) g->setColumnWidth(c, largura);
        // Example: frame width 1, a scroll bar hint of 17 and widths {60, 0, 200} with a default
        // section of 100 give 2 + 17 + 60 + 100 + 200 = 379.
        total += largura > 0 ? largura : g->horizontalHeader()->defaultSectionSize();
        ++c;
    }
    // Every column whole at its width, without scrolling sideways.
    g->setMinimumWidth(total);
    // Kept so esvaziar can put back widths the operator dragged.
    g->setProperty("largurasCadastro", QVariant::fromValue(QList<int>(larguras)));
    esvaziar(g);
    return g;
}

void TGradeCadastro::esvaziar(QTableWidget* g) {
    // Read before clearing; -1 when no row is current.
    const int atual = g->currentRow();
    g->clearContents();
    g->setRowCount(1);
    const auto larguras = g->property("largurasCadastro").value<QList<int>>();
    for (int c = 0; c < larguras.size(); ++c)
        if (larguras[c] > 0) g->setColumnWidth(c, larguras[c]);
    // The current cell ends on row 0, and a grid with no current row (-1) gets one.
    if (atual != 0) g->setCurrentCell(0, 0);
}

void TGradeCadastro::definirLinhas(QTableWidget* g, int linhas) {
    linhas = std::max(1, linhas);
    const int atual = g->currentRow();
    g->setRowCount(linhas);
    // Example: current row 5 with linhas 3 moves to row 2, and current -1 moves to row 0; a
    // current row still in range is left alone.
    if (atual < 0 || atual >= linhas) g->setCurrentCell(std::clamp(atual, 0, linhas - 1), 0);
}

void TGradeCadastro::escrever(QTableWidget* g, int linha, int coluna, const QString& texto) {
    // Reusing the item keeps its other data, such as a background set through celula.
    if (QTableWidgetItem* item = g->item(linha, coluna))
        item->setText(texto);
    else
        g->setItem(linha, coluna, new QTableWidgetItem(texto));
}

QString TGradeCadastro::texto(const QTableWidget* g, int linha, int coluna) {
    const QTableWidgetItem* item = g->item(linha, coluna);
    return item ? item->text() : QString();
}

int TGradeCadastro::linhaSelecionada(const QTableWidget* g) {
    // No current row (-1) reads as row 0, the same as having the first row selected.
    return std::max(0, g->currentRow());
}

QToolButton* TGradeCadastro::botao(QWidget* dono, const char* nome, const QString& texto,
                                   const QString& dica) {
    auto* b = new QToolButton(dono);
    b->setObjectName(QLatin1String(nome));
    b->setText(texto);
    b->setToolTip(dica);
    b->setAccessibleName(dica);
    b->setFixedSize(28, 24);
    b->setAutoRaise(false);
    b->setFocusPolicy(Qt::StrongFocus);
    QFont f = b->font();
    f.setBold(true);
    b->setFont(f);
    return b;
}

QVBoxLayout* TGradeCadastro::coluna(QLabel* rotulo, std::initializer_list<QToolButton*> botoes,
                                    QTableWidget* grade) {
    auto* barra = new QHBoxLayout;
    barra->addWidget(rotulo);
    barra->addStretch();
    for (QToolButton* b : botoes)
        barra->addWidget(b);
    auto* c = new QVBoxLayout;
    c->addLayout(barra);
    // Stretch factor 1 gives the grid all the height the bar does not take.
    c->addWidget(grade, 1);
    return c;
}
