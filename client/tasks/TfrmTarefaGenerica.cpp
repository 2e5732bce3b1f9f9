/*
 * Base editor window for the tasks of one type, with a grid of tasks above an options panel that
 * holds the description, base, company checklist and Salvar/Cancelar. fCadastro, built from
 * fonte(), keeps the task list and the current task, and grid rows are list indexes. Loading runs
 * carregarTarefas, preencherGrid, gridTarefasClick, carregarOpcoes, then carregarBases and
 * setDadosTela; saving runs getDadosTela, validarTarefa, then gravarTarefaCorrente, which stores
 * and reads the list again. An edit control tracks unsaved changes, and while one is open the
 * event filter and linhaDaGradeMudou stop the operator leaving through the grid or the +/-
 * buttons. Specialised editors override the virtual handlers and use the layout helpers.
 */
#include "client/tasks/TfrmTarefaGenerica.h"

#include "client/server/TCM.h"
#include "client/widgets/GuardaUI.h"
#include "client/widgets/Montagem.h"
#include "client/widgets/Prompts.h"
#include "client/widgets/TControleEdicao.h"
#include "client/widgets/TCursorOcupado.h"
#include "client/widgets/TGradeCadastro.h"
#include "model/ErroVORA.h"
#include "model/TTiposTarefa.h"
#include "model/Tipos.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <unordered_set>

QPointer<TfrmTarefaGenerica> frmTarefaGenerica;

