/*
 * Builds the main menu: a row of image buttons, a Log and an exit button, and two clickable panels
 * for messages and schedules, all placed at fixed coordinates without a layout. The buttons and
 * panels open their windows by name through RegistroJanelas. The panels are assembled from labels
 * and read-only memos. The menu filters the events of every part of the panels, so hover, clicks,
 * keys and focus on any child reach eventFilter and run the panel's handler. The first
 * non-spontaneous show runs FormShow once, which applies the user's permissions, gives focus to
 * the first reachable control and calls the summary updater. That updater is one shared callback,
 * set through registrarAtualizadorResumo. Hover colours go through pintar, which also records the
 * colour for corDe.
 */
#include "client/app/TfrmMenuPrincipal.h"

#include "client/app/TdmRecursos.h"
#include "client/app/Versao.h"
#include "client/widgets/GuardaUI.h"
#include "client/widgets/IShellVORA.h"
#include "client/widgets/IconesVORA.h"
#include "client/widgets/Janelas.h"
#include "client/widgets/RegistroJanelas.h"
#include "client/widgets/TBotaoImagem.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QThread>

// Set by the constructor; as a QPointer it reads null again once that menu is destroyed.
QPointer<TfrmMenuPrincipal> frmMenuPrincipal;

namespace {

// Function-local static built on first call and shared by every menu; it stays empty until
// registrarAtualizadorResumo fills it.
TfrmMenuPrincipal::AtualizadorResumo& atualizadorResumo() {
    static TfrmMenuPrincipal::AtualizadorResumo a;
    return a;
}

// The label is parented to pai, so Qt deletes it with the panel; with no layout, the rectangle is
// its final place.
QLabel* rotulo(QWidget* pai, const char* nome, const QString& texto, const QRect& r) {
    auto* l = new QLabel(texto, pai);
    l->setObjectName(QLatin1String(nome));
    l->setGeometry(r);
    return l;
}

} // namespace

