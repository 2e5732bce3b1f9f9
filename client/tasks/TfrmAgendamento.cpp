/*
 * A window that lists the server's schedules and lets the operator add, edit, delete and run them
 * and link tasks to them. fCadastro, built from fonte(), holds the list read from the server, the
 * current record and the state it had before editing. Choosing a grid row goes through
 * gridAgendamentosClick, which loads agendaCorrente into the fields with setDadosTela. Salvar
 * writes the fields back with getDadosTela, stores the record with gravar and reads the list
 * again. A TControleEdicao watches the fields to detect edits; while edits are pending,
 * selecaoDaGrade and eventFilter keep the grid on the edited row. A timer recomputes next runs
 * against the server's clock, whose offset is measured while listing; FormShow must load the
 * periodicities before the schedules.
 */
#include "client/tasks/TfrmAgendamento.h"

#include "client/server/TCM.h"
#include "client/tasks/THistoricoDisponivel.h"
#include "client/tasks/TfrmHistoricoAgendamento.h"
#include "client/tasks/TfrmSelecaoTarefa.h"
#include "client/widgets/GuardaUI.h"
#include "client/widgets/Prompts.h"
#include "client/widgets/RegistroJanelas.h"
#include "client/widgets/TControleEdicao.h"
#include "client/widgets/TCursorOcupado.h"
#include "client/widgets/TGradeCadastro.h"
#include "client/widgets/TSecaoAoClicar.h"
#include "client/widgets/TextoQt.h"
#include "model/ErroVORA.h"
#include "model/TCalculoAgenda.h"
#include "model/TTarefa.h"
#include "model/TTiposTarefa.h"
#include "model/Tipos.h"

#include <QButtonGroup>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimeEdit>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <set>

// Null once the window is destroyed, since it is a QPointer.
QPointer<TfrmAgendamento> frmAgendamento;

namespace {
// Runs at static initialisation and hands the registry the window's id and this pointer.
const bool registradoTfrmAgendamento =
    RegistroJanelas::registrarUnica<TfrmAgendamento>(Janelas::Agendamento, frmAgendamento);

// Background of rows whose schedule has failed attempts (tentadas() > 0).
const QColor corTentativa(234, 238, 196);
// Label of the extra periodicity button that exists only while a continuous schedule is shown.
// removerContinuamente finds the button by this text.
const QString continuamente = QStringLiteral("Continuamente");

QDate paraQDate(TDateTime v) {
    int a = 0, m = 0, d = 0;
    vora::decodificarData(v, a, m, d);
    return QDate(a, m, d);
}

// Milliseconds are dropped; deQTime also writes whole seconds.
QTime paraQTime(TDateTime v) {
    int h = 0, n = 0, s = 0, ms = 0;
    vora::decodificarHora(v, h, n, s, ms);
    return QTime(h, n, s);
}

TDateTime deQDate(const QDate& d) {
    return vora::codificarData(d.year(), d.month(), d.day());
}

TDateTime deQTime(const QTime& t) {
    return vora::codificarHora(t.hour(), t.minute(), t.second());
}

QFrame* painel(QWidget* dono, const char* nome) {
    auto* p = new QFrame(dono);
    p->setObjectName(QLatin1String(nome));
    return p;
}

// The buddy makes the label's shortcut move focus to the control.
QLabel* rotulo(const QString& texto, QWidget* dono, QWidget* controle = nullptr) {
    auto* l = new QLabel(texto, dono);
    if (controle) l->setBuddy(controle);
    return l;
}

// "+" and "-" say what they do to a screen reader and in their tooltip.
QPushButton* botaoCurto(const QString& texto, const char* nome, const QString& acao, QWidget* dono) {
    auto* b = new QPushButton(texto, dono);
    b->setObjectName(QLatin1String(nome));
    b->setToolTip(acao);
    b->setAccessibleName(acao);
    b->setFixedWidth(32);
    return b;
}

QDateEdit* seletorData(const char* nome, const QString& formato, QWidget* dono) {
    // Month and weekday names in Portuguese whatever the workstation's language.
    const QLocale portugues(QLocale::Portuguese, QLocale::Brazil);
    auto* d = new QDateEdit(dono);
    d->setObjectName(QLatin1String(nome));
    d->setLocale(portugues);
    d->setDisplayFormat(formato);
    d->setCalendarPopup(true);
    d->calendarWidget()->setLocale(portugues);
    d->setMinimumDate(QDate(1899, 12, 30));
    // As wide as its longest text (any weekday, any month) and the drop-down arrow, not wider:
    // the repetition combo beside it must fit the window at the main window's starting size.
    int largura = 0;
    // Days 22 to 28 of any month fall on seven different weekdays. Rendering every month over
    // those days measures every month name and weekday name in this format.
    for (int mes = 1; mes <= 12; ++mes)
        for (int dia = 22; dia <= 28; ++dia)
            largura = std::max(largura, d->fontMetrics().horizontalAdvance(
                                            portugues.toString(QDate(2026, mes, dia), formato)));
    d->setFixedWidth(largura + 48);
    return d;
}

} // namespace