namespace {

// Makes a named, styled frame that groups one area of the window.
QFrame* painel(QWidget* pai, const char* nome) {
    auto* p = new QFrame(pai);
    p->setObjectName(QLatin1String(nome));
    p->setFrameShape(QFrame::StyledPanel);
    return p;
}

// Makes a label under the given parent, in bold when negrito is set.
QLabel* rotulo(const QString& texto, QWidget* pai, bool negrito = false) {
    auto* l = new QLabel(texto, pai);
    if (negrito) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

} // namespace

// The widgets are built before the type is known; the type then decides whether the company panel
// shows.
TfrmTarefaGenerica::TfrmTarefaGenerica(QWidget* owner, const QString& titulo, TipoTarefa tipo, int contexto,
                                       const char* nome)
    : TJanelaVORA(owner, nome, titulo, contexto), fCadastro(fonte()) {
    construir();
    fTipoTarefa = tipo;
    definirEmpresasVisiveis(possuiEmpresas(tipo));
}

// Constructor with no task type or help context; the company panel stays visible as construir left
// it.
TfrmTarefaGenerica::TfrmTarefaGenerica(QWidget* owner, const char* nome)
    : TJanelaVORA(owner, nome, QStringLiteral("Tarefas"), ContextoAjuda::Nenhum), fCadastro(fonte()) {
    construir();
}

TfrmTarefaGenerica::~TfrmTarefaGenerica() = default;

TFonteRegistros<TTarefa> TfrmTarefaGenerica::fonte() {
    // fTipoTarefa is read at each call: a specialised editor sets it in its own constructor.
    TFonteRegistros<TTarefa> f;
    // Listing and creating are done by type, while insert, alter and delete send the task's JSON.
    f.listarRegistros = [this] { return CM->getTarefaMetodos()->getTarefasPorTipoRegistros(fTipoTarefa); };
    f.novo = [this] { return CM->getTarefaMetodos()->inicializarNovaTarefaPorTipo(fTipoTarefa); };
    f.inserir = [](const TTarefa& t) { CM->getTarefaMetodos()->inserirTarefa(t.toJSON()); };
    f.alterar = [](const TTarefa& t) { CM->getTarefaMetodos()->alterarTarefa(t.toJSON()); };
    f.excluir = [](const TTarefa& t) { CM->getTarefaMetodos()->excluirTarefa(t.toJSON()); };
    return f;
}

void TfrmTarefaGenerica::construir() {
    resize(900, 640);

    // --- task list area ---
    panelTarefas = painel(this, "panelTarefas");
    lbTarefas = rotulo(QStringLiteral("Tarefas"), panelTarefas, true);
    btnAdicionar = new QPushButton(QStringLiteral("+"), panelTarefas);
    btnAdicionar->setObjectName(QStringLiteral("btnAdicionar"));
    btnAdicionar->setToolTip(QStringLiteral("Adicionar tarefa"));
    btnAdicionar->setAccessibleName(QStringLiteral("Adicionar tarefa"));
    btnAdicionar->setFixedWidth(36);
    btnRemover = new QPushButton(QStringLiteral("-"), panelTarefas);
    btnRemover->setObjectName(QStringLiteral("btnRemover"));
    btnRemover->setToolTip(QStringLiteral("Remover a tarefa selecionada"));
    btnRemover->setAccessibleName(QStringLiteral("Remover tarefa"));
    btnRemover->setFixedWidth(36);
    // Remover stays off until carregarTarefas finds at least one task.
    btnRemover->setEnabled(false);

    // Tab leaves the grid for the options (arrows move between tasks).
    gridTarefas = TGradeCadastro::somenteLeitura(panelTarefas, "gridTarefas", QStringLiteral("Tarefas"),
                                                 {QStringLiteral("Código"), QStringLiteral("Descrição")}, 1);
    gridTarefas->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    gridTarefas->horizontalHeader()->setStretchLastSection(true);
    // A header click would move the current row behind the editor's back.
    gridTarefas->horizontalHeader()->setSectionsClickable(false);
    // Fixed starting width for the code column; the description column takes the rest of the row.
    gridTarefas->setColumnWidth(0, 90);

    // Shown in the grid's place while a new task is being inserted (see mostrarGrid).
    lbInserindo = new QLabel(QStringLiteral("Inserindo Tarefa"), panelTarefas);
    lbInserindo->setObjectName(QStringLiteral("lbInserindo"));
    lbInserindo->setAlignment(Qt::AlignCenter);
    QFont grande = lbInserindo->font();
    // The insert banner is four points larger than the default font.
    grande.setPointSize(grande.pointSize() + 4);
    grande.setBold(true);
    lbInserindo->setFont(grande);
    lbInserindo->hide();

    auto* cabecalho = new QHBoxLayout;
    cabecalho->addWidget(lbTarefas);
    cabecalho->addStretch();
    cabecalho->addWidget(btnAdicionar);
    cabecalho->addWidget(btnRemover);
    auto* layoutTarefas = new QVBoxLayout(panelTarefas);
    layoutTarefas->addLayout(cabecalho);
    layoutTarefas->addWidget(gridTarefas, 1);
    // Both have stretch 1, but mostrarGrid keeps only one of them visible at a time.
    layoutTarefas->addWidget(lbInserindo, 1);

    // --- options area ---
    panelOpcoes = painel(this, "panelOpcoes");
    lbDescricao = rotulo(QStringLiteral("Descrição"), panelOpcoes);
    edDescricao = new QLineEdit(panelOpcoes);
    edDescricao->setObjectName(QStringLiteral("edDescricao"));
    edDescricao->setAccessibleName(QStringLiteral("Descrição"));
    // Limit on what the operator can type; definirDescricao may raise it to fit a longer text
    // written by the program.
    edDescricao->setMaxLength(tamanhoDescricao);
    lbDescricao->setBuddy(edDescricao);
    Base = rotulo(QStringLiteral("Base"), panelOpcoes);
    Base->setObjectName(QStringLiteral("Base"));
    cbBases = new QComboBox(panelOpcoes);
    cbBases->setObjectName(QStringLiteral("cbBases"));
    cbBases->setAccessibleName(QStringLiteral("Base"));
    cbBases->setMinimumWidth(220);
    Base->setBuddy(cbBases);

    PainelEmpresas = painel(panelOpcoes, "PainelEmpresas");
    lbEmpresas = rotulo(QStringLiteral("Empresas"), PainelEmpresas);
    clbEmpresas = new QListWidget(PainelEmpresas);
    clbEmpresas->setObjectName(QStringLiteral("clbEmpresas"));
    clbEmpresas->setAccessibleName(QStringLiteral("Empresas"));
    clbEmpresas->setUniformItemSizes(true);
    lbEmpresas->setBuddy(clbEmpresas);
    auto* marcar = Montagem::marcarTodosOuNenhum(
        btnMarcarTodasEmpresas, btnDesmarcarTodasEmpresas, PainelEmpresas,
        {"btnMarcarTodasEmpresas", QStringLiteral("Todos"), QStringLiteral("Marcar todas as empresas")},
        {"btnDesmarcarTodasEmpresas", QStringLiteral("Nenhum"),
         QStringLiteral("Desmarcar todas as empresas")});
    auto* layoutEmpresas = new QVBoxLayout(PainelEmpresas);
    layoutEmpresas->addWidget(lbEmpresas);
    layoutEmpresas->addWidget(clbEmpresas, 1);
    layoutEmpresas->addLayout(marcar);

    btnSalvar = new QPushButton(QStringLiteral("Salvar"), panelOpcoes);
    btnSalvar->setObjectName(QStringLiteral("btnSalvar"));
    btnSalvar->setEnabled(false);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), panelOpcoes);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    btnCancelar->setEnabled(false);

    // The column ends with a stretch; adicionarOpcao inserts at count() - 1 so added options
    // always go above it.
    fColunaOpcoes = new QVBoxLayout;
    fColunaOpcoes->addWidget(lbDescricao);
    fColunaOpcoes->addWidget(edDescricao);
    fColunaOpcoes->addSpacing(6);
    fColunaOpcoes->addWidget(Base);
    fColunaOpcoes->addWidget(cbBases);
    fColunaOpcoes->addStretch();
    // Row of side panels; adicionarPainel and basesComAsEmpresas add to it around the company
    // panel.
    fPaineis = new QHBoxLayout;
    fPaineis->addWidget(PainelEmpresas, 1);
    auto* corpo = new QHBoxLayout;
    corpo->addLayout(fColunaOpcoes, 2);
    corpo->addLayout(fPaineis, 3);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnSalvar);
    botoes->addWidget(btnCancelar);
    auto* layoutOpcoes = new QVBoxLayout(panelOpcoes);
    layoutOpcoes->addLayout(corpo, 1);
    layoutOpcoes->addLayout(botoes);
    // The options panel stays hidden until carregarTarefas finds tasks or an insert starts.
    panelOpcoes->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panelTarefas, 2);
    layout->addWidget(panelOpcoes, 3);

    // --- the unsaved-changes rule ---
    auto* controle = criarControleEdicao(btnSalvar, btnCancelar);
    // Every edit of the operator is an edit of the current task.
    connect(controle, &TControleEdicao::alterado, this, [this] { fCadastro.editar(); });
    // Changes to these three controls by the operator start an edit of the current task.
    controle->observar({edDescricao, cbBases, clbEmpresas});
    // The program's own writes of the description count as edits outside a load, as the
    // operator's do (the automatic description of a new task makes the insert cancellable).
    connect(edDescricao, &QLineEdit::textChanged, this, [this] {
        if (!edicao()->emCarga()) ativarBotoesSalvarCancelar();
    });
    // Once the operator's edits bring a long description down to the limit, the limit holds.
    connect(edDescricao, &QLineEdit::textEdited, this, [this] {
        // Say the limit is 60 and a loaded text has 75 characters: the max stays 75 until the
        // operator's edits bring it to 60 or less, and then it drops back to 60.
        if (edDescricao->text().size() <= tamanhoDescricao) edDescricao->setMaxLength(tamanhoDescricao);
    });

    // --- events ---
    // These read bases, companies or the task list from the server: the busy cursor shows.
    auto ocupado = [this](void (TfrmTarefaGenerica::*h)()) {
        return GuardaUI::envolver([this, h] {
            const TCursorOcupado cursor;
            (this->*h)();
        });
    };
    // activated fires only on the operator's choice, so lerBases and selecionarBaseDaTarefa, which
    // set the index in code, do not reach cbBasesChange through this signal.
    connect(cbBases, &QComboBox::activated, this, ocupado(&TfrmTarefaGenerica::cbBasesChange));
    connect(btnAdicionar, &QPushButton::clicked, this, ocupado(&TfrmTarefaGenerica::btnAdicionarClick));
    connect(btnRemover, &QPushButton::clicked, this, ocupado(&TfrmTarefaGenerica::btnRemoverClick));
    connect(btnSalvar, &QPushButton::clicked, this, ocupado(&TfrmTarefaGenerica::btnSalvarClick));
    connect(btnCancelar, &QPushButton::clicked, this, ocupado(&TfrmTarefaGenerica::btnCancelarClick));
    connect(btnMarcarTodasEmpresas, &QPushButton::clicked, this,
            GuardaUI::envolver([this] { btnMarcarTodasEmpresasClick(); }));
    connect(btnDesmarcarTodasEmpresas, &QPushButton::clicked, this,
            GuardaUI::envolver([this] { btnDesmarcarTodasEmpresasClick(); }));
    // Keyboard and mouse move the current row alike; both select the task.
    connect(gridTarefas, &QTableWidget::currentCellChanged, this,
            GuardaUI::envolver([this](int linha, int, int anterior, int) {
                const TCursorOcupado cursor;
                linhaDaGradeMudou(linha, anterior);
            }));
    // The viewport is filtered too because mouse events on the grid's cells go to it, not to the
    // grid itself.
    for (QObject* o : {static_cast<QObject*>(gridTarefas), static_cast<QObject*>(gridTarefas->viewport()),
                       static_cast<QObject*>(btnAdicionar), static_cast<QObject*>(btnRemover)})
        o->installEventFilter(this);
}

