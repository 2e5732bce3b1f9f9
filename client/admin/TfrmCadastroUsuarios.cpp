/*
 * Shows the users read from the server in a single grid, with buttons to add, remove and edit
 * them. Adding and editing go through the TfrmNovoUsuario dialog, and removing calls the server
 * directly. After each of these, the whole list is read again and the grid rewritten. Handlers
 * report refusals by throwing ErroVORA and are connected through GuardaUI::envolver. FormShow
 * performs the first load.
 */
#include "client/admin/TfrmCadastroUsuarios.h"

#include "client/admin/TfrmNovoUsuario.h"
#include "client/server/TCM.h"
#include "client/widgets/GuardaUI.h"
#include "client/widgets/Prompts.h"
#include "client/widgets/RegistroJanelas.h"
#include "client/widgets/TGradeCadastro.h"
#include "model/ErroVORA.h"
#include "model/LeituraLista.h"

#include <QHBoxLayout>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

QPointer<TfrmCadastroUsuarios> frmCadastroUsuarios;

namespace {
const bool registradoTfrmCadastroUsuarios =
    RegistroJanelas::registrarUnica<TfrmCadastroUsuarios>(Janelas::CadastroUsuarios, frmCadastroUsuarios);
} // namespace

TfrmCadastroUsuarios::TfrmCadastroUsuarios(QWidget* owner)
    : TJanelaVORA(owner, Janelas::CadastroUsuarios, QStringLiteral("Cadastro de Usuários"),
                  ContextoAjuda::CadastroUsuarios) {
    // Clears the minimize hint, so the window offers no minimize button.
    setWindowFlags(windowFlags() & ~Qt::WindowMinimizeButtonHint);
    resize(640, 420);

    btnAdicionarUsuario = TGradeCadastro::botao(this, "btnAdicionarUsuario", QStringLiteral("+"),
                                                QStringLiteral("Adicionar usuário"));
    btnRemoverUsuario = TGradeCadastro::botao(this, "btnRemoverUsuario", QStringLiteral("-"),
                                              QStringLiteral("Excluir usuário"));
    btnEditarUsuario = TGradeCadastro::botao(this, "btnEditarUsuario", QStringLiteral("^"),
                                             QStringLiteral("Editar usuário"));
    gridUsuarios =
        TGradeCadastro::criar(this, "gridUsuarios",
                              {QStringLiteral("Código"), QStringLiteral("Nome"), QStringLiteral("Usuário"),
                               QStringLiteral("Senha"), QStringLiteral("Grupo")},
                              {60, 150, 100, 100, 150});
    gridUsuarios->setAccessibleName(QStringLiteral("Usuários"));

    auto* barra = new QHBoxLayout;
    barra->addWidget(btnAdicionarUsuario);
    barra->addWidget(btnRemoverUsuario);
    barra->addWidget(btnEditarUsuario);
    barra->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(barra);
    layout->addWidget(gridUsuarios, 1);
    // The three buttons come first in tab order, then the grid.
    setTabOrder(btnAdicionarUsuario, btnRemoverUsuario);
    setTabOrder(btnRemoverUsuario, btnEditarUsuario);
    setTabOrder(btnEditarUsuario, gridUsuarios);

    connect(btnAdicionarUsuario, &QToolButton::clicked, this,
            GuardaUI::envolver([this] { btnAdicionarUsuarioClick(); }));
    connect(btnRemoverUsuario, &QToolButton::clicked, this,
            GuardaUI::envolver([this] { btnRemoverUsuarioClick(); }));
    connect(btnEditarUsuario, &QToolButton::clicked, this,
            GuardaUI::envolver([this] { btnEditarUsuarioClick(); }));
}

TfrmCadastroUsuarios::~TfrmCadastroUsuarios() = default;

void TfrmCadastroUsuarios::FormShow() {
    carregar();
    preencherGrade();
}

// lerLista fills ListaUsuarios from the server's JSON. When it reports failure the grid is
// emptied, and preencherGrade still runs afterwards.
void TfrmCadastroUsuarios::carregar() {
    const auto usuarios = CM->getCadastroMetodos()->getUsuarios();
    if (!vora::lerLista(usuarios, ListaUsuarios)) TGradeCadastro::esvaziar(gridUsuarios);
}

void TfrmCadastroUsuarios::preencherGrade() {
    // The row count is set only when there are users; each row then gets the id, name, login, a
    // mask and the group's description.
    if (ListaUsuarios.Count() > 0) TGradeCadastro::definirLinhas(gridUsuarios, ListaUsuarios.Count());
    for (int i = 0; i < ListaUsuarios.Count(); ++i) {
        const TUsuario* u = ListaUsuarios.Get(i);
        TGradeCadastro::escrever(gridUsuarios, i, 0, QString::number(u->id()));
        TGradeCadastro::escrever(gridUsuarios, i, 1, QString::fromStdString(u->nome()));
        TGradeCadastro::escrever(gridUsuarios, i, 2, QString::fromStdString(u->usuario()));
        // The password column always shows the same five-asterisk mask, whatever the stored value.
        TGradeCadastro::escrever(gridUsuarios, i, 3, QStringLiteral("*****"));
        TGradeCadastro::escrever(gridUsuarios, i, 4, QString::fromStdString(u->grupo().descricao()));
    }
}

void TfrmCadastroUsuarios::btnAdicionarUsuarioClick() {
    // The blank user belongs to this handler and is freed when it returns; the dialog only works
    // on it.
    auto usuario = std::make_unique<TUsuario>();
    {
        TfrmNovoUsuario dialogo(this, usuario.get(), true);
        dialogo.exec();
    }
    // Saved or not, the grid shows the server's list.
    carregar();
    preencherGrade();
}

void TfrmCadastroUsuarios::btnRemoverUsuarioClick() {
    // Refuses when the list is empty, then asks for confirmation.
    if (ListaUsuarios.Count() == 0) throw ErroVORA("Não existem registros para serem excluídos.");
    if (prompts().confirmar("Deseja realmente excluir este Usuário?") != Prompts::Sim) return;
    // The grid's selected row is used directly as the index into ListaUsuarios.
    const TUsuario* u = ListaUsuarios.Get(TGradeCadastro::linhaSelecionada(gridUsuarios));
    // The server deletes the user from its JSON, and the list is then read again.
    CM->getCadastroMetodos()->deletarUsuario(u->toJSON());
    carregar();
    preencherGrade();
}

void TfrmCadastroUsuarios::btnEditarUsuarioClick() {
    if (ListaUsuarios.Count() == 0) throw ErroVORA(textoSemRegistroEditar);
    TUsuario* u = ListaUsuarios.Get(TGradeCadastro::linhaSelecionada(gridUsuarios));
    // Ids from idUsuarioAdmin through idUsuarioRobo, inclusive, are the built-in users and are
    // refused before the dialog opens.
    if (usuarioPadrao(u->id())) throw ErroVORA("Usuário padrão do sistema, não pode ser editado.");
    {
        // The dialog works on the listed object itself; the reload that follows replaces the list
        // with the server's copy.
        TfrmNovoUsuario dialogo(this, u, false);
        dialogo.exec();
    }
    carregar();
    preencherGrade();
}
