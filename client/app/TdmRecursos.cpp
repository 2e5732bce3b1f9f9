/*
 * Holds the client's process-wide resources behind the global dmRecursos pointer, which the first
 * instance sets and clears again at its destruction. The constructor builds the tray icon and its
 * menu, whose actions only emit requests. Unless told otherwise, it then checks the
 * single-instance lock. When another copy holds the lock, it runs the restart script and ends the
 * program's copies. The current user, a login counter, the notification thread built by a
 * registered factory and the active inner window are also kept here for the rest of the client.
 */
#include "client/app/TdmRecursos.h"

#include "client/platform/InstanciaUnica.h"
#include "client/platform/Processos.h"
#include "client/platform/ScriptReinicio.h"
#include "client/widgets/GuardaUI.h"
#include "client/widgets/IShellVORA.h"
#include "client/widgets/IconesVORA.h"
#include "client/widgets/Janelas.h"
#include "client/widgets/RegistroJanelas.h"
#include "model/ErroVORA.h"
#include "model/TUsuario.h"
#include "model/Texto.h"
#include "model/Tipos.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QThread>
#include <QTimer>

#include <atomic>

TdmRecursos* dmRecursos = nullptr;

namespace {

// A function-local static, so a factory registered during another file's static initialisation
// finds it already constructed, whatever the initialisation order.
TdmRecursos::FabricaNotificacoes& fabricaNotificacoes() {
    static TdmRecursos::FabricaNotificacoes f;
    return f;
}

// The windows report their shows through the shell interface; the data module keeps the
// active one.
const bool relatorioRegistrado = (IShellVORA::definirRelatorioJanelaAtiva(&atualizarTelaAtiva), true);

} // namespace

void esperarProcessando(int ms) {
    // A zero or negative wait gives one pass over the pending events and no delay.
    if (ms <= 0) {
        QCoreApplication::processEvents();
        return;
    }
    // A local event loop keeps timers, signals and painting running during the wait, so other
    // handlers may run re-entrantly here.
    QEventLoop laco;
    QTimer::singleShot(ms, &laco, &QEventLoop::quit);
    laco.exec();
}

TdmRecursos::TdmRecursos(QObject* owner, bool verificarInstancia)
    : QObject(owner), fChaveRegistro("Software\\VA Redovizud\\ZeradovVORA\\") {
    setObjectName(QStringLiteral("dmRecursos"));
    // Only the first instance becomes the global one; later instances leave the pointer alone.
    if (!dmRecursos) dmRecursos = this;

    listaImagens = {IconesVORA::icone(IconesVORA::BandejaNormal),
                    IconesVORA::icone(IconesVORA::BandejaMensagens),
                    IconesVORA::icone(IconesVORA::BandejaErros)};
    trayIcon = new QSystemTrayIcon(this);
    trayIcon->setObjectName(QStringLiteral("trayIcon"));
    trayIcon->setToolTip(QStringLiteral("Zeradov - VORA"));
    trayIcon->setIcon(listaImagens[0]);
    // The menu has no parent, because a widget cannot be the child of a plain QObject, so the
    // destructor deletes it.
    menuTrayIcon = new QMenu;
    menuTrayIcon->setObjectName(QStringLiteral("menuTrayIcon"));
    Abrir1 = menuTrayIcon->addAction(QStringLiteral("&Exibir"));
    Abrir1->setObjectName(QStringLiteral("Abrir1"));
    Fechar1 = menuTrayIcon->addAction(QStringLiteral("&Fechar"));
    Fechar1->setObjectName(QStringLiteral("Fechar1"));
    trayIcon->setContextMenu(menuTrayIcon);
    connect(Abrir1, &QAction::triggered, this, GuardaUI::envolver([this] { Abrir1Click(); }));
    connect(Fechar1, &QAction::triggered, this, GuardaUI::envolver([this] { Fechar1Click(); }));
    connect(trayIcon, &QSystemTrayIcon::activated, this,
            GuardaUI::envolver([this](QSystemTrayIcon::ActivationReason r) {
                if (r == QSystemTrayIcon::DoubleClick) trayIconDblClick();
            }));

    Timer = new QTimer(this);
    Timer->setObjectName(QStringLiteral("Timer"));

    if (!verificarInstancia) return;
    try {
        // Another copy holds the lock, so the restart script is launched. After a pause, every
        // process with the program's name is ended, this one included.
        if (verificarZeradovVORAIniciado()) {
            executarBatAbrirVORAZeradov();
            esperarProcessando(esperaReinicioMs);
            fecharVORAZeradov();
            esperarProcessando(esperaReinicioMs);
        }
    } catch (const std::exception& e) {
        // Re-thrown as the program's own error type, keeping the message.
        throw ErroVORA(e.what());
    }
}

TdmRecursos::~TdmRecursos() {
    try {
        // The lock is released first, then the user is dropped, then the poller thread is stopped
        // and waited for before it is deleted.
        releaseMutex();
    } catch (...) {
        // Ending anyway: the lock goes with the process.
    }
    usuario.reset();
    setNotificacoes(nullptr);
    delete menuTrayIcon;
    if (dmRecursos == this) dmRecursos = nullptr;
}

namespace {
// Numbers the logins of the whole process, so no two are alike.
uint64_t proximoLogin() {
    // Atomic, so the numbers stay unique even when logins happen on different threads.
    static std::atomic<uint64_t> n{0};
    return ++n;
}
} // namespace

void TdmRecursos::setUsuarioCorrente(TUsuario* u) {
    usuario.reset(u);
    // Every change of user, including clearing with nullptr, gets a new number, so anything learnt
    // for one login is asked again for the next.
    fLogin = proximoLogin();
}

