/*
 * A single-instance window shows the user groups in one grid and the selected group's permissions
 * in another, backed by a TControleCadastro whose callbacks call the server's group methods. Each
 * handler checks the selection, asks the operator, marks the change on the controller and then
 * runs a controller step through depois. depois always redraws both grids afterwards with mostrar.
 * mostrar ends in gridGruposClick, which makes the selected row the current group and rebinds
 * ListaPermissoes to that group's list, so the permission grid and that pointer follow every
 * reload or send.
 */
#include "client/admin/TfrmCadastroGrupos.h"

#include "client/admin/TfrmSelecaoPermissao.h"
#include "client/server/TCM.h"
#include "client/widgets/Montagem.h"
#include "client/widgets/Prompts.h"
#include "client/widgets/RegistroJanelas.h"
#include "client/widgets/TGradeCadastro.h"
#include "model/ErroVORA.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTableWidget>
#include <QToolButton>

#include <algorithm>
#include <memory>

// QPointer clears this when the window is destroyed; below, it is registered as the one instance
// for Janelas::CadastroGrupos.
QPointer<TfrmCadastroGrupos> frmCadastroGrupos;

namespace {
const bool registradoTfrmCadastroGrupos =
    RegistroJanelas::registrarUnica<TfrmCadastroGrupos>(Janelas::CadastroGrupos, frmCadastroGrupos);

// Each write callback sends the group as JSON through the server's registration methods; listar
// returns the server's group listing.
TFonteRegistros<TGrupo> fonteGrupos() {
    TFonteRegistros<TGrupo> f;
    f.listar = [] { return CM->getCadastroMetodos()->getGrupos(); };
    f.inserir = [](const TGrupo& g) { CM->getCadastroMetodos()->inserirGrupo(g.toJSON()); };
    f.alterar = [](const TGrupo& g) { CM->getCadastroMetodos()->alterarGrupo(g.toJSON()); };
    f.excluir = [](const TGrupo& g) { CM->getCadastroMetodos()->deletarGrupo(g.toJSON()); };
    return f;
}
} // namespace

TfrmCadastroGrupos::TfrmCadastroGrupos(QWidget* owner)
    : TJanelaVORA(owner, Janelas::CadastroGrupos, QStringLiteral("Cadastro de Grupos"),
                  ContextoAjuda::CadastroGrupos),
      fCadastro(fonteGrupos()), ListaGrupos(fCadastro.lista()) {
    setWindowFlags(windowFlags() & ~Qt::WindowMinimizeButtonHint);
    resize(720, 420);

    auto* lbGrupos = new QLabel(QStringLiteral("Grupos"), this);
    btnAdicionarGrupo = TGradeCadastro::botao(this, "btnAdicionarGrupo", QStringLiteral("+"),
                                              QStringLiteral("Adicionar grupo"));
    btnRemoverGrupo =
        TGradeCadastro::botao(this, "btnRemoverGrupo", QStringLiteral("-"), QStringLiteral("Excluir grupo"));
    btnEditarGrupos = TGradeCadastro::botao(this, "btnEditarGrupos", QStringLiteral("^"),
                                            QStringLiteral("Alterar a descrição do grupo"));
    // Width 0 keeps the code column's default; the description column starts at 150.
    gridGrupos = TGradeCadastro::criar(this, "gridGrupos",
                                       {QStringLiteral("Código"), QStringLiteral("Descrição")}, {0, 150});
    gridGrupos->setAccessibleName(QStringLiteral("Grupos"));
    lbGrupos->setBuddy(gridGrupos);

    auto* lbPermissoes = new QLabel(QStringLiteral("Permissões"), this);
    btnAdicionarPermissao = TGradeCadastro::botao(this, "btnAdicionarPermissao", QStringLiteral("+"),
                                                  QStringLiteral("Vincular uma permissão ao grupo"));
    btnRemoverPermissao = TGradeCadastro::botao(this, "btnRemoverPermissao", QStringLiteral("-"),
                                                QStringLiteral("Desvincular a permissão do grupo"));
    btnEditarPermissoes = TGradeCadastro::botao(this, "btnEditarPermissoes", QStringLiteral("^"),
                                                QStringLiteral("Trocar a permissão vinculada"));
    gridPermissoes = TGradeCadastro::criar(this, "gridPermissoes",
                                           {QStringLiteral("Código"), QStringLiteral("Descrição")}, {0, 150});
    gridPermissoes->setAccessibleName(QStringLiteral("Permissões do grupo"));
    lbPermissoes->setBuddy(gridPermissoes);

    auto* layout = new QHBoxLayout(this);
    // Stretch 1 on both columns splits extra width evenly between groups and permissions.
    layout->addLayout(
        TGradeCadastro::coluna(lbGrupos, {btnAdicionarGrupo, btnRemoverGrupo, btnEditarGrupos}, gridGrupos),
        1);
    layout->addSpacing(8);
    layout->addLayout(
        TGradeCadastro::coluna(
            lbPermissoes, {btnAdicionarPermissao, btnRemoverPermissao, btnEditarPermissoes}, gridPermissoes),
        1);
    Montagem::ordemTab({btnAdicionarGrupo, btnRemoverGrupo, btnEditarGrupos, gridGrupos,
                        btnAdicionarPermissao, btnRemoverPermissao, btnEditarPermissoes, gridPermissoes});

    // Moving the current cell in the groups grid redraws the permissions of the newly selected
    // group.
    ligar(gridGrupos, &QTableWidget::currentCellChanged, &TfrmCadastroGrupos::gridGruposClick);
    ligar(btnAdicionarGrupo, &QToolButton::clicked, &TfrmCadastroGrupos::btnAdicionarGrupoClick);
    ligar(btnRemoverGrupo, &QToolButton::clicked, &TfrmCadastroGrupos::btnRemoverGrupoClick);
    ligar(btnEditarGrupos, &QToolButton::clicked, &TfrmCadastroGrupos::btnEditarGruposClick);
    ligar(btnAdicionarPermissao, &QToolButton::clicked, &TfrmCadastroGrupos::btnAdicionarPermissaoClick);
    ligar(btnRemoverPermissao, &QToolButton::clicked, &TfrmCadastroGrupos::btnRemoverPermissaoClick);
    ligar(btnEditarPermissoes, &QToolButton::clicked, &TfrmCadastroGrupos::btnEditarPermissoesClick);
}