// All geometry is absolute, and the minimum size keeps the right and bottom controls inside: the
// Perfil button ends at 620 + 140 = 760 and the Sair button at 370 + 120 = 490, each with a 20 px
// margin.
TfrmMenuPrincipal::TfrmMenuPrincipal(QWidget* owner) : QWidget(owner) {
    setObjectName(QLatin1String(Janelas::MenuPrincipal));
    frmMenuPrincipal = this;
    setWindowTitle(QStringLiteral("Menu Principal"));
    setProperty("contextoAjuda", contextoAjuda);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xF4, 0xF4, 0xF4));
    setPalette(pal);
    setMinimumSize(780, 520);

    // First row: 140 px buttons 10 px apart, so x steps by 150 from 20 to 620.
    btnTarefas =
        criarBotao("btnTarefas", QStringLiteral("Tarefas"), IconesVORA::Tarefas, QRect(20, 20, 140, 120));
    btnUsuarios =
        criarBotao("btnUsuarios", QStringLiteral("Usuários"), IconesVORA::Usuarios, QRect(170, 20, 140, 120));
    btnGrupos =
        criarBotao("btnGrupos", QStringLiteral("Grupos"), IconesVORA::Grupos, QRect(320, 20, 140, 120));
    btnPermissoes = criarBotao("btnPermissoes", QStringLiteral("Permissões"), IconesVORA::Permissoes,
                               QRect(470, 20, 140, 120));
    btnPerfil =
        criarBotao("btnPerfil", QStringLiteral("Perfil"), IconesVORA::Perfil, QRect(620, 20, 140, 120));
    // Log sits under the schedules panel (443, 160, 150 × 160), 10 px below it at y = 330, with
    // the same width.
    btnLog = criarBotao("btnLog", QStringLiteral("Log"), IconesVORA::Log, QRect(443, 330, 150, 160));
    btnSair = criarBotao("btnSair", QStringLiteral("Sair"), IconesVORA::Sair, QRect(620, 370, 140, 120));

    connect(btnTarefas, &QAbstractButton::clicked, this, GuardaUI::envolver([this] { btnTarefasClick(); }));
    connect(btnUsuarios, &QAbstractButton::clicked, this, GuardaUI::envolver([this] { btnUsuariosClick(); }));
    connect(btnGrupos, &QAbstractButton::clicked, this, GuardaUI::envolver([this] { btnGruposClick(); }));
    connect(btnPermissoes, &QAbstractButton::clicked, this,
            GuardaUI::envolver([this] { btnPermissoesClick(); }));
    connect(btnPerfil, &QAbstractButton::clicked, this, GuardaUI::envolver([this] { btnPerfilClick(); }));
    connect(btnLog, &QAbstractButton::clicked, this, GuardaUI::envolver([this] { btnLogClick(); }));
    connect(btnSair, &QAbstractButton::clicked, this, GuardaUI::envolver([this] { btnSairClick(); }));

    // Messages panel.
    panelMensagens = new QFrame(this);
    panelMensagens->setObjectName(QStringLiteral("panelMensagens"));
    panelMensagens->setGeometry(20, 160, 410, 330);
    panelMensagens->setCursor(Qt::PointingHandCursor);
    // Only the icon, the heading and the Atualizar link start visible; the summary, title, last
    // message and date stay hidden until something shows them.
    imgMensagem = rotulo(panelMensagens, "imgMensagem", {}, QRect(16, 14, 64, 64));
    imgMensagem->setPixmap(IconesVORA::imagem(IconesVORA::Mensagens, 64));
    lbMensagens = rotulo(panelMensagens, "lbMensagens", QStringLiteral("Mensagens"), QRect(92, 24, 300, 40));
    QFont fm = lbMensagens->font();
    fm.setPixelSize(27);
    lbMensagens->setFont(fm);
    lbResumo = rotulo(panelMensagens, "lbResumo", QStringLiteral("Resumo"), QRect(16, 82, 378, 40));
    lbResumo->setWordWrap(true);
    lbResumo->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lbResumo->setVisible(false);
    lbTituloMsg = rotulo(panelMensagens, "lbTituloMsg", QStringLiteral("Titulo"), QRect(16, 128, 378, 22));
    QFont fb = lbTituloMsg->font();
    fb.setBold(true);
    lbTituloMsg->setFont(fb);
    lbTituloMsg->setVisible(false);
    // Its viewport is what takes the mouse in a scroll area, so the hand cursor and, below, the
    // event filter go on the viewport as well as on the memo.
    mUltimaMensagem = new QPlainTextEdit(panelMensagens);
    mUltimaMensagem->setObjectName(QStringLiteral("mUltimaMensagem"));
    mUltimaMensagem->setGeometry(16, 152, 378, 130);
    mUltimaMensagem->setReadOnly(true);
    mUltimaMensagem->setFrameShape(QFrame::NoFrame);
    mUltimaMensagem->setVisible(false);
    mUltimaMensagem->viewport()->setCursor(Qt::PointingHandCursor);
    lbDataVerificacao = rotulo(panelMensagens, "lbDataVerificacao", {}, QRect(16, 296, 280, 22));
    lbDataVerificacao->setVisible(false);
    // An underlined label with a hand cursor stands in for a link; its click and keys are handled
    // in eventFilter.
    lbAtualizarResumoMensagem = rotulo(panelMensagens, "lbAtualizarResumoMensagem",
                                       QStringLiteral("Atualizar"), QRect(314, 296, 80, 22));
    lbAtualizarResumoMensagem->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont fu = lbAtualizarResumoMensagem->font();
    fu.setUnderline(true);
    lbAtualizarResumoMensagem->setFont(fu);
    lbAtualizarResumoMensagem->setCursor(Qt::PointingHandCursor);

    // Schedules panel.
    panelAgendamentos = new QFrame(this);
    panelAgendamentos->setObjectName(QStringLiteral("panelAgendamentos"));
    panelAgendamentos->setGeometry(443, 160, 150, 160);
    panelAgendamentos->setCursor(Qt::PointingHandCursor);
    imgAgendamentos = rotulo(panelAgendamentos, "imgAgendamentos", {}, QRect(43, 20, 64, 64));
    imgAgendamentos->setPixmap(IconesVORA::imagem(IconesVORA::Agendamentos, 64));
    // With no scroll bars, no text interaction and no document margin, the 21 px heading fits the
    // 40 px box and clicks are not taken by text selection.
    memoAgendamentos = new QPlainTextEdit(panelAgendamentos);
    memoAgendamentos->setObjectName(QStringLiteral("memoAgendamentos"));
    memoAgendamentos->setGeometry(0, 100, 150, 40);
    memoAgendamentos->setReadOnly(true);
    memoAgendamentos->setFrameShape(QFrame::NoFrame);
    memoAgendamentos->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memoAgendamentos->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memoAgendamentos->setTextInteractionFlags(Qt::NoTextInteraction);
    memoAgendamentos->viewport()->setCursor(Qt::PointingHandCursor);
    memoAgendamentos->document()->setDocumentMargin(0);
    QFont fa = memoAgendamentos->font();
    fa.setPixelSize(21);
    fa.setLetterSpacing(QFont::AbsoluteSpacing, -1);
    memoAgendamentos->setFont(fa);
    memoAgendamentos->setPlainText(QStringLiteral("Agendamentos"));
    // A plain text edit has no alignment of its own, so centring goes through the document's
    // default text option.
    if (auto* doc = memoAgendamentos->document()) {
        QTextOption o = doc->defaultTextOption();
        o.setAlignment(Qt::AlignHCenter);
        doc->setDefaultTextOption(o);
    }

    // The program's mark in the free corner.
    lbVersao = rotulo(this, "lbVersao", {}, QRect(606, 170, 170, 180));
    lbVersao->setAlignment(Qt::AlignCenter);
    lbVersao->setTextFormat(Qt::RichText);
    lbVersao->setText(
        QStringLiteral("<div style='color:#5D5D5D'><span style='font-size:30px; font-weight:bold'>VORA</span>"
                       "<br><span style='font-size:13px'>versão %1</span></div>")
            .arg(QLatin1String(VERSAO)));

    // Every part of both panels, including the two memo viewports, is filtered here, so
    // eventFilter sees each hover, click and key wherever it lands inside a panel.
    for (QWidget* w : {static_cast<QWidget*>(panelMensagens), static_cast<QWidget*>(lbTituloMsg),
                       static_cast<QWidget*>(mUltimaMensagem), mUltimaMensagem->viewport(),
                       static_cast<QWidget*>(imgMensagem), static_cast<QWidget*>(lbResumo),
                       static_cast<QWidget*>(lbMensagens), static_cast<QWidget*>(lbDataVerificacao),
                       static_cast<QWidget*>(lbAtualizarResumoMensagem),
                       static_cast<QWidget*>(panelAgendamentos), static_cast<QWidget*>(imgAgendamentos),
                       static_cast<QWidget*>(memoAgendamentos), memoAgendamentos->viewport()})
        w->installEventFilter(this);

    // Each child is painted too, since pintar turns on autoFillBackground and sets Window and
    // Base, so the memos and labels take the panel colour.
    pintar(panelMensagens, stCorMensagens);
    for (QWidget* w :
         {static_cast<QWidget*>(mUltimaMensagem), static_cast<QWidget*>(lbAtualizarResumoMensagem),
          static_cast<QWidget*>(lbDataVerificacao), static_cast<QWidget*>(lbResumo),
          static_cast<QWidget*>(lbMensagens), static_cast<QWidget*>(lbTituloMsg)})
        pintar(w, stCorMensagens);
    pintar(panelAgendamentos, stCorMensagens);
    pintar(memoAgendamentos, stCorMensagens);
    pintar(imgMensagem, stCorMensagens);
    pintar(imgAgendamentos, stCorMensagens);
    memoAgendamentos->setPlainText(QStringLiteral("Agendamentos"));

    // The keyboard: the panels and the "Atualizar" link are reached by Tab like the buttons,
    // in reading order, and Space or Enter presses them.
    panelMensagens->setAccessibleName(QStringLiteral("Mensagens"));
    panelAgendamentos->setAccessibleName(QStringLiteral("Agendamentos"));
    lbAtualizarResumoMensagem->setAccessibleName(QStringLiteral("Atualizar resumo das mensagens"));
    for (QWidget* w : {static_cast<QWidget*>(panelMensagens), static_cast<QWidget*>(panelAgendamentos),
                       static_cast<QWidget*>(lbAtualizarResumoMensagem)})
        w->setFocusPolicy(Qt::TabFocus);
    // The memos are parts of their panels, not stops of their own.
    mUltimaMensagem->setFocusPolicy(Qt::NoFocus);
    memoAgendamentos->setFocusPolicy(Qt::NoFocus);
    // Chained pairwise: 10 stops give 9 setTabOrder calls, from (btnTarefas, btnUsuarios) to
    // (btnLog, btnSair).
    const QWidget* ordem[] = {btnTarefas,
                              btnUsuarios,
                              btnGrupos,
                              btnPermissoes,
                              btnPerfil,
                              panelMensagens,
                              lbAtualizarResumoMensagem,
                              panelAgendamentos,
                              btnLog,
                              btnSair};
    for (size_t i = 1; i < std::size(ordem); ++i)
        setTabOrder(const_cast<QWidget*>(ordem[i - 1]), const_cast<QWidget*>(ordem[i]));

    // Buttons whose window is not in this build stay disabled.
    for (TBotaoImagem* b : {btnTarefas, btnUsuarios, btnGrupos, btnPermissoes, btnPerfil, btnLog})
        b->setEnabled(RegistroJanelas::existe(janelaDe(b)));
}

