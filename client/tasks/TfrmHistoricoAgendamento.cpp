/*
 * Shows the run history of the server's schedules, for one schedule or for all of them. It has a
 * page of runs filtered by outcome, a chart of the latest runs' durations, and the selected run's
 * tasks with the selected task's whole summary. abrirHistorico reuses or creates the registered
 * window, definirAgendamento picks whose history it shows, and the first FormShow does the first
 * read. Every read goes through carregar, which fetches into a fresh TExecucoesPaginadas, swaps it
 * into paginaExecucoes, and then refills the pager, the count, the runs grid and the tasks grid,
 * in that order. A timer repeats the read while a listed or charted run is still going.
 */
#include "client/tasks/TfrmHistoricoAgendamento.h"

#include "client/messages/TDesenhoLog.h"
#include "client/server/TCM.h"
#include "client/tasks/TGraficoDuracoes.h"
#include "client/widgets/GuardaUI.h"
#include "client/widgets/IShellVORA.h"
#include "client/widgets/Montagem.h"
#include "client/widgets/RegistroJanelas.h"
#include "client/widgets/TCursorOcupado.h"
#include "client/widgets/TGradeCadastro.h"
#include "client/widgets/TextoQt.h"
#include "model/ErroVORA.h"
#include "model/TTarefa.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

// Guarded pointer to the registered window; as a QPointer, it turns null when that window is
// destroyed.
QPointer<TfrmHistoricoAgendamento> frmHistoricoAgendamento;

namespace {
// Runs during the program's static initialization; the bool exists only to make the registration
// call.
const bool registradoTfrmHistoricoAgendamento = RegistroJanelas::registrarUnica<TfrmHistoricoAgendamento>(
    Janelas::HistoricoAgendamento, frmHistoricoAgendamento);

// Errors and interruptions on the log's yellow (the log writes both as errors); a run still
// going in italics.
void pintarLinha(QTableWidget* g, int linha, ResultadoExecucao resultado) {
    const bool falhou = resultado == reErro || resultado == reInterrompida;
    const QColor fundo = TDesenhoLog::corDeFundo(falhou ? TDesenhoLog::tipoErro : TipoLog{0});
    for (int c = 0; c < g->columnCount(); ++c) {
        QTableWidgetItem* i = g->item(linha, c);
        if (!i) continue;
        i->setBackground(fundo);
        // Black text is set on every cell so that it reads on the painted background whatever the
        // style's palette.
        i->setForeground(Qt::black);
        // Italics start from the grid's own font, so only the slant changes.
        if (resultado == reEmExecucao) {
            QFont f = g->font();
            f.setItalic(true);
            i->setFont(f);
        }
    }
}

// A task whose description came back empty is shown as deleted and named by its id, e.g. id 7
// gives "Tarefa 7 (excluída)".
QString nomeTarefa(const TExecucaoTarefa& t) {
    return t.descricao().empty() ? QStringLiteral("Tarefa %1 (excluída)").arg(t.idTarefa())
                                 : q(t.descricao());
}

// Runs of a schedule with no description name it by id as deleted, e.g. "12 (excluído)"; otherwise
// "12 - " followed by the description.
QString nomeAgendamento(const TExecucaoAgendamento& e) {
    return e.descricaoAgendamento().empty()
               ? QStringLiteral("%1 (excluído)").arg(e.idAgendamento())
               : QStringLiteral("%1 - %2").arg(e.idAgendamento()).arg(q(e.descricaoAgendamento()));
}

// The tasks of a run that did not end well, in the order they ran.
QString falhas(const TExecucaoAgendamento& e) {
    // Only errors and interruptions count, so a run whose tasks all succeeded or still run gives
    // an empty cell.
    QStringList nomes;
    for (const TExecucaoTarefa* t : e.tarefas())
        if (t->resultado() == reErro || t->resultado() == reInterrompida) nomes << nomeTarefa(*t);
    return nomes.join(QStringLiteral(", "));
}

// Chart bars for at most TGraficoDuracoes::maximoBarras runs, taken from the start of the page.
std::vector<TGraficoDuracoes::Barra> barras(const TExecucoesPaginadas& pagina) {
    std::vector<TGraficoDuracoes::Barra> r;
    const auto& lista = pagina.execucoes();
    // The page is newest first; the chart reads left to right, oldest first.
    for (int i = std::min(lista.Count(), TGraficoDuracoes::maximoBarras) - 1; i >= 0; --i) {
        const TExecucaoAgendamento* e = lista.Get(i);
        TGraficoDuracoes::Barra b;
        b.id = e->id();
        b.duracao = e->duracao();
        b.resultado = e->resultado();
        // The hint is the start moment on its first line, then the duration and the outcome.
        b.dica =
            QStringLiteral("%1\n%2 - %3")
                .arg(TfrmHistoricoAgendamento::textoMomento(e->inicio()), q(vora::textoDuracao(e->duracao())),
                     q(vora::textoResultadoExecucao(e->resultado())));
        r.push_back(std::move(b));
    }
    return r;
}

// Whether any run on the page is still going; programarAtualizacao keeps the timer on while this
// holds.
bool temEmExecucao(const TExecucoesPaginadas& pagina) {
    for (const TExecucaoAgendamento* e : pagina.execucoes())
        if (e->resultado() == reEmExecucao) return true;
    return false;
}
} // namespace