// listaAgendamentos refers to the list inside fCadastro. Members are built in declaration order,
// so fCadastro must be declared before it.
TfrmAgendamento::TfrmAgendamento(QWidget* owner)
    : TJanelaVORA(owner, Janelas::Agendamento, QStringLiteral("Agendamentos"), ContextoAjuda::Agendamento),
      fCadastro(fonte()), listaAgendamentos(fCadastro.lista()) {
    fCadastro.novoNaLista = true;
    // agendamentoInserido follows the controller whenever it enters or leaves insert mode.
    fCadastro.aoMudarModo = [this] { agendamentoInserido = fCadastro.inserindo(); };
    resize(900, 660);

    // Schedules.
    pAgendamentos = painel(this, "pAgendamentos");
    lbAgendamentos = new QLabel(QStringLiteral("Agendamentos"), pAgendamentos);
    lbAgendamentos->setObjectName(QStringLiteral("lbAgendamentos"));
    QFont negrito = lbAgendamentos->font();
    negrito.setBold(true);
    lbAgendamentos->setFont(negrito);
    btnAdicionar = botaoCurto(QStringLiteral("+"), "btnAdicionar", QStringLiteral("Adicionar agendamento"),
                              pAgendamentos);
    btnRemover =
        botaoCurto(QStringLiteral("-"), "btnRemover", QStringLiteral("Excluir agendamento"), pAgendamentos);
    btnExecutar = new QPushButton(QStringLiteral("Executar"), pAgendamentos);
    btnExecutar->setObjectName(QStringLiteral("btnExecutar"));
    btnExecutar->setToolTip(QStringLiteral("Executar agora o agendamento selecionado"));
    btnHistorico = new QPushButton(QStringLiteral("Histórico"), pAgendamentos);
    btnHistorico->setObjectName(QStringLiteral("btnHistorico"));
    btnHistorico->setToolTip(QStringLiteral("Execuções do agendamento selecionado"));
    // Shown once the server is known to keep the history.
    btnHistorico->setVisible(false);
    gridAgendamentos = TGradeCadastro::somenteLeitura(
        pAgendamentos, "gridAgendamentos", QStringLiteral("Agendamentos"),
        {QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Próxima execução")});
    TGradeCadastro::larguras(gridAgendamentos, {80, 0, 170}, 1);
    // Takes the grid's place while a new schedule is being inserted (mostrarGrade(false)). Both
    // share the layout with stretch 1.
    lbInserindo = new QLabel(QStringLiteral("Inserindo Agendamento"), pAgendamentos);
    lbInserindo->setObjectName(QStringLiteral("lbInserindo"));
    lbInserindo->setAlignment(Qt::AlignCenter);
    lbInserindo->setFont(negrito);
    lbInserindo->setVisible(false);
    {
        auto* barra = new QHBoxLayout;
        barra->addWidget(lbAgendamentos);
        barra->addStretch();
        barra->addWidget(btnAdicionar);
        barra->addWidget(btnRemover);
        barra->addSpacing(12);
        barra->addWidget(btnExecutar);
        barra->addWidget(btnHistorico);
        auto* l = new QVBoxLayout(pAgendamentos);
        l->setContentsMargins(0, 0, 0, 0);
        l->addLayout(barra);
        l->addWidget(gridAgendamentos, 1);
        l->addWidget(lbInserindo, 1);
    }

    // The schedule shown.
    pCampos = painel(this, "pCampos");
    edDescricao = new QLineEdit(pCampos);
    edDescricao->setObjectName(QStringLiteral("edDescricao"));
    // definirDescricao raises the limit for longer stored texts.
    edDescricao->setMaxLength(tamanhoDescricao);
    auto* lbDescricao = rotulo(QStringLiteral("Descrição"), pCampos, edDescricao);

    panelDadosAgenda = painel(pCampos, "panelDadosAgenda");
    rgPeriodicidade = new QGroupBox(QStringLiteral("Periodicidade"), panelDadosAgenda);
    rgPeriodicidade->setObjectName(QStringLiteral("rgPeriodicidade"));
    fLayoutPeriodicidade = new QGridLayout(rgPeriodicidade);
    grupoPeriodicidade = new QButtonGroup(rgPeriodicidade);
    grupoPeriodicidade->setExclusive(true);

    panelHora = painel(panelDadosAgenda, "panelHora");
    tpHora = new QTimeEdit(panelHora);
    tpHora->setObjectName(QStringLiteral("tpHora"));
    tpHora->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    {
        auto* l = new QHBoxLayout(panelHora);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(rotulo(QStringLiteral("Hora"), panelHora, tpHora));
        l->addWidget(tpHora);
    }
    // Builds a hidden panel holding a labelled date picker. The panel's layout is a QVBoxLayout
    // because panelRepeticao is later appended to it with a static cast.
    auto painelData = [this](const char* nome, const QString& titulo, QDateEdit* seletor) {
        QFrame* p = painel(panelDadosAgenda, nome);
        seletor->setParent(p);
        auto* data = new QHBoxLayout;
        data->addWidget(rotulo(titulo, p, seletor));
        data->addWidget(seletor);
        data->addStretch();
        // The repetition goes on a line of its own under the date: beside the yearly date it
        // would not fit the window's width.
        auto* l = new QVBoxLayout(p);
        l->setContentsMargins(0, 0, 0, 0);
        l->addLayout(data);
        p->setVisible(false);
        return p;
    };
    // Created under the window, then reparented into its panel by painelData.
    tpSemanal = seletorData("tpSemanal", QStringLiteral("dddd"), this);
    panelSemanal = painelData("panelSemanal", QStringLiteral("Dia da Semana"), tpSemanal);
    tpMensal = seletorData("tpMensal", QStringLiteral("'Todo o dia 'd' iniciando em 'MMMM"), this);
    panelMensal = painelData("panelMensal", QStringLiteral("Dia e Mês"), tpMensal);
    tpAnual = seletorData("tpAnual", QStringLiteral("'Todo o dia 'd' de 'MMMM' iniciando em 'yyyy"), this);
    panelAnual = painelData("panelAnual", QStringLiteral("Dia, Mês e Ano"), tpAnual);

    // Starts in the weekly panel; mostrarPainelPeriodicidade moves it to whichever date panel is
    // shown.
    panelRepeticao = painel(panelSemanal, "panelRepeticao");
    cbRepeticao = new QComboBox(panelRepeticao);
    cbRepeticao->setObjectName(QStringLiteral("cbRepeticao"));
    // Item positions match arrayConvRepeticao: item 4 stands for 5 retries.
    cbRepeticao->addItems({QStringLiteral("Nenhuma Vez"), QStringLiteral("1 Vez"), QStringLiteral("2 Vezes"),
                           QStringLiteral("3 Vezes"), QStringLiteral("5 Vezes"), QStringLiteral("10 Vezes")});
    cbRepeticao->setCurrentIndex(0);
    {
        auto* l = new QHBoxLayout(panelRepeticao);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(rotulo(QStringLiteral("Em caso de erro repetir:"), panelRepeticao, cbRepeticao));
        l->addWidget(cbRepeticao);
        l->addStretch();
    }
    static_cast<QVBoxLayout*>(panelSemanal->layout())->addWidget(panelRepeticao);
    {
        auto* linha = new QHBoxLayout;
        linha->addWidget(panelHora, 0, Qt::AlignTop);
        linha->addSpacing(16);
        linha->addWidget(panelSemanal);
        linha->addWidget(panelMensal);
        linha->addWidget(panelAnual);
        linha->addStretch();
        auto* l = new QVBoxLayout(panelDadosAgenda);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(rgPeriodicidade);
        l->addLayout(linha);
    }

    edProximaExecucao = new QLineEdit(pCampos);
    edProximaExecucao->setObjectName(QStringLiteral("edProximaExecucao"));
    edProximaExecucao->setReadOnly(true);
    edProximaExecucao->setFocusPolicy(Qt::ClickFocus);
    // Sized for a full date and time, plus 24 pixels for the frame.
    edProximaExecucao->setFixedWidth(
        edProximaExecucao->fontMetrics().horizontalAdvance(QStringLiteral("00/00/0000 00:00:00")) + 24);
    edProximaExecucao->setToolTip(QStringLiteral("Quando o servidor executará este agendamento"));
    auto* lbProxima = rotulo(QStringLiteral("Próxima execução"), pCampos, edProximaExecucao);

    auto* lbTarefas = new QLabel(QStringLiteral("Tarefas"), pCampos);
    lbTarefas->setFont(negrito);
    panelBotoesTarefa = painel(pCampos, "panelBotoesTarefa");
    btnAddTarefa =
        botaoCurto(QStringLiteral("+"), "btnAddTarefa", QStringLiteral("Vincular tarefa"), panelBotoesTarefa);
    btnRemTarefa = botaoCurto(QStringLiteral("-"), "btnRemTarefa", QStringLiteral("Desvincular tarefa"),
                              panelBotoesTarefa);
    btnRemTarefa->setEnabled(false);
    {
        auto* l = new QHBoxLayout(panelBotoesTarefa);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(btnAddTarefa);
        l->addWidget(btnRemTarefa);
    }
    gridTarefas = TGradeCadastro::somenteLeitura(
        pCampos, "gridTarefas", QStringLiteral("Tarefas do agendamento"),
        {QStringLiteral("Código"), QStringLiteral("Tipo"), QStringLiteral("Descrição")});
    TGradeCadastro::larguras(gridTarefas, {80, 260}, 2);
    btnSalvar = new QPushButton(QStringLiteral("Salvar"), pCampos);
    btnSalvar->setObjectName(QStringLiteral("btnSalvar"));
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), pCampos);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    {
        auto* descricao = new QHBoxLayout;
        descricao->addWidget(lbDescricao);
        descricao->addWidget(edDescricao, 1);
        descricao->addSpacing(24);
        descricao->addWidget(lbProxima);
        descricao->addWidget(edProximaExecucao);
        auto* tarefas = new QHBoxLayout;
        tarefas->addWidget(lbTarefas);
        tarefas->addStretch();
        tarefas->addWidget(panelBotoesTarefa);
        auto* botoes = new QHBoxLayout;
        botoes->addStretch();
        botoes->addWidget(btnSalvar);
        botoes->addWidget(btnCancelar);
        auto* l = new QVBoxLayout(pCampos);
        l->setContentsMargins(0, 0, 0, 0);
        l->addLayout(descricao);
        l->addWidget(panelDadosAgenda);
        l->addLayout(tarefas);
        l->addWidget(gridTarefas, 1);
        l->addLayout(botoes);
    }
    // Shown once there is a schedule to show or one is being inserted.
    pCampos->setVisible(false);

    auto* layout = new QVBoxLayout(this);
    // The schedule's fields take room of their own: its task grid gets its share too.
    layout->addWidget(pAgendamentos, 2);
    layout->addWidget(pCampos, 3);

    timerProximaExecucao = new QTimer(this);
    timerProximaExecucao->setObjectName(QStringLiteral("timerProximaExecucao"));
    timerProximaExecucao->setInterval(intervaloProximaExecucaoMs);

    // The retry count for each combo position, in the combo's item order. setDadosTela searches it
    // and getDadosTela indexes it.
    arrayConvRepeticao = {0, 1, 2, 3, 5, 10};

    for (QDateTimeEdit* d : {static_cast<QDateTimeEdit*>(tpHora), static_cast<QDateTimeEdit*>(tpSemanal),
                             static_cast<QDateTimeEdit*>(tpMensal), static_cast<QDateTimeEdit*>(tpAnual)})
        TSecaoAoClicar::instalar(d);

    // Once the operator's edits bring a long description down to the limit, the limit holds.
    connect(edDescricao, &QLineEdit::textEdited, this, [this] {
        if (edDescricao->text().size() <= tamanhoDescricao) edDescricao->setMaxLength(tamanhoDescricao);
    });

    // The controller enables Salvar and Cancelar from edits to these controls; concluir starts it
    // with nothing pending.
    auto* edicao = criarControleEdicao(btnSalvar, btnCancelar);
    edicao->observar({edDescricao, tpHora, tpSemanal, tpMensal, tpAnual, cbRepeticao});
    edicao->concluir();
    // An edit of the operator's makes the controller keep the schedule as it was.
    connect(edicao, &TControleEdicao::alterado, this, [this] { fCadastro.editar(); });

    // `ocupado`: the handler reads the schedules again, or waits on the server.
    auto ligar = [this](QPushButton* b, void (TfrmAgendamento::*h)(), bool ocupado = false) {
        // Every handler runs inside GuardaUI::envolver. The busy cursor lives in the optional, so
        // it is released when the lambda leaves, thrown or not.
        connect(b, &QPushButton::clicked, this, GuardaUI::envolver([this, h, ocupado] {
                    std::optional<TCursorOcupado> cursor;
                    if (ocupado) cursor.emplace();
                    (this->*h)();
                }));
    };
    ligar(btnAdicionar, &TfrmAgendamento::btnAdicionarClick);
    ligar(btnRemover, &TfrmAgendamento::btnRemoverClick, true);
    ligar(btnExecutar, &TfrmAgendamento::btnExecutarClick, true);
    ligar(btnHistorico, &TfrmAgendamento::btnHistoricoClick);
    ligar(btnAddTarefa, &TfrmAgendamento::btnAddTarefaClick);
    ligar(btnRemTarefa, &TfrmAgendamento::btnRemTarefaClick);
    ligar(btnSalvar, &TfrmAgendamento::btnSalvarClick, true);
    ligar(btnCancelar, &TfrmAgendamento::btnCancelarClick, true);
    // idClicked comes only from clicks, so setChecked in selecionarPeriodicidade does not count as
    // an edit.
    connect(grupoPeriodicidade, &QButtonGroup::idClicked, this,
            GuardaUI::envolver([this] { rgPeriodicidadeClick(); }));
    // A click can emit both currentCellChanged and cellClicked; selecaoDaGrade ignores the second
    // for a row already shown.
    connect(gridAgendamentos, &QTableWidget::currentCellChanged, this,
            GuardaUI::envolver([this] { selecaoDaGrade(); }));
    // Keys reach the grid itself, mouse events reach its viewport, so both are filtered.
    gridAgendamentos->installEventFilter(this);
    gridAgendamentos->viewport()->installEventFilter(this);
    connect(gridAgendamentos, &QTableWidget::cellClicked, this,
            GuardaUI::envolver([this] { selecaoDaGrade(); }));
    // Programmatic changes, such as setDadosTela's, also recompute the next run.
    for (QDateTimeEdit* d : {static_cast<QDateTimeEdit*>(tpHora), static_cast<QDateTimeEdit*>(tpSemanal),
                             static_cast<QDateTimeEdit*>(tpMensal), static_cast<QDateTimeEdit*>(tpAnual)})
        connect(d, &QDateTimeEdit::dateTimeChanged, this,
                GuardaUI::envolver([this] { atualizarProximaExecucao(); }));
    connect(timerProximaExecucao, &QTimer::timeout, this,
            GuardaUI::envolver([this] { timerProximaExecucaoTimer(); }));

    btnRemover->setEnabled(false);
    btnExecutar->setEnabled(false);
}