bool TfrmTarefaGenerica::possuiEmpresas(TipoTarefa tipo) {
    const TTiposTarefa::Tipo* t = TTiposTarefa::tipo(tipo);
    // An unknown type shows the company panel.
    return !t || t->listaEmpresas;
}

std::optional<std::string> TfrmTarefaGenerica::descricaoAutomatica(TipoTarefa tipo, const std::string& base) {
    const TTiposTarefa::Tipo* t = TTiposTarefa::tipo(tipo);
    if (!t || !t->descricaoAutomatica) return std::nullopt;
    // With comBase, the type's text is followed directly by the base name, so a prefix P and base
    // B give "PB"; without it, the text alone.
    return t->comBase ? t->descricaoAutomatica + base : std::string(t->descricaoAutomatica);
}

std::string TfrmTarefaGenerica::codigoEmpresa(const std::string& textoItem) {
    const auto p = textoItem.find(" - ");
    // "123 - ACME" gives "123", and a closed entry's text gives its code the same way; a text
    // without " - " is returned whole.
    return p == std::string::npos ? textoItem : textoItem.substr(0, p);
}

// ---------------------------------------------------------------------------------------------
// Loading

void TfrmTarefaGenerica::primeiraCarga() {
    carregarTarefas();
}

void TfrmTarefaGenerica::carregarTarefas() {
    // A failed read leaves the list and the grid as they were.
    fCadastro.carregar();
    desativarBotoesSalvarCancelar();
    // Remover and the options panel follow the list: with no tasks both are off.
    btnRemover->setEnabled(listaTarefas().Count() > 0);
    panelOpcoes->setVisible(listaTarefas().Count() > 0);
    preencherGrid();
}