// Builds the layout top to bottom and then wires the handlers; nothing is read here, the first
// read waits for FormShow.
TfrmHistoricoAgendamento::TfrmHistoricoAgendamento(QWidget* owner)
    : TJanelaVORA(owner, Janelas::HistoricoAgendamento, QStringLiteral("Histórico"),
                  ContextoAjuda::HistoricoAgendamento) {
    resize(900, 660);
    // An empty page exists from the start, so handlers that dereference paginaExecucoes never meet
    // null.
    paginaExecucoes = std::make_unique<TExecucoesPaginadas>();

    // Whose history, refresh and paging.
    lbAgendamento = new QLabel(this);
    lbAgendamento->setObjectName(QStringLiteral("lbAgendamento"));
    QFont negrito = lbAgendamento->font();
    negrito.setBold(true);
    lbAgendamento->setFont(negrito);
    cbTodosAgendamentos = new QCheckBox(QStringLiteral("&Todos os agendamentos"), this);
    cbTodosAgendamentos->setObjectName(QStringLiteral("cbTodosAgendamentos"));
    btnAtualizar =
        Montagem::botaoImagem(this, "btnAtualizar", QStyle::SP_BrowserReload, QStringLiteral("Atualizar"));
    auto* barra = new QHBoxLayout;
    barra->addWidget(lbAgendamento);
    barra->addSpacing(16);
    barra->addWidget(cbTodosAgendamentos);
    barra->addStretch();
    barra->addWidget(btnAtualizar);
    barra->addSpacing(8);
    criarBarraPaginas(this, barra);

    // Filter by outcome.
    cbResultado = new QComboBox(this);
    cbResultado->setObjectName(QStringLiteral("cbResultado"));
    // Each item carries its outcome code; "Todos" is 0.
    cbResultado->addItem(QStringLiteral("Todos"), 0);
    // resultadoFiltro reads each item's data back, so this order only sets what the operator sees.
    for (ResultadoExecucao r : {reSucesso, reErro, reInterrompida, reEmExecucao})
        cbResultado->addItem(q(vora::textoResultadoExecucao(r)), r);
    cbResultado->setMinimumWidth(150);
    auto* lbResultado = new QLabel(QStringLiteral("&Resultado:"), this);
    lbResultado->setBuddy(cbResultado);
    cbResultado->setAccessibleName(QStringLiteral("Resultado"));
    lbQuantidade = new QLabel(this);
    lbQuantidade->setObjectName(QStringLiteral("lbQuantidade"));
    auto* filtro = new QHBoxLayout;
    filtro->addWidget(lbResultado);
    filtro->addWidget(cbResultado);
    filtro->addStretch();
    filtro->addWidget(lbQuantidade);

    graficoDuracoes = new TGraficoDuracoes(this);
    graficoDuracoes->setFixedHeight(120);

    gridExecucoes = TGradeCadastro::somenteLeitura(
        this, "gridExecucoes", QStringLiteral("Execuções"),
        {QStringLiteral("Início"), QStringLiteral("Agendamento"), QStringLiteral("Duração"),
         QStringLiteral("Origem"), QStringLiteral("Resultado"), QStringLiteral("Tarefas com falha")});
    // Every column fits the window as it opens (800 wide); the failed tasks take the rest.
    TGradeCadastro::larguras(gridExecucoes, {145, 160, 65, 130, 85}, ceFalhas);

    // The selected run's tasks and the whole summary of the selected task.
    auto* painelTarefas = new QWidget(this);
    auto* lbTarefas = new QLabel(QStringLiteral("Tarefas da execução"), painelTarefas);
    lbTarefas->setFont(negrito);
    gridTarefas = TGradeCadastro::somenteLeitura(
        painelTarefas, "gridTarefas", QStringLiteral("Tarefas da execução"),
        {QStringLiteral("Código"), QStringLiteral("Tarefa"), QStringLiteral("Tipo"), QStringLiteral("Início"),
         QStringLiteral("Duração"), QStringLiteral("Resultado"), QStringLiteral("Resumo")});
    TGradeCadastro::larguras(gridTarefas, {50, 140, 115, 145, 65, 85}, ctResumo);
    memoResumo = new QPlainTextEdit(painelTarefas);
    memoResumo->setObjectName(QStringLiteral("memoResumo"));
    memoResumo->setAccessibleName(QStringLiteral("Resumo da tarefa"));
    memoResumo->setReadOnly(true);
    // Three lines of text plus a margin; a longer summary scrolls inside the box.
    memoResumo->setFixedHeight(memoResumo->fontMetrics().lineSpacing() * 3 + 12);
    {
        auto* l = new QVBoxLayout(painelTarefas);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(lbTarefas);
        l->addWidget(gridTarefas, 1);
        l->addWidget(memoResumo);
    }
    auto* divisao = new QSplitter(Qt::Vertical, this);
    divisao->setObjectName(QStringLiteral("divisao"));
    divisao->setChildrenCollapsible(false);
    divisao->addWidget(gridExecucoes);
    divisao->addWidget(painelTarefas);
    // The runs take three fifths of the split and the tasks two fifths.
    divisao->setStretchFactor(0, 3);
    divisao->setStretchFactor(1, 2);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(barra);
    layout->addLayout(filtro);
    layout->addWidget(graficoDuracoes);
    layout->addWidget(divisao, 1);

    // The keyboard's order: whose history, the top bar, the filter, the runs, their tasks, the summary.
    Montagem::ordemTab({cbTodosAgendamentos, btnAtualizar, btnFirst, btnPrior, btnNext, btnLast, cbResultado,
                        gridExecucoes, gridTarefas, memoResumo});

    // The interval is set once here; only programarAtualizacao starts the timer, and carregar
    // stops it.
    timerAtualizacao = new QTimer(this);
    timerAtualizacao->setObjectName(QStringLiteral("timerAtualizacao"));
    timerAtualizacao->setInterval(intervaloAtualizacaoMs);

    ligar(btnAtualizar, &QToolButton::clicked, &TfrmHistoricoAgendamento::btnAtualizarClick);
    ligar(cbResultado, &QComboBox::activated, &TfrmHistoricoAgendamento::cbResultadoChange);
    ligar(cbTodosAgendamentos, &QCheckBox::clicked, &TfrmHistoricoAgendamento::cbTodosAgendamentosClick);
    // Not wired with ligar: while preencherGrade rebuilds the grid, this handler would reset the
    // tasks' row, and a refresh would then lose the task the operator had selected.
    connect(gridExecucoes, &QTableWidget::currentCellChanged, this, GuardaUI::envolver([this] {
                if (!fPreenchendo) gridExecucoesClick();
            }));
    ligar(gridTarefas, &QTableWidget::currentCellChanged, &TfrmHistoricoAgendamento::gridTarefasClick);
    connect(graficoDuracoes, &TGraficoDuracoes::barraEscolhida, this,
            GuardaUI::envolver([this](int32_t id) { graficoClick(id); }));
    ligar(timerAtualizacao, &QTimer::timeout, &TfrmHistoricoAgendamento::timerAtualizacaoTimer);

    cbTodosAgendamentos->setChecked(true);
    mostrarAgendamento();
}