TfrmAgendamento::~TfrmAgendamento() = default;

void TfrmAgendamento::FormShow() {
    try {
        // Periodicities come first: setDadosTela checks a periodicity button by position, and the
        // buttons come from that list.
        carregarPeriodicidades();
        carregarAgendamentos();
    } catch (...) {
        // Without its lists the window has nothing to offer: it goes, as if never opened.
        QTimer::singleShot(0, this, &QWidget::close);
        throw;
    }
    timerProximaExecucao->start();
    // Asked after the lists load. THistoricoDisponivel keeps the answer per login.
    btnHistorico->setVisible(THistoricoDisponivel::consultar());
}

void TfrmAgendamento::btnHistoricoClick() {
    // A schedule not saved yet has no runs: every schedule's history instead.
    if (agendaCorrente && agendaCorrente->id() != 0)
        TfrmHistoricoAgendamento::abrirHistorico(agendaCorrente->id(), q(agendaCorrente->descricao()));
    else
        TfrmHistoricoAgendamento::abrirHistorico(0, QString());
}

// ---- Loading ----

void TfrmAgendamento::carregarPeriodicidades() {
    // Each key of the object is a periodicity's name and its value is the code. Buttons are later
    // matched by position, with tpDiariamente as position 0, not by the code read here.
    const auto json = CM->getTarefaMetodos()->getTipoPeriodicidade();
    std::vector<std::pair<QString, int32_t>> lista;
    if (json.is_object())
        for (auto it = json.begin(); it != json.end(); ++it)
            lista.emplace_back(q(it.key()), TClasseBase::inteiroEstrito(it.value()));
    listaPeriodicidade = std::move(lista);
    redefinirBotoesPeriodicidade();
}