TfrmMenuPrincipal::~TfrmMenuPrincipal() = default;

// The int figure is cast to IconesVORA::Figura; two 64 px images are made from that figure, the
// second with the extra flag set. The hover background is teal at alpha 40 of 255, about 16 %
// opaque.
TBotaoImagem* TfrmMenuPrincipal::criarBotao(const char* nome, const QString& texto, int figura,
                                            const QRect& r) {
    auto* b = new TBotaoImagem(this);
    b->setObjectName(QLatin1String(nome));
    b->setText(texto);
    const auto f = static_cast<IconesVORA::Figura>(figura);
    b->setImagens(IconesVORA::imagem(f, 64), IconesVORA::imagem(f, 64, true));
    b->setCorFundo(Qt::white);
    b->setCorFundoQuente(QColor(0, 128, 128, 40));
    QFont fonte = b->font();
    fonte.setPixelSize(15);
    b->setFont(fonte);
    b->setGeometry(r);
    return b;
}

// Matches by object name, so renaming a control in the constructor or criarBotao must be repeated
// in this table.
const char* TfrmMenuPrincipal::janelaDe(const QWidget* botao) {
    // Each button and panel by its control name, and the window it opens.
    static const std::pair<const char*, const char*> tabela[] = {
        {"btnTarefas", Janelas::ListaTarefas},       {"btnUsuarios", Janelas::CadastroUsuarios},
        {"btnGrupos", Janelas::CadastroGrupos},      {"btnPermissoes", Janelas::CadastroPermissoes},
        {"btnPerfil", Janelas::ConfiguracoesGerais}, {"btnLog", Janelas::Log},
        {"panelMensagens", Janelas::Mensagens},      {"panelAgendamentos", Janelas::Agendamento},
    };
    // A null widget, or a name not in the table, gives the empty string.
    const QString n = botao ? botao->objectName() : QString();
    for (const auto& [controle, janela] : tabela)
        if (n == QLatin1String(controle)) return janela;
    return "";
}