TfrmHistoricoAgendamento::~TfrmHistoricoAgendamento() = default;

// Reuses the registered window or asks the registry to create one; returns null only when neither
// yields this window type.
TfrmHistoricoAgendamento* TfrmHistoricoAgendamento::abrirHistorico(int32_t idAgendamento,
                                                                   const QString& descricao) {
    auto* janela =
        qobject_cast<TfrmHistoricoAgendamento*>(RegistroJanelas::instancia(Janelas::HistoricoAgendamento));
    if (!janela)
        janela = qobject_cast<TfrmHistoricoAgendamento*>(
            RegistroJanelas::criar(Janelas::HistoricoAgendamento, nullptr));
    if (!janela) return nullptr;
    janela->definirAgendamento(idAgendamento, descricao);
    shell().mostrarFilha(janela);
    return janela;
}

void TfrmHistoricoAgendamento::definirAgendamento(int32_t idAgendamento, const QString& descricao) {
    // Negative ids become 0, which means no schedule was asked for.
    fIdAgendamento = std::max(0, idAgendamento);
    fDescricao = descricao;
    cbResultado->setCurrentIndex(0);
    // "Todos os agendamentos" is the only choice when no schedule was asked for.
    cbTodosAgendamentos->setChecked(fIdAgendamento == 0);
    mostrarAgendamento();
    // Not yet shown: the first show reads it.
    if (fCarregada) carregar(1, true);
}