// The server calls fCadastro uses to list, insert, change and delete. Each record goes over as its
// JSON.
TFonteRegistros<TAgenda> TfrmAgendamento::fonte() {
    TFonteRegistros<TAgenda> f;
    f.listarRegistros = [this] { return listarAgendamentos(); };
    f.inserir = [](const TAgenda& a) { CM->getTarefaMetodos()->inserirAgendamento(a.toJSON()); };
    f.alterar = [](const TAgenda& a) { CM->getTarefaMetodos()->alterarAgendamento(a.toJSON()); };
    f.excluir = [](const TAgenda& a) { CM->getTarefaMetodos()->excluirAgendamento(a.toJSON()); };
    return f;
}

// Besides listing, measures the server's clock from the first record that carries both date and
// time. Records with the hidden description are left out.
std::unique_ptr<TListaGenerica<TAgenda>> TfrmAgendamento::listarAgendamentos() {
    const auto lidas = CM->getTarefaMetodos()->getAgendamentosRegistros();
    auto lista = std::make_unique<TListaGenerica<TAgenda>>();
    bool relogioLido = false;
    for (int i = 0; i < lidas->Count(); ++i) {
        TAgenda* a = lidas->Get(i);
        if (!relogioLido && !a->dataAtual().empty() && !a->horaAtual().empty()) {
            try {
                // Server date plus time minus local now, in days: a server 5 minutes ahead gives 5
                // / 1440, about 0.00347.
                fDiferencaRelogio =
                    vora::lerData(a->dataAtual()) + vora::lerHora(a->horaAtual()) - vora::agora();
                relogioLido = true;
            } catch (const EConvertError&) {
                // Some other format: keep the last known difference.
            }
        }
        if (a->descricao() != descricaoOculta) {
            lista->Add(a);
            // The slot is cleared once the record moves to lista, so only one list holds it.
            // Records left behind go with lidas.
            lidas->Put(i, nullptr);
        }
    }
    return lista;
}

void TfrmAgendamento::carregarAgendamentos() {
    // A failed read leaves the list and the grid as they were.
    fCadastro.carregar();
    agendaCorrente = nullptr;
    // The fields and "-" are offered only when the list has schedules. gridAgendamentosClick then
    // picks the row and loads it.
    pCampos->setVisible(listaAgendamentos.Count() > 0);
    btnRemover->setEnabled(listaAgendamentos.Count() > 0);
    preencherGridAgendamentos();
    gridAgendamentosClick();
}

void TfrmAgendamento::preencherGridAgendamentos() {
    // Set while the grid is rebuilt, so the currentCellChanged signals from clearing, resizing and
    // positioning do not run selecaoDaGrade.
    fSelecionando = true;
    const int antes = gridAgendamentos->currentRow();
    gridAgendamentos->setUpdatesEnabled(false);
    gridAgendamentos->clearContents();
    const int n = listaAgendamentos.Count();
    gridAgendamentos->setRowCount(n);
    const TDateTime agora = agoraServidor();
    for (int i = 0; i < n; ++i) {
        const TAgenda* a = listaAgendamentos.Get(i);
        // Failed schedules waiting for a retry stand out.
        const QColor fundo = a->tentadas() > 0 ? corTentativa : QColor(Qt::white);
        gridAgendamentos->setItem(i, 0, TGradeCadastro::celula(QString::number(a->id()), fundo));
        gridAgendamentos->setItem(i, 1, TGradeCadastro::celula(q(a->descricao()), fundo));
        gridAgendamentos->setItem(i, 2, TGradeCadastro::celula(textoProximaExecucao(*a, agora), fundo));
    }
    // The previous row is kept within range: row 7 in a list of 5 becomes row 4, and -1 becomes 0.
    if (n > 0) gridAgendamentos->setCurrentCell(std::clamp(antes, 0, n - 1), 0);
    gridAgendamentos->setUpdatesEnabled(true);
    fSelecionando = false;
}

// ---- Selecting ----

void TfrmAgendamento::selecaoDaGrade() {
    // The reload or repositioning under way already chose the row.
    if (fSelecionando) return;
    const int linha = gridAgendamentos->currentRow();
    // A second signal of the same click, or a click on the schedule already shown.
    const int mostrada = fCadastro.indice();
    if (agendaCorrente && linha == mostrada) return;
    if (comAlteracoes()) {
        // Unsaved edits stay: the grid goes back to the schedule being edited.
        fSelecionando = true;
        // fSelecionando keeps this move back from re-entering selecaoDaGrade. It then falls
        // through to gridAgendamentosClick, which loads whatever row the grid is on afterwards.
        if (mostrada >= 0)
            gridAgendamentos->setCurrentCell(mostrada, 0);
        else
            gridAgendamentos->setCurrentIndex(QModelIndex());
        fSelecionando = false;
        fCadastro.verificarSairDoRegistro();
    }
    gridAgendamentosClick();
}

