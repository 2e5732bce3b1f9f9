/*
 * Shows the server's log in a three-column grid of time, type and message, refreshed by Timer1.
 * buscar fetches the entries that follow UltimoLog, and acrescentar appends the visible ones. Each
 * row's height comes from linhasDoMemo, which wraps the message at the hidden memo's width.
 * TDesenhoLog receives the same splitter, so drawn lines and row heights agree. FormResize keeps
 * the message column, and the memo, sized to the grid.
 */
#include "client/messages/TfrmLog.h"

#include "client/messages/TDesenhoLog.h"
#include "client/server/TCM.h"
#include "client/widgets/GuardaUI.h"
#include "client/widgets/RegistroJanelas.h"
#include "model/Tipos.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTextLayout>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

// Becomes null once the window is destroyed.
QPointer<TfrmLog> frmLog;

namespace {
const bool registradoTfrmLog = RegistroJanelas::registrarUnica<TfrmLog>(Janelas::Log, frmLog);
} // namespace

TfrmLog::TfrmLog(QWidget* owner)
    : TJanelaVORA(owner, Janelas::Log, QStringLiteral("Log"), ContextoAjuda::Log) {
    resize(900, 520);

    btnLimpaLog = new QPushButton(QStringLiteral("Limpar Log"), this);
    btnLimpaLog->setObjectName(QStringLiteral("btnLimpaLog"));
    cbExibirMensagens = new QCheckBox(QStringLiteral(" Exibir Mensagens Automaticamente"), this);
    cbExibirMensagens->setObjectName(QStringLiteral("cbExibirMensagens"));
    cbExibirMensagens->setChecked(true);

    QFont fonteGrade(QStringLiteral("Tahoma"));
    fonteGrade.setPixelSize(13);
    // Starts with one empty row, which the first added entry fills (see PrimeiraLinhaLog).
    sgLog = new QTableWidget(1, 3, this);
    sgLog->setObjectName(QStringLiteral("sgLog"));
    sgLog->setFont(fonteGrade);
    sgLog->horizontalHeader()->hide();
    sgLog->verticalHeader()->hide();
    sgLog->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // 22 pixels per text line; message rows are a multiple of this.
    sgLog->verticalHeader()->setDefaultSectionSize(22);
    sgLog->setSelectionBehavior(QAbstractItemView::SelectRows);
    sgLog->setSelectionMode(QAbstractItemView::SingleSelection);
    sgLog->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgLog->setShowGrid(true);
    sgLog->setWordWrap(false);
    sgLog->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    for (int c = 0; c < 3; ++c)
        sgLog->setColumnWidth(c, 140);
    // 140 clips "Início de Agendamento" in fonts wider than the one the layout was drawn with.
    sgLog->setColumnWidth(1, std::max(140, larguraDosTipos(sgLog->fontMetrics())));
    // The delegate splits with linhasDoMemo, the same function that sets row heights.
    sgLog->setItemDelegate(new TDesenhoLog([this](const QString& t) { return linhasDoMemo(t); }, sgLog));

    // Never shown: it only measures and splits the texts of the third column.
    MemoLog = new QPlainTextEdit(this);
    MemoLog->setObjectName(QStringLiteral("MemoLog"));
    MemoLog->setFont(fonteGrade);
    MemoLog->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    MemoLog->setVisible(false);
    MemoLog->setEnabled(false);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(intervaloAtualizacaoMs);

    auto* barra = new QHBoxLayout;
    barra->addWidget(btnLimpaLog);
    barra->addSpacing(12);
    barra->addWidget(cbExibirMensagens);
    barra->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(barra);
    layout->addWidget(sgLog, 1);

    // UltimoLog holds the id of the last entry read and is sent with each fetch.
    UltimoLog = 0;
    PrimeiraLinhaLog = true;
    LarguraDaMensagem = width() - 280 - excessoDoTipo();
    // The memo is kept 5 pixels narrower than the message column, and its width drives the
    // wrapping.
    MemoLog->resize(LarguraDaMensagem - 5, MemoLog->height());

    connect(btnLimpaLog, &QPushButton::clicked, this, GuardaUI::envolver([this] { btnLimpaLogClick(); }));
    connect(cbExibirMensagens, &QCheckBox::toggled, this,
            GuardaUI::envolver([this] { cbExibirMensagensClick(); }));
    connect(Timer1, &QTimer::timeout, this, GuardaUI::envolver([this] { Timer1Timer(); }));
}

TfrmLog::~TfrmLog() = default;

void TfrmLog::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    FormResize();
}

void TfrmLog::FormShow() {
    // A fresh list on each show; UltimoLog is not reset, so fetching resumes after the last entry
    // read.
    listaLogs = std::make_unique<TListaLogs>();
    buscar();
    acrescentar();
    Timer1->start();
}

void TfrmLog::Timer1Timer() {
    // Off while a refresh runs; a failure leaves it off until the box is checked again.
    Timer1->stop();
    buscar();
    acrescentar();
    Timer1->start();
}

void TfrmLog::btnLimpaLogClick() {
    limpar();
}

void TfrmLog::cbExibirMensagensClick() {
    if (cbExibirMensagens->isChecked())
        Timer1->start();
    else
        Timer1->stop();
}

