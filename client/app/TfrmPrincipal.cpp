#include "client/app/TfrmPrincipal.h"

#include "client/app/FiltroAjuda.h"
#include "client/app/TdmRecursos.h"
#include "client/app/TfrmLogin.h"
#include "client/app/TfrmMenuPrincipal.h"
#include "client/platform/VisualizadorAjuda.h"
#include "client/widgets/GuardaUI.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QVBoxLayout>

QPointer<TfrmPrincipal> frmPrincipal;

TfrmPrincipal::TfrmPrincipal(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QLatin1String(Janelas::Principal));
    if (!frmPrincipal) {
        frmPrincipal = this;
        IShellVORA::instalar(this);
    }
    setProperty("contextoAjuda", contextoAjuda);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);

    auto* centro = new QWidget(this);
    auto* coluna = new QVBoxLayout(centro);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(0);

    SkinProvider1 = new QLabel(centro);
    SkinProvider1->setObjectName(QStringLiteral("SkinProvider1"));
    QFont f = SkinProvider1->font();
    f.setBold(true);
    f.setPixelSize(16);
    SkinProvider1->setFont(f);
    SkinProvider1->setContentsMargins(12, 6, 12, 6);
    SkinProvider1->setStyleSheet(
        QStringLiteral("QLabel#SkinProvider1 { background: #3C3F41; color: white; }"));
    coluna->addWidget(SkinProvider1);

    mdiArea = new QMdiArea(centro);
    mdiArea->setObjectName(QStringLiteral("mdiArea"));
    mdiArea->setBackground(QColor(0xEC, 0xEC, 0xEC));
    mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    coluna->addWidget(mdiArea, 1);
    setCentralWidget(centro);

    TimerInicio = new QTimer(this);
    TimerInicio->setObjectName(QStringLiteral("TimerInicio"));
    TimerInicio->setSingleShot(true);
    TimerInicio->setInterval(100);
    connect(TimerInicio, &QTimer::timeout, this, GuardaUI::envolver([this] { TimerInicioTimer(); }));

    argumentos = QCoreApplication::arguments();
    setTituloAdicional(QStringLiteral("VORA"));
    // Centred before it is first shown, behind the login.
    dimensionarECentralizar();

    auto* filtro = new FiltroAjuda(this);
    connect(filtro, &FiltroAjuda::ajudaSolicitada, this,
            GuardaUI::envolver([this](int comando, int dados) { ApplicationEvents1Help(comando, dados); }));
    fFiltroAjuda = filtro;
    qApp->installEventFilter(fFiltroAjuda);
    // Sees the application's quit before the windows are asked to close.
    qApp->installEventFilter(this);

    // The tray asks; the main window answers.
    if (dmRecursos) {
        connect(dmRecursos, &TdmRecursos::exibirSolicitado, this,
                GuardaUI::envolver([this] { restaurar(); }));
        connect(dmRecursos, &TdmRecursos::fecharSolicitado, this, GuardaUI::envolver([this] { sair(); }));
    }
}

TfrmPrincipal::~TfrmPrincipal() {
    qApp->removeEventFilter(this);
    qApp->removeEventFilter(fFiltroAjuda);
    if (&IShellVORA::atual() == this) IShellVORA::instalar(nullptr);
}

QString TfrmPrincipal::tituloAdicional() const {
    return SkinProvider1->text();
}

void TfrmPrincipal::setTituloAdicional(const QString& texto) {
    SkinProvider1->setText(texto);
    setWindowTitle(texto);
}

void TfrmPrincipal::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    if (!e->spontaneous()) GuardaUI::executar([this] { FormShow(); });
}

void TfrmPrincipal::FormShow() {
    if (fPrimeiraVez) TimerInicio->start();
}

void TfrmPrincipal::TimerInicioTimer() {
    TimerInicio->stop();
    fPrimeiraVez = false;

    auto* login = new TfrmLogin(this);
    login->setVisible(false);
    login->exec();
    if (!login->autenticado()) {
        QCoreApplication::quit();
        delete login;
        return;
    }
    delete login;

    // Coming back to the menu from another window retitles the main window "VORA"; coming back
    // to a window already open (its menu tile) makes it the active one again, title included.
    connect(mdiArea, &QMdiArea::subWindowActivated, this, GuardaUI::envolver([](QMdiSubWindow* ativa) {
                QWidget* w = ativa ? ativa->widget() : nullptr;
                if (!w) return;
                if (frmMenuPrincipal && w == frmMenuPrincipal.data())
                    frmMenuPrincipal->FormActivate();
                else if (w->isVisible())
                    atualizarTelaAtiva(w, w->windowTitle().toStdString());
            }));
    auto* menu = new TfrmMenuPrincipal(this);
    QMdiSubWindow* sub = mdiArea->addSubWindow(menu, Qt::FramelessWindowHint);
    sub->setObjectName(QStringLiteral("subMenuPrincipal"));
    sub->showMaximized();
    // The area activates the menu while showing it, before the menu's own show has run (and
    // titled the window "VORA - "); its activation comes after its show, as for any window.
    if (mdiArea->activeSubWindow() == sub) menu->FormActivate();

    // In place before it goes to the tray or is minimised, so it comes back centred.
    dimensionarECentralizar();
    if (argumentos.size() > 1 && argumentos.at(1) == QLatin1String("minimizado"))
        close();
    else
        show();
}