bool TfrmAgendamento::eventFilter(QObject* alvo, QEvent* e) {
    // Grid input is filtered only while the controller is editing and the record has changes.
    // Otherwise it goes on as usual.
    if ((alvo != gridAgendamentos && alvo != gridAgendamentos->viewport()) || !edicao() || !comAlteracoes())
        return TJanelaVORA::eventFilter(alvo, e);
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // A press or double click is swallowed after the controller is asked, so it cannot move
        // the row. Releases and moves are swallowed too.
        GuardaUI::executar([this] { fCadastro.verificarSairDoRegistro(); });
        return true;
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
        return true;
    case QEvent::KeyPress: {
        // Keys that would move to another row (arrows, pages, typing a description's first letters)
        // are refused; Tab and Shift+Tab leave the grid.
        const auto* k = static_cast<QKeyEvent*>(e);
        const bool navega = k->key() == Qt::Key_Up || k->key() == Qt::Key_Down ||
                            k->key() == Qt::Key_PageUp || k->key() == Qt::Key_PageDown ||
                            k->key() == Qt::Key_Home || k->key() == Qt::Key_End;
        const bool digita = !k->text().isEmpty() && k->text().at(0).isPrint() &&
                            !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        // Tab, Shift+Tab and shortcut combinations pass on to the grid.
        if (!navega && !digita) break;
        GuardaUI::executar([this] { fCadastro.verificarSairDoRegistro(); });
        return true;
    }
    default:
        break;
    }
    return TJanelaVORA::eventFilter(alvo, e);
}

// Positions the grid on the schedule with this id without running selecaoDaGrade. An id not in the
// list, such as -1, leaves the grid where it is.
void TfrmAgendamento::selecionarLinha(int32_t id) {
    for (int i = 0; i < listaAgendamentos.Count(); ++i)
        if (listaAgendamentos.Get(i)->id() == id) {
            fSelecionando = true;
            gridAgendamentos->setCurrentCell(i, 0);
            fSelecionando = false;
            return;
        }
}

// Reloads the field panel from the grid's row and resets the insert and edit state.
void TfrmAgendamento::gridAgendamentosClick() {
    // Edits not saved are dropped: a new schedule leaves the list, an edited one is as stored.
    fCadastro.descartar();
    agendaCorrente = nullptr;
    btnAdicionar->setEnabled(true);
    agendamentoInserido = false;
    fTarefasEditaveis = false;
    const int n = listaAgendamentos.Count();
    if (n == 0) {
        // No schedule: nothing to remove, run or edit.
        agendaCorrente = nullptr;
        for (QWidget* w : {static_cast<QWidget*>(btnRemover), static_cast<QWidget*>(btnExecutar),
                           static_cast<QWidget*>(btnAddTarefa), static_cast<QWidget*>(btnRemTarefa),
                           static_cast<QWidget*>(panelDadosAgenda), static_cast<QWidget*>(panelBotoesTarefa)})
            w->setEnabled(false);
        pCampos->setVisible(false);
        concluirEdicao();
        mostrarPainelPeriodicidade();
        atualizarProximaExecucao();
        return;
    }
    int linha = gridAgendamentos->currentRow();
    // No current row (-1) or a stale one is brought into range and set silently: -1 becomes row 0.
    if (linha < 0 || linha >= n) {
        linha = std::clamp(linha, 0, n - 1);
        fSelecionando = true;
        gridAgendamentos->setCurrentCell(linha, 0);
        fSelecionando = false;
    }
    fCadastro.selecionar(linha);
    agendaCorrente = fCadastro.corrente();
    // Everything is disabled first, and only a taNormal schedule gets its controls back. Other
    // kinds are shown read-only.
    for (QWidget* w : {static_cast<QWidget*>(btnRemover), static_cast<QWidget*>(btnAddTarefa),
                       static_cast<QWidget*>(btnRemTarefa), static_cast<QWidget*>(panelDadosAgenda),
                       static_cast<QWidget*>(panelBotoesTarefa), static_cast<QWidget*>(btnExecutar)})
        w->setEnabled(false);
    if (agendaCorrente->tipoAgendamento() == taNormal) {
        for (QWidget* w : {static_cast<QWidget*>(panelDadosAgenda), static_cast<QWidget*>(panelBotoesTarefa),
                           static_cast<QWidget*>(btnAddTarefa), static_cast<QWidget*>(btnRemover),
                           static_cast<QWidget*>(btnExecutar)})
            w->setEnabled(true);
        fTarefasEditaveis = true;
        // A protected schedule keeps its periodicity and time editable, but cannot be removed or
        // given or stripped of tasks.
        if (protegida(agendaCorrente, prLGPD) || protegida(agendaCorrente, prFgtsDigital) ||
            protegida(agendaCorrente, prTarefa10002) || protegida(agendaCorrente, prEConsignado)) {
            btnRemover->setEnabled(false);
            btnAddTarefa->setEnabled(false);
            fTarefasEditaveis = false;
        }
    }
    panelHora->setVisible(true);
    // The continuous option is dropped before every load and re-added as the last button only for
    // a taContinuo schedule. That schedule has no time of its own to edit.
    removerContinuamente();
    if (agendaCorrente->tipoAgendamento() == taContinuo) {
        adicionarBotaoPeriodicidade(continuamente);
        panelHora->setVisible(false);
    }
    {
        // While carga lives, setDadosTela's control changes are not taken as edits. The block ends
        // it before concluirEdicao.
        auto carga = edicao()->carregando();
        setDadosTela();
    }
    atualizarBotaoRemTarefa();
    concluirEdicao();
    mostrarPainelPeriodicidade();
    atualizarProximaExecucao();
}

// Scanning from the end returns the last schedule in list order that has a matching task, or
// nullptr. Two rules match on text in the task's description, the other two on a task id.
TAgenda* TfrmAgendamento::agendaProtegida(Protecao regra) const {
    auto casa = [regra](const TTarefa& t) {
        switch (regra) {
        case prLGPD:
            return t.descricao().find("LGPD") != std::string::npos;
        case prFgtsDigital:
            return t.descricao().find("FGTS-Digital") != std::string::npos;
        case prTarefa10002:
            return t.id() == idTarefaAtualizacao;
        case prEConsignado:
            return t.id() == idTarefaEconsignado;
        }
        return false;
    };
    for (int i = listaAgendamentos.Count() - 1; i >= 0; --i) {
        TAgenda* a = listaAgendamentos.Get(i);
        for (const TTarefa* t : a->tarefas())
            if (casa(*t)) return a;
    }
    return nullptr;
}

