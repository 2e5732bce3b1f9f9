/*
 * Backup task editor, registered with the generic task editor, where the operator picks a system,
 * its bases and companies, a destination folder on the server, exception filters and optional
 * extra copies. primeiraCarga reads the systems and the task configuration; carregarOpcoes then
 * fills the system combo and bases and shows the current task through setDadosTela.
 * cbSistemaChange shows or hides options by system sigla and reloads bases and companies;
 * companies are listed only while exactly one base is checked. getDadosTela writes the screen back
 * into the task, and btnSalvarClick validates and confirms before gravarTarefaCorrente.
 * Programmatic fills run inside edicao()->carregando(), so they are not taken as the operator's
 * edits.
 */
#include "client/tasks/TfrmTarefaBackup.h"

#include "client/server/TCM.h"
#include "client/tasks/TCaminhoServidor.h"
#include "client/tasks/TCamposTarefa.h"
#include "client/tasks/TfrmSelecaoPastaServidor.h"
#include "client/widgets/GuardaUI.h"
#include "client/widgets/Montagem.h"
#include "client/widgets/Prompts.h"
#include "client/widgets/TControleEdicao.h"
#include "client/widgets/TCursorOcupado.h"
#include "client/widgets/TRotuloLink.h"
#include "model/ErroVORA.h"
#include "model/Texto.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <unordered_set>

QPointer<TfrmTarefaBackup> frmTarefaBackup;

namespace {

// Registration runs during static initialization, as the initializer of this namespace-scope
// constant.
const bool registradoTfrmTarefaBackup =
    TfrmTarefaGenerica::registrarEditor<TfrmTarefaBackup>(Janelas::TarefaBackup, frmTarefaBackup);

constexpr TipoTarefa tipoBackup = ttBackup;
// Win32 box: Yes and No, warning icon, No as the default button.
constexpr unsigned simNaoAvisoPadraoNao = 0x4u | 0x30u | 0x100u;

} // namespace

