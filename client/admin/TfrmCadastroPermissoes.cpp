/*
 * Lists permissions in one grid and, for the selected permission, the systems linked to it with
 * their attribute in a second grid. A TControleCadastro built from fontePermissoes holds the
 * permissions, and its record source routes listing, inserting, changing and deleting to the
 * server's cadastro methods. Each handler makes the selected row's permission the controller's
 * current record through permissaoSelecionada, changes it through the controller, and then calls
 * enviar or recarregar. Both of those go through depois, so the grids are refilled after the step
 * even when it throws. ListaSistemas is cleared on every refill and re-pointed at the selected
 * permission's pairs by gridPermissaoClick.
 */
#include "client/admin/TfrmCadastroPermissoes.h"

#include "client/admin/TfrmAtributoSistema.h"
#include "client/server/TCM.h"
#include "client/widgets/Montagem.h"
#include "client/widgets/Prompts.h"
#include "client/widgets/RegistroJanelas.h"
#include "client/widgets/TGradeCadastro.h"
#include "model/ErroVORA.h"
#include "model/Tipos.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

// Guarded pointer to the window, handed to the registry below; as a QPointer it turns null once
// the window is destroyed.
QPointer<TfrmCadastroPermissoes> frmCadastroPermissoes;

namespace {
// Runs the registration during static initialization; the bool exists only so the call has
// somewhere to happen.
const bool registradoTfrmCadastroPermissoes = RegistroJanelas::registrarUnica<TfrmCadastroPermissoes>(
    Janelas::CadastroPermissoes, frmCadastroPermissoes);

// Record source for the controller: listar fetches every permission from the server, and the other
// three send the record's JSON to the matching insert, change or delete call.
TFonteRegistros<TPermissao> fontePermissoes() {
    TFonteRegistros<TPermissao> f;
    f.listar = [] { return CM->getCadastroMetodos()->getPermissoes(); };
    f.inserir = [](const TPermissao& p) { CM->getCadastroMetodos()->inserirPermissao(p.toJSON()); };
    f.alterar = [](const TPermissao& p) { CM->getCadastroMetodos()->alterarPermissao(p.toJSON()); };
    f.excluir = [](const TPermissao& p) { CM->getCadastroMetodos()->deletarPermissao(p.toJSON()); };
    return f;
}
} // namespace

// fCadastro is declared before ListaPermissoes in the class, so it is constructed first and
// ListaPermissoes can bind to its list here; reordering those members would bind the reference to
// an unconstructed object.
TfrmCadastroPermissoes::TfrmCadastroPermissoes(QWidget* owner)
    : TJanelaVORA(owner, Janelas::CadastroPermissoes, QStringLiteral("Cadastro de Permissões"),
                  ContextoAjuda::CadastroPermissoes),
      fCadastro(fontePermissoes()), ListaPermissoes(fCadastro.lista()) {
    resize(820, 420);

    auto* lbPermissoes = new QLabel(QStringLiteral("Permissões"), this);
    btnAddPermissao = TGradeCadastro::botao(this, "btnAddPermissao", QStringLiteral("+"),
                                            QStringLiteral("Adicionar permissão"));
    btnRemovePermissao = TGradeCadastro::botao(this, "btnRemovePermissao", QStringLiteral("-"),
                                               QStringLiteral("Excluir permissão"));
    btnEditarPermissoes = TGradeCadastro::botao(this, "btnEditarPermissoes", QStringLiteral("^"),
                                                QStringLiteral("Alterar a descrição da permissão"));
    gridPermissao = TGradeCadastro::criar(this, "gridPermissao",
                                          {QStringLiteral("Código"), QStringLiteral("Descrição")}, {64, 150});
    gridPermissao->setAccessibleName(QStringLiteral("Permissões"));
    lbPermissoes->setBuddy(gridPermissao);

    auto* lbSistemas = new QLabel(QStringLiteral("Sistemas vinculados"), this);
    btnAddSistema = TGradeCadastro::botao(this, "btnAddSistema", QStringLiteral("+"),
                                          QStringLiteral("Vincular um sistema à permissão"));
    btnRemoveSistema = TGradeCadastro::botao(this, "btnRemoveSistema", QStringLiteral("-"),
                                             QStringLiteral("Desvincular o sistema da permissão"));
    btnEditarSistemas = TGradeCadastro::botao(this, "btnEditarSistemas", QStringLiteral("^"),
                                              QStringLiteral("Alterar o sistema vinculado"));
    gridSistemas = TGradeCadastro::criar(
        this, "gridSistemas",
        {QStringLiteral("Sigla"), QStringLiteral("Descrição"), QStringLiteral("Atributo")}, {64, 300, 150});
    gridSistemas->setAccessibleName(QStringLiteral("Sistemas vinculados"));
    lbSistemas->setBuddy(gridSistemas);

    auto* layout = new QHBoxLayout(this);
    // Stretch 1 here against 3 for the systems column, so of any extra width a quarter goes to the
    // permissions and three quarters to the systems.
    layout->addLayout(TGradeCadastro::coluna(lbPermissoes,
                                             {btnAddPermissao, btnRemovePermissao, btnEditarPermissoes},
                                             gridPermissao),
                      1);
    layout->addSpacing(8);
    // The systems' grid has the wider columns: it takes the room the permissions leave.
    layout->addLayout(TGradeCadastro::coluna(lbSistemas, {btnAddSistema, btnRemoveSistema, btnEditarSistemas},
                                             gridSistemas),
                      3);
    // Tab order runs through the permission buttons and grid first, then the system buttons and
    // grid.
    Montagem::ordemTab({btnAddPermissao, btnRemovePermissao, btnEditarPermissoes, gridPermissao,
                        btnAddSistema, btnRemoveSistema, btnEditarSistemas, gridSistemas});

    // Moving the current cell in the permissions grid refreshes the systems grid for the new row.
    ligar(gridPermissao, &QTableWidget::currentCellChanged, &TfrmCadastroPermissoes::gridPermissaoClick);
    ligar(btnAddPermissao, &QToolButton::clicked, &TfrmCadastroPermissoes::btnAddPermissaoClick);
    ligar(btnRemovePermissao, &QToolButton::clicked, &TfrmCadastroPermissoes::btnRemovePermissaoClick);
    ligar(btnEditarPermissoes, &QToolButton::clicked, &TfrmCadastroPermissoes::btnEditarPermissoesClick);
    ligar(btnAddSistema, &QToolButton::clicked, &TfrmCadastroPermissoes::btnAddSistemaClick);
    ligar(btnRemoveSistema, &QToolButton::clicked, &TfrmCadastroPermissoes::btnRemoveSistemaClick);
    ligar(btnEditarSistemas, &QToolButton::clicked, &TfrmCadastroPermissoes::btnEditarSistemasClick);
}