// ---- Screen and record ----

void TfrmAgendamento::setDadosTela() {
    const TAgenda& a = *agendaCorrente;
    // The periodicity button's position is the code less tpDiariamente, the same offset lerTela
    // adds back.
    selecionarPeriodicidade(a.tipoPeriodicidade() - tpDiariamente);
    definirDescricao(q(a.descricao()));
    tpHora->setTime(paraQTime(a.hora()));
    const QDate data = paraQDate(a.data());
    // All three pickers get the stored date, so switching periodicity shows it in whichever panel
    // appears.
    tpAnual->setDate(data);
    tpMensal->setDate(data);
    tpSemanal->setDate(data);
    preencherGridTarefas();
    // Retry counts the combo does not offer leave it as it was.
    const auto it = std::find(arrayConvRepeticao.begin(), arrayConvRepeticao.end(), a.numeroTentativas());
    if (it != arrayConvRepeticao.end())
        cbRepeticao->setCurrentIndex(static_cast<int>(it - arrayConvRepeticao.begin()));
}

void TfrmAgendamento::definirDescricao(const QString& texto) {
    // A stored text longer than the limit raises it, so setText does not cut it. With a limit of
    // 100, a 120-character text sets 120; the textEdited handler lowers it again once edits reach
    // 100.
    edDescricao->setMaxLength(std::max<int>(tamanhoDescricao, static_cast<int>(texto.size())));
    edDescricao->setText(texto);
}

void TfrmAgendamento::lerTela(TAgenda& a) const {
    a.setTipoPeriodicidade(static_cast<TipoPeriodicidade>(periodicidadeSelecionada() + tpDiariamente));
    a.setHora(deQTime(tpHora->time()));
    // Only the picker of the chosen periodicity supplies the date.
    switch (a.tipoPeriodicidade()) {
    case tpSemanalmente:
        a.setData(deQDate(tpSemanal->date()));
        break;
    case tpMensalmente:
        a.setData(deQDate(tpMensal->date()));
        break;
    case tpAnualmente:
        a.setData(deQDate(tpAnual->date()));
        break;
    default:
        break; // daily and continuous schedules keep their date
    }
}

void TfrmAgendamento::getDadosTela() {
    TAgenda& a = *agendaCorrente;
    lerTela(a);
    a.setDescricao(edDescricao->text().toStdString());
    const int i = cbRepeticao->currentIndex();
    // A combo position outside the table gives 0 retries.
    a.setNumeroTentativas(i >= 0 && i < static_cast<int>(arrayConvRepeticao.size()) ? arrayConvRepeticao[i]
                                                                                    : 0);
}

QString TfrmAgendamento::textoTipoTarefa(int32_t tipo) {
    // The type's name in the task-type table, the one the server gives it too.
    const char* nome = TTiposTarefa::nome(tipo);
    // A type missing from the table shows as its number.
    return nome ? QString::fromUtf8(nome) : QString::number(tipo);
}

void TfrmAgendamento::preencherGridTarefas() {
    const auto& tarefas = agendaCorrente->tarefas();
    const int n = tarefas.Count();
    const int antes = gridTarefas->currentRow();
    gridTarefas->clearContents();
    gridTarefas->setRowCount(n);
    for (int i = 0; i < n; ++i) {
        const TTarefa* t = tarefas.Get(i);
        gridTarefas->setItem(i, 0, TGradeCadastro::celula(QString::number(t->id())));
        gridTarefas->setItem(i, 1, TGradeCadastro::celula(textoTipoTarefa(t->tipoTarefa())));
        gridTarefas->setItem(i, 2, TGradeCadastro::celula(q(t->descricao())));
    }
    // The task row is kept in range, as in the schedules grid.
    if (n > 0) gridTarefas->setCurrentCell(std::clamp(antes, 0, n - 1), 0);
    if (agendamentoInserido) {
        // A new schedule is named after its only task until the operator names it.
        if (n == 1 && edDescricao->text().isEmpty()) {
            definirDescricao(q(tarefas.Get(0)->descricao()));
            descAutomatica = true;
        } else if (n >= 2 && descAutomatica) {
            definirDescricao(QString());
        }
    }
}

void TfrmAgendamento::atualizarBotaoRemTarefa() {
    // "-" needs an editable schedule with at least one task.
    btnRemTarefa->setEnabled(fTarefasEditaveis && agendaCorrente && agendaCorrente->tarefas().Count() > 0);
}

// ---- Periodicity ----

void TfrmAgendamento::redefinirBotoesPeriodicidade() {
    // The buttons are rebuilt from listaPeriodicidade, each with its position as its group id.
    // This also drops the continuous button.
    for (QRadioButton* b : fBotoesPeriodicidade) {
        grupoPeriodicidade->removeButton(b);
        delete b;
    }
    fBotoesPeriodicidade.clear();
    for (const auto& [nome, codigo] : listaPeriodicidade)
        adicionarBotaoPeriodicidade(nome);
}

void TfrmAgendamento::adicionarBotaoPeriodicidade(const QString& nome) {
    const int i = static_cast<int>(fBotoesPeriodicidade.size());
    auto* b = new QRadioButton(nome, rgPeriodicidade);
    b->setObjectName(QStringLiteral("rgPeriodicidade_%1").arg(i));
    grupoPeriodicidade->addButton(b, i);
    // Five buttons to a row: button 7 goes to row 1, column 2.
    fLayoutPeriodicidade->addWidget(b, i / 5, i % 5);
    fBotoesPeriodicidade.append(b);
}

void TfrmAgendamento::removerContinuamente() {
    // Walking backwards keeps removeAt from shifting entries not yet visited.
    for (int i = static_cast<int>(fBotoesPeriodicidade.size()) - 1; i >= 0; --i) {
        QRadioButton* b = fBotoesPeriodicidade.at(i);
        if (b->text() != continuamente) continue;
        grupoPeriodicidade->removeButton(b);
        delete b;
        fBotoesPeriodicidade.removeAt(i);
    }
}

// A position outside the buttons leaves none checked.
void TfrmAgendamento::selecionarPeriodicidade(int posicao) {
    if (posicao >= 0 && posicao < static_cast<int>(fBotoesPeriodicidade.size())) {
        fBotoesPeriodicidade.at(posicao)->setChecked(true);
        return;
    }
    // No selection: an exclusive group cannot uncheck its last button.
    grupoPeriodicidade->setExclusive(false);
    for (QRadioButton* b : fBotoesPeriodicidade)
        b->setChecked(false);
    grupoPeriodicidade->setExclusive(true);
}

