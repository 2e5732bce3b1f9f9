/*
 * Builds the task catalogue: four coloured group headers, each followed by a panel of entry
 * buttons made from the task-type table, laid out in a scrolling white column. The panels form an
 * accordion: a header click hides every panel and shows its own unless it was already open, and
 * the header arrows follow the open panel. An entry button opens either the generic task editor or
 * a registered editor by name, through the shell. Registration at program load gives the window
 * registry a factory that creates a new catalogue and keeps it in the global pointer.
 */
#include "client/tasks/TfrmListaTarefas.h"

#include "client/tasks/TfrmTarefaGenerica.h"
#include "client/widgets/GuardaUI.h"
#include "client/widgets/IShellVORA.h"
#include "client/widgets/RegistroJanelas.h"
#include "model/TTiposTarefa.h"
#include "model/Tipos.h"

#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPolygon>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

// Set by the registry's factory; as a QPointer it turns null once the catalogue is deleted.
QPointer<TfrmListaTarefas> frmListaTarefas;

namespace {

// Initialised at program load so that the registration runs before any menu asks for the
// catalogue; the value itself is not read.
const bool registradoTfrmListaTarefas = TfrmListaTarefas::registrar();

// The group headers' open and closed marks, white on the header colour.
QIcon seta(bool aberta) {
    // A 12×12 transparent pixmap: the open mark points down, the closed mark points right.
    QPixmap p(12, 12);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::NoPen);
    g.setBrush(Qt::white);
    const QPolygon triangulo = aberta ? QPolygon({QPoint(1, 3), QPoint(11, 3), QPoint(6, 9)})
                                      : QPolygon({QPoint(3, 1), QPoint(9, 6), QPoint(3, 11)});
    g.drawPolygon(triangulo);
    return QIcon(p);
}

// The cast to Grupo in entradas() and the indexing of the panel arrays by e.grupo both assume the
// two enums number the groups alike; reordering either one stops the build here.
static_assert(static_cast<int>(TTiposTarefa::Grupo::kora) == TfrmListaTarefas::Kora &&
              static_cast<int>(TTiposTarefa::Grupo::luve) == TfrmListaTarefas::Luve &&
              static_cast<int>(TTiposTarefa::Grupo::miro) == TfrmListaTarefas::Miro &&
              static_cast<int>(TTiposTarefa::Grupo::outros) == TfrmListaTarefas::Outros);

} // namespace

bool TfrmListaTarefas::registrar() {
    // A new catalogue whenever the registry holds none: the last one may still be waiting for
    // its deferred delete after an editor closed it.
    return RegistroJanelas::registrar(Janelas::ListaTarefas, [](QWidget* dono) -> QWidget* {
        frmListaTarefas = new TfrmListaTarefas(dono);
        return frmListaTarefas.data();
    });
}

// Built once, on the first call, and kept for the program's life, so the references captured by
// the entry buttons' handlers stay valid.
const std::vector<TfrmListaTarefas::Entrada>& TfrmListaTarefas::entradas() {
    // The types the task-type table puts in a group, in its order.
    static const std::vector<Entrada> t = [] {
        std::vector<Entrada> v;
        // Types whose group is nenhum get no entry, so they never appear in the catalogue.
        for (const TTiposTarefa::Tipo& tipo : TTiposTarefa::todos())
            if (tipo.grupo != TTiposTarefa::Grupo::nenhum)
                v.push_back({static_cast<Grupo>(tipo.grupo), tipo.botao, tipo.legenda, tipo.editor,
                             tipo.codigo, tipo.tituloEditor, tipo.contextoAjuda});
        return v;
    }();
    return t;
}