TfrmTarefaBackup::TfrmTarefaBackup(QWidget* owner) : TfrmTarefaGenerica(owner, Janelas::TarefaBackup) {
    setWindowTitle(QStringLiteral("Tarefas - BACKUP Cópias de Segurança"));
    setContextoAjuda(ContextoAjuda::Backup);
    fTipoTarefa = tipoBackup;

    cbSistema = Montagem::rotulado<QComboBox>(lbSistema, QStringLiteral("Sistema"), "cbSistema", panelOpcoes);
    edFiltros = Montagem::rotulado<QLineEdit>(lbFiltros, QStringLiteral("Filtros"), "edFiltros", panelOpcoes);
    mCaminho = Montagem::rotulado<QPlainTextEdit>(
        lbCaminho, QStringLiteral("Destino do Arquivo de Backup (visão do Servidor)"), "mCaminho",
        panelOpcoes, QStringLiteral("Destino do Arquivo de Backup"));
    mCaminho->setReadOnly(true);
    mCaminho->setTabChangesFocus(true);
    mCaminho->setFixedHeight(48);
    QPalette cinza = mCaminho->palette();
    cinza.setColor(QPalette::Base, QColor(0xe4, 0xe4, 0xe4));
    mCaminho->setPalette(cinza);
    lbEditarCaminho = new TRotuloLink(QStringLiteral("Editar"), panelOpcoes);
    lbEditarCaminho->setObjectName(QStringLiteral("lbEditarCaminho"));
    lbEditarCaminho->setAccessibleName(QStringLiteral("Editar o destino do backup"));
    lbEditarCaminho->setToolTip(QStringLiteral("Escolher a pasta de destino no servidor"));
    cbNomeComposto = Montagem::caixa("cbNomeComposto", QStringLiteral("Utilizar nome composto"), panelOpcoes);

    lbCopiaXml = new QLabel(QStringLiteral("Copiar Xml's"), panelOpcoes);
    lbCopiaXml->setObjectName(QStringLiteral("lbCopiaXml"));
    bvCopiaXml = new QFrame(panelOpcoes);
    bvCopiaXml->setObjectName(QStringLiteral("bvCopiaXml"));
    bvCopiaXml->setFrameShape(QFrame::HLine);
    bvCopiaXml->setFrameShadow(QFrame::Sunken);
    // Reinf comes first: it is KORA's, the system whose backups are the most common.
    cbXmlReinf = Montagem::caixa("cbXmlReinf", QStringLiteral("Pasta Reinf"), panelOpcoes);
    cbXmlEsocial = Montagem::caixa("cbXmlEsocial", QStringLiteral("Pasta e-Social"), panelOpcoes);
    cbRUPA = Montagem::caixa("cbRUPA", QStringLiteral("Incluir RUPA pasta Dados Gerais"), panelOpcoes);
    cbCache = Montagem::caixa("cbCache", QStringLiteral("Incluir Cache pasta Dados Gerais"), panelOpcoes);

    panelBases = new QFrame(panelOpcoes);
    panelBases->setObjectName(QStringLiteral("panelBases"));
    panelBases->setFrameShape(QFrame::StyledPanel);
    clbBases = Montagem::rotulado<QListWidget>(lbBases, QStringLiteral("Bases"), "clbBases", panelBases);
    auto* botoesBases = Montagem::marcarTodosOuNenhum(
        btnTodasBases, btnNenhumaBase, panelBases,
        {"btnTodasBases", QStringLiteral("Todas"), QStringLiteral("Marcar todas as bases")},
        {"btnNenhumaBase", QStringLiteral("Nenhuma"), QStringLiteral("Desmarcar todas as bases")});
    auto* layoutBases = new QVBoxLayout(panelBases);
    layoutBases->addWidget(lbBases);
    layoutBases->addWidget(clbBases, 1);
    layoutBases->addLayout(botoesBases);

    // The generic base combo gives way to the system and its bases.
    Base->hide();
    cbBases->hide();
    // The order of adicionarOpcao calls is the order the options appear in.
    for (QWidget* w : {static_cast<QWidget*>(lbSistema), static_cast<QWidget*>(cbSistema),
                       static_cast<QWidget*>(lbFiltros), static_cast<QWidget*>(edFiltros),
                       static_cast<QWidget*>(lbCaminho), static_cast<QWidget*>(mCaminho)})
        adicionarOpcao(w);
    auto* linhaEditar = new QHBoxLayout;
    linhaEditar->addStretch();
    linhaEditar->addWidget(lbEditarCaminho);
    adicionarOpcao(linhaEditar);
    for (QWidget* w :
         {static_cast<QWidget*>(cbNomeComposto), static_cast<QWidget*>(lbCopiaXml),
          static_cast<QWidget*>(bvCopiaXml), static_cast<QWidget*>(cbXmlReinf),
          static_cast<QWidget*>(cbXmlEsocial), static_cast<QWidget*>(cbRUPA), static_cast<QWidget*>(cbCache)})
        adicionarOpcao(w);
    adicionarPainel(panelBases);
    // The XML header and the optional copies stay hidden until cbSistemaChange or setDadosTela
    // shows them for a system.
    mostrarCopiaXml(false);
    cbXmlReinf->hide();
    cbXmlEsocial->hide();
    cbRUPA->hide();
    cbCache->hide();

    // The tab chain follows the visual order and ends at the base class's company list.
    setTabOrder(edDescricao, cbSistema);
    setTabOrder(cbSistema, edFiltros);
    setTabOrder(edFiltros, mCaminho);
    setTabOrder(mCaminho, lbEditarCaminho);
    setTabOrder(lbEditarCaminho, cbNomeComposto);
    setTabOrder(cbNomeComposto, cbXmlReinf);
    setTabOrder(cbXmlReinf, cbXmlEsocial);
    setTabOrder(cbXmlEsocial, cbRUPA);
    setTabOrder(cbRUPA, cbCache);
    setTabOrder(cbCache, clbBases);
    setTabOrder(clbBases, btnTodasBases);
    setTabOrder(btnTodasBases, btnNenhumaBase);
    setTabOrder(btnNenhumaBase, clbEmpresas);

    edicao()->observar({cbSistema, edFiltros, cbNomeComposto, cbRUPA, cbCache, cbXmlEsocial, cbXmlReinf});
    // The destination is written by the program only (through the folder picker).
    connect(mCaminho, &QPlainTextEdit::textChanged, this, [this] {
        // Text set while loading does not enable Save and Cancel.
        if (!edicao()->emCarga()) ativarBotoesSalvarCancelar();
    });
    // activated fires only for the operator's choice; the busy cursor covers the server calls the
    // change makes.
    connect(cbSistema, &QComboBox::activated, this, GuardaUI::envolver([this] {
                const TCursorOcupado cursor;
                cbSistemaChange();
            }));
    connect(lbEditarCaminho, &TRotuloLink::clicado, this,
            GuardaUI::envolver([this] { lbEditarCaminhoClick(); }));
    // itemChanged also fires for checks set by the program; during loads those are ignored so
    // companies are not reloaded once per item.
    connect(clbBases, &QListWidget::itemChanged, this, GuardaUI::envolver([this](QListWidgetItem*) {
                if (!edicao()->emCarga()) clbBasesClickCheck();
            }));
    connect(btnTodasBases, &QPushButton::clicked, this, GuardaUI::envolver([this] { btnTodasBasesClick(); }));
    connect(btnNenhumaBase, &QPushButton::clicked, this,
            GuardaUI::envolver([this] { btnNenhumaBaseClick(); }));
}