void TfrmTarefaGenerica::preencherGrid() {
    // While set, linhaDaGradeMudou ignores row changes caused by the rebuild.
    fPreenchendoGrade = true;
    const int linhaAnterior = gridTarefas->currentRow();
    const int n = listaTarefas().Count();
    {
        const QSignalBlocker bloqueio(gridTarefas);
        gridTarefas->setUpdatesEnabled(false);
        gridTarefas->clearContents();
        // At least one row, so an empty list still leaves a current cell (a blank row).
        gridTarefas->setRowCount(std::max(1, n));
        for (int i = 0; i < n; ++i) {
            const TTarefa* t = listaTarefas().Get(i);
            gridTarefas->setItem(i, 0,
                                 new QTableWidgetItem(t->id() > 0 ? QString::number(t->id()) : QString()));
            gridTarefas->setItem(i, 1, new QTableWidgetItem(QString::fromStdString(t->descricao())));
        }
        // The same row again; a shorter list never leaves it past the end.
        gridTarefas->setCurrentCell(std::clamp(linhaAnterior, 0, std::max(0, n - 1)), 0);
        gridTarefas->setUpdatesEnabled(true);
    }
    fPreenchendoGrade = false;
    // The signals were blocked during the rebuild, so the current row is selected here explicitly.
    gridTarefasClick();
}

void TfrmTarefaGenerica::gridTarefasClick() {
    // The grid row is the list index, which holds because preencherGrid writes the tasks in list
    // order.
    fCadastro.selecionar(gridTarefas->currentRow());
    carregarOpcoes();
}

void TfrmTarefaGenerica::linhaDaGradeMudou(int linha, int anterior) {
    // Changes during a rebuild, to the same row, or to no row select nothing.
    if (fPreenchendoGrade || linha == anterior || linha < 0) return;
    if (edicao()->editando()) {
        // The row cannot change under an unsaved edit (a screen reader may move it).
        {
            const QSignalBlocker bloqueio(gridTarefas);
            // Puts the cursor back on the edited task; the blocker keeps this move from calling
            // back in here.
            gridTarefas->setCurrentCell(anterior, 0);
        }
        // Asks the operator about the unsaved edit instead of switching tasks.
        panelTarefasEnter();
        return;
    }
    gridTarefasClick();
}

void TfrmTarefaGenerica::carregarOpcoes() {
    if (!tarefaCorrente()) return;
    carregarBases();
    setDadosTela();
}

void TfrmTarefaGenerica::carregarBases() {
    if (!tarefaCorrente()) return;
    const int32_t sistema = tarefaCorrente()->sistema().id();
    // Only the five sibling systems with bases (WEXO, LUVE, KORA, TANE, MIRO).
    if (sistema < siWEXO || sistema > siMIRO) return;
    lerBases(&tarefaCorrente()->sistema());
    // The base version, not a subclass override, runs here; with no base selected yet, it clears
    // the companies.
    TfrmTarefaGenerica::cbBasesChange();
}

void TfrmTarefaGenerica::cbBasesChange() {
    carregarEmpresas();
    // An automatic description is written only for a task being inserted, so existing descriptions
    // are never replaced.
    if (tarefaInserida()) gerarDescricaoAutomatica();
}