TfrmListaTarefas::TfrmListaTarefas(QWidget* owner)
    : TJanelaVORA(owner, Janelas::ListaTarefas, QStringLiteral("Tarefas"), ContextoAjuda::ListaTarefas,
                  QStringLiteral("Ubuntu")) {
    resize(700, 600);
    auto* conteudo = new QWidget;
    conteudo->setObjectName(QStringLiteral("conteudo"));
    conteudo->setAutoFillBackground(true);
    QPalette fundo = conteudo->palette();
    fundo.setColor(QPalette::Window, Qt::white);
    conteudo->setPalette(fundo);
    auto* coluna = new QVBoxLayout(conteudo);
    coluna->setSpacing(2);

    // Each header is added to the column when it is made, so calling it and grupo in turn puts
    // every panel directly under its header.
    auto cabecalho = [&](const char* nome, const QString& texto) {
        auto* b = new QPushButton(texto, conteudo);
        b->setObjectName(QLatin1String(nome));
        b->setIcon(seta(false));
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        b->setMinimumHeight(34);
        b->setCursor(Qt::PointingHandCursor);
        b->setStyleSheet(QStringLiteral("QPushButton { background: #2f7070; color: white; border: none; "
                                        "text-align: left; padding: 6px 10px; }"
                                        "QPushButton:hover { background: #3a8585; }"));
        QFont f = b->font();
        f.setBold(true);
        f.setPointSize(f.pointSize() + 2);
        b->setFont(f);
        coluna->addWidget(b);
        return b;
    };
    auto grupo = [&](const char* nome) {
        auto* p = new QFrame(conteudo);
        p->setObjectName(QLatin1String(nome));
        auto* l = new QVBoxLayout(p);
        l->setContentsMargins(24, 2, 4, 6);
        l->setSpacing(0);
        coluna->addWidget(p);
        return p;
    };
    sbtnKora = cabecalho("sbtnKora", QStringLiteral("KORA"));
    pnlKora = grupo("pnlKora");
    sbtnLuve = cabecalho("sbtnLuve", QStringLiteral("LUVE"));
    pnlLuve = grupo("pnlLuve");
    sbtnMiro = cabecalho("sbtnMiro", QStringLiteral("MIRO"));
    pnlMiro = grupo("pnlMiro");
    sbtnOutros = cabecalho("sbtnOutros", QStringLiteral("Outros"));
    pnlOutros = grupo("pnlOutros");
    // The stretch keeps the headers at the top while the panels are closed.
    coluna->addStretch();

    QFrame* paineis[] = {pnlKora, pnlLuve, pnlMiro, pnlOutros};
    QPushButton* cabecalhos[] = {sbtnKora, sbtnLuve, sbtnMiro, sbtnOutros};
    // Tab goes down the screen: each header, then its open group's entries.
    QWidget* anterior = nullptr;
    auto ordem = [&](QWidget* w) {
        if (anterior) setTabOrder(anterior, w);
        anterior = w;
        w->installEventFilter(this);
    };
    // Creates the entry buttons group by group, so the tab chain runs header, its entries, next
    // header. Styling and layout happen in the next loop, which finds each button again by its
    // object name.
    for (int g = 0; g < 4; ++g) {
        ordem(cabecalhos[g]);
        for (const Entrada& e : entradas())
            if (e.grupo == g) {
                auto* b = new QPushButton(QString::fromUtf8(e.legenda), paineis[g]);
                b->setObjectName(QLatin1String(e.botao));
                ordem(b);
            }
    }
    for (const Entrada& e : entradas()) {
        QFrame* p = paineis[e.grupo];
        auto* b = p->findChild<QPushButton*>(QLatin1String(e.botao));
        b->setFlat(true);
        b->setCursor(Qt::PointingHandCursor);
        b->setStyleSheet(QStringLiteral("QPushButton { text-align: left; padding: 5px 8px; }"));
        // The generic editor is always available; a named editor is enabled only when the registry
        // knows that name.
        const bool existe = !e.editor || RegistroJanelas::existe(e.editor);
        b->setEnabled(existe);
        if (!existe) b->setToolTip(QStringLiteral("Este editor ainda não está disponível nesta versão."));
        p->layout()->addWidget(b);
        // `e` refers into the static vector from entradas(), so capturing it by reference stays
        // valid after the constructor returns.
        connect(b, &QPushButton::clicked, this, GuardaUI::envolver([this, &e] { abrirEditor(e); }));
    }

    auto* rolagem = new QScrollArea(this);
    rolagem->setObjectName(QStringLiteral("rolagem"));
    rolagem->setWidgetResizable(true);
    rolagem->setFrameShape(QFrame::NoFrame);
    rolagem->setWidget(conteudo);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(rolagem);

    connect(sbtnKora, &QPushButton::clicked, this, GuardaUI::envolver([this] { sbtnKoraClick(); }));
    connect(sbtnLuve, &QPushButton::clicked, this, GuardaUI::envolver([this] { sbtnLuveClick(); }));
    connect(sbtnMiro, &QPushButton::clicked, this, GuardaUI::envolver([this] { sbtnMiroClick(); }));
    connect(sbtnOutros, &QPushButton::clicked, this, GuardaUI::envolver([this] { sbtnOutrosClick(); }));
    // The catalogue starts with every group closed.
    esconderPaineis();
}

