#include "client/admin/TfrmCadastroGrupos.h"

#include "client/admin/TGradeCadastro.h"
#include "client/admin/TfrmSelecaoPermissao.h"
#include "client/server/TCM.h"
#include "client/widgets/GuardaUI.h"
#include "client/widgets/Prompts.h"
#include "client/widgets/RegistroJanelas.h"
#include "model/ErroVORA.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTableWidget>
#include <QToolButton>

#include <algorithm>
#include <memory>

QPointer<TfrmCadastroGrupos> frmCadastroGrupos;

namespace {
const bool registrado =
    RegistroJanelas::registrarUnica<TfrmCadastroGrupos>(Janelas::CadastroGrupos, frmCadastroGrupos);
} // namespace

TfrmCadastroGrupos::TfrmCadastroGrupos(QWidget* owner)
    : TJanelaVORA(owner, Janelas::CadastroGrupos, QStringLiteral("Cadastro de Grupos"),
                  ContextoAjuda::CadastroGrupos) {
    setWindowFlags(windowFlags() & ~Qt::WindowMinimizeButtonHint);
    resize(720, 420);

    auto* lbGrupos = new QLabel(QStringLiteral("Grupos"), this);
    btnAdicionarGrupo = TGradeCadastro::botao(this, "btnAdicionarGrupo", QStringLiteral("+"),
                                              QStringLiteral("Adicionar grupo"));
    btnRemoverGrupo =
        TGradeCadastro::botao(this, "btnRemoverGrupo", QStringLiteral("-"), QStringLiteral("Excluir grupo"));
    btnEditarGrupos = TGradeCadastro::botao(this, "btnEditarGrupos", QStringLiteral("^"),
                                            QStringLiteral("Alterar a descrição do grupo"));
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

    auto coluna = [this](QLabel* rotulo, std::initializer_list<QToolButton*> botoes, QTableWidget* grade) {
        auto* barra = new QHBoxLayout;
        barra->addWidget(rotulo);
        barra->addStretch();
        for (QToolButton* b : botoes)
            barra->addWidget(b);
        auto* c = new QVBoxLayout;
        c->addLayout(barra);
        c->addWidget(grade, 1);
        return c;
    };
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(coluna(lbGrupos, {btnAdicionarGrupo, btnRemoverGrupo, btnEditarGrupos}, gridGrupos), 1);
    layout->addSpacing(8);
    layout->addLayout(coluna(lbPermissoes, {btnAdicionarPermissao, btnRemoverPermissao, btnEditarPermissoes},
                             gridPermissoes),
                      1);
    setTabOrder(btnAdicionarGrupo, btnRemoverGrupo);
    setTabOrder(btnRemoverGrupo, btnEditarGrupos);
    setTabOrder(btnEditarGrupos, gridGrupos);
    setTabOrder(gridGrupos, btnAdicionarPermissao);
    setTabOrder(btnAdicionarPermissao, btnRemoverPermissao);
    setTabOrder(btnRemoverPermissao, btnEditarPermissoes);
    setTabOrder(btnEditarPermissoes, gridPermissoes);

    connect(gridGrupos, &QTableWidget::currentCellChanged, this,
            GuardaUI::envolver([this] { gridGruposClick(); }));
    connect(btnAdicionarGrupo, &QToolButton::clicked, this,
            GuardaUI::envolver([this] { btnAdicionarGrupoClick(); }));
    connect(btnRemoverGrupo, &QToolButton::clicked, this,
            GuardaUI::envolver([this] { btnRemoverGrupoClick(); }));
    connect(btnEditarGrupos, &QToolButton::clicked, this,
            GuardaUI::envolver([this] { btnEditarGruposClick(); }));
    connect(btnAdicionarPermissao, &QToolButton::clicked, this,
            GuardaUI::envolver([this] { btnAdicionarPermissaoClick(); }));
    connect(btnRemoverPermissao, &QToolButton::clicked, this,
            GuardaUI::envolver([this] { btnRemoverPermissaoClick(); }));
    connect(btnEditarPermissoes, &QToolButton::clicked, this,
            GuardaUI::envolver([this] { btnEditarPermissoesClick(); }));
}

TfrmCadastroGrupos::~TfrmCadastroGrupos() {
    ListaPermissoes = nullptr;
}

void TfrmCadastroGrupos::FormShow() {
    recarregar();
}

void TfrmCadastroGrupos::carregar() {
    const auto grupos = CM->getCadastroMetodos()->getGrupos();
    ListaPermissoes = nullptr;
    if (!TGradeCadastro::lerRegistros(grupos, ListaGrupos)) {
        TGradeCadastro::esvaziar(gridGrupos);
        TGradeCadastro::esvaziar(gridPermissoes);
    }
}

void TfrmCadastroGrupos::preencherGrupos() {
    TGradeCadastro::escreverCodigoEDescricao(gridGrupos, ListaGrupos);
}

void TfrmCadastroGrupos::recarregar() {
    carregar();
    preencherGrupos();
    gridGruposClick();
}

TGrupo* TfrmCadastroGrupos::grupoSelecionado() const {
    if (ListaGrupos.Count() == 0) return nullptr;
    return ListaGrupos.Get(std::min(TGradeCadastro::linhaSelecionada(gridGrupos), ListaGrupos.Count() - 1));
}