std::string TfrmTarefaGenerica::baseSelecionada() const {
    // With no entry selected the base is the empty text, which carregarEmpresas and validarTarefa
    // take as "no base".
    return cbBases->currentIndex() < 0 ? std::string() : cbBases->currentText().toStdString();
}

void TfrmTarefaGenerica::carregarEmpresas() {
    {
        auto carga = edicao()->carregando();
        clbEmpresas->clear();
    }
    btnMarcarTodasEmpresas->setEnabled(false);
    btnDesmarcarTodasEmpresas->setEnabled(false);
    const std::string base = baseSelecionada();
    // Nothing is read with the panel hidden, no base or no task, and then both marking buttons
    // stay off.
    if (PainelEmpresas->isHidden() || base.empty() || !tarefaCorrente()) return;

    const auto r = empresasDoGrupo(base, tarefaCorrente()->sistema().sigla(), fTipoTarefa);
    int adicionadas = 0;
    {
        auto carga = edicao()->carregando();
        clbEmpresas->setUpdatesEnabled(false);
        adicionadas = adicionarEmpresasAtivas(r);
        clbEmpresas->setUpdatesEnabled(true);
    }
    // Marking is offered only when at least one active company was listed; otherwise the operator
    // is told.
    if (adicionadas > 0) {
        btnMarcarTodasEmpresas->setEnabled(true);
        btnDesmarcarTodasEmpresas->setEnabled(true);
    } else {
        prompts().mensagem("Nenhuma empresa ativa encontrada.");
    }
}

void TfrmTarefaGenerica::setDadosTela() {
    if (!tarefaCorrente()) return;
    {
        auto carga = edicao()->carregando();
        definirDescricao(tarefaCorrente()->descricao());
        // Tasks of this type skip the base and the companies.
        if (fTipoTarefa != ttXmlsEsocial) {
            // Selects the stored base, warning when it is no longer among the bases read.
            selecionarBaseDaTarefa(true);
            carregarEmpresas();
            // Runs after carregarEmpresas, since only listed companies can be checked.
            marcarEmpresasDaTarefa();
        }
    }
    // The loaded task starts with Salvar and Cancelar off.
    desativarBotoesSalvarCancelar();
}

void TfrmTarefaGenerica::getDadosTela() {
    if (!tarefaCorrente()) return;
    tarefaCorrente()->setDescricao(edDescricao->text().toStdString());
    tarefaCorrente()->setBase(baseSelecionada());
    auto& codigos = tarefaCorrente()->listaCodigosEmpresas();
    codigos.clear();
    for (int i = 0; i < clbEmpresas->count(); ++i) {
        const QListWidgetItem* item = clbEmpresas->item(i);
        // Only the code before " - " is stored, so the name and closing date in the entry text are
        // not kept.
        if (item->checkState() == Qt::Checked) codigos.push_back(codigoEmpresa(item->text().toStdString()));
    }
}

void TfrmTarefaGenerica::gerarDescricaoAutomatica() {
    // Types without an automatic description leave the text as it is.
    if (const auto d = descricaoAutomatica(fTipoTarefa, baseSelecionada())) definirDescricao(*d);
}

void TfrmTarefaGenerica::validarTarefa() {
    if (!tarefaCorrente()) return;
    if (tarefaCorrente()->descricao().empty()) throw ErroVORA("O campo 'Descrição' deve possuir valor.");
    // The base is required only while its combo is visible.
    if (tarefaCorrente()->base().empty() && !cbBases->isHidden())
        throw ErroVORA("No mínimo, uma base deve ser selecionada.");
    // Companies are required only while their panel is visible, and never for backup tasks.
    if (!PainelEmpresas->isHidden() && tarefaCorrente()->listaCodigosEmpresas().empty() &&
        fTipoTarefa != ttBackup)
        throw ErroVORA("No mínimo, uma empresa deve ser selecionada.");
}

// ---------------------------------------------------------------------------------------------
// Handlers