TfrmListaTarefas::~TfrmListaTarefas() = default;

// Each showing starts again with every group closed, every arrow closed and focus on the first
// header.
void TfrmListaTarefas::FormShow() {
    esconderPaineis();
    PainelSelecionado = nullptr;
    atualizarSetas();
    sbtnKora->setFocus();
}

// Installed on every header and entry button by the constructor's ordering lambda; any other key
// or modifier combination goes on to the base filter.
bool TfrmListaTarefas::eventFilter(QObject* alvo, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        auto* b = qobject_cast<QPushButton*>(alvo);
        if (b && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
            k->modifiers() == Qt::NoModifier) {
            b->click();
            return true;
        }
    }
    return TJanelaVORA::eventFilter(alvo, e);
}

void TfrmListaTarefas::esconderPaineis() {
    for (QFrame* p : {pnlKora, pnlLuve, pnlMiro, pnlOutros})
        p->hide();
}

// Only the header of the panel held in PainelSelecionado gets the open arrow; with it null, every
// arrow is closed.
void TfrmListaTarefas::atualizarSetas() {
    const std::pair<QPushButton*, QFrame*> pares[] = {
        {sbtnKora, pnlKora}, {sbtnLuve, pnlLuve}, {sbtnMiro, pnlMiro}, {sbtnOutros, pnlOutros}};
    for (auto [b, p] : pares)
        b->setIcon(seta(p == PainelSelecionado));
}

// With Kora open, a Luve click hides Kora and opens Luve, while a second Kora click leaves every
// group closed and PainelSelecionado null.
void TfrmListaTarefas::alternar(QFrame* painel) {
    esconderPaineis();
    if (PainelSelecionado == painel) {
        PainelSelecionado = nullptr;
    } else {
        painel->show();
        PainelSelecionado = painel;
    }
    atualizarSetas();
}

void TfrmListaTarefas::sbtnKoraClick() {
    alternar(pnlKora);
}
void TfrmListaTarefas::sbtnLuveClick() {
    alternar(pnlLuve);
}
void TfrmListaTarefas::sbtnMiroClick() {
    alternar(pnlMiro);
}
void TfrmListaTarefas::sbtnOutrosClick() {
    alternar(pnlOutros);
}

// An entry without an editor name gets the generic editor, made with its title, task type and help
// context and kept in frmTarefaGenerica. A named editor comes from the registry, and a null result
// shows nothing.
void TfrmListaTarefas::abrirEditor(const Entrada& e) {
    QWidget* editor = nullptr;
    if (!e.editor) {
        frmTarefaGenerica = TfrmTarefaGenerica::criar<TfrmTarefaGenerica>(
            nullptr, QString::fromUtf8(e.tituloEditor), e.tipo, e.contextoAjuda);
        editor = frmTarefaGenerica.data();
    } else {
        editor = RegistroJanelas::criar(e.editor, nullptr);
    }
    if (!editor) return;
    // Showing the editor reports it active, which closes this catalogue; the close deletes it
    // later, so this handler may go on.
    shell().mostrarFilha(editor);
    // frmTarefaGenerica is tested again because it is a QPointer that may have cleared while the
    // editor was shown.
    if (e.tipo == ttXmlsEsocial && !e.editor && frmTarefaGenerica) {
        // One task covers every group of this type: no base is chosen.
        frmTarefaGenerica->cbBases->hide();
        frmTarefaGenerica->Base->hide();
    }
}
