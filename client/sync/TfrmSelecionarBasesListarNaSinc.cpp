/*
 * Builds a check list of bases and saves which of them are checked. The constructor asks the
 * server, through CM, for the systems and keeps the visible ones whose code is not "VORA". It then
 * adds one checkable item per base of the first sistemasListados kept systems, storing the system
 * code and the base name in two item data roles. FormShow checks the items named in the stored
 * selection, and Todas and Nenhuma check or clear them all. Salvar sends every item with "TRUE" or
 * "FALSE" and then accepts; Cancelar only rejects.
 */
#include "client/sync/TfrmSelecionarBasesListarNaSinc.h"

#include "client/server/TCM.h"
#include "client/widgets/GuardaUI.h"
#include "client/widgets/Janelas.h"
#include "client/widgets/Montagem.h"
#include "model/TClasseBase.h"
#include "model/TSincronizacao.h"
#include "model/Texto.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TfrmSelecionarBasesListarNaSinc::TfrmSelecionarBasesListarNaSinc(QWidget* owner)
    : TDialogoVORA(owner, "frmSelecionarBasesListarNaSinc", QStringLiteral("Seleção"), Centro::Padrao) {
    // CustomizeWindowHint keeps only the listed hints: a title bar and a close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setProperty("contextoAjuda", ContextoAjuda::Sincronizacao);

    ldescricao = new QLabel(QStringLiteral("Selecione as bases que deseja sincronizar"), this);
    ldescricao->setObjectName(QStringLiteral("ldescricao"));
    clbBases = new QListWidget(this);
    clbBases->setObjectName(QStringLiteral("clbBases"));
    clbBases->setAccessibleName(QStringLiteral("Bases"));
    clbBases->setFixedSize(380, 300);
    ldescricao->setBuddy(clbBases);
    btnTodas = new QPushButton(QStringLiteral("Todas"), this);
    btnTodas->setObjectName(QStringLiteral("btnTodas"));
    btnNenhuma = new QPushButton(QStringLiteral("Nenhuma"), this);
    btnNenhuma->setObjectName(QStringLiteral("btnNenhuma"));
    btnSalvar = new QPushButton(QStringLiteral("Salvar"), this);
    btnSalvar->setObjectName(QStringLiteral("btnSalvar"));
    btnOk = new QPushButton(QStringLiteral("Cancelar"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    // With autoDefault off, no button becomes the dialog's default, so Enter in the list presses
    // none of them.
    for (QPushButton* b : {btnTodas, btnNenhuma, btnSalvar, btnOk})
        b->setAutoDefault(false);

    auto* marcar = new QHBoxLayout;
    marcar->addWidget(btnTodas);
    marcar->addWidget(btnNenhuma);
    marcar->addStretch();
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnSalvar);
    botoes->addWidget(btnOk);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ldescricao);
    layout->addWidget(clbBases);
    layout->addLayout(marcar);
    layout->addLayout(botoes);
    // The window takes its layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(btnTodas, &QPushButton::clicked, this, GuardaUI::envolver([this] { btnTodasClick(); }));
    connect(btnNenhuma, &QPushButton::clicked, this, GuardaUI::envolver([this] { btnNenhumaClick(); }));
    connect(btnSalvar, &QPushButton::clicked, this, GuardaUI::envolver([this] { btnSalvarClick(); }));
    connect(btnOk, &QPushButton::clicked, this, GuardaUI::envolver([this] { btnOkClick(); }));

    // The synchronised systems: the visible ones but the product's own.
    const nlohmann::ordered_json sistemas = CM->getCadastroMetodos()->getSistemas();
    // A reply that is not an array leaves the list empty.
    if (sistemas.is_array())
        for (const auto& e : sistemas) {
            auto* s = new TSistema;
            s->fromJSON(e);
            // Systems that are not kept are deleted at once.
            if (s->visivel() && s->sigla() != "VORA")
                fListaSistemas.Add(s);
            else
                delete s;
        }
    clbBases->clear();
    // Only the first sistemasListados kept systems are listed: with seven kept systems, the last
    // two show no bases.
    for (int i = 0; i < fListaSistemas.Count() && i < sistemasListados; ++i) {
        const TSistema* s = fListaSistemas.Get(i);
        const nlohmann::ordered_json bases = CM->getTarefaMetodos()->getBases(s->toJSON());
        // A system whose reply is not an array adds no items.
        if (!bases.is_array()) continue;
        for (const auto& b : bases) {
            const std::string base = TClasseBase::textoDoValor(b);
            // The caption joins code and base. The roles below keep the two apart, so matching
            // never has to parse the caption.
            auto* item = new QListWidgetItem(QString::fromStdString(s->sigla() + " - " + base), clbBases);
            // Without ItemIsEditable, the operator can check an item but not rename it.
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
            item->setData(papelSistema, QString::fromStdString(s->sigla()));
            item->setData(papelBase, QString::fromStdString(base));
        }
    }
    Salvou = false;
}

