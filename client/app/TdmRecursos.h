#pragma once

#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QSettings>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QMenu;
class QSystemTrayIcon;
class QThread;
class QTimer;
class TUsuario;
class InstanciaUnica;

// Process-wide state of the client, created first and alive until the end: the settings key,
// the single-instance lock and the restart, the current user and the two permission
// questions, the notification poller and its timer, the tray icon and its menu, and the window
// most recently shown inside the main window.
class TdmRecursos : public QObject {
    Q_OBJECT
public:
    // `verificarInstancia` false skips the single-instance check (tests).
    explicit TdmRecursos(QObject* owner = nullptr, bool verificarInstancia = true);
    ~TdmRecursos() override; // DataModuleDestroy

    // --- current user (owned; set by the authentication thread) ---
    TUsuario* usuarioCorrente() const { return usuario.get(); }
    // Takes ownership of `u` (nullptr clears); the previous user is destroyed.
    void setUsuarioCorrente(TUsuario* u);
    // The user handed over by the authentication thread.
    void adotarUsuario(std::shared_ptr<TUsuario> u);
    // Changes at every login (and logout): what was learnt about the server for one login is
    // asked again for the next.
    uint64_t login() const { return fLogin; }

    // --- notification poller (owned) ---
    QThread* notificacoes() const { return fNotificacoes; }
    void setNotificacoes(QThread* t);
    // The poller's factory, registered by the poller's own source file.
    using FabricaNotificacoes = std::function<QThread*(QSystemTrayIcon* trayIcon)>;
    static bool registrarFabricaNotificacoes(FabricaNotificacoes fabrica);

    // "Software\VA Redovizud\ZeradovVORA\" (the Windows registry path of the settings).
    const std::string& chaveRegistro() const { return fChaveRegistro; }
    // The settings under that key: QSettings("VA Redovizud", "ZeradovVORA").
    static std::unique_ptr<QSettings> abrirChave();

    void carregarFormularios();
    bool verificarZeradovVORAIniciado();
    bool possuiPermissaoTotal() const;
    bool possuiPermissaoLog() const;
    void releaseMutex();
    bool possuiMutex() const { return handleMutex != nullptr; }

    // Tray icon picture by index of listaImagens (0 normal, 1 messages, 2 errors).
    void definirIconeBandeja(int indice);

    // Handlers of the tray: they only ask, through the two signals below; the main window
    // answers them (brings itself back, or ends the program).
    void Abrir1Click();
    void Fechar1Click();
    void trayIconDblClick();

    // Components.
    QSystemTrayIcon* trayIcon = nullptr;
    std::vector<QIcon> listaImagens;
    QMenu* menuTrayIcon = nullptr;
    QAction* Abrir1 = nullptr;
    QAction* Fechar1 = nullptr;
    QTimer* Timer = nullptr;
    // Texts of the tray icon's balloon.
    QString balloonTitle = QStringLiteral("VORA");
    QString balloonHint = QStringLiteral("Mensagem de Erro");

    // The child window most recently shown inside the main window (cleared when destroyed).
    QPointer<QWidget> TelaAtiva;

    // Waits of the restart sequence, in milliseconds.
    static inline int esperaReinicioMs = 1000;
    static inline const char* nomeMutex = "Zeradov VORA";

signals:
    // "&Exibir" or a double-click on the tray icon.
    void exibirSolicitado();
    // "&Fechar": end the program, leaving the stored auto-login as it is.
    void fecharSolicitado();

private:
    std::unique_ptr<InstanciaUnica> fInstancia;
    InstanciaUnica* handleMutex = nullptr; // set while this copy owns the lock
    std::shared_ptr<TUsuario> usuario;
    uint64_t fLogin = 0;
    QThread* fNotificacoes = nullptr;
    std::string fChaveRegistro;
};

extern TdmRecursos* dmRecursos;

// Reports `tela` as the active window: the main window's title becomes "VORA - " + titulo, and
// an open task catalogue is closed.
void atualizarTelaAtiva(QWidget* tela, const std::string& titulo);
// Brings the main menu back, maximised and shown.
void restaurarPrincipal();
// The restart procedure: script beside the executable, every copy ended, one new copy later.
void executarBatAbrirVORAZeradov();
// Ends every process of this user whose executable is `nome` in any letter case (this one
// included, when it is so named).
void fecharVORAZeradov(const std::string& nome = "VORA");
bool matarProcesso(int idProcesso);
// Waits `ms` while the window system goes on processing events.
void esperarProcessando(int ms);