void TfrmHistoricoAgendamento::mostrarAgendamento() {
    // With no schedule named, unchecking would list the same runs (schedule 0), so the box is
    // locked.
    cbTodosAgendamentos->setEnabled(fIdAgendamento != 0);
    // The schedule column only helps when runs of several schedules are listed.
    gridExecucoes->setColumnHidden(ceAgendamento, agendamentoListado() != 0);
    lbAgendamento->setText(agendamentoListado() == 0
                               ? QStringLiteral("Todos os agendamentos")
                               : QStringLiteral("Agendamento %1 - %2").arg(fIdAgendamento).arg(fDescricao));
}

int32_t TfrmHistoricoAgendamento::agendamentoListado() const {
    // 0 stands for every schedule, as the title and the hidden column treat it.
    return cbTodosAgendamentos->isChecked() ? 0 : fIdAgendamento;
}

int32_t TfrmHistoricoAgendamento::resultadoFiltro() const {
    return cbResultado->currentData().toInt();
}

void TfrmHistoricoAgendamento::FormShow() {
    // fCarregada is set only after this first read, so a definirAgendamento call before it leaves
    // the read to here.
    carregar(1, true);
    fCarregada = true;
}

void TfrmHistoricoAgendamento::carregar(int32_t pagina, bool comGrafico) {
    // Stopped first so that no tick fires during the read; it restarts at the end only if needed,
    // and an exception leaves it stopped.
    timerAtualizacao->stop();
    TCursorOcupado ocupado;
    auto* tarefas = CM->getTarefaMetodos();
    const int32_t agenda = agendamentoListado(), filtro = resultadoFiltro();
    // Read first: a failure leaves the window as it was.
    auto nova = std::make_unique<TExecucoesPaginadas>();
    // An unfiltered listing uses the plain call; any outcome code goes to the filtered one.
    nova->fromJSON(filtro == 0 ? tarefas->getExecucoesAgendamento(agenda, pagina)
                               : tarefas->getExecucoesAgendamentoFiltro(agenda, pagina, filtro));
    std::vector<TGraficoDuracoes::Barra> ultimas;
    if (comGrafico) {
        // The chart is the last runs whatever the filter and the page: the first page unfiltered.
        if (filtro == 0 && nova->infoPaginacao().paginaAtual() == 1) {
            ultimas = barras(*nova);
        } else {
            TExecucoesPaginadas primeira;
            primeira.fromJSON(tarefas->getExecucoesAgendamento(agenda, 1));
            ultimas = barras(primeira);
        }
    }
    // Taken before the swap, since execucaoSelecionada maps the grid row onto the page still held.
    const TExecucaoAgendamento* antes = execucaoSelecionada();
    const int32_t idManter = antes ? antes->id() : 0;
    paginaExecucoes = std::move(nova);
    if (comGrafico) {
        // Remembered so that timer reads redraw the chart only while a charted run is still going.
        fGraficoEmExecucao =
            std::any_of(ultimas.begin(), ultimas.end(),
                        [](const TGraficoDuracoes::Barra& b) { return b.resultado == reEmExecucao; });
        graficoDuracoes->definir(std::move(ultimas));
    }
    mostrarPagina(paginaExecucoes->infoPaginacao());
    const int32_t n = paginaExecucoes->quantidadeElementos();
    // Singular only for exactly 1; zero reads "0 execuções".
    lbQuantidade->setText(n == 1 ? QStringLiteral("1 execução") : QStringLiteral("%1 execuções").arg(n));
    preencherGrade(idManter);
    programarAtualizacao();
}