void TfrmMenuPrincipal::mostrarFoco(QFrame* controle, bool foco) {
    // A white frame round the panel (or link) that has the keyboard focus.
    controle->setFrameStyle(foco ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
    // Line width 0 together with NoFrame leaves no border once the focus goes.
    controle->setLineWidth(foco ? 2 : 0);
}

// Base is set beside Window because the memos paint their background with Base; the colour is also
// stored in the "corVORA" property.
void TfrmMenuPrincipal::pintar(QWidget* w, const QColor& cor) {
    w->setProperty("corVORA", cor);
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, cor);
    p.setColor(QPalette::Base, cor);
    p.setColor(QPalette::WindowText, Qt::white);
    p.setColor(QPalette::Text, Qt::white);
    w->setPalette(p);
}

// Null, or a widget never passed to pintar (no "corVORA" property), gives an invalid QColor.
QColor TfrmMenuPrincipal::corDe(const QWidget* w) {
    return w ? w->property("corVORA").value<QColor>() : QColor();
}

// The base handler runs first; the flag keeps FormShow to the first non-spontaneous show.
void TfrmMenuPrincipal::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // The MDI area hides and shows its children as others are maximised; the menu itself is
    // shown once, when it is created.
    if (!e->spontaneous() && !fMostrado) {
        fMostrado = true;
        GuardaUI::executar([this] { FormShow(); });
    }
}