TfrmTarefaBackup::~TfrmTarefaBackup() = default;

void TfrmTarefaBackup::primeiraCarga() {
    // The predicate accepts every system, so the list holds all the server reports.
    lerSistemas(fListaSistemas, [](const TSistema&) { return true; });
    // The configuration read here supplies caminhoSistemas for verificarPastasOpcionais and for
    // the same-drive check on save.
    fCountChecked = 0;
    fConfiguracaoTarefa.fromJSON(CM->getTarefaMetodos()->getConfiguracaoTarefa());
    TfrmTarefaGenerica::primeiraCarga();
}

// ---------------------------------------------------------------------------------------------
// Loading

void TfrmTarefaBackup::carregarComboSistemas() {
    // The loading guard lives to the end of the function, covering the early return too.
    auto carga = edicao()->carregando();
    cbSistema->clear();
    if (!tarefaCorrente()) return;
    const auto opcoes = TCamposTarefa::opcoes(*tarefaCorrente(), "comboSistemas");
    // The options stand for the systems by position; extra entries on either side are left
    // out rather than tied to the wrong system.
    const int n = std::min(static_cast<int>(opcoes.size()), fListaSistemas.Count());
    for (int i = 0; i < n; ++i)
        if (fListaSistemas.Get(i)->sigla() != "RUPA")
            cbSistema->addItem(QString::fromStdString(opcoes[i]), i);
    cbSistema->setCurrentIndex(-1);
}

const TSistema* TfrmTarefaBackup::sistemaSelecionado() const {
    return sistemaDaEntrada(cbSistema, fListaSistemas);
}

void TfrmTarefaBackup::carregarOpcoes() {
    if (!tarefaCorrente()) return;
    carregarComboSistemas();
    carregarBases();
    setDadosTela();
}

void TfrmTarefaBackup::carregarBases() {
    // Both buttons start disabled, so they stay off when no system is selected or no base comes
    // back.
    btnTodasBases->setEnabled(false);
    btnNenhumaBase->setEnabled(false);
    {
        auto carga = edicao()->carregando();
        clbBases->clear();
    }
    const TSistema* s = sistemaSelecionado();
    if (!s) return;
    // A failure of getBases propagates with the list already cleared and the buttons off.
    const auto r = CM->getTarefaMetodos()->getBases(s->toJSON());
    int n = 0;
    {
        auto carga = edicao()->carregando();
        if (r.is_array())
            for (const auto& b : r) {
                auto* item = new QListWidgetItem(QString::fromStdString(TClasseBase::textoDoValor(b)));
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
                item->setCheckState(Qt::Unchecked);
                clbBases->addItem(item);
                ++n;
            }
    }
    // With no bases the operator is told and the buttons stay disabled.
    if (n == 0) {
        prompts().mensagem("Nenhum grupo de trabalho encontrado.");
        return;
    }
    btnTodasBases->setEnabled(true);
    btnNenhumaBase->setEnabled(true);
}