void TfrmTarefaGenerica::btnAdicionarClick() {
    // During an unsaved edit, "+" asks about that edit instead of starting a new task.
    if (edicao()->editando()) {
        panelTarefasEnter();
        return;
    }
    // At most one task of this type may exist.
    if (fTipoTarefa == ttXmlsEsocial && listaTarefas().Count() > 0)
        throw ErroVORA("Tarefa 'Download XMLs Esocial' é necessário o cadastramento de apenas uma para "
                       "todos os grupos.");
    // The new task first: if the server cannot give it, the window stays as it was.
    fCadastro.inserir();

    btnRemover->setEnabled(false);
    // The grid gives way to the insert banner, so the operator cannot move to other tasks.
    mostrarGrid(false);
    {
        auto carga = edicao()->carregando();
        definirDescricao("");
        clbEmpresas->clear();
    }
    // The insert starts with no edit marked; the automatic description or the operator's first
    // change turns Salvar and Cancelar on.
    desativarBotoesSalvarCancelar();
    panelOpcoes->show();
    try {
        // Reading bases may fail on the server, after the new task is already open.
        carregarBases();
    } catch (...) {
        // The insert stays open: "Cancelar" must be there to leave it.
        ativarBotoesSalvarCancelar();
        throw;
    }
    // The operator starts at the description.
    edDescricao->setFocus();
}

void TfrmTarefaGenerica::btnRemoverClick() {
    if (edicao()->editando()) {
        panelTarefasEnter();
        return;
    }
    // No task, or a task not yet stored, leaves nothing to remove on the server.
    if (!tarefaCorrente() || tarefaInserida()) return;
    // Anything but Sim keeps the task.
    if (prompts().confirmar("ATENÇÃO: Tem certeza que deseja eliminar a tarefa selecionada.\nConfirma?",
                            true) != Prompts::Sim)
        return;
    fCadastro.remover();
    // Reading the list again selects the task now in the current row; when the read fails the
    // grid still drops the removed task, so its rows stay those of the list.
    try {
        carregarTarefas();
    } catch (...) {
        // The first error is kept and rethrown; any error from refilling the grid is dropped so
        // that it cannot hide it.
        const auto erro = std::current_exception();
        try {
            preencherGrid();
        } catch (...) {
        }
        std::rethrow_exception(erro);
    }
    // With the last task gone, the options panel has nothing to show.
    if (listaTarefas().Count() == 0) panelOpcoes->hide();
}

void TfrmTarefaGenerica::btnSalvarClick() {
    // The screen is copied into the task before the checks, so a rejected save leaves the task
    // holding the screen's values, still unsaved, and the edit stays open.
    getDadosTela();
    validarTarefa();
    if (!tarefaCorrente()) return;
    gravarTarefaCorrente();
}

void TfrmTarefaGenerica::gravarTarefaCorrente() {
    fCadastro.gravar();
    // Stored: "Salvar" goes off before the list is read again, so a failed read cannot lead
    // to the same task being stored twice.
    desativarBotoesSalvarCancelar();
    mostrarGrid(true);
    carregarTarefas();
}

void TfrmTarefaGenerica::btnCancelarClick() {
    // The unsaved changes are dropped, then the list is read again, which also reselects the task
    // in the current row.
    fCadastro.descartar();
    mostrarGrid(true);
    desativarBotoesSalvarCancelar();
    carregarTarefas();
}

void TfrmTarefaGenerica::btnMarcarTodasEmpresasClick() {
    {
        auto carga = edicao()->carregando();
        // Inside the load scope each item's change is not an edit; one edit is marked afterwards
        // for the whole action.
        Montagem::marcarTodos(clbEmpresas, true);
    }
    ativarBotoesSalvarCancelar();
}

void TfrmTarefaGenerica::btnDesmarcarTodasEmpresasClick() {
    {
        auto carga = edicao()->carregando();
        Montagem::marcarTodos(clbEmpresas, false);
    }
    ativarBotoesSalvarCancelar();
}

void TfrmTarefaGenerica::ativarBotoesSalvarCancelar() {
    // The edit control and fCadastro are told together, so both agree that the task has changes.
    edicao()->marcar();
    fCadastro.editar();
}

void TfrmTarefaGenerica::desativarBotoesSalvarCancelar() {
    // Clears the edit in both the edit control and fCadastro.
    edicao()->concluir();
    fCadastro.semAlteracoes();
}

void TfrmTarefaGenerica::panelTarefasEnter() {
    // Does nothing without an unsaved edit; otherwise it moves the focus to Salvar before the edit
    // control deals with leaving the task.
    if (!edicao()->editando()) return;
    btnSalvar->setFocus();
    edicao()->verificarSairDoRegistro();
}

// ---------------------------------------------------------------------------------------------
// Helpers for the specialised editors

void TfrmTarefaGenerica::definirDescricao(const std::string& texto) {
    const QString t = QString::fromStdString(texto);
    // A longer text written by the program stays whole; typing stops at the limit.
    edDescricao->setMaxLength(std::max<int>(tamanhoDescricao, static_cast<int>(t.size())));
    edDescricao->setText(t);
}

void TfrmTarefaGenerica::mostrarGrid(bool mostrar) {
    gridTarefas->setVisible(mostrar);
    lbInserindo->setVisible(!mostrar);
}