TfrmCadastroPermissoes::~TfrmCadastroPermissoes() {
    ListaSistemas = nullptr;
}

// Only the two known attribute values have a label; any other value leaves the cell empty.
QString TfrmCadastroPermissoes::textoAtributo(int32_t atributo) {
    if (atributo == taReceberMensagens) return QStringLiteral("Receber Mensagens.");
    if (atributo == taVizualizar) return QStringLiteral("Visualizar Log.");
    return QString();
}

// Every show reads the permissions from the server again.
void TfrmCadastroPermissoes::FormShow() {
    recarregar();
}

// Drops the pairs pointer before anything else, because the list may have just been reloaded;
// gridPermissaoClick at the end points it at the pairs of whatever row is now selected.
void TfrmCadastroPermissoes::preencherPermissoes() {
    ListaSistemas = nullptr;
    // With no permissions both grids are emptied; otherwise only the permissions grid is
    // rewritten, and the systems grid follows from the selection.
    if (ListaPermissoes.Count() == 0) {
        TGradeCadastro::esvaziar(gridPermissao);
        TGradeCadastro::esvaziar(gridSistemas);
    } else {
        TGradeCadastro::escreverCodigoEDescricao(gridPermissao, ListaPermissoes);
    }
    gridPermissaoClick();
}

// On an exception the grids are refilled before rethrowing, so the caller still sees the failure
// but the window already shows the controller's list as it stands.
void TfrmCadastroPermissoes::depois(const std::function<void()>& passo) {
    try {
        passo();
    } catch (...) {
        preencherPermissoes();
        throw;
    }
    preencherPermissoes();
}

void TfrmCadastroPermissoes::recarregar() {
    depois([this] { fCadastro.carregar(); });
}

void TfrmCadastroPermissoes::enviar() {
    depois([this] { fCadastro.enviar(); });
}

// Hands the grid's selected row to the controller and returns its current record; the callers
// treat a null result as no permission selected.
TPermissao* TfrmCadastroPermissoes::permissaoSelecionada() {
    fCadastro.selecionar(TGradeCadastro::linhaSelecionada(gridPermissao));
    return fCadastro.corrente();
}

// Refills the systems grid from the selected permission's pairs, one row per pair with sigla, name
// and attribute text; no selection or no pairs empties it.
void TfrmCadastroPermissoes::gridPermissaoClick() {
    TPermissao* p = permissaoSelecionada();
    ListaSistemas = p ? &p->sistemas() : nullptr;
    if (!p || ListaSistemas->Count() == 0) {
        TGradeCadastro::esvaziar(gridSistemas);
        return;
    }
    TGradeCadastro::definirLinhas(gridSistemas, ListaSistemas->Count());
    for (int i = 0; i < ListaSistemas->Count(); ++i) {
        const TAtributoSistema* s = ListaSistemas->Get(i);
        TGradeCadastro::escrever(gridSistemas, i, 0, QString::fromStdString(s->sigla()));
        TGradeCadastro::escrever(gridSistemas, i, 1, QString::fromStdString(s->nome()));
        TGradeCadastro::escrever(gridSistemas, i, 2, textoAtributo(s->atributo()));
    }
}