void TfrmHistoricoAgendamento::preencherGrade(int32_t idManter) {
    const auto& lista = paginaExecucoes->execucoes();
    const int n = lista.Count();
    // Stays -1 when the kept run is not on the new page.
    int linhaManter = -1;
    // Mutes the currentCellChanged handler during the row changes below.
    fPreenchendo = true;
    // Repainting is off while every row is rebuilt.
    gridExecucoes->setUpdatesEnabled(false);
    gridExecucoes->clearContents();
    gridExecucoes->setRowCount(n);
    for (int i = 0; i < n; ++i) {
        const TExecucaoAgendamento* e = lista.Get(i);
        if (e->id() == idManter) linhaManter = i;
        gridExecucoes->setItem(i, ceInicio, TGradeCadastro::celula(textoMomento(e->inicio())));
        gridExecucoes->setItem(i, ceAgendamento, TGradeCadastro::celula(nomeAgendamento(*e)));
        gridExecucoes->setItem(i, ceDuracao, TGradeCadastro::celula(q(vora::textoDuracao(e->duracao()))));
        gridExecucoes->setItem(
            i, ceOrigem, TGradeCadastro::celula(q(vora::textoOrigemExecucao(e->origem(), e->usuario()))));
        gridExecucoes->setItem(i, ceResultado,
                               TGradeCadastro::celula(q(vora::textoResultadoExecucao(e->resultado()))));
        gridExecucoes->setItem(i, ceFalhas, TGradeCadastro::celula(falhas(*e)));
        pintarLinha(gridExecucoes, i, e->resultado());
    }
    // The run that was selected stays so (a refresh); another one shows its tasks from the top.
    if (linhaManter < 0) gridTarefas->setCurrentCell(-1, -1);
    // Row 0 when the kept run is gone; an empty page selects nothing.
    if (n > 0) gridExecucoes->setCurrentCell(std::max(0, linhaManter), ceInicio);
    gridExecucoes->setUpdatesEnabled(true);
    fPreenchendo = false;
    // Called directly because the grid's handler was muted during the fill.
    preencherTarefas();
}

const TExecucaoAgendamento* TfrmHistoricoAgendamento::execucaoSelecionada() const {
    // No page, no selected row (-1), or a row beyond the page all give null.
    if (!paginaExecucoes) return nullptr;
    const int linha = gridExecucoes->currentRow();
    const auto& lista = paginaExecucoes->execucoes();
    return linha >= 0 && linha < lista.Count() ? lista.Get(linha) : nullptr;
}

void TfrmHistoricoAgendamento::preencherTarefas() {
    // Kept across the refill; -1, set by gridExecucoesClick or for a new run in preencherGrade,
    // makes the tasks start over.
    const int antes = gridTarefas->currentRow();
    gridTarefas->clearContents();
    const TExecucaoAgendamento* e = execucaoSelecionada();
    const int n = e ? e->tarefas().Count() : 0;
    gridTarefas->setRowCount(n);
    for (int i = 0; i < n; ++i) {
        const TExecucaoTarefa* t = e->tarefas().Get(i);
        gridTarefas->setItem(i, ctCodigo, TGradeCadastro::celula(QString::number(t->idTarefa())));
        gridTarefas->setItem(i, ctTarefa, TGradeCadastro::celula(nomeTarefa(*t)));
        gridTarefas->setItem(i, ctTipo, TGradeCadastro::celula(textoTipoTarefa(t->tipo())));
        gridTarefas->setItem(i, ctInicio, TGradeCadastro::celula(textoMomento(t->inicio())));
        gridTarefas->setItem(i, ctDuracao, TGradeCadastro::celula(q(vora::textoDuracao(t->duracao()))));
        gridTarefas->setItem(i, ctResultado,
                             TGradeCadastro::celula(q(vora::textoResultadoExecucao(t->resultado()))));
        // One line in the grid; the whole summary below it.
        gridTarefas->setItem(i, ctResumo,
                             TGradeCadastro::celula(q(t->resumo()).section(QLatin1Char('\n'), 0, 0)));
        pintarLinha(gridTarefas, i, t->resultado());
    }
    // The first failed task says most about a failed run.
    int linha = std::clamp(antes, 0, std::max(0, n - 1));
    // The search runs only when no row was kept, and only reErro counts, not interruptions; with
    // no error the clamp's row 0 stays.
    if (antes < 0)
        for (int i = 0; i < n; ++i)
            if (e->tarefas().Get(i)->resultado() == reErro) {
                linha = i;
                break;
            }
    // A kept row past the end is clamped, e.g. row 5 of 3 tasks becomes row 2.
    if (n > 0) gridTarefas->setCurrentCell(linha, ctCodigo);
    // Called even with no tasks, so the summary is cleared.
    gridTarefasClick();
}