int TfrmTarefaGenerica::adicionarEmpresasAtivas(const nlohmann::ordered_json& empresas) {
    int n = 0;
    // A reply that is not an array lists nothing and returns 0, which leads carregarEmpresas to
    // show its message.
    if (!empresas.is_array()) return n;
    for (const auto& e : empresas) {
        if (!e.is_object()) continue;
        // Only companies without a closing date.
        if (!e.contains("dataBaixa") || TClasseBase::textoDoValor(e["dataBaixa"]) != "0") continue;
        const std::string codigo = e.contains("codigo") ? TClasseBase::textoDoValor(e["codigo"]) : "";
        const std::string nome = e.contains("nome") ? TClasseBase::textoDoValor(e["nome"]) : "";
        // Entries read "codigo - nome", which codigoEmpresa splits back to the code.
        adicionarEmpresa(codigo, codigo + " - " + nome);
        ++n;
    }
    return n;
}

void TfrmTarefaGenerica::marcarEmpresasDaTarefa(bool todas) {
    if (!tarefaCorrente()) return;
    const auto& codigos = tarefaCorrente()->listaCodigosEmpresas();
    // A set, so each item's check is one lookup and repeated codes count once.
    const std::unordered_set<std::string> marcadas(codigos.begin(), codigos.end());
    for (int i = 0; i < clbEmpresas->count(); ++i) {
        QListWidgetItem* item = clbEmpresas->item(i);
        // With todas set, every listed company is checked regardless of the task's codes.
        const bool marcar = todas || marcadas.count(codigoEmpresa(item->text().toStdString())) > 0;
        item->setCheckState(marcar ? Qt::Checked : Qt::Unchecked);
    }
}

nlohmann::ordered_json TfrmTarefaGenerica::empresasDoGrupo(const std::string& base, const std::string& sigla,
                                                           TipoTarefa tipo) {
    nlohmann::ordered_json pedido;
    pedido["grupo"] = base;
    pedido["sistema"] = sigla;
    // The type goes as its number written in decimal text.
    pedido["tipo_tarefa"] = std::to_string(tipo);
    return CM->getCadastroMetodos()->getEmpresasDoGrupo(pedido);
}

void TfrmTarefaGenerica::lerBases(const TSistema* sistema) {
    const auto r =
        sistema ? CM->getTarefaMetodos()->getBases(sistema->toJSON()) : nlohmann::ordered_json::array();
    auto carga = edicao()->carregando();
    cbBases->clear();
    if (r.is_array())
        for (const auto& b : r)
            cbBases->addItem(QString::fromStdString(TClasseBase::textoDoValor(b)));
    // After reading, no base is selected until selecionarBaseDaTarefa or the operator picks one.
    cbBases->setCurrentIndex(-1);
}

void TfrmTarefaGenerica::selecionarBaseDaTarefa(bool avisar) {
    const std::string base = tarefaCorrente() ? tarefaCorrente()->base() : std::string();
    // Without a task the selection is cleared and no message shows.
    const int indice = tarefaCorrente() ? selecionarTexto(cbBases, base) : -1;
    cbBases->setCurrentIndex(indice);
    // A task being inserted has no stored base yet, so it gets no warning.
    if (avisar && indice < 0 && !tarefaInserida())
        prompts().mensagem("Não foi possível encontrar a base '" + base + "' que havia sido selecionada.");
}

void TfrmTarefaGenerica::lerSistemas(TListaGenerica<TSistema>& sistemas,
                                     const std::function<bool(const TSistema&)>& aceita) {
    const auto r = CM->getCadastroMetodos()->getSistemas();
    // The list is cleared before filling, so a reply that is not an array leaves it empty.
    sistemas.Clear();
    if (r.is_array())
        for (const auto& e : r) {
            auto s = std::make_unique<TSistema>();
            s->fromJSON(e);
            // Only visible systems that aceita accepts are released into the list; any other is
            // freed when s goes out of scope.
            if (s->visivel() && aceita(*s)) sistemas.Add(s.release());
        }
}

const TSistema* TfrmTarefaGenerica::sistemaDaEntrada(const QComboBox* combo,
                                                     const TListaGenerica<TSistema>& sistemas) {
    if (combo->currentIndex() < 0) return nullptr;
    const int i = combo->currentData().toInt();
    // The entry's data is an index into sistemas; a missing or out-of-range index gives null.
    return i >= 0 && i < sistemas.Count() ? sistemas.Get(i) : nullptr;
}

