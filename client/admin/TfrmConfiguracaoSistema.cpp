/*
 * Lets the operator choose, per system, which message types notify them. The constructor copies
 * the current user's pairs into fSistemasNotificacao, lists the server's message types as
 * checkable items carrying their id, and fills cbSistemas with the visible systems, keeping
 * fSistemas in the same order. Choosing a system re-ticks the items from the working copy while
 * the itemChanged connection is off. Ticking an item rebuilds that system's pairs from the ticked
 * items. Salvar replaces the user's list with copies of the working pairs; Cancelar leaves it as
 * it was.
 */
#include "client/admin/TfrmConfiguracaoSistema.h"

#include "client/app/TdmRecursos.h"
#include "client/server/TCM.h"
#include "client/widgets/GuardaUI.h"
#include "client/widgets/Montagem.h"
#include "client/widgets/TControleEdicao.h"
#include "model/TClasseBase.h"
#include "model/TUsuario.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Heap copy made with clonar; the list it is added to takes ownership.
TAtributoConfiguracao* copia(const TAtributoConfiguracao& original) {
    auto* c = new TAtributoConfiguracao;
    original.clonar(*c);
    return c;
}

} // namespace

TfrmConfiguracaoSistema::TfrmConfiguracaoSistema(QWidget* owner)
    : TDialogoVORA(owner, "frmConfiguracaoSistema", QStringLiteral("Configuração")) {

    auto* texto =
        new QLabel(QStringLiteral("Selecione o sistema e os tipos de mensagens para ser notificado:"), this);
    texto->setWordWrap(true);
    QLabel* lbSistema = nullptr;
    cbSistemas = Montagem::rotulado<QComboBox>(lbSistema, QStringLiteral("Sistema"), "cbSistemas", this);
    cbSistemas->setEditable(false);
    QLabel* lbTipos = nullptr;
    clbTipos =
        Montagem::rotulado<QListWidget>(lbTipos, QStringLiteral("Tipos de mensagem"), "clbTipos", this);
    auto* botoes = Montagem::salvarCancelar(btnSalvar, btnCancelar, this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(texto);
    layout->addSpacing(6);
    layout->addWidget(lbSistema);
    layout->addWidget(cbSistemas);
    layout->addWidget(lbTipos);
    layout->addWidget(clbTipos, 1);
    layout->addSpacing(8);
    layout->addLayout(botoes);
    setFixedSize(380, 340);

    // Both buttons start enabled: the dialog is left only through one of them.
    fEdicao = new TControleEdicao(this, btnSalvar, btnCancelar);
    fEdicao->marcar();

    // Without a current user the working copy starts empty.
    if (const TUsuario* u = dmRecursos ? dmRecursos->usuarioCorrente() : nullptr)
        for (const TAtributoConfiguracao* a : u->configuracao().sistemasNotificacao())
            fSistemasNotificacao.Add(copia(*a));

    const auto tipos = CM->getCadastroMetodos()->getTipoMensagens();
    if (tipos.is_array())
        for (const auto& t : tipos) {
            // Each entry may be an array whose first element is the id and second the description,
            // or a bare value. A bare 3 gives id 3 with no description, and an empty array is
            // passed whole to inteiroEstrito.
            const auto& elemento0 = t.is_array() && !t.empty() ? t[0] : t;
            const std::string descricao = t.is_array() && t.size() > 1 ? TClasseBase::textoDoValor(t[1]) : "";
            const int32_t id = TClasseBase::inteiroEstrito(elemento0);
            // The type whose description equals tipoNuncaOferecido is not offered.
            if (descricao == tipoNuncaOferecido) continue;
            auto* item = new QListWidgetItem(QString::fromStdString(descricao), clbTipos);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
            item->setCheckState(Qt::Unchecked);
            // The type id goes in UserRole; mostrarTipos and clbTiposClickCheck read it back from
            // there.
            item->setData(Qt::UserRole, id);
        }

    const auto sistemas = CM->getCadastroMetodos()->getSistemas();
    if (sistemas.is_array())
        for (const auto& s : sistemas) {
            auto sistema = std::make_unique<TSistema>();
            sistema->fromJSON(s);
            // Invisible systems are skipped both in the combo and in fSistemas, so a combo index
            // is also an index into fSistemas.
            if (!sistema->visivel()) continue;
            cbSistemas->addItem(QString::fromStdString(sistema->nome()), sistema->id());
            fSistemas.push_back(std::move(sistema));
        }
    // At least 1, so the drop-down shows every system without scrolling.
    cbSistemas->setMaxVisibleItems(std::max(1, cbSistemas->count()));
    cbSistemas->setCurrentIndex(cbSistemas->count() > 0 ? 0 : -1);

    connect(cbSistemas, &QComboBox::currentIndexChanged, this,
            GuardaUI::envolver([this] { cbSistemasChange(); }));
    // The check handler is connected only now, so the setCheckState calls above do not rebuild any
    // pairs.
    ligarMarcacao(true);
    connect(btnSalvar, &QPushButton::clicked, this, GuardaUI::envolver([this] { btnSalvarClick(); }));
    connect(btnCancelar, &QPushButton::clicked, this, GuardaUI::envolver([this] { btnCancelarClick(); }));
}

TfrmConfiguracaoSistema::~TfrmConfiguracaoSistema() = default;

// The connection handle is kept in fMarcacao so that mostrarTipos can switch the handler off and
// on again.
void TfrmConfiguracaoSistema::ligarMarcacao(bool ligar) {
    if (!ligar) {
        disconnect(fMarcacao);
        return;
    }
    fMarcacao = connect(clbTipos, &QListWidget::itemChanged, this,
                        GuardaUI::envolver([this](QListWidgetItem*) { clbTiposClickCheck(); }));
}

void TfrmConfiguracaoSistema::FormShow() {
    mostrarTipos();
}

void TfrmConfiguracaoSistema::cbSistemasChange() {
    mostrarTipos();
}

void TfrmConfiguracaoSistema::mostrarTipos() {
    // Checks set by code must not reach clbTiposClickCheck, which would rewrite the pairs from a
    // half-updated list.
    ligarMarcacao(false);
    for (int i = 0; i < clbTipos->count(); ++i)
        clbTipos->item(i)->setCheckState(Qt::Unchecked);
    // -1 when no system is selected.
    const int sistema = cbSistemas->currentIndex() >= 0 ? cbSistemas->currentData().toInt() : -1;
    for (const TAtributoConfiguracao* a : fSistemasNotificacao) {
        if (a->id() != sistema) continue;
        for (int i = 0; i < clbTipos->count(); ++i)
            if (clbTipos->item(i)->data(Qt::UserRole).toInt() == a->tipo()) {
                clbTipos->item(i)->setCheckState(Qt::Checked);
                break;
            }
    }
    ligarMarcacao(true);
}

void TfrmConfiguracaoSistema::clbTiposClickCheck() {
    const int indice = cbSistemas->currentIndex();
    if (indice < 0) return;
    const TSistema& sistema = *fSistemas[static_cast<size_t>(indice)];
    // Removes every pair of the current system; iterating backwards keeps the remaining indices
    // valid after each Delete.
    for (int i = fSistemasNotificacao.Count() - 1; i >= 0; --i)
        if (fSistemasNotificacao.Get(i)->id() == sistema.id()) fSistemasNotificacao.Delete(i);
    for (int i = 0; i < clbTipos->count(); ++i) {
        const QListWidgetItem* item = clbTipos->item(i);
        if (item->checkState() != Qt::Checked) continue;
        // The system as the server listed it, so the settings grid shows its name at once.
        auto* par = new TAtributoConfiguracao;
        par->Setsigla(sistema.sigla());
        par->setId(sistema.id());
        par->setNome(sistema.nome());
        par->setTipo(static_cast<TipoMensagemVORA>(item->data(Qt::UserRole).toInt()));
        fSistemasNotificacao.Add(par);
    }
    fEdicao->marcar();
}

// Without a current user nothing is written, and the dialog still closes as accepted.
void TfrmConfiguracaoSistema::btnSalvarClick() {
    if (TUsuario* u = dmRecursos ? dmRecursos->usuarioCorrente() : nullptr) {
        auto& lista = u->configuracao().sistemasNotificacao();
        // The user's list is cleared and refilled with fresh copies, so the dialog's own pairs
        // stay owned by the dialog.
        lista.Clear();
        for (const TAtributoConfiguracao* a : fSistemasNotificacao)
            lista.Add(copia(*a));
    }
    fEdicao->concluir();
    accept();
}

void TfrmConfiguracaoSistema::btnCancelarClick() {
    fEdicao->concluir();
    reject();
}