int TfrmAgendamento::periodicidadeSelecionada() const {
    return grupoPeriodicidade->checkedId();
}

// The date panel is chosen by the name of the periodicity at the checked position. Daily schedules
// and the continuous button, which sits past listaPeriodicidade, show no date panel.
void TfrmAgendamento::mostrarPainelPeriodicidade() {
    panelSemanal->setVisible(false);
    panelMensal->setVisible(false);
    panelAnual->setVisible(false);
    const int i = periodicidadeSelecionada();
    if (i < 0 || i >= static_cast<int>(listaPeriodicidade.size())) return;
    const QString& nome = listaPeriodicidade[static_cast<size_t>(i)].first;
    QFrame* p = nome == QLatin1String("Semanalmente")  ? panelSemanal
                : nome == QLatin1String("Mensalmente") ? panelMensal
                : nome == QLatin1String("Anualmente")  ? panelAnual
                                                       : nullptr;
    if (!p) return;
    // The repetition combo goes with whichever date panel is shown.
    if (panelRepeticao->parentWidget() != p) {
        // The combo leaves its old layout before joining the new one. Reparenting hides a widget,
        // so it is shown again.
        if (QLayout* antigo = panelRepeticao->parentWidget()->layout()) antigo->removeWidget(panelRepeticao);
        static_cast<QVBoxLayout*>(p->layout())->addWidget(panelRepeticao);
        panelRepeticao->setVisible(true);
    }
    p->setVisible(true);
}

void TfrmAgendamento::rgPeriodicidadeClick() {
    // Show the panel first, then mark the edit, then recompute the next run from the new choice.
    mostrarPainelPeriodicidade();
    registrarAlteracao();
    atualizarProximaExecucao();
}

// ---- Next run ----

TDateTime TfrmAgendamento::agoraServidor() const {
    // Local now plus the offset measured in listarAgendamentos. Without a readable server clock,
    // the last known offset is used.
    return vora::agora() + fDiferencaRelogio;
}

QString TfrmAgendamento::textoProximaExecucao(const TAgenda& agenda, TDateTime agora) {
    if (agenda.tipoPeriodicidade() == tpContinuamente || agenda.tipoAgendamento() == taContinuo)
        return QStringLiteral("contínuo");
    const auto proxima = TCalculoAgenda::proximaExecucao(agenda, agora);
    // No computable next run gives an empty text.
    if (!proxima) return QString();
    return q(vora::formatarData(*proxima) + " " + vora::formatarHora(*proxima));
}

void TfrmAgendamento::atualizarProximaExecucao() {
    if (!agendaCorrente) {
        edProximaExecucao->clear();
        return;
    }
    // What the scheduler would compute were the screen saved now.
    TAgenda tela;
    tela.setTipoAgendamento(agendaCorrente->tipoAgendamento());
    tela.setData(agendaCorrente->data());
    lerTela(tela);
    edProximaExecucao->setText(textoProximaExecucao(tela, agoraServidor()));
}

void TfrmAgendamento::atualizarColunaProxima() {
    const TDateTime agora = agoraServidor();
    // The smaller count keeps indexing within both the list and the grid. Only column 2's text is
    // rewritten.
    const int n = std::min(listaAgendamentos.Count(), gridAgendamentos->rowCount());
    for (int i = 0; i < n; ++i)
        if (QTableWidgetItem* item = gridAgendamentos->item(i, 2))
            item->setText(textoProximaExecucao(*listaAgendamentos.Get(i), agora));
}

void TfrmAgendamento::timerProximaExecucaoTimer() {
    atualizarColunaProxima();
    atualizarProximaExecucao();
}

// ---- Unsaved edits ----

void TfrmAgendamento::registrarAlteracao() {
    // The controller's copy first: it is the schedule before this change.
    fCadastro.editar();
    edicao()->marcar();
}

bool TfrmAgendamento::comAlteracoes() {
    // "Salvar" is the truth (TControleEdicao): concluded from outside, nothing is held.
    if (!edicao()->editando()) fCadastro.semAlteracoes();
    return fCadastro.alterado();
}

void TfrmAgendamento::concluirEdicao() {
    edicao()->concluir();
    fCadastro.semAlteracoes();
}

void TfrmAgendamento::mostrarGrade(bool mostrar) {
    gridAgendamentos->setVisible(mostrar);
    lbInserindo->setVisible(!mostrar);
}

// ---- Schedules ----

void TfrmAgendamento::btnAdicionarClick() {
    // Refused while the schedule shown has unsaved changes; the new one stands at the list's end.
    comAlteracoes();
    // The new record comes from the controller, which keeps agendaCorrente's target alive in its
    // list.
    TAgenda* nova = fCadastro.inserir();
    panelSemanal->setVisible(false);
    panelMensal->setVisible(false);
    panelAnual->setVisible(false);
    btnRemover->setEnabled(false);
    agendamentoInserido = true;
    mostrarGrade(false);

    nova->setTipoAgendamento(taNormal);
    const TDateTime agora = vora::agora();
    nova->setData(agora);
    // TDateTime counts days, so 10 / (24 * 60) is ten minutes earlier than now.
    nova->setHora(agora - 10.0 / (24 * 60));
    nova->setNumeroTentativas(0);
    agendaCorrente = nova;

    {
        auto carga = edicao()->carregando();
        setDadosTela();
    }
    pCampos->setVisible(true);
    // After the fields are loaded silently, the new record is marked changed, so Salvar and
    // Cancelar apply to it.
    registrarAlteracao();
    fTarefasEditaveis = true;
    for (QWidget* w : {static_cast<QWidget*>(btnAddTarefa), static_cast<QWidget*>(panelDadosAgenda),
                       static_cast<QWidget*>(panelBotoesTarefa)})
        w->setEnabled(true);
    atualizarBotaoRemTarefa();
    panelHora->setVisible(true);
    removerContinuamente();
    // The first periodicity is checked, and rgPeriodicidadeClick shows its panel and computes the
    // next run.
    selecionarPeriodicidade(0);
    rgPeriodicidadeClick();
    descAutomatica = false;
    edDescricao->setFocus();
}

void TfrmAgendamento::btnRemoverClick() {
    if (!agendaCorrente) return;
    // Schedules of other kinds cannot be removed.
    if (agendaCorrente->tipoAgendamento() != taNormal)
        throw ErroVORA("Não é possível excluir este Agendamento.");
    if (prompts().confirmar("Deseja realmente excluir este Agendamento?") == Prompts::Sim) {
        // Changes not saved go with the schedule; a new one was never stored.
        if (!fCadastro.inserindo()) fCadastro.descartar();
        fCadastro.remover();
        agendaCorrente = fCadastro.corrente();
    }
    // The list is read again whatever the answer.
    carregarAgendamentos();
}