int TfrmTarefaGenerica::selecionarTexto(QComboBox* combo, const std::string& texto) {
    // Exact, case-sensitive match; with no match the index is -1, which clears the selection.
    const int i = combo->findText(QString::fromStdString(texto), Qt::MatchExactly | Qt::MatchCaseSensitive);
    combo->setCurrentIndex(i);
    return i;
}

void TfrmTarefaGenerica::adicionarEmpresa(const std::string& codigo, const std::string& texto) {
    auto* item = new QListWidgetItem(QString::fromStdString(texto));
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
    bool ok = false;
    const int numero = QString::fromStdString(codigo).toInt(&ok);
    // The code as a number is kept under Qt::UserRole: "0042" gives 42, while "A1" or an empty
    // code gives -1.
    item->setData(Qt::UserRole, ok ? numero : -1);
    clbEmpresas->addItem(item);
}

void TfrmTarefaGenerica::definirEmpresasVisiveis(bool visiveis) {
    PainelEmpresas->setVisible(visiveis);
}

void TfrmTarefaGenerica::adicionarOpcao(QWidget* w) {
    // Inserted above the column's final stretch, after the options already added.
    fColunaOpcoes->insertWidget(fColunaOpcoes->count() - 1, w);
}

void TfrmTarefaGenerica::adicionarOpcao(QHBoxLayout* linha) {
    fColunaOpcoes->insertLayout(fColunaOpcoes->count() - 1, linha);
}

void TfrmTarefaGenerica::adicionarOpcaoAntes(QWidget* referencia, QWidget* w) {
    const int i = fColunaOpcoes->indexOf(referencia);
    // A reference not in the column puts the widget last, above the stretch.
    fColunaOpcoes->insertWidget(i < 0 ? fColunaOpcoes->count() - 1 : i, w);
}

void TfrmTarefaGenerica::adicionarPainel(QWidget* p, bool antesDasEmpresas) {
    // Before the company panel, or after the last panel of the row.
    if (antesDasEmpresas)
        fPaineis->insertWidget(fPaineis->indexOf(PainelEmpresas), p, 1);
    else
        fPaineis->addWidget(p, 1);
}

void TfrmTarefaGenerica::basesComAsEmpresas() {
    // Moves the base label and combo out of the options column into a new column above the company
    // panel, in the panel's old place in the row.
    fColunaOpcoes->removeWidget(Base);
    fColunaOpcoes->removeWidget(cbBases);
    const int i = fPaineis->indexOf(PainelEmpresas);
    fPaineis->removeWidget(PainelEmpresas);
    auto* coluna = new QVBoxLayout;
    coluna->addWidget(Base);
    coluna->addWidget(cbBases);
    coluna->addWidget(PainelEmpresas, 1);
    fPaineis->insertLayout(i, coluna, 1);
}

// ---------------------------------------------------------------------------------------------
// The task-area guard

bool TfrmTarefaGenerica::naAreaDeTarefas(QObject* alvo) const {
    return alvo == gridTarefas || alvo == gridTarefas->viewport() || alvo == btnAdicionar ||
           alvo == btnRemover;
}

bool TfrmTarefaGenerica::eventFilter(QObject* alvo, QEvent* e) {
    // Events pass through unchanged outside the task area or while no edit is open.
    if (!naAreaDeTarefas(alvo) || !edicao() || !edicao()->editando())
        return TJanelaVORA::eventFilter(alvo, e);
    switch (e->type()) {
    case QEvent::FocusIn: {
        const auto motivo = static_cast<QFocusEvent*>(e)->reason();
        // The window coming back to the front is not the operator entering the area.
        if (motivo == Qt::ActiveWindowFocusReason || motivo == Qt::PopupFocusReason) break;
        // A mouse press gives the focus before it arrives: that press is the same attempt.
        fRecusaMostrada = motivo == Qt::MouseFocusReason;
        GuardaUI::executar([this] { panelTarefasEnter(); });
        // Focus is let through; the question is asked through the guard.
        return false;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // One press asks once: if the focus change already asked, the press is only swallowed.
        if (!fRecusaMostrada) GuardaUI::executar([this] { panelTarefasEnter(); });
        fRecusaMostrada = false;
        return true;
    case QEvent::MouseButtonRelease:
        // Releases are swallowed too, so the grid or a button never sees half of a click.
        return true;
    case QEvent::KeyPress: {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        // Tab and Backtab still move the focus; the FocusIn that follows asks about the edit.
        if (tecla == Qt::Key_Tab || tecla == Qt::Key_Backtab) break;
        GuardaUI::executar([this] { panelTarefasEnter(); });
        // Any other key is swallowed, so the arrows cannot move between tasks during an edit.
        return true;
    }
    default:
        break;
    }
    return TJanelaVORA::eventFilter(alvo, e);
}