TfrmCadastroGrupos::~TfrmCadastroGrupos() {
    ListaPermissoes = nullptr;
}

void TfrmCadastroGrupos::FormShow() {
    // The controller reloads its list each time the window is shown.
    recarregar();
}

void TfrmCadastroGrupos::recarregar() {
    depois([this] { fCadastro.carregar(); });
}

void TfrmCadastroGrupos::mostrar() {
    // Dropped before redrawing so that it never points into a group that a reload or send may have
    // replaced; gridGruposClick binds it again.
    ListaPermissoes = nullptr;
    if (ListaGrupos.Count() == 0) {
        TGradeCadastro::esvaziar(gridGrupos);
        TGradeCadastro::esvaziar(gridPermissoes);
    } else {
        // Only the groups are written here; the permissions grid is filled by gridGruposClick
        // below.
        TGradeCadastro::escreverCodigoEDescricao(gridGrupos, ListaGrupos);
    }
    gridGruposClick();
}

TGrupo* TfrmCadastroGrupos::grupoSelecionado() {
    // linhaSelecionada gives 0 when no row is selected, so the first group then becomes current.
    fCadastro.selecionar(TGradeCadastro::linhaSelecionada(gridGrupos));
    return fCadastro.corrente();
}

void TfrmCadastroGrupos::gridGruposClick() {
    TGrupo* g = grupoSelecionado();
    ListaPermissoes = g ? &g->permissoes() : nullptr;
    // A group with no permissions shows one empty row.
    if (!g || ListaPermissoes->Count() == 0) {
        TGradeCadastro::esvaziar(gridPermissoes);
        return;
    }
    TGradeCadastro::escreverCodigoEDescricao(gridPermissoes, *ListaPermissoes);
}

void TfrmCadastroGrupos::depois(const std::function<void()>& passo) {
    try {
        // On failure the grids are still redrawn from the list as it now stands, and then the
        // error goes on to the caller.
        passo();
    } catch (...) {
        mostrar();
        throw;
    }
    mostrar();
}

void TfrmCadastroGrupos::enviar() {
    depois([this] { fCadastro.enviar(); });
}

