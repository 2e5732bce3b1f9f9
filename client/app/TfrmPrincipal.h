#pragma once

#include "client/widgets/IShellVORA.h"
#include "client/widgets/Janelas.h"

#include <QMainWindow>
#include <QPointer>
#include <QStringList>

#include <optional>

class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QTimer;

// The program's main window: a multiple-document frame hosting the main menu and every other
// window as children. Starts the login 100 ms after it is first shown; its close button hides
// the program to the tray (only the menu open) or closes the active child window.
class TfrmPrincipal : public QMainWindow, public IShellVORA {
    Q_OBJECT
public:
    explicit TfrmPrincipal(QWidget* parent = nullptr);
    ~TfrmPrincipal() override;

    // Set by whoever really wants to end the program (tray "&Fechar", the menu's exit).
    bool PodeFechar = false;
    // Whether the application is quitting (closing the login, the session ending): the close
    // then ends the program instead of hiding it.
    bool saindo() const { return fSaindo; }

    // The added title text ("VORA", "VORA - Mensagens"), drawn in bold 16-pixel type.
    QString tituloAdicional() const;
    void setTituloAdicional(const QString& texto);

    // Handlers.
    void FormShow();
    void TimerInicioTimer();
    void FormActivate();
    bool FormCloseQuery();
    void ApplicationEvents1Restore();
    // `comando` 1 = help by context, with the context in `dados`.
    void ApplicationEvents1Help(int comando, int dados);

    // Height 636, width 800, centred on the screen.
    void dimensionarECentralizar();
    // IShellVORA: what the other windows, the tray and the data module ask of the main window.
    void definirTitulo(const QString& texto) override { setTituloAdicional(texto); }
    // Shows `janela` as a child of the main window (maximised like the menu) and activates it.
    void mostrarFilha(QWidget* janela) override;
    // Closes the child `janela` (its own close rule may refuse) and destroys it when closed.
    bool fecharFilha(QWidget* janela) override;
    // The main menu back, maximised and shown.
    void restaurarMenu() override;
    // What the tray's "&Exibir" does: the application restored, the menu back, the tray icon
    // hidden and this window in front.
    void restaurar() override;
    void sair() override;
    bool primeiraVez() const { return fPrimeiraVez; }

    // Command-line arguments read by the start ("minimizado"); the application's by default.
    QStringList argumentos;

    QMdiArea* mdiArea = nullptr;
    QTimer* TimerInicio = nullptr;
    QLabel* SkinProvider1 = nullptr; // the title band with the added title text

    static constexpr int contextoAjuda = ContextoAjuda::Principal;

    // Whether the desktop has a tray; tests may fix the answer.
    static bool bandejaDisponivel();
    static inline std::optional<bool> bandeja;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    bool fPrimeiraVez = true;
    bool fSaindo = false;
    QObject* fFiltroAjuda = nullptr;
};

extern QPointer<TfrmPrincipal> frmPrincipal;