void TfrmAgendamento::btnSalvarClick() {
    if (!agendaCorrente) return;
    // The grid returns before the checks, so it is back even when one of them throws.
    mostrarGrade(true);
    if (edDescricao->text().isEmpty()) throw ErroVORA("O campo 'Descrição' deve possuir valor.");
    if (protegida(agendaCorrente, prEConsignado)) {
        const QTime t = tpHora->time();
        // Both ends are allowed: 21:00:00 passes and 21:00:01 is refused.
        if (t < QTime(6, 0) || t > QTime(21, 0))
            throw ErroVORA("Para o e-Consignado o horário de agendamento deve ser entre 6 e 21 horas.");
    }
    if (agendaCorrente->tipoAgendamento() != taNormal || protegida(agendaCorrente, prLGPD) ||
        protegida(agendaCorrente, prFgtsDigital) || protegida(agendaCorrente, prTarefa10002))
        throw ErroVORA("Não é possível salvar alterações deste Agendamento.");

    // The schedule as it was is kept (Cancelar) before the screen is written into it.
    registrarAlteracao();
    getDadosTela();
    // Captured now: carregarAgendamentos and gridAgendamentosClick reset agendamentoInserido.
    const bool inserindo = agendamentoInserido;
    // Ids before saving. A new schedule is found as an id not in this set; if several appear, the
    // last in list order wins.
    std::set<int32_t> antes;
    for (const TAgenda* a : listaAgendamentos)
        antes.insert(a->id());
    int32_t salvo = agendaCorrente->id();
    fCadastro.gravar();
    carregarAgendamentos();
    agendamentoInserido = false;
    // Rebuilding drops the continuous button; gridAgendamentosClick re-adds it if the schedule
    // needs it.
    redefinirBotoesPeriodicidade();
    // The saved schedule stays selected (a new one is the id the list did not have).
    if (inserindo)
        for (const TAgenda* a : listaAgendamentos)
            if (!antes.count(a->id())) salvo = a->id();
    selecionarLinha(salvo);
    gridAgendamentosClick();
}

void TfrmAgendamento::btnCancelarClick() {
    agendamentoInserido = false;
    // -1 for a schedule never stored: selecionarLinha then finds nothing and the row chosen by the
    // reload stays.
    const int32_t id = agendaCorrente && !fCadastro.inserindo() ? agendaCorrente->id() : -1;
    carregarAgendamentos();
    mostrarGrade(true);
    removerContinuamente();
    selecionarLinha(id);
    gridAgendamentosClick();
}

// ---- Tasks ----

void TfrmAgendamento::btnAddTarefaClick() {
    if (!agendaCorrente || !fTarefasEditaveis) return;
    btnRemTarefa->setEnabled(false);
    // The grid and "-" are right again whatever happens below.
    struct Depois {
        TfrmAgendamento* j;
        // Runs on every way out: a rejected dialog, a duplicate task that throws, or a linked
        // task.
        ~Depois() {
            if (j->agendaCorrente) j->preencherGridTarefas();
            j->atualizarBotaoRemTarefa();
        }
    } depois{this};

    // This window owns the task; the list takes it only when it is linked.
    auto tarefa = std::make_unique<TTarefa>();
    int resultado = QDialog::Rejected;
    {
        // The dialog fills the task and is gone before the checks below.
        TfrmSelecaoTarefa selecao(this, *tarefa);
        resultado = selecao.exec();
    }
    if (resultado != QDialog::Accepted) return;
    // A duplicate is an id already linked. The unique_ptr then frees the task as the exception
    // leaves.
    for (const TTarefa* t : agendaCorrente->tarefas())
        if (t->id() == tarefa->id()) throw ErroVORA("Esta Tarefa já está adicionada neste Agendamento.");
    registrarAlteracao();
    agendaCorrente->tarefas().Add(tarefa.release());
}

void TfrmAgendamento::btnRemTarefaClick() {
    if (!agendaCorrente || !fTarefasEditaveis) return;
    const int linha = gridTarefas->currentRow();
    // No current task row, or one past the list, does nothing.
    if (linha < 0 || linha >= agendaCorrente->tarefas().Count()) return;
    if (prompts().confirmar("Deseja realmente desvincular esta Tarefa deste Agendamento?", true) !=
        Prompts::Sim)
        return;
    registrarAlteracao();
    agendaCorrente->tarefas().Delete(linha);
    preencherGridTarefas();
    atualizarBotaoRemTarefa();
}

// ---- Run now ----

void TfrmAgendamento::btnExecutarClick() {
    if (!agendaCorrente) return;
    // Two round trips. The server first says whether it can run the schedule and may ask or tell
    // something. The same message, carrying any answer, then asks it to run, and its reply is
    // handled the same way.
    const auto pergunta = CM->getTarefaMetodos()->verificarAPossibilidadeDeExecutarEsteAgendamentoAgora(
        agendaCorrente->toJSON());
    const QString descricao = q(agendaCorrente->descricao()).toUpper();
    // Upper-casing makes both checks ignore case.
    if (descricao.contains(QLatin1String("ESOCIAL")) && descricao.contains(QLatin1String("XMLS")))
        prompts().informacao("Atenção: Este processo pode levar vários minutos para ser concluído.\r\n"
                             "Durante a execução, o navegador será aberto na tela e o uso do mouse ficará "
                             "bloqueado, pois o sistema precisa interagir e preencher campos diretamente no "
                             "navegador.\r\n"
                             "Evite utilizar o computador até a finalização do processo.");
    TMensagemAgendamento mensagem;
    mensagem.fromJSON(pergunta);
    tratarMensagemAgendamento(mensagem);
    const auto resposta = CM->getTarefaMetodos()->executarAgendamentoAgora(mensagem.toJSON());
    mensagem.fromJSON(resposta);
    tratarMensagemAgendamento(mensagem);
}

void TfrmAgendamento::tratarMensagemAgendamento(TMensagemAgendamento& mensagem) {
    switch (mensagem.tipoMensagem()) {
    case tmErro:
        // An error ends the run here, before the second call.
        throw ErroVORA(mensagem.getMensagem());
    case tmPergunta:
        // The operator's answer rides in the message sent to executarAgendamentoAgora.
        mensagem.setIdRetornoConfirmacao(prompts().caixaWin32(mensagem.getMensagem(), mensagem.titulo(),
                                                              static_cast<unsigned>(mensagem.flags())));
        break;
    case tmInformacao:
        prompts().informacao(mensagem.getMensagem());
        break;
    default:
        break;
    }
}
