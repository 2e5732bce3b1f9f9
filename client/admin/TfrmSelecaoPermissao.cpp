/*
 * Builds the dialog that lists the server's permissions and, on Salvar, copies the chosen one's id
 * and description into the given record. The constructor fills the combo, preselects the record's
 * permission when its id is positive, and calls concluir on the TControleEdicao before connecting
 * the signals, so the selections made during setup do not count as a change. After that, each
 * selection calls marcar, and both buttons call concluir before closing.
 */
#include "client/admin/TfrmSelecaoPermissao.h"

#include "client/admin/TValorServidor.h"
#include "client/server/TCM.h"
#include "client/widgets/GuardaUI.h"
#include "client/widgets/Montagem.h"
#include "client/widgets/TControleEdicao.h"
#include "model/TPermissao.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TfrmSelecaoPermissao::TfrmSelecaoPermissao(QWidget* owner, TPermissao* permissao)
    : TDialogoVORA(owner, "frmSelecaoPermissao", QStringLiteral("Associar uma permissão ao grupo")),
      fPermissao(permissao) {

    auto* texto = new QLabel(QStringLiteral("Selecione uma permissão para vincular ao grupo:"), this);
    QLabel* rotulo = nullptr;
    cbPermissoes = Montagem::rotulado<QComboBox>(rotulo, QStringLiteral("Permissões"), "cbPermissoes", this);
    cbPermissoes->setEditable(false);
    auto* botoes = Montagem::salvarCancelar(btnSalvar, btnCancelar, this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(texto);
    layout->addSpacing(6);
    layout->addWidget(rotulo);
    layout->addWidget(cbPermissoes);
    layout->addSpacing(8);
    layout->addLayout(botoes);
    setFixedSize(360, sizeHint().height());

    fEdicao = new TControleEdicao(this, btnSalvar, btnCancelar);

    // Each item shows its description and holds its id as item data, with 1 passed as the
    // fallback; a non-array reply adds nothing.
    const auto permissoes = CM->getCadastroMetodos()->getPermissoes();
    if (permissoes.is_array())
        for (const auto& p : permissoes)
            cbPermissoes->addItem(QString::fromStdString(TValorServidor::textoSemAspas(p, "descricao")),
                                  TValorServidor::inteiro(p, "id", 1));
    // When any permission exists, the first one is shown as the default choice.
    cbPermissoes->setCurrentIndex(cbPermissoes->count() > 0 ? 0 : -1);
    // A record with a positive id is matched by its exact, case-sensitive description; if nothing
    // matches, the index becomes -1.
    if (fPermissao && fPermissao->id() > 0)
        cbPermissoes->setCurrentIndex(cbPermissoes->findText(QString::fromStdString(fPermissao->descricao()),
                                                             Qt::MatchExactly | Qt::MatchCaseSensitive));
    fEdicao->concluir();

    connect(cbPermissoes, &QComboBox::currentIndexChanged, this,
            GuardaUI::envolver([this] { cbPermissoesChange(); }));
    // Choosing the item already shown is a choice too: with one permission on the server it is
    // the only way to link it.
    connect(cbPermissoes, &QComboBox::activated, this, GuardaUI::envolver([this] { cbPermissoesChange(); }));
    connect(btnSalvar, &QPushButton::clicked, this, GuardaUI::envolver([this] { btnSalvarClick(); }));
    connect(btnCancelar, &QPushButton::clicked, this, GuardaUI::envolver([this] { btnCancelarClick(); }));
}

void TfrmSelecaoPermissao::cbPermissoesChange() {
    fEdicao->marcar();
}

void TfrmSelecaoPermissao::btnSalvarClick() {
    fEdicao->concluir();
    // Nothing chosen (an empty list) links nothing.
    if (cbPermissoes->currentIndex() < 0) {
        reject();
        return;
    }
    // currentData is the id that was stored when the combo was filled.
    fPermissao->setId(cbPermissoes->currentData().toInt());
    fPermissao->setDescricao(cbPermissoes->currentText().toStdString());
    accept();
}

void TfrmSelecaoPermissao::btnCancelarClick() {
    fEdicao->concluir();
    reject();
}