void TdmRecursos::adotarUsuario(std::shared_ptr<TUsuario> u) {
    usuario = std::move(u);
    fLogin = proximoLogin();
}

void TdmRecursos::setNotificacoes(QThread* t) {
    // Setting the same thread again does nothing, so the thread being installed is never deleted.
    if (fNotificacoes == t) return;
    if (fNotificacoes) {
        // quit() ends only the thread's event loop, and wait() blocks until run() returns.
        fNotificacoes->quit();
        fNotificacoes->wait();
        delete fNotificacoes;
    }
    fNotificacoes = t;
}

bool TdmRecursos::registrarFabricaNotificacoes(FabricaNotificacoes fabrica) {
    fabricaNotificacoes() = std::move(fabrica);
    return true;
}

std::unique_ptr<QSettings> TdmRecursos::abrirChave() {
    return std::make_unique<QSettings>(QStringLiteral("VA Redovizud"), QStringLiteral("ZeradovVORA"));
}

void TdmRecursos::carregarFormularios() {
    // The tray actions are disabled while the poller is being replaced.
    Abrir1->setEnabled(false);
    Fechar1->setEnabled(false);
    if (usuario) {
        // The configured period is in minutes; for example, 5 gives 300000 ms. The timer is only
        // configured here, not started.
        Timer->setInterval(usuario->configuracao().tempoVerificacaoNotificacao() * 60000);
        if (fabricaNotificacoes()) {
            // The factory may return nullptr. Any previous poller is still stopped and removed in
            // that case.
            QThread* t = fabricaNotificacoes()(trayIcon);
            setNotificacoes(t);
            if (t) t->start();
        }
    }
    Abrir1->setEnabled(true);
    Fechar1->setEnabled(true);
}

bool TdmRecursos::verificarZeradovVORAIniciado() {
    // The lock object is created once and reused by later checks.
    if (!fInstancia) fInstancia = InstanciaUnica::criar(nomeMutex);
    if (fInstancia->adquirir()) {
        // handleMutex marks ownership of the lock, and releaseMutex acts only while it is set.
        handleMutex = fInstancia.get();
        return false;
    }
    handleMutex = nullptr;
    return true;
}

bool TdmRecursos::possuiPermissaoTotal() const {
    return usuario && usuario->grupo().id() == idGrupoAdministradores;
}

bool TdmRecursos::possuiPermissaoLog() const {
    if (!usuario) return false;
    const auto& permissoes = usuario->grupo().permissoes();
    for (int i = 0; i < permissoes.Count(); ++i) {
        const auto& sistemas = permissoes.Get(i)->sistemas();
        for (int j = 0; j < sistemas.Count(); ++j) {
            const TAtributoSistema* a = sistemas.Get(j);
            // Log permission needs the view attribute for the program's system abbreviation in any
            // one of the group's permissions.
            if (a->atributo() == taVizualizar && a->sigla() == "VORA") return true;
        }
    }
    return false;
}

void TdmRecursos::releaseMutex() {
    if (!handleMutex) return;
    int tentativas = 0;
    // Tries the release up to eleven times, 20 ms apart, before failing with the system's last
    // error code.
    while (!handleMutex->liberar()) {
        if (tentativas >= 10)
            throw ErroVORA("Não liberou execução. " + std::to_string(handleMutex->ultimoErro()));
        ++tentativas;
        QThread::msleep(20);
    }
    handleMutex = nullptr;
}

void TdmRecursos::definirIconeBandeja(int indice) {
    // An out-of-range index is ignored and leaves the current picture.
    if (indice >= 0 && indice < static_cast<int>(listaImagens.size()))
        trayIcon->setIcon(listaImagens[static_cast<size_t>(indice)]);
}

void TdmRecursos::Abrir1Click() {
    emit exibirSolicitado();
}

void TdmRecursos::trayIconDblClick() {
    Abrir1Click();
}

void TdmRecursos::Fechar1Click() {
    emit fecharSolicitado();
}

void atualizarTelaAtiva(QWidget* tela, const std::string& titulo) {
    // The QPointer clears itself if the window is destroyed later.
    if (dmRecursos) dmRecursos->TelaAtiva = tela;
    shell().definirTitulo(QStringLiteral("VORA - ") + QString::fromStdString(titulo));
    QWidget* catalogo = RegistroJanelas::instancia(Janelas::ListaTarefas);
    // The task list closes when another window becomes active, but stays open when it is itself
    // the window being reported.
    if (catalogo && catalogo != tela) {
        // Removed from the registry before closing, so a lookup during the close no longer finds
        // it.
        RegistroJanelas::esquecer(Janelas::ListaTarefas);
        shell().fecharFilha(catalogo);
    }
}

void restaurarPrincipal() {
    shell().restaurarMenu();
}

void executarBatAbrirVORAZeradov() {
    auto script = ScriptReinicio::criar();
    // The script is written into the executable's directory, and the path it returns is handed to
    // the launcher.
    const std::string caminho = script->escrever(QCoreApplication::applicationDirPath().toStdString());
    script->lancar(caminho);
}

void fecharVORAZeradov(const std::string& nome) {
    try {
        auto processos = Processos::criar();
        const std::string alvo = vora::maiusculas(nome);
        const int64_t eu = QCoreApplication::applicationPid();
        bool euTambem = false;
        for (const auto& p : processos->listar()) {
            // Names are compared in upper case, so names that differ only in letter case match.
            if (vora::maiusculas(p.executavel) != alvo) continue;
            if (p.pid == eu)
                euTambem = true; // last, so every other copy is ended first
            else
                matarProcesso(static_cast<int>(p.pid));
        }
        if (euTambem) matarProcesso(static_cast<int>(eu));
    } catch (...) {
    }
}

bool matarProcesso(int idProcesso) {
    return Processos::criar()->terminar(idProcesso);
}