int TfrmTarefaBackup::basesMarcadas() const {
    int n = 0;
    for (int i = 0; i < clbBases->count(); ++i)
        if (clbBases->item(i)->checkState() == Qt::Checked) ++n;
    return n;
}

std::string TfrmTarefaBackup::baseMarcada() const {
    // The first checked base; carregarEmpresas uses it only when exactly one is checked.
    for (int i = 0; i < clbBases->count(); ++i)
        if (clbBases->item(i)->checkState() == Qt::Checked) return clbBases->item(i)->text().toStdString();
    return "";
}

void TfrmTarefaBackup::carregarEmpresas() {
    {
        auto carga = edicao()->carregando();
        clbEmpresas->clear();
    }
    fCountChecked = basesMarcadas();
    const TSistema* s = sistemaSelecionado();
    // Zero or two or more checked bases hide the companies and disable their buttons; only a
    // single base with a system lists them.
    if (fCountChecked != 1 || !s) {
        btnMarcarTodasEmpresas->setEnabled(false);
        btnDesmarcarTodasEmpresas->setEnabled(false);
        definirEmpresasVisiveis(false);
        return;
    }
    definirEmpresasVisiveis(true);
    btnMarcarTodasEmpresas->setEnabled(true);
    btnDesmarcarTodasEmpresas->setEnabled(true);
    const std::string base = baseMarcada();
    if (base.empty()) return;

    const auto r = empresasDoGrupo(base, s->sigla(), tipoBackup);
    int n = 0;
    {
        auto carga = edicao()->carregando();
        // Counts the active companies added, while the loading guard keeps their checks from
        // counting as edits.
        n = adicionarEmpresasAtivas(r);
    }
    if (n > 0) {
        // Companies that were found are all marked through the base class's mark-all handler.
        btnMarcarTodasEmpresasClick();
    } else {
        prompts().mensagem("Nenhuma empresa ativa encontrada.");
        btnMarcarTodasEmpresas->setEnabled(false);
        btnDesmarcarTodasEmpresas->setEnabled(false);
    }
}

void TfrmTarefaBackup::mostrarCopiaXml(bool mostrar) {
    lbCopiaXml->setVisible(mostrar);
    bvCopiaXml->setVisible(mostrar);
}

void TfrmTarefaBackup::verificarPastasOpcionais() {
    // The data live on the server: ask it, never the workstation's file system.
    const std::string geral =
        TCaminhoServidor::comBarraFinal(fConfiguracaoTarefa.caminhoSistemas()) + "DADOSGERAIS\\";
    const std::string nfe = geral + "KORA\\SAT\\NFE\\";
    const auto pastas = TfrmSelecaoPastaServidor::lerPastas(nfe);
    // Needed because for a missing NFE folder the server answers an ancestor's chain, whose
    // sub-folders could otherwise be taken for NFE's.
    if (TfrmSelecaoPastaServidor::contemCadeia(pastas, nfe)) {
        const size_t profundidade = TCaminhoServidor::pastas(nfe).size();
        // Sub-folders follow the chain, so the scan starts at index profundidade and accepts only
        // depth profundidade+1, the direct children of NFE.
        for (size_t i = profundidade; i < pastas.size(); ++i)
            if (pastas[i].nivel == static_cast<int>(profundidade) + 1 &&
                TCaminhoServidor::iguais(pastas[i].nome, "CACHE")) {
                // A cache folder offers the Cache copy unchecked; a CONFINT.PD file below offers
                // the RUPA copy checked.
                cbCache->setChecked(false);
                cbCache->show();
                break;
            }
    }
    nlohmann::ordered_json pedido;
    pedido["caminho"] = geral;
    // Asks for the files of DADOSGERAIS with a single filter entry {"filtro": ".PD"}; each answer
    // entry carries its name in "arquivos".
    pedido["filtro"] = nlohmann::ordered_json::array({{{"filtro", ".PD"}}});
    const auto r = CM->getTarefaMetodos()->getArquivos(pedido);
    if (r.is_object() && r.contains("arquivos") && r["arquivos"].is_array())
        for (const auto& a : r["arquivos"])
            if (a.is_object() && a.contains("arquivos") &&
                TCaminhoServidor::iguais(TClasseBase::textoDoValor(a["arquivos"]), "CONFINT.PD")) {
                cbRUPA->setChecked(true);
                cbRUPA->show();
                break;
            }
}