void TfrmHistoricoAgendamento::gridExecucoesClick() {
    // Another run: its tasks from the top.
    gridTarefas->setCurrentCell(-1, -1);
    preencherTarefas();
}

void TfrmHistoricoAgendamento::gridTarefasClick() {
    const TExecucaoAgendamento* e = execucaoSelecionada();
    const int linha = gridTarefas->currentRow();
    const bool tem = e && linha >= 0 && linha < e->tarefas().Count();
    // An empty summary when no task row matches.
    memoResumo->setPlainText(tem ? q(e->tarefas().Get(linha)->resumo()) : QString());
}

void TfrmHistoricoAgendamento::btnAtualizarClick() {
    // Rereads the page shown, chart included.
    carregar(paginaExecucoes->infoPaginacao().paginaAtual(), true);
}

const TPaginacao& TfrmHistoricoAgendamento::paginaMostrada() const {
    return paginaExecucoes->infoPaginacao();
}

void TfrmHistoricoAgendamento::irParaPagina(int32_t pagina) {
    // Paging leaves the chart alone, because the chart never depends on the page.
    carregar(pagina, false);
}

void TfrmHistoricoAgendamento::cbResultadoChange() {
    // A new filter starts at page 1; the chart is unfiltered, so it stays.
    carregar(1, false);
}

void TfrmHistoricoAgendamento::cbTodosAgendamentosClick() {
    mostrarAgendamento();
    // Whose runs are listed changes, so the title, the schedule column and the chart all change.
    carregar(1, true);
}

void TfrmHistoricoAgendamento::timerAtualizacaoTimer() {
    // Keeps the page shown; a chart with nothing running is not fetched again.
    carregar(paginaExecucoes->infoPaginacao().paginaAtual(), fGraficoEmExecucao);
}

void TfrmHistoricoAgendamento::graficoClick(int32_t idExecucao) {
    const auto& lista = paginaExecucoes->execucoes();
    // A bar whose run is not on the page shown, e.g. after paging or filtering, selects nothing.
    for (int i = 0; i < lista.Count(); ++i)
        if (lista.Get(i)->id() == idExecucao) gridExecucoes->setCurrentCell(i, ceInicio);
}

void TfrmHistoricoAgendamento::programarAtualizacao() {
    // Off while a refresh runs (carregar stops it); a failure leaves it off until "Atualizar".
    if (fGraficoEmExecucao || temEmExecucao(*paginaExecucoes)) timerAtualizacao->start();
}

QString TfrmHistoricoAgendamento::textoTipoTarefa(int32_t tipo) {
    // Type 0 has no text and gives an empty cell.
    if (tipo == 0) return QString();
    try {
        // If getOperacaoTextual throws ErroVORA, the bare number is shown, e.g. "37".
        return q(TTarefa::getOperacaoTextual(tipo));
    } catch (const ErroVORA&) {
        return QString::number(tipo);
    }
}

QString TfrmHistoricoAgendamento::textoMomento(TDateTime valor) {
    // 0 is an unset moment and gives an empty cell.
    if (valor == 0) return QString();
    // Date and time always, midnight included.
    return q(vora::formatarData(valor) + " " + vora::formatarHora(valor));
}