void TfrmCadastroGrupos::gridGruposClick() {
    TGrupo* g = grupoSelecionado();
    if (!g) {
        ListaPermissoes = nullptr;
        TGradeCadastro::esvaziar(gridPermissoes);
        return;
    }
    ListaPermissoes = &g->permissoes();
    if (ListaPermissoes->Count() == 0) {
        TGradeCadastro::esvaziar(gridPermissoes);
        return;
    }
    TGradeCadastro::definirLinhas(gridPermissoes, ListaPermissoes->Count());
    for (int i = 0; i < ListaPermissoes->Count(); ++i) {
        const TPermissao* p = ListaPermissoes->Get(i);
        TGradeCadastro::escrever(gridPermissoes, i, 0, QString::number(p->id()));
        TGradeCadastro::escrever(gridPermissoes, i, 1, QString::fromStdString(p->descricao()));
    }
}

void TfrmCadastroGrupos::enviar(TGrupo* grupo) {
    try {
        CM->getCadastroMetodos()->alterarGrupo(grupo->toJSON());
    } catch (...) {
        // The local copy already holds the refused change: show the server's state instead,
        // so a later change does not carry it along.
        const auto erro = std::current_exception();
        try {
            recarregar();
        } catch (...) {
        }
        std::rethrow_exception(erro);
    }
}

void TfrmCadastroGrupos::btnAdicionarGrupoClick() {
    std::string descricao;
    if (!prompts().entrada("Descrição", "Digite uma descrição para o novo Grupo:", descricao)) return;
    if (descricao.empty()) throw ErroVORA("Uma descrição deve ser informada.");
    TGrupo grupo;
    grupo.setDescricao(descricao);
    grupo.setId(CM->getCadastroMetodos()->inserirGrupo(grupo.toJSON()));
    recarregar();
}

void TfrmCadastroGrupos::btnRemoverGrupoClick() {
    if (ListaGrupos.Count() == 0) throw ErroVORA("Não existem registros para serem excluídos.");
    if (prompts().confirmar("Deseja realmente excluir este Grupo?") == Prompts::Sim) {
        const int linha = std::min(TGradeCadastro::linhaSelecionada(gridGrupos), ListaGrupos.Count() - 1);
        CM->getCadastroMetodos()->deletarGrupo(ListaGrupos.Get(linha)->toJSON());
        ListaPermissoes = nullptr;
        ListaGrupos.Delete(linha);
        if (ListaGrupos.Count() == 0) {
            TGradeCadastro::esvaziar(gridGrupos);
            TGradeCadastro::esvaziar(gridPermissoes);
        } else {
            preencherGrupos();
        }
    }
    gridGruposClick();
}

void TfrmCadastroGrupos::btnEditarGruposClick() {
    TGrupo* g = grupoSelecionado();
    if (!g) throw ErroVORA(textoSemRegistroEditar);
    std::string descricao = g->descricao();
    if (prompts().entrada("Descrição", "Digite a nova descrição para o Grupo selecionado:", descricao)) {
        const std::string anterior = g->descricao();
        g->setDescricao(descricao);
        try {
            CM->getCadastroMetodos()->alterarGrupo(g->toJSON());
        } catch (...) {
            g->setDescricao(anterior);
            throw;
        }
        preencherGrupos();
    }
    gridGruposClick();
}

void TfrmCadastroGrupos::btnAdicionarPermissaoClick() {
    TGrupo* g = grupoSelecionado();
    if (!g) throw ErroVORA("Nenhum Grupo selecionado.");
    auto permissao = std::make_unique<TPermissao>();
    bool ok = false;
    {
        TfrmSelecaoPermissao dialogo(this, permissao.get());
        ok = dialogo.exec() == QDialog::Accepted;
    }
    if (ok) {
        g->permissoes().Add(permissao.release());
        enviar(g);
    }
    recarregar();
}

void TfrmCadastroGrupos::btnEditarPermissoesClick() {
    TGrupo* g = grupoSelecionado();
    if (!g) throw ErroVORA("Nenhum Grupo selecionado.");
    if (g->permissoes().Count() == 0)
        throw ErroVORA("Não é possível editar.\nO Grupo atual não possui nenhuma Permissão cadastrada.");
    TPermissao* p = g->permissoes().Get(
        std::min(TGradeCadastro::linhaSelecionada(gridPermissoes), g->permissoes().Count() - 1));
    bool ok = false;
    {
        TfrmSelecaoPermissao dialogo(this, p);
        ok = dialogo.exec() == QDialog::Accepted;
    }
    if (ok) enviar(g);
    recarregar();
}

void TfrmCadastroGrupos::btnRemoverPermissaoClick() {
    TGrupo* g = grupoSelecionado();
    if (!g || !ListaPermissoes || ListaPermissoes->Count() == 0)
        throw ErroVORA("Não existem registros para serem excluídos.");
    if (prompts().confirmar("Deseja realmente excluir o vínculo do Grupo com esta Permissão?", true) ==
        Prompts::Sim) {
        g->permissoes().Delete(
            std::min(TGradeCadastro::linhaSelecionada(gridPermissoes), g->permissoes().Count() - 1));
        enviar(g);
    }
    recarregar();
}