void TfrmTarefaBackup::cbSistemaChange() {
    const TSistema* s = sistemaSelecionado();
    // Compared in upper case; no system gives "", which matches none of the siglas below.
    const std::string sigla = s ? vora::maiusculas(s->sigla()) : std::string();
    ativarBotoesSalvarCancelar();
    panelBases->show();
    edFiltros->setEnabled(true);
    if (sigla == "VORA") {
        // The product's own data: no bases, companies or filters; bases of another system
        // chosen before are not kept behind the operator's back.
        panelBases->hide();
        definirEmpresasVisiveis(false);
        edFiltros->setEnabled(false);
        // The guard lasts to the end of the if block, so clearing bases and companies is not taken
        // as an edit.
        auto carga = edicao()->carregando();
        clbBases->clear();
        clbEmpresas->clear();
        btnTodasBases->setEnabled(false);
        btnNenhumaBase->setEnabled(false);
    }
    // The XML header is hidden first and shown again only for KORA or LUVE.
    mostrarCopiaXml(false);
    if (sigla == "KORA") {
        verificarPastasOpcionais();
        mostrarCopiaXml(true);
        cbXmlReinf->show();
        // Default checks apply only to a new task; a saved task's own values are applied by
        // setDadosTela after this call.
        if (tarefaInserida()) cbXmlReinf->setChecked(true);
    } else {
        // Other systems lose the RUPA and Cache copies both on screen and as saved values, since
        // hidden boxes are unchecked.
        cbRUPA->hide();
        cbRUPA->setChecked(false);
        cbCache->hide();
        cbCache->setChecked(false);
        cbXmlReinf->hide();
        if (tarefaInserida()) cbXmlReinf->setChecked(false);
    }
    if (sigla == "LUVE") {
        mostrarCopiaXml(true);
        cbXmlEsocial->show();
        if (tarefaInserida()) cbXmlEsocial->setChecked(true);
    } else {
        cbXmlEsocial->hide();
        if (tarefaInserida()) cbXmlEsocial->setChecked(false);
    }
    // VORA has no bases, and no system has nothing to load.
    if (s && sigla != "VORA") {
        carregarBases();
        carregarEmpresas();
    }
    // A new task's description follows the chosen system, e.g. "Backup Sistema KORA".
    if (tarefaInserida() && s) definirDescricao("Backup Sistema " + s->sigla());
}

void TfrmTarefaBackup::setDadosTela() {
    if (!tarefaCorrente()) return;
    const TTarefa& t = *tarefaCorrente();
    {
        auto carga = edicao()->carregando();
        // The system goes first because cbSistemaChange reloads the bases and companies the later
        // steps check; a stored system not in the combo leaves it unselected and skips that.
        if (selecionarTexto(cbSistema, TCamposTarefa::primeiraLinha(t, "comboSistemas")) >= 0)
            cbSistemaChange();

        const auto bases = TCamposTarefa::linhas(t, "listaBases");
        if (bases.empty()) clbBases->clear();
        const std::unordered_set<std::string> marcadas(bases.begin(), bases.end());
        // Stored bases are checked by exact text; names not on the server's list are dropped.
        for (int b = 0; b < clbBases->count(); ++b)
            if (marcadas.count(clbBases->item(b)->text().toStdString()))
                clbBases->item(b)->setCheckState(Qt::Checked);
        // Reloads companies for the checked bases before the stored exclusions are applied to
        // them.
        carregarEmpresas();

        // The task keeps the codes of excluded companies: every listed company not among them ends
        // checked.
        const auto& fora = t.listaCodigosEmpresas();
        const std::unordered_set<std::string> excluidas(fora.begin(), fora.end());
        for (int e = 0; e < clbEmpresas->count(); ++e) {
            QListWidgetItem* item = clbEmpresas->item(e);
            item->setCheckState(excluidas.count(codigoEmpresa(item->text().toStdString())) ? Qt::Unchecked
                                                                                           : Qt::Checked);
        }

        std::string caminho;
        // Stored lines are joined with no separator, rebuilding a path that was split across
        // lines.
        for (const auto& l : TCamposTarefa::linhas(t, "editCaminhoFinalBackup"))
            caminho += l;
        mCaminho->setPlainText(QString::fromStdString(caminho));
        edFiltros->setText(
            QString::fromStdString(TCamposTarefa::juntarLinhas(TCamposTarefa::linhas(t, "editFiltros"))));
        cbNomeComposto->setChecked(TCamposTarefa::marcado(t, "checkNomeComposto"));
        // Reset first: cbSistemaChange may have shown and checked them from the server's folders,
        // but the stored values win.
        cbRUPA->setChecked(false);
        cbCache->setChecked(false);
        if (TCamposTarefa::marcado(t, "checkCopiarRUPA")) {
            cbRUPA->show();
            cbRUPA->setChecked(true);
        }
        if (TCamposTarefa::marcado(t, "checkCopiarCache")) {
            cbCache->show();
            cbCache->setChecked(true);
        }
        cbXmlEsocial->setChecked(TCamposTarefa::marcado(t, "checkXmlEsocial"));
        cbXmlReinf->setChecked(TCamposTarefa::marcado(t, "checkXmlReinf"));
        definirDescricao(t.descricao());
    }
    // After loading, the task counts as unchanged.
    desativarBotoesSalvarCancelar();
}

