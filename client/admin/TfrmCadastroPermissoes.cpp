#include "client/admin/TfrmCadastroPermissoes.h"

#include "client/admin/TGradeCadastro.h"
#include "client/admin/TfrmAtributoSistema.h"
#include "client/server/TCM.h"
#include "client/widgets/GuardaUI.h"
#include "client/widgets/Prompts.h"
#include "client/widgets/RegistroJanelas.h"
#include "model/ErroVORA.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

QPointer<TfrmCadastroPermissoes> frmCadastroPermissoes;

namespace {
const bool registrado = RegistroJanelas::registrarUnica<TfrmCadastroPermissoes>(Janelas::CadastroPermissoes,
                                                                                frmCadastroPermissoes);
} // namespace

TfrmCadastroPermissoes::TfrmCadastroPermissoes(QWidget* owner)
    : TJanelaVORA(owner, Janelas::CadastroPermissoes, QStringLiteral("Cadastro de Permissões"),
                  ContextoAjuda::CadastroPermissoes) {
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

    auto coluna = [](QLabel* rotulo, std::initializer_list<QToolButton*> botoes, QTableWidget* grade) {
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
    layout->addLayout(
        coluna(lbPermissoes, {btnAddPermissao, btnRemovePermissao, btnEditarPermissoes}, gridPermissao), 1);
    layout->addSpacing(8);
    // The systems' grid has the wider columns: it takes the room the permissions leave.
    layout->addLayout(coluna(lbSistemas, {btnAddSistema, btnRemoveSistema, btnEditarSistemas}, gridSistemas),
                      3);
    setTabOrder(btnAddPermissao, btnRemovePermissao);
    setTabOrder(btnRemovePermissao, btnEditarPermissoes);
    setTabOrder(btnEditarPermissoes, gridPermissao);
    setTabOrder(gridPermissao, btnAddSistema);
    setTabOrder(btnAddSistema, btnRemoveSistema);
    setTabOrder(btnRemoveSistema, btnEditarSistemas);
    setTabOrder(btnEditarSistemas, gridSistemas);

    connect(gridPermissao, &QTableWidget::currentCellChanged, this,
            GuardaUI::envolver([this] { gridPermissaoClick(); }));
    connect(btnAddPermissao, &QToolButton::clicked, this,
            GuardaUI::envolver([this] { btnAddPermissaoClick(); }));
    connect(btnRemovePermissao, &QToolButton::clicked, this,
            GuardaUI::envolver([this] { btnRemovePermissaoClick(); }));
    connect(btnEditarPermissoes, &QToolButton::clicked, this,
            GuardaUI::envolver([this] { btnEditarPermissoesClick(); }));
    connect(btnAddSistema, &QToolButton::clicked, this, GuardaUI::envolver([this] { btnAddSistemaClick(); }));
    connect(btnRemoveSistema, &QToolButton::clicked, this,
            GuardaUI::envolver([this] { btnRemoveSistemaClick(); }));
    connect(btnEditarSistemas, &QToolButton::clicked, this,
            GuardaUI::envolver([this] { btnEditarSistemasClick(); }));
}

TfrmCadastroPermissoes::~TfrmCadastroPermissoes() {
    ListaSistemas = nullptr;
}

QString TfrmCadastroPermissoes::textoAtributo(int32_t atributo) {
    if (atributo == 10002) return QStringLiteral("Receber Mensagens.");
    if (atributo == 10003) return QStringLiteral("Visualizar Log.");
    return QString();
}

void TfrmCadastroPermissoes::FormShow() {
    recarregar();
}

void TfrmCadastroPermissoes::carregar() {
    const auto permissoes = CM->getCadastroMetodos()->getPermissoes();
    ListaSistemas = nullptr;
    if (!TGradeCadastro::lerRegistros(permissoes, ListaPermissoes)) {
        TGradeCadastro::esvaziar(gridPermissao);
        TGradeCadastro::esvaziar(gridSistemas);
    }
}

void TfrmCadastroPermissoes::preencherPermissoes() {
    TGradeCadastro::escreverCodigoEDescricao(gridPermissao, ListaPermissoes);
    gridPermissaoClick();
}

void TfrmCadastroPermissoes::recarregar() {
    carregar();
    preencherPermissoes();
}

TPermissao* TfrmCadastroPermissoes::permissaoSelecionada() const {
    if (ListaPermissoes.Count() == 0) return nullptr;
    return ListaPermissoes.Get(
        std::min(TGradeCadastro::linhaSelecionada(gridPermissao), ListaPermissoes.Count() - 1));
}

void TfrmCadastroPermissoes::gridPermissaoClick() {
    TPermissao* p = permissaoSelecionada();
    if (!p) {
        ListaSistemas = nullptr;
        TGradeCadastro::esvaziar(gridSistemas);
        return;
    }
    ListaSistemas = &p->sistemas();
    if (ListaSistemas->Count() == 0) {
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

void TfrmCadastroPermissoes::enviar(TPermissao* permissao) {
    try {
        CM->getCadastroMetodos()->alterarPermissao(permissao->toJSON());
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

void TfrmCadastroPermissoes::btnAddPermissaoClick() {
    std::string descricao;
    if (prompts().entrada("Descrição", "Digite uma descrição para a nova Permissão:", descricao)) {
        if (descricao.empty()) throw ErroVORA("Uma descrição deve ser informada.");
        TPermissao permissao;
        permissao.setDescricao(descricao);
        permissao.setId(CM->getCadastroMetodos()->inserirPermissao(permissao.toJSON()));
        carregar();
    }
    preencherPermissoes();
}

void TfrmCadastroPermissoes::btnRemovePermissaoClick() {
    if (ListaPermissoes.Count() == 0) throw ErroVORA("Não existem registros para serem excluídos.");
    if (prompts().confirmar("Deseja realmente excluir esta Permissão?") == Prompts::Sim) {
        const int linha =
            std::min(TGradeCadastro::linhaSelecionada(gridPermissao), ListaPermissoes.Count() - 1);
        CM->getCadastroMetodos()->deletarPermissao(ListaPermissoes.Get(linha)->toJSON());
        ListaSistemas = nullptr;
        ListaPermissoes.Delete(linha);
    }
    recarregar();
}

void TfrmCadastroPermissoes::btnEditarPermissoesClick() {
    TPermissao* p = permissaoSelecionada();
    if (!p) throw ErroVORA(textoSemRegistroEditar);
    std::string descricao = p->descricao();
    if (prompts().entrada("Descrição", "Digite a nova descrição para a Permissão selecionada:", descricao)) {
        const std::string anterior = p->descricao();
        p->setDescricao(descricao);
        try {
            CM->getCadastroMetodos()->alterarPermissao(p->toJSON());
        } catch (...) {
            p->setDescricao(anterior);
            throw;
        }
    }
    preencherPermissoes();
}

void TfrmCadastroPermissoes::btnAddSistemaClick() {
    TPermissao* p = permissaoSelecionada();
    if (!p) throw ErroVORA("Não existe nenhuma Permissão selecionada.");
    auto par = std::make_unique<TAtributoSistema>();
    bool ok = false;
    {
        TfrmAtributoSistema dialogo(this, par.get(), true);
        ok = dialogo.exec() == QDialog::Accepted;
    }
    if (ok) {
        p->sistemas().Add(par.release());
        enviar(p);
    }
    recarregar();
}

void TfrmCadastroPermissoes::btnEditarSistemasClick() {
    TPermissao* p = permissaoSelecionada();
    if (!p) throw ErroVORA("Não existe nenhuma permissão selecionada.");
    if (p->sistemas().Count() == 0) throw ErroVORA(textoSemRegistroEditar);
    TAtributoSistema* par = p->sistemas().Get(
        std::min(TGradeCadastro::linhaSelecionada(gridSistemas), p->sistemas().Count() - 1));
    bool ok = false;
    {
        TfrmAtributoSistema dialogo(this, par, false);
        ok = dialogo.exec() == QDialog::Accepted;
    }
    if (ok) enviar(p);
    recarregar();
}

void TfrmCadastroPermissoes::btnRemoveSistemaClick() {
    TPermissao* p = permissaoSelecionada();
    if (!p || !ListaSistemas || ListaSistemas->Count() == 0)
        throw ErroVORA("Não existem registros para serem excluídos.");
    if (prompts().confirmar("Deseja realmente excluir a relação entre o sistema e esta Permissão?") ==
        Prompts::Sim) {
        p->sistemas().Delete(
            std::min(TGradeCadastro::linhaSelecionada(gridSistemas), p->sistemas().Count() - 1));
        enviar(p);
    }
    recarregar();
}