// Permissions are applied before the focus search so that hidden buttons fail isVisibleTo and are
// skipped. The walk follows the tab order set in the constructor and stops on wrapping back to
// this. Example: a user with only the Log permission has Tarefas through Permissões hidden, so
// focus lands on Perfil when it is enabled.
void TfrmMenuPrincipal::FormShow() {
    atualizarTelaAtiva(this, "");
    aplicarPermissoes();
    // The keyboard starts at the first button the user has.
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain())
        if (isAncestorOf(w) && w->isVisibleTo(this) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(Qt::TabFocusReason);
            break;
        }
    lbAtualizarResumoMensagemClick();
}

// All eight controls are hidden first; full permission shows them all again. Log-only permission
// moves btnLog into the schedules panel's slot at (443, 160), 130 px wide and keeping its height.
// With neither permission, or with no dmRecursos, all eight stay hidden. Perfil, the messages
// panel and Sair are not touched.
void TfrmMenuPrincipal::aplicarPermissoes() {
    for (QWidget* w : {static_cast<QWidget*>(btnPermissoes), static_cast<QWidget*>(btnGrupos),
                       static_cast<QWidget*>(btnUsuarios), static_cast<QWidget*>(btnTarefas),
                       static_cast<QWidget*>(panelAgendamentos), static_cast<QWidget*>(imgAgendamentos),
                       static_cast<QWidget*>(memoAgendamentos), static_cast<QWidget*>(btnLog)})
        w->setVisible(false);
    if (dmRecursos && dmRecursos->possuiPermissaoTotal()) {
        for (QWidget* w : {static_cast<QWidget*>(btnPermissoes), static_cast<QWidget*>(btnGrupos),
                           static_cast<QWidget*>(btnUsuarios), static_cast<QWidget*>(btnTarefas),
                           static_cast<QWidget*>(panelAgendamentos), static_cast<QWidget*>(imgAgendamentos),
                           static_cast<QWidget*>(memoAgendamentos), static_cast<QWidget*>(btnLog)})
            w->setVisible(true);
    } else if (dmRecursos && dmRecursos->possuiPermissaoLog()) {
        btnLog->setGeometry(443, 160, 130, btnLog->height());
        btnLog->setVisible(true);
    }
}

