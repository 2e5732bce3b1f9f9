/*
 * Edits integration-generation tasks in two modes, browsing and editing, which definirModo
 * switches and which drive "+", "-", the grid, "Salvar" and "Cancelar". Showing a task
 * (mostrarTarefa) fills the type and month combos from the task's fields. It then asks the server
 * for the source system of the chosen type, reads that system's bases and companies, and shows
 * only the panels that type needs. Saving runs validarTarefa, getDadosTela writes the combos back
 * as positions, the controller stores the task and the list is read again. Program fills run
 * inside edicao()->carregando(), so only the operator's changes switch to editing.
 */
#include "client/tasks/TfrmTarefaInterligacao.h"

#include "client/server/TCM.h"
#include "client/tasks/TCamposTarefa.h"
#include "client/widgets/GuardaUI.h"
#include "client/widgets/Montagem.h"
#include "client/widgets/Prompts.h"
#include "client/widgets/TControleEdicao.h"
#include "client/widgets/TCursorOcupado.h"
#include "model/ErroVORA.h"
#include "model/TOpcoesCampo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

#include <optional>

// Points to the editor the catalogue last created; QPointer turns null once that window is
// destroyed.
QPointer<TfrmTarefaInterligacao> frmTarefaInterligacao;

namespace {

// Runs at static initialisation, so the catalogue can open this editor before any window exists;
// nothing in this file reads the value.
const bool registradoTfrmTarefaInterligacao = TfrmTarefaGenerica::registrarEditor<TfrmTarefaInterligacao>(
    Janelas::TarefaInterligacao, frmTarefaInterligacao);

constexpr TipoTarefa tipoTarefaInterligacao = ttInterligacao;

// A stored decimal value, nullopt when it is not a number.
std::optional<int> numero(const std::string& texto) {
    bool ok = false;
    // Blanks around the number are ignored: " 7 " gives 7, while "" or "x" gives nullopt, so a
    // missing field never selects an entry.
    const int n = QString::fromStdString(texto).trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

void preencher(QComboBox* combo, const std::vector<std::string>& textos) {
    combo->clear();
    for (const auto& t : textos)
        combo->addItem(QString::fromStdString(t));
    // Leaves nothing selected (-1), so each caller picks the entry itself; a combo still at -1 is
    // refused by validarTarefa.
    combo->setCurrentIndex(-1);
}

} // namespace

// Uses the specialised-editor base constructor, so caption, help context and fTipoTarefa are set
// here; the first load runs later through criar<T>, once they are in place.
TfrmTarefaInterligacao::TfrmTarefaInterligacao(QWidget* owner)
    : TfrmTarefaGenerica(owner, Janelas::TarefaInterligacao) {
    setWindowTitle(QStringLiteral("Tarefas - Geração de Interligação"));
    setContextoAjuda(ContextoAjuda::Interligacao);
    fTipoTarefa = tipoTarefaInterligacao;

    cbTipoInterligacao = Montagem::rotulado<QComboBox>(
        lbTipoInterligacao, QStringLiteral("Tipo da Interligação"), "cbTipoInterligacao", panelOpcoes);
    cbCompetencia = Montagem::rotulado<QComboBox>(lbCompetencia, QStringLiteral("Mês de Competência"),
                                                  "cbCompetencia", panelOpcoes);

    // panelKORA holds the generation kind and panelLUVE the apportionment check; both start hidden
    // and opcoesPorTipo shows at most one of them, by the selected type.
    panelKORA = new QFrame(panelOpcoes);
    panelKORA->setObjectName(QStringLiteral("panelKORA"));
    cbTipoGeracao =
        Montagem::rotulado<QComboBox>(lbTipoGeracao, QStringLiteral("Gerar"), "cbTipoGeracao", panelKORA);
    // Default texts; opcoesPorTipo replaces them with the task's own options when the task carries
    // comboTipoGeracaoKORA.
    cbTipoGeracao->addItems({QStringLiteral("Tudo"), QStringLiteral("Entradas"), QStringLiteral("Saídas")});
    auto* layoutKora = new QHBoxLayout(panelKORA);
    layoutKora->setContentsMargins(0, 0, 0, 0);
    layoutKora->addWidget(lbTipoGeracao);
    layoutKora->addWidget(cbTipoGeracao, 1);
    panelLUVE = new QFrame(panelOpcoes);
    panelLUVE->setObjectName(QStringLiteral("panelLUVE"));
    cbRateioTomador = new QCheckBox(QStringLiteral("Rateio Tomador"), panelLUVE);
    cbRateioTomador->setObjectName(QStringLiteral("cbRateioTomador"));
    auto* layoutLuve = new QHBoxLayout(panelLUVE);
    layoutLuve->setContentsMargins(0, 0, 0, 0);
    layoutLuve->addWidget(cbRateioTomador);
    cbBloquear = new QCheckBox(QStringLiteral("Bloquear Sistema Origem"), panelOpcoes);
    cbBloquear->setObjectName(QStringLiteral("cbBloquear"));

    for (QWidget* w : {static_cast<QWidget*>(lbTipoInterligacao), static_cast<QWidget*>(cbTipoInterligacao),
                       static_cast<QWidget*>(lbCompetencia), static_cast<QWidget*>(cbCompetencia),
                       static_cast<QWidget*>(panelKORA), static_cast<QWidget*>(panelLUVE),
                       static_cast<QWidget*>(cbBloquear)})
        adicionarOpcao(w);
    panelKORA->hide();
    panelLUVE->hide();
    // The base belongs with the companies, on the right, and is reached after the options.
    basesComAsEmpresas();
    // Tab chain: description, type, month, generation kind, apportionment, lock, then the base
    // combo that basesComAsEmpresas moved beside the companies.
    setTabOrder(edDescricao, cbTipoInterligacao);
    setTabOrder(cbTipoInterligacao, cbCompetencia);
    setTabOrder(cbCompetencia, cbTipoGeracao);
    setTabOrder(cbTipoGeracao, cbRateioTomador);
    setTabOrder(cbRateioTomador, cbBloquear);
    setTabOrder(cbBloquear, cbBases);

    // Operator changes to these controls raise alterado; fills made under carregando() do not.
    edicao()->observar({cbTipoInterligacao, cbCompetencia, cbTipoGeracao, cbRateioTomador, cbBloquear});
    // Every edit the operator makes switches to editing.
    connect(edicao(), &TControleEdicao::alterado, this, [this] { definirModo(true); });
    // "Todos" and "Nenhum" check the companies by program: the same change as a check by hand.
    for (QPushButton* b : {btnMarcarTodasEmpresas, btnDesmarcarTodasEmpresas})
        connect(b, &QPushButton::clicked, this, [this] { definirModo(true); });
    // activated fires only on the operator's choice, not on setCurrentIndex, so mostrarTarefa's
    // own selection does not start this reload; the busy cursor covers the server calls.
    connect(cbTipoInterligacao, &QComboBox::activated, this, GuardaUI::envolver([this] {
                const TCursorOcupado cursor;
                cbTipoInterligacaoChange();
            }));
}

TfrmTarefaInterligacao::~TfrmTarefaInterligacao() = default;

// ---------------------------------------------------------------------------------------------
// Modes and loading

void TfrmTarefaInterligacao::definirModo(bool editando) {
    fEditando = editando;
    btnAdicionar->setEnabled(!editando);
    // "-" only with a stored task to remove.
    btnRemover->setEnabled(!editando && tarefaCorrente() && !tarefaInserida());
    // Hiding the grid while editing keeps the operator from picking another row in the middle of
    // an edit.
    mostrarGrid(!editando);
    if (editando)
        ativarBotoesSalvarCancelar();
    else
        desativarBotoesSalvarCancelar();
}

void TfrmTarefaInterligacao::carregarTarefas() {
    TfrmTarefaGenerica::carregarTarefas();
    // Reading the list again, after a save or a cancel, therefore always ends in browsing,
    // whatever the base load did to the buttons.
    definirModo(false);
}

void TfrmTarefaInterligacao::carregarOpcoes() {
    // Replaces the generic carregarBases/setDadosTela path, because the bases come from the
    // integration type's source system; nothing is edited yet, so "Salvar" and "Cancelar" go off.
    mostrarTarefa();
    desativarBotoesSalvarCancelar();
}

int32_t TfrmTarefaInterligacao::tipoInterligacao() const {
    if (!tarefaCorrente()) return 0;
    const int i = cbTipoInterligacao->currentIndex();
    const auto opcoes = TCamposTarefa::opcoesCampo(*tarefaCorrente(), "comboTiposInterligacao");
    // The combo position indexes the task's option list: with three options, index 2 returns
    // opcoes[2]->indiceOpcao(). No task, no selection or an index past the options gives 0.
    return i >= 0 && i < static_cast<int>(opcoes.size()) ? opcoes[i]->indiceOpcao() : 0;
}

std::unique_ptr<TSistema> TfrmTarefaInterligacao::sistemaOrigem() const {
    const int32_t tipo = tipoInterligacao();
    // Code 0 means no selection, so the server is not asked; otherwise the caller owns the new
    // TSistema read from the server's answer.
    if (tipo == 0) return nullptr;
    auto s = std::make_unique<TSistema>();
    s->fromJSON(CM->getTarefaMetodos()->getSistemaPorTipoInterligacao(tipo));
    return s;
}

void TfrmTarefaInterligacao::mostrarTarefa() {
    if (!tarefaCorrente()) return;
    const TTarefa& t = *tarefaCorrente();
    auto carga = edicao()->carregando();
    definirDescricao(t.descricao());
    preencher(cbTipoInterligacao, TCamposTarefa::opcoes(t, "comboTiposInterligacao"));
    // The first entry is the default. A stored value that is numeric and in range overrides it; it
    // holds the position plus tiWexoTane, so a stored tiWexoTane + 2 selects entry 2, and
    // getDadosTela adds the same offset back.
    if (cbTipoInterligacao->count() > 0) cbTipoInterligacao->setCurrentIndex(0);
    if (const auto n = numero(TCamposTarefa::primeiraLinha(t, "comboTiposInterligacao"));
        n && *n - tiWexoTane >= 0 && *n - tiWexoTane < cbTipoInterligacao->count())
        cbTipoInterligacao->setCurrentIndex(*n - tiWexoTane);
    preencher(cbCompetencia, TCamposTarefa::opcoes(t, "comboMesCompetencia"));
    const std::string mes = TCamposTarefa::primeiraLinha(t, "comboMesCompetencia");
    // An empty month selects the first entry. A stored month is a 0-based position, and one that
    // is out of range or not numeric leaves the combo at -1.
    if (mes.empty()) {
        if (cbCompetencia->count() > 0) cbCompetencia->setCurrentIndex(0);
    } else if (const auto n = numero(mes); n && *n >= 0 && *n < cbCompetencia->count()) {
        cbCompetencia->setCurrentIndex(*n);
    }
    // Runs after the type is selected, because the source system, and with it the bases and
    // companies, depends on tipoInterligacao().
    carregarBasesOrigem();
    opcoesPorTipo();
}

void TfrmTarefaInterligacao::carregarBasesOrigem() {
    // A null system (no type selected) leaves cbBases with no bases.
    lerBases(sistemaOrigem().get());
    {
        // Selecting the stored base is a program change, so it runs under its own load guard;
        // false skips the warning about a base that is gone.
        auto carga = edicao()->carregando();
        selecionarBaseDaTarefa(false);
    }
    // Runs after the selection, because it reads baseSelecionada().
    carregarEmpresas();
}

void TfrmTarefaInterligacao::opcoesPorTipo() {
    if (!tarefaCorrente()) return;
    const TTarefa& t = *tarefaCorrente();
    const int32_t tipo = tipoInterligacao();
    auto carga = edicao()->carregando();
    // Every call starts from the common layout, so a change of type never leaves the previous
    // type's panel on screen.
    panelKORA->hide();
    panelLUVE->hide();
    cbBloquear->show();
    definirEmpresasVisiveis(true);
    // Caption and state come from the task only when it carries the field; otherwise the current
    // ones stay.
    if (TCamposTarefa::possui(t, "checkBloquear")) {
        cbBloquear->setText(QString::fromStdString(TCamposTarefa::titulo(t, "checkBloquear")));
        cbBloquear->setChecked(TCamposTarefa::marcado(t, "checkBloquear"));
    }
    if (tipo == geracaoKora) {
        if (TCamposTarefa::possui(t, "comboTipoGeracaoKORA")) {
            preencher(cbTipoGeracao, TCamposTarefa::opcoes(t, "comboTipoGeracaoKORA"));
            if (const auto n = numero(TCamposTarefa::primeiraLinha(t, "comboTipoGeracaoKORA"));
                n && *n >= 0 && *n < cbTipoGeracao->count())
                cbTipoGeracao->setCurrentIndex(*n);
        }
        panelKORA->show();
    } else if (tipo == rateioLuve) {
        if (TCamposTarefa::possui(t, "checkRateioTomadorLUVE")) {
            cbRateioTomador->setText(
                QString::fromStdString(TCamposTarefa::titulo(t, "checkRateioTomadorLUVE")));
            cbRateioTomador->setChecked(TCamposTarefa::marcado(t, "checkRateioTomadorLUVE"));
        }
        panelLUVE->show();
    } else if (tipo == semEmpresas) {
        definirEmpresasVisiveis(false);
        cbBloquear->hide();
    }
}

void TfrmTarefaInterligacao::carregarEmpresas() {
    // A type without companies leaves the list untouched; opcoesPorTipo hides the panel for it.
    if (tipoInterligacao() == semEmpresas) return;
    auto carga = edicao()->carregando();
    // Hiding and disabling come first, so no base, a failed read or no active company each end
    // with an empty, hidden list.
    btnMarcarTodasEmpresas->setEnabled(false);
    btnDesmarcarTodasEmpresas->setEnabled(false);
    definirEmpresasVisiveis(false);
    clbEmpresas->clear();
    const std::string base = baseSelecionada();
    if (base.empty()) return;
    const auto s = sistemaOrigem();
    // Without a source system an empty sigla is passed.
    const auto r = empresasDoGrupo(base, s ? s->sigla() : std::string(), tipoTarefaInterligacao);
    // With no active company the panel stays hidden, and validarTarefa then refuses to save a type
    // that needs companies.
    if (adicionarEmpresasAtivas(r) == 0) {
        prompts().mensagem("Nenhuma empresa ativa encontrada.");
        return;
    }
    definirEmpresasVisiveis(true);
    btnMarcarTodasEmpresas->setEnabled(true);
    btnDesmarcarTodasEmpresas->setEnabled(true);
    // A new task gets every company checked; a stored task gets only its saved codes.
    marcarEmpresasDaTarefa(tarefaInserida());
}

// ---------------------------------------------------------------------------------------------
// Handlers

void TfrmTarefaInterligacao::cbTipoInterligacaoChange() {
    // Editing is switched on before the reload, so if the reload throws, "Cancelar" is already
    // enabled.
    definirModo(true);
    carregarBasesOrigem();
    opcoesPorTipo();
    // A new task's description follows the type ("Interligação " plus the entry's text); a stored
    // task keeps the description it has.
    if (tarefaInserida()) definirDescricao("Interligação " + cbTipoInterligacao->currentText().toStdString());
}

void TfrmTarefaInterligacao::cbBasesChange() {
    definirModo(true);
    // The saved codes belong to the previous base, so they are dropped; a stored task then gets
    // none of the new base's companies checked.
    if (tarefaCorrente()) tarefaCorrente()->listaCodigosEmpresas().clear();
    carregarEmpresas();
}

void TfrmTarefaInterligacao::btnAdicionarClick() {
    // While editing, "+" acts like entering the list area: it is refused and the focus goes to
    // "Salvar".
    if (edicao()->editando()) {
        panelTarefasEnter();
        return;
    }
    // The new task first: if the server cannot give it, the window stays as it was.
    fCadastro.inserir();
    definirModo(true);
    // If showing the new task throws, the options stay visible and the error reaches the UI guard;
    // the window remains in editing, so "Cancelar" discards the insert.
    try {
        mostrarTarefa();
    } catch (...) {
        panelOpcoes->show();
        throw;
    }
    panelOpcoes->show();
    // Overwrites whatever mostrarTarefa showed; choosing a type later replaces it with
    // "Interligação <type>".
    definirDescricao("Interligação ");
    ativarBotoesSalvarCancelar();
    edDescricao->setFocus();
}

int TfrmTarefaInterligacao::marcadas() const {
    int n = 0;
    for (int i = 0; i < clbEmpresas->count(); ++i)
        if (clbEmpresas->item(i)->checkState() == Qt::Checked) ++n;
    return n;
}

// Replaces the generic rules, whose base version is not called; the checks run in order and the
// first one that fails throws its message.
void TfrmTarefaInterligacao::validarTarefa() {
    const int32_t tipo = tipoInterligacao();
    if (edDescricao->text().isEmpty()) throw ErroVORA("O campo 'Descrição' deve possuir valor.");
    if (cbTipoInterligacao->currentIndex() < 0) throw ErroVORA("Selecione um tipo de interligação.");
    if (cbCompetencia->currentIndex() < 0) throw ErroVORA("Selecione um mês de competência");
    if (baseSelecionada().empty()) throw ErroVORA("No mínimo, uma base deve ser selecionada.");
    if (tipo != semEmpresas && marcadas() == 0)
        throw ErroVORA("Pelo menos uma empresa deve ser selecionada.");
    if (tipo == geracaoKora && cbTipoGeracao->currentIndex() < 0)
        throw ErroVORA("Selecione um tipo de geração");
}

void TfrmTarefaInterligacao::getDadosTela() {
    if (!tarefaCorrente()) return;
    TTarefa& t = *tarefaCorrente();
    const int32_t tipo = tipoInterligacao();
    t.setDescricao(edDescricao->text().toStdString());
    // A combo with nothing selected writes nothing (never a made-up position).
    auto posicao = [](const QComboBox* c, int base) {
        return c->currentIndex() < 0 ? std::string() : std::to_string(c->currentIndex() + base);
    };
    // Mirrors mostrarTarefa: the type is stored as its index plus tiWexoTane, while month and
    // generation kind are plain indices, so month index 3 stores "3".
    TCamposTarefa::definirTexto(t, "comboTiposInterligacao", posicao(cbTipoInterligacao, tiWexoTane));
    TCamposTarefa::definirTexto(t, "comboMesCompetencia", posicao(cbCompetencia, 0));
    // A field that belongs to one type is written only for that type, so values stored under
    // another type stay in the task.
    if (tipo == geracaoKora)
        TCamposTarefa::definirTexto(t, "comboTipoGeracaoKORA", posicao(cbTipoGeracao, 0));
    if (tipo == rateioLuve)
        TCamposTarefa::definirMarcado(t, "checkRateioTomadorLUVE", cbRateioTomador->isChecked());
    TCamposTarefa::definirMarcado(t, "checkBloquear", cbBloquear->isChecked());
    t.setBase(baseSelecionada());
    auto& codigos = t.listaCodigosEmpresas();
    codigos.clear();
    // A hidden panel stores an empty code list; otherwise each checked entry stores its leading
    // code, so "12 - Nome" gives "12".
    if (!PainelEmpresas->isHidden())
        for (int i = 0; i < clbEmpresas->count(); ++i)
            if (clbEmpresas->item(i)->checkState() == Qt::Checked)
                codigos.push_back(codigoEmpresa(clbEmpresas->item(i)->text().toStdString()));
}

void TfrmTarefaInterligacao::btnSalvarClick() {
    if (!tarefaCorrente()) return;
    // A failed check throws before anything is written, and the window stays in editing;
    // getDadosTela has to run before gravar so the stored task holds the screen's values.
    validarTarefa();
    getDadosTela();
    fCadastro.gravar();
    definirModo(false);
    carregarTarefas();
}

void TfrmTarefaInterligacao::btnCancelarClick() {
    // Discards the unsaved changes, or the new task, in the controller; the reload then shows the
    // stored values again.
    fCadastro.descartar();
    definirModo(false);
    carregarTarefas();
}