// Cancelling the prompt only refreshes the grids. An empty description throws before any record is
// created. Otherwise a new record in the controller gets the description and enviar sends it.
void TfrmCadastroPermissoes::btnAddPermissaoClick() {
    std::string descricao;
    if (!prompts().entrada("Descrição", "Digite uma descrição para a nova Permissão:", descricao))
        return preencherPermissoes();
    if (descricao.empty()) throw ErroVORA("Uma descrição deve ser informada.");
    fCadastro.inserir()->setDescricao(descricao);
    enviar();
}

// Throws when nothing is listed. The reload at the end runs whatever the answer, so the grids
// always reflect the server afterwards.
void TfrmCadastroPermissoes::btnRemovePermissaoClick() {
    if (ListaPermissoes.Count() == 0) throw ErroVORA("Não existem registros para serem excluídos.");
    if (prompts().confirmar("Deseja realmente excluir esta Permissão?") == Prompts::Sim) {
        // Called only for its side effect: it makes the selected row the controller's current
        // record before remover acts on it.
        permissaoSelecionada();
        fCadastro.remover();
    }
    recarregar();
}

// The prompt starts with the current description. Cancelling refreshes the grids without any
// server call.
void TfrmCadastroPermissoes::btnEditarPermissoesClick() {
    TPermissao* p = permissaoSelecionada();
    if (!p) throw ErroVORA(textoSemRegistroEditar);
    std::string descricao = p->descricao();
    if (!prompts().entrada("Descrição", "Digite a nova descrição para a Permissão selecionada:", descricao))
        return preencherPermissoes();
    // The controller is told the record is being edited before the description is changed.
    fCadastro.editar();
    p->setDescricao(descricao);
    enviar();
}

// The new pair stays owned by the unique_ptr until the dialog is accepted. On rejection it is
// freed when the handler returns and the list is reloaded.
void TfrmCadastroPermissoes::btnAddSistemaClick() {
    TPermissao* p = permissaoSelecionada();
    if (!p) throw ErroVORA("Não existe nenhuma Permissão selecionada.");
    auto par = std::make_unique<TAtributoSistema>();
    bool ok = false;
    {
        // The dialog lives in its own block, so it is destroyed before the permission's list is
        // touched.
        TfrmAtributoSistema dialogo(this, par.get(), true);
        ok = dialogo.exec() == QDialog::Accepted;
    }
    if (!ok) return recarregar();
    fCadastro.editar();
    // release hands ownership of the pair to the permission's list only after it has been
    // accepted.
    p->sistemas().Add(par.release());
    enviar();
}

void TfrmCadastroPermissoes::btnEditarSistemasClick() {
    TPermissao* p = permissaoSelecionada();
    if (!p) throw ErroVORA("Não existe nenhuma permissão selecionada.");
    if (p->sistemas().Count() == 0) throw ErroVORA(textoSemRegistroEditar);
    // The dialog changes the pair in place.
    fCadastro.editar();
    // The selected row is capped at the last pair's index: with 3 pairs, a row of 5 edits pair 2.
    TAtributoSistema* par = p->sistemas().Get(
        std::min(TGradeCadastro::linhaSelecionada(gridSistemas), p->sistemas().Count() - 1));
    bool ok = false;
    {
        TfrmAtributoSistema dialogo(this, par, false);
        ok = dialogo.exec() == QDialog::Accepted;
    }
    // When the dialog is rejected, the controller's cancelar runs instead of sending, and the
    // grids are refilled as with any other step.
    if (!ok) return depois([this] { fCadastro.cancelar(); });
    enviar();
}

// Refuses when no permission is selected or it has no pairs; a "no" answer reloads the list from
// the server.
void TfrmCadastroPermissoes::btnRemoveSistemaClick() {
    TPermissao* p = permissaoSelecionada();
    if (!p || !ListaSistemas || ListaSistemas->Count() == 0)
        throw ErroVORA("Não existem registros para serem excluídos.");
    if (prompts().confirmar("Deseja realmente excluir a relação entre o sistema e esta Permissão?") !=
        Prompts::Sim)
        return recarregar();
    fCadastro.editar();
    // Deletes the pair at the selected row, capped at the last index in the same way as editing.
    p->sistemas().Delete(std::min(TGradeCadastro::linhaSelecionada(gridSistemas), p->sistemas().Count() - 1));
    enviar();
}
