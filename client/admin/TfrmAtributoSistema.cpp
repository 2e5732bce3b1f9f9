/*
 * A modal dialog fills two combo boxes from server listings: attributes with their ids, and
 * visible systems with theirs. When editing, it selects the pair's current system and attribute.
 * Save copies the chosen ids and the attribute's description into the TAtributoSistema passed in,
 * and Cancel leaves that object untouched. Both buttons end the edit control before closing, so
 * the caller tells them apart only by what exec() returns.
 */
#include "client/admin/TfrmAtributoSistema.h"

#include "client/admin/TValorServidor.h"
#include "client/server/TCM.h"
#include "client/widgets/GuardaUI.h"
#include "client/widgets/Montagem.h"
#include "client/widgets/TControleEdicao.h"
#include "model/TAtributoSistema.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TfrmAtributoSistema::TfrmAtributoSistema(QWidget* owner, TAtributoSistema* sistema, bool Inserindo)
    : TDialogoVORA(owner, "frmAtributoSistema", QStringLiteral("Adicionar um novo sistema"),
                   Centro::JanelaDona),
      fSistema(sistema) {

    lbTexto = new QLabel(
        QStringLiteral("Selecione um sistema e um atributo para  serem inseridos nas permissões"), this);
    lbTexto->setObjectName(QStringLiteral("lbTexto"));
    lbTexto->setWordWrap(true);
    QLabel* lbSistemas = nullptr;
    cbSistemas = Montagem::rotulado<QComboBox>(lbSistemas, QStringLiteral("Sistemas"), "cbSistemas", this);
    cbSistemas->setEditable(false);
    cbSistemas->setMaxVisibleItems(12);
    QLabel* lbAtributos = nullptr;
    cbAtributos =
        Montagem::rotulado<QComboBox>(lbAtributos, QStringLiteral("Atributos"), "cbAtributos", this);
    cbAtributos->setEditable(false);
    auto* botoes = Montagem::salvarCancelar(btnSalvar, btnCancelar, this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lbTexto);
    layout->addSpacing(6);
    layout->addWidget(lbSistemas);
    layout->addWidget(cbSistemas);
    layout->addWidget(lbAtributos);
    layout->addWidget(cbAtributos);
    layout->addSpacing(8);
    layout->addLayout(botoes);

    // Both buttons start enabled: the dialog is left only through one of them.
    fEdicao = new TControleEdicao(this, btnSalvar, btnCancelar);
    fEdicao->marcar();

    // Each attribute keeps its id as item data; a missing or non-integer id_atributo becomes 1,
    // and quotes are stripped from the description.
    const auto atributos = CM->getCadastroMetodos()->getAtributos();
    if (atributos.is_array())
        for (const auto& a : atributos)
            cbAtributos->addItem(QString::fromStdString(TValorServidor::textoSemAspas(a, "descricao")),
                                 TValorServidor::inteiro(a, "id_atributo", 1));
    // An empty listing leaves no selection (-1), which Save treats as keeping the pair's
    // attribute.
    cbAtributos->setCurrentIndex(cbAtributos->count() > 0 ? 0 : -1);

    const auto sistemas = CM->getCadastroMetodos()->getSistemas();
    if (sistemas.is_array())
        for (const auto& s : sistemas) {
            const auto visivel = s.is_object() ? s.find("visivel") : s.end();
            // Entries that are not objects, that lack visivel, or whose visivel is not true are
            // left out.
            if (!s.is_object() || visivel == s.end() || *visivel != true) continue;
            cbSistemas->addItem(QString::fromStdString(TValorServidor::textoSemAspas(s, "nome")),
                                TValorServidor::inteiro(s, "id", 1));
        }
    cbSistemas->setCurrentIndex(cbSistemas->count() > 0 ? 0 : -1);

    if (!Inserindo && fSistema) {
        // findData gives -1 for an id that is not among the visible systems, so the box shows no
        // selection and Save keeps the old id.
        cbSistemas->setCurrentIndex(cbSistemas->findData(fSistema->id()));
        // The attribute enum is compared as int, the type the items were added with.
        cbAtributos->setCurrentIndex(cbAtributos->findData(static_cast<int>(fSistema->atributo())));
        setWindowTitle(QStringLiteral("Editando sistema vinculado"));
        lbTexto->setText(QStringLiteral("Selecione um sistema e um atributo para esta Permissão"));
    }
    // Measured after the edit-mode texts are set, so the height fits the wrapped label as finally
    // shown; the width stays at 380.
    setFixedSize(380, sizeHint().height());

    connect(btnSalvar, &QPushButton::clicked, this, GuardaUI::envolver([this] { btnSalvarClick(); }));
    connect(btnCancelar, &QPushButton::clicked, this, GuardaUI::envolver([this] { btnCancelarClick(); }));
}

void TfrmAtributoSistema::btnSalvarClick() {
    // A list left without a selection (a system not offered, an attribute the server does not
    // list) keeps the pair's value.
    if (cbAtributos->currentIndex() >= 0) {
        // The item's text goes in as well, so the pair's description matches the item picked,
        // without quotes.
        fSistema->setAtributo(static_cast<TipoAtributo>(cbAtributos->currentData().toInt()));
        fSistema->setDescricaoAtributo(cbAtributos->currentText().toStdString());
    }
    if (cbSistemas->currentIndex() >= 0) fSistema->setId(cbSistemas->currentData().toInt());
    fEdicao->concluir();
    accept();
}

void TfrmAtributoSistema::btnCancelarClick() {
    fEdicao->concluir();
    reject();
}