void TfrmLog::FormResize() {
    // Example: a 1000-pixel grid with a 160-pixel type column (excess 20) gives a 660-pixel
    // message column.
    LarguraDaMensagem = sgLog->width() - 320 - excessoDoTipo();
    sgLog->setColumnWidth(2, LarguraDaMensagem);
    MemoLog->resize(LarguraDaMensagem - 5, MemoLog->height());
}

void TfrmLog::buscar() {
    // Creates the list when a fetch comes before the window is shown.
    if (!listaLogs) listaLogs = std::make_unique<TListaLogs>();
    listaLogs->fromJSON(CM->getLogMetodos()->getMensagensDoLog(UltimoLog));
}

void TfrmLog::acrescentar() {
    // Past maximoLinhas the whole grid is emptied before the new entries, so no old rows are kept.
    if (sgLog->rowCount() > maximoLinhas) limpar();
    const auto& entradas = listaLogs->mensagens();
    for (int i = 0; i < entradas.Count(); ++i) {
        const TLog* log = entradas.Get(i);
        // UltimoLog advances over hidden types too, so they are not fetched again.
        UltimoLog = log->id();
        if (tipoOculto(log->tipo())) continue;
        adicionarLinha(QString::fromStdString(textoDataHora(log->dataHora())), log->tipo(),
                       QString::fromStdString(log->mensagem()));
    }
}

void TfrmLog::limpar() {
    // The grid always keeps one (empty) row.
    sgLog->setRowCount(0);
    // Clearing to 0 rows drops every item; setting 1 restores the single empty row.
    sgLog->setRowCount(1);
    PrimeiraLinhaLog = true;
}

void TfrmLog::adicionarLinha(const QString& dataHora, TipoLog tipo, const QString& mensagem) {
    // The first entry after a clear reuses the empty row instead of adding one.
    if (!PrimeiraLinhaLog) sgLog->setRowCount(sgLog->rowCount() + 1);
    PrimeiraLinhaLog = false;
    const int linha = sgLog->rowCount() - 1;
    sgLog->setItem(linha, 0, new QTableWidgetItem(dataHora));
    auto* itemTipo = new QTableWidgetItem(QString::fromStdString(vora::rotuloTipoLog(tipo)));
    itemTipo->setData(TDesenhoLog::papelTipo, tipo);
    sgLog->setItem(linha, 1, itemTipo);
    sgLog->setItem(linha, 2, new QTableWidgetItem(mensagem));
    // An empty text still gets one line, or its row would vanish.
    const int linhas = std::max<int>(1, static_cast<int>(linhasDoMemo(mensagem).size()));
    sgLog->setRowHeight(linha, linhas * sgLog->verticalHeader()->defaultSectionSize());
    // Only now that the row has its height, or a wrapped entry is scrolled to half shown.
    sgLog->setCurrentCell(linha, 0);
    sgLog->scrollTo(sgLog->model()->index(linha, 0), QAbstractItemView::PositionAtBottom);
}

int TfrmLog::larguraDosTipos(const QFontMetrics& metricas) {
    int maior = 0;
    // Type 0 is measured along with the named types; labels are trimmed before measuring.
    for (TipoLog tipo : {tlErro, tlAviso, tlInicioTarefa, tlFimTarefa, tlEvolucao, tlInicioAgendamento,
                         tlFimAgendamento, tlDepuracao, 0})
        maior = std::max(
            maior, metricas.horizontalAdvance(QString::fromStdString(vora::rotuloTipoLog(tipo)).trimmed()));
    // The cell's own margins on both sides.
    return maior + 8;
}

int TfrmLog::excessoDoTipo() const {
    // How much the type column exceeds 140; 0 when the labels fit, and taken off the message
    // column.
    return sgLog->columnWidth(1) - 140;
}

QStringList TfrmLog::linhasDoMemo(const QString& texto) const {
    QStringList linhas;
    if (texto.isEmpty()) return linhas;
    // The memo's width minus both frames and 8 pixels of margin, at least 1.
    const qreal largura = std::max(1, MemoLog->width() - 2 * MemoLog->frameWidth() - 8);
    QTextOption opcao;
    opcao.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // CR LF is tried first, so it splits once and not twice.
    static const QRegularExpression quebra(QStringLiteral("\r\n|\n|\r"));
    for (const QString& paragrafo : texto.split(quebra)) {
        // A blank paragraph still counts as one line, so blank lines keep their height.
        if (paragrafo.isEmpty()) {
            linhas << QString();
            continue;
        }
        QTextLayout layout(paragrafo, MemoLog->font());
        layout.setTextOption(opcao);
        layout.beginLayout();
        for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine()) {
            // Each line gets its width before the next is created, so the layout breaks the
            // paragraph at that width.
            l.setLineWidth(largura);
            linhas << paragrafo.mid(l.textStart(), l.textLength());
        }
        layout.endLayout();
    }
    return linhas;
}

std::string TfrmLog::textoDataHora(TDateTime valor) {
    // Values below 1 are shown with formatarHora alone.
    if (valor < 1) return vora::formatarHora(valor);
    // formatarDataHora leaves the time out at exactly midnight.
    return vora::formatarDataHora(valor);
}