// Sets the shell title; for a full-permission user, toggles the schedules memo off and on again,
// which leaves it visible.
void TfrmMenuPrincipal::FormActivate() {
    shell().definirTitulo(QStringLiteral("VORA"));
    if (dmRecursos && dmRecursos->possuiPermissaoTotal()) {
        memoAgendamentos->setVisible(false);
        memoAgendamentos->setVisible(true);
    }
}

// Passes this menu as the opener of the named window.
void TfrmMenuPrincipal::abrirJanela(const char* nome) {
    RegistroJanelas::abrir(nome, this);
}

void TfrmMenuPrincipal::btnTarefasClick() {
    abrirJanela(Janelas::ListaTarefas);
}
void TfrmMenuPrincipal::btnUsuariosClick() {
    abrirJanela(Janelas::CadastroUsuarios);
}
void TfrmMenuPrincipal::btnGruposClick() {
    abrirJanela(Janelas::CadastroGrupos);
}
void TfrmMenuPrincipal::btnPermissoesClick() {
    abrirJanela(Janelas::CadastroPermissoes);
}
void TfrmMenuPrincipal::btnPerfilClick() {
    abrirJanela(Janelas::ConfiguracoesGerais);
}
void TfrmMenuPrincipal::btnLogClick() {
    abrirJanela(Janelas::Log);
}

// After the window opens, the title, summary and last message are hidden and the memo emptied. The
// date line is left as it is.
void TfrmMenuPrincipal::panelMensagensClick() {
    abrirJanela(Janelas::Mensagens);
    lbTituloMsg->setVisible(false);
    lbResumo->setVisible(false);
    mUltimaMensagem->setVisible(false);
    mUltimaMensagem->clear();
}

void TfrmMenuPrincipal::imgMensagemClick() {
    panelMensagensClick();
}
void TfrmMenuPrincipal::panelAgendamentosClick() {
    abrirJanela(Janelas::Agendamento);
}
void TfrmMenuPrincipal::imgAgendamentosClick() {
    panelAgendamentosClick();
}

// Does nothing while no updater is registered; otherwise the updater receives this menu.
void TfrmMenuPrincipal::lbAtualizarResumoMensagemClick() {
    if (atualizadorResumo()) atualizadorResumo()(this);
}

// Replaces any earlier updater and always returns true.
bool TfrmMenuPrincipal::registrarAtualizadorResumo(AtualizadorResumo atualizador) {
    atualizadorResumo() = std::move(atualizador);
    return true;
}

// Releases the mutex, lets pending events run, then blocks the UI thread for esperaSairMs ms
// before going on.
void TfrmMenuPrincipal::btnSairClick() {
    if (dmRecursos) dmRecursos->releaseMutex();
    QCoreApplication::processEvents();
    QThread::msleep(static_cast<unsigned long>(esperaSairMs));
    {
        // The inner scope destroys the key object after the sync, before the shell quits; when the
        // key is not writable, auto_iniciar is left unchanged.
        auto chave = TdmRecursos::abrirChave();
        if (chave->isWritable()) {
            chave->setValue(QStringLiteral("auto_iniciar"), 0);
            chave->sync();
        }
    }
    shell().sair();
}

// Repaints all eight parts of the messages panel with the hover colour; repaint() draws at once
// instead of waiting for the event loop.
void TfrmMenuPrincipal::panelMensagensMouseEnter() {
    for (QWidget* w :
         {static_cast<QWidget*>(panelMensagens), static_cast<QWidget*>(mUltimaMensagem),
          static_cast<QWidget*>(lbAtualizarResumoMensagem), static_cast<QWidget*>(lbDataVerificacao),
          static_cast<QWidget*>(lbResumo), static_cast<QWidget*>(lbMensagens),
          static_cast<QWidget*>(lbTituloMsg), static_cast<QWidget*>(imgMensagem)})
        pintar(w, stCorMensagensMouseOver);
    panelMensagens->repaint();
}