void TfrmPrincipal::FormActivate() {
    // The notification pop-up is a free-standing window of its own here; nothing to re-parent.
}

void TfrmPrincipal::changeEvent(QEvent* e) {
    QMainWindow::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        GuardaUI::executar([this] { FormActivate(); });
}

bool TfrmPrincipal::eventFilter(QObject* alvo, QEvent* e) {
    if (alvo == qApp && e->type() == QEvent::Quit && !fSaindo) {
        // Quitting the application bypasses the hide-to-tray rule. Should another window
        // refuse to close, the quit is over by the next turn of the loop and the rule is back.
        fSaindo = true;
        QTimer::singleShot(0, this, [this] { fSaindo = false; });
    }
    return QMainWindow::eventFilter(alvo, e);
}

bool TfrmPrincipal::FormCloseQuery() {
    if (PodeFechar || fSaindo) return true;
    QWidget* menu = frmMenuPrincipal.data();
    const auto filhas = mdiArea->subWindowList();
    if (filhas.size() <= 1) {
        if (dmRecursos) dmRecursos->trayIcon->setVisible(true);
        // Without a tray (a desktop that has none) a hidden program could never be brought
        // back: it is minimised instead.
        if (bandejaDisponivel())
            hide();
        else
            showMinimized();
        return false;
    }
    QWidget* tela = dmRecursos ? dmRecursos->TelaAtiva.data() : nullptr;
    if (!tela || tela == menu) {
        // The active child is the one to close; never the menu.
        QMdiSubWindow* ativa = mdiArea->activeSubWindow();
        tela = (ativa && ativa->widget() != menu) ? ativa->widget() : nullptr;
        for (int i = filhas.size() - 1; !tela && i >= 0; --i)
            if (filhas.at(i)->widget() != menu) tela = filhas.at(i)->widget();
    }
    if (tela && !fecharFilha(tela)) {
        // Refused (unsaved edits): the window stays where it was, in front, with its title.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(tela->parentWidget())) mdiArea->setActiveSubWindow(sub);
        return false;
    }
    if (tela && dmRecursos) dmRecursos->TelaAtiva = nullptr;
    restaurarPrincipal();
    return false;
}

void TfrmPrincipal::closeEvent(QCloseEvent* e) {
    bool fechar = false;
    GuardaUI::executar([&] { fechar = FormCloseQuery(); });
    if (!fechar) {
        e->ignore();
        return;
    }
    e->accept();
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
}

void TfrmPrincipal::ApplicationEvents1Restore() {
    if (QMdiSubWindow* sub =
            frmMenuPrincipal ? qobject_cast<QMdiSubWindow*>(frmMenuPrincipal->parentWidget()) : nullptr) {
        sub->showMinimized();
        sub->showMaximized();
        sub->show();
    }
    dimensionarECentralizar();
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
}

void TfrmPrincipal::restaurar() {
    ApplicationEvents1Restore();
    restaurarMenu();
    if (dmRecursos) dmRecursos->trayIcon->setVisible(false);
    raise();
    activateWindow();
}

bool TfrmPrincipal::bandejaDisponivel() {
    return bandeja ? *bandeja : QSystemTrayIcon::isSystemTrayAvailable();
}

void TfrmPrincipal::ApplicationEvents1Help(int comando, int dados) {
    const int contexto = (dados > 0 && comando == 1) ? dados : 1;
    VisualizadorAjuda::atual().mostrar(contexto);
}

void TfrmPrincipal::dimensionarECentralizar() {
    setFixedSize(800, 636);
    const QScreen* tela = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect area = tela ? tela->geometry() : QRect(0, 0, 800, 636);
    move(area.x() + (area.width() - 800) / 2, area.y() + (area.height() - 636) / 2);
}

void TfrmPrincipal::restaurarMenu() {
    if (!frmMenuPrincipal) return;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(frmMenuPrincipal->parentWidget())) {
        sub->showMaximized();
        mdiArea->setActiveSubWindow(sub);
    } else {
        frmMenuPrincipal->showMaximized();
    }
}

void TfrmPrincipal::mostrarFilha(QWidget* janela) {
    if (!janela) return;
    auto* sub = qobject_cast<QMdiSubWindow*>(janela->parentWidget());
    if (!sub) {
        sub = mdiArea->addSubWindow(janela);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->setWindowIcon(janela->windowIcon());
    }
    janela->show();
    sub->showMaximized();
    mdiArea->setActiveSubWindow(sub);
}

bool TfrmPrincipal::fecharFilha(QWidget* janela) {
    if (!janela) return true;
    auto* sub = qobject_cast<QMdiSubWindow*>(janela->parentWidget());
    if (sub) {
        if (!sub->close()) return false;
        sub->deleteLater();
        return true;
    }
    if (!janela->close()) return false;
    janela->deleteLater();
    return true;
}

void TfrmPrincipal::sair() {
    PodeFechar = true;
    close();
}