void TfrmTarefaBackup::getDadosTela() {
    if (!tarefaCorrente()) return;
    TTarefa& t = *tarefaCorrente();
    t.setDescricao(edDescricao->text().toStdString());
    auto& codigos = t.listaCodigosEmpresas();
    codigos.clear();
    // Companies are saved as exclusions, and only while their panel is visible; otherwise the list
    // is saved empty.
    if (!PainelEmpresas->isHidden())
        for (int i = 0; i < clbEmpresas->count(); ++i) {
            const QListWidgetItem* item = clbEmpresas->item(i);
            if (item->checkState() != Qt::Checked)
                codigos.push_back(codigoEmpresa(item->text().toStdString()));
        }
    // No entry selected writes no system rather than a made-up one.
    TCamposTarefa::definirTexto(t, "comboSistemas",
                                cbSistema->currentIndex() < 0 ? std::string()
                                                              : cbSistema->currentText().toStdString());
    std::vector<std::string> bases;
    for (int i = 0; i < clbBases->count(); ++i)
        if (clbBases->item(i)->checkState() == Qt::Checked)
            bases.push_back(clbBases->item(i)->text().toStdString());
    TCamposTarefa::definirLinhas(t, "listaBases", bases);
    TCamposTarefa::definirTexto(t, "editCaminhoFinalBackup",
                                TCaminhoServidor::semQuebras(mCaminho->toPlainText().toStdString()));
    TCamposTarefa::definirTexto(t, "editFiltros", edFiltros->text().toStdString());
    TCamposTarefa::definirMarcado(t, "checkNomeComposto", cbNomeComposto->isChecked());
    TCamposTarefa::definirMarcado(t, "checkCopiarRUPA", cbRUPA->isChecked());
    TCamposTarefa::definirMarcado(t, "checkCopiarCache", cbCache->isChecked());
    TCamposTarefa::definirMarcado(t, "checkXmlEsocial", cbXmlEsocial->isChecked());
    TCamposTarefa::definirMarcado(t, "checkXmlReinf", cbXmlReinf->isChecked());
}

// ---------------------------------------------------------------------------------------------
// Handlers

void TfrmTarefaBackup::btnAdicionarClick() {
    TfrmTarefaGenerica::btnAdicionarClick();
    if (!tarefaInserida()) return;
    {
        auto carga = edicao()->carregando();
        clbBases->clear();
        fCountChecked = 0;
        carregarComboSistemas();
        // The combo was just reloaded with nothing selected, so this only clears the bases and
        // disables their buttons.
        carregarBases();
        mCaminho->clear();
        cbNomeComposto->setChecked(false);
        cbRUPA->setChecked(false);
        cbRUPA->hide();
        cbCache->setChecked(false);
        cbCache->hide();
        edFiltros->clear();
    }
    // A placeholder until a system is chosen fills in its sigla.
    definirDescricao("Backup Sistema ");
}