TfrmSelecionarBasesListarNaSinc::~TfrmSelecionarBasesListarNaSinc() = default;

void TfrmSelecionarBasesListarNaSinc::FormShow() {
    // Until the server reports a stored selection, every item stays unchecked.
    if (!CM->getTarefaMetodos()->basesJaForamSelecionadas()) return;
    const nlohmann::ordered_json selecionadas = CM->getTarefaMetodos()->getBasesSelecionadasSinc();
    if (!selecionadas.is_array()) return;
    for (const auto& e : selecionadas) {
        TSincronizacao s;
        s.fromJSON(e);
        const QString sistema = QString::fromStdString(s.sistema());
        const QString base = QString::fromStdString(s.base());
        // The first item with the same system and base is taken; an entry naming a base that is
        // not listed is skipped.
        for (int i = 0; i < clbBases->count(); ++i) {
            QListWidgetItem* item = clbBases->item(i);
            if (item->data(papelSistema).toString() != sistema || item->data(papelBase).toString() != base)
                continue;
            // Only a value reading "TRUE" after vora::maiusculas checks the item; any other value
            // leaves the item as it was.
            if (vora::maiusculas(s.sincronizar()) == "TRUE") item->setCheckState(Qt::Checked);
            break;
        }
    }
}

void TfrmSelecionarBasesListarNaSinc::btnTodasClick() {
    Montagem::marcarTodos(clbBases, true);
}

void TfrmSelecionarBasesListarNaSinc::btnNenhumaClick() {
    Montagem::marcarTodos(clbBases, false);
}

void TfrmSelecionarBasesListarNaSinc::btnSalvarClick() {
    // The list starts as an empty array, so an empty list still sends an array.
    nlohmann::ordered_json lista = nlohmann::ordered_json::array();
    for (int i = 0; i < clbBases->count(); ++i) {
        const QListWidgetItem* item = clbBases->item(i);
        TSincronizacao s;
        s.setSistema(item->data(papelSistema).toString().toStdString());
        s.setBase(item->data(papelBase).toString().toStdString());
        // Unchecked items are sent too, as "FALSE".
        s.setSincronizar(item->checkState() == Qt::Checked ? "TRUE" : "FALSE");
        lista.push_back(s.toJSON());
    }
    CM->getTarefaMetodos()->inserirBasesSincronizacao(lista);
    // Reached only when inserirBasesSincronizacao returns. If it throws, the controls stay
    // enabled, Salvou stays false and the dialog stays open.
    for (QWidget* w : std::initializer_list<QWidget*>{btnSalvar, clbBases, btnTodas, btnNenhuma})
        w->setEnabled(false);
    Salvou = true;
    accept();
}

// This is the button captioned "Cancelar"; rejecting leaves Salvou false.
void TfrmSelecionarBasesListarNaSinc::btnOkClick() {
    reject();
}