// Restores the resting colour on the same eight parts.
void TfrmMenuPrincipal::panelMensagensMouseLeave() {
    for (QWidget* w :
         {static_cast<QWidget*>(panelMensagens), static_cast<QWidget*>(mUltimaMensagem),
          static_cast<QWidget*>(lbAtualizarResumoMensagem), static_cast<QWidget*>(lbDataVerificacao),
          static_cast<QWidget*>(lbResumo), static_cast<QWidget*>(lbMensagens),
          static_cast<QWidget*>(lbTituloMsg), static_cast<QWidget*>(imgMensagem)})
        pintar(w, stCorMensagens);
    panelMensagens->repaint();
}

// The schedules panel has only three parts to recolour.
void TfrmMenuPrincipal::panelAgendamentosMouseEnter() {
    pintar(panelAgendamentos, stCorMensagensMouseOver);
    pintar(memoAgendamentos, stCorMensagensMouseOver);
    pintar(imgAgendamentos, stCorMensagensMouseOver);
    panelAgendamentos->repaint();
}

void TfrmMenuPrincipal::panelAgendamentosMouseLeave() {
    pintar(panelAgendamentos, stCorMensagens);
    pintar(memoAgendamentos, stCorMensagens);
    pintar(imgAgendamentos, stCorMensagens);
    panelAgendamentos->repaint();
}

// Any filtered widget that is not a schedules part belongs to the messages panel, so agenda alone
// picks the panel for hover.
bool TfrmMenuPrincipal::eventFilter(QObject* alvo, QEvent* e) {
    const bool agenda = alvo == panelAgendamentos || alvo == imgAgendamentos || alvo == memoAgendamentos ||
                        alvo == memoAgendamentos->viewport();
    switch (e->type()) {
    case QEvent::KeyPress: {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        // Any other key, or these keys on any other target, falls through to the base handler.
        const bool pressiona = tecla == Qt::Key_Space || tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
        if (!pressiona) break;
        if (alvo != panelMensagens && alvo != panelAgendamentos && alvo != lbAtualizarResumoMensagem) break;
        GuardaUI::executar([&] {
            if (alvo == lbAtualizarResumoMensagem)
                lbAtualizarResumoMensagemClick();
            else if (alvo == panelAgendamentos)
                panelAgendamentosClick();
            else
                panelMensagensClick();
        });
        // Consumed, so the key does not also reach the panel or the link.
        return true;
    }
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        // Only the panels and the link take the focus.
        if (auto* controle = qobject_cast<QFrame*>(alvo)) mostrarFoco(controle, e->type() == QEvent::FocusIn);
        break;
    case QEvent::Enter:
        // Entering any part of a panel paints the whole panel; leaving does the reverse.
        GuardaUI::executar([&] { agenda ? panelAgendamentosMouseEnter() : panelMensagensMouseEnter(); });
        break;
    case QEvent::Leave:
        GuardaUI::executar([&] { agenda ? panelAgendamentosMouseLeave() : panelMensagensMouseLeave(); });
        break;
    // Only left-button releases open anything; other buttons fall through to the base handler.
    case QEvent::MouseButtonRelease: {
        auto* m = static_cast<QMouseEvent*>(e);
        if (m->button() != Qt::LeftButton) break;
        GuardaUI::executar([&] {
            // The link is checked first because it sits inside the messages panel; the icon
            // handlers forward to their panels' handlers.
            if (alvo == lbAtualizarResumoMensagem)
                lbAtualizarResumoMensagemClick();
            else if (alvo == imgMensagem)
                imgMensagemClick();
            else if (alvo == imgAgendamentos)
                imgAgendamentosClick();
            else if (agenda)
                panelAgendamentosClick();
            else
                panelMensagensClick();
        });
        // Consumed, so the memos and labels do not process the release themselves.
        return true;
    }
    default:
        break;
    }
    // Every other event, and the unconsumed cases above, go to the base handler.
    return QWidget::eventFilter(alvo, e);
}