void TfrmTarefaBackup::clbBasesClickCheck() {
    ativarBotoesSalvarCancelar();
    carregarEmpresas();
}

void TfrmTarefaBackup::marcarBases(bool marcar) {
    {
        // Checks are set under the guard so companies reload once afterwards, not once per base.
        auto carga = edicao()->carregando();
        Montagem::marcarTodos(clbBases, marcar);
    }
    carregarEmpresas();
    ativarBotoesSalvarCancelar();
}

void TfrmTarefaBackup::btnTodasBasesClick() {
    marcarBases(true);
}

void TfrmTarefaBackup::btnNenhumaBaseClick() {
    marcarBases(false);
}

void TfrmTarefaBackup::lbEditarCaminhoClick() {
    // `true` also offers network and removable drives; Cancel returns the same text, and only a
    // different one updates the memo and so enables Save.
    const std::string escolhido = selecionarPastaServidor(mCaminho->toPlainText().toStdString(), true);
    if (escolhido != mCaminho->toPlainText().toStdString())
        mCaminho->setPlainText(QString::fromStdString(escolhido));
}

bool TfrmTarefaBackup::mesmaUnidade(const std::string& a, const std::string& b) {
    const std::string ua = TCaminhoServidor::unidade(a);
    // A path with no drive never counts as the same drive; "D:\BACKUP\" and "d:\SISTEMAS\" do, the
    // drives comparing in any letter case.
    return !ua.empty() && TCaminhoServidor::iguais(ua, TCaminhoServidor::unidade(b));
}

void TfrmTarefaBackup::btnSalvarClick() {
    // The screen is written into the task before any check, even when a check then refuses.
    getDadosTela();
    // Only the "VORA-Robô" entry may be saved without a checked base; the thrown error stops the
    // save.
    if (basesMarcadas() == 0 && cbSistema->currentText() != QStringLiteral("VORA-Robô"))
        throw ErroVORA("No mínimo, uma base deve ser selecionada.");
    validarTarefa();
    if (!tarefaCorrente()) return;
    const std::string destino = TCaminhoServidor::semQuebras(mCaminho->toPlainText().toStdString());
    if (destino.empty()) throw ErroVORA("Um caminho deve ser informado, para salvar o Backup");
    // A destination on the database's drive needs two confirmations, each defaulting to No; either
    // refusal returns without saving.
    if (mesmaUnidade(destino, fConfiguracaoTarefa.caminhoSistemas())) {
        if (prompts().caixaWin32("ATENÇÃO: O destino de gravação está na mesma unidade da base de dados.\n\n"
                                 "Se ocorrer uma falha nesta unidade de disco você poderá perder todos os "
                                 "dados, inclusive a cópia.\n\n"
                                 "É altamente recomendável salvar a cópia em outra unidade de disco.\n\n"
                                 "Confirma a gravação neste destino?",
                                 "Atenção", simNaoAvisoPadraoNao) != Prompts::Sim)
            return;
        if (prompts().caixaWin32("Repetindo:\n\n"
                                 "É altamente recomendável salvar a cópia em outra unidade de disco.\n\n"
                                 "Confirma a gravação neste destino?",
                                 "Atenção", simNaoAvisoPadraoNao) != Prompts::Sim)
            return;
    }
    // Filters made only of spaces do not count and ask nothing.
    if (!vora::aparar(edFiltros->text().toStdString()).empty() &&
        prompts().confirmar("ATENÇÃO: A Cópia será efetuada com 'Filtros de Exceções'.\n"
                            "O sistema poderá não copiar alguns arquivos importantes.\n"
                            "O uso dos filtros é de sua total responsabilidade.\n"
                            "Confirma mesmo assim?") != Prompts::Sim)
        return;
    // A single base means only the selected companies are copied, so the operator confirms that
    // too.
    if (basesMarcadas() == 1 &&
        prompts().confirmar("ATENÇÃO: Apenas uma Base foi selecionada.\n"
                            "Será realizado o Backup apenas das empresas selecionadas.\n"
                            "Confirma mesmo assim?") != Prompts::Sim)
        return;
    // Reached only after every check and confirmation passed.
    gravarTarefaCorrente();
}