void TfrmCadastroGrupos::btnAdicionarGrupoClick() {
    std::string descricao;
    // Cancelling the prompt changes nothing; an empty description is refused before the controller
    // gets a new record.
    if (!prompts().entrada("Descrição", "Digite uma descrição para o novo Grupo:", descricao)) return;
    if (descricao.empty()) throw ErroVORA("Uma descrição deve ser informada.");
    fCadastro.inserir()->setDescricao(descricao);
    enviar();
}

void TfrmCadastroGrupos::btnRemoverGrupoClick() {
    if (ListaGrupos.Count() == 0) throw ErroVORA("Não existem registros para serem excluídos.");
    if (prompts().confirmar("Deseja realmente excluir este Grupo?") == Prompts::Sim) {
        // Makes the selected row the current record, so the removal applies to the row the
        // operator sees selected.
        grupoSelecionado();
        depois([this] { fCadastro.remover(); });
    }
    // Runs after a No answer as well, so the permissions grid again matches the selected group.
    gridGruposClick();
}

void TfrmCadastroGrupos::btnEditarGruposClick() {
    TGrupo* g = grupoSelecionado();
    if (!g) throw ErroVORA(textoSemRegistroEditar);
    std::string descricao = g->descricao();
    if (prompts().entrada("Descrição", "Digite a nova descrição para o Grupo selecionado:", descricao)) {
        // The controller enters edit mode before the record is changed, the same order the
        // permission handlers keep.
        fCadastro.editar();
        g->setDescricao(descricao);
        enviar();
    }
    gridGruposClick();
}

void TfrmCadastroGrupos::btnAdicionarPermissaoClick() {
    TGrupo* g = grupoSelecionado();
    if (!g) throw ErroVORA("Nenhum Grupo selecionado.");
    // Owned here until the dialog is accepted; release hands it to the group's list, and a
    // cancelled dialog frees it.
    auto permissao = std::make_unique<TPermissao>();
    bool ok = false;
    {
        // Scoped so that the dialog is destroyed before the list is reloaded or sent.
        TfrmSelecaoPermissao dialogo(this, permissao.get());
        ok = dialogo.exec() == QDialog::Accepted;
    }
    // A cancelled dialog reloads the controller's list.
    if (!ok) return recarregar();
    fCadastro.editar();
    g->permissoes().Add(permissao.release());
    enviar();
}

void TfrmCadastroGrupos::btnEditarPermissoesClick() {
    TGrupo* g = grupoSelecionado();
    if (!g) throw ErroVORA("Nenhum Grupo selecionado.");
    if (g->permissoes().Count() == 0)
        throw ErroVORA("Não é possível editar.\nO Grupo atual não possui nenhuma Permissão cadastrada.");
    // The dialog changes the linked permission in place.
    fCadastro.editar();
    // The selected permission row is clamped to the last entry: with 3 permissions and row 5
    // selected, entry 2 is edited, and with no row selected entry 0 is.
    TPermissao* p = g->permissoes().Get(
        std::min(TGradeCadastro::linhaSelecionada(gridPermissoes), g->permissoes().Count() - 1));
    bool ok = false;
    {
        TfrmSelecaoPermissao dialogo(this, p);
        ok = dialogo.exec() == QDialog::Accepted;
    }
    // A rejected dialog runs the controller's cancel step instead of sending, then redraws.
    if (!ok) return depois([this] { fCadastro.cancelar(); });
    enviar();
}

void TfrmCadastroGrupos::btnRemoverPermissaoClick() {
    TGrupo* g = grupoSelecionado();
    if (!g || !ListaPermissoes || ListaPermissoes->Count() == 0)
        throw ErroVORA("Não existem registros para serem excluídos.");
    // Any answer other than Sim reloads the list and changes nothing.
    if (prompts().confirmar("Deseja realmente excluir o vínculo do Grupo com esta Permissão?", true) !=
        Prompts::Sim)
        return recarregar();
    fCadastro.editar();
    // Clamped the same way as in btnEditarPermissoesClick, so a row beyond the list removes the
    // last permission.
    g->permissoes().Delete(
        std::min(TGradeCadastro::linhaSelecionada(gridPermissoes), g->permissoes().Count() - 1));
    enviar();
}
