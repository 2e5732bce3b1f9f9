#pragma once

#include "client/widgets/Janelas.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class TBotaoImagem;

// The modal login dialog: user name, password, server and port, remembered in the user's
// settings (the password protected), with the "Lembrar" switch that fills them in and logs in
// by itself 300 ms after the dialog is shown.
class TfrmLogin : public QDialog {
    Q_OBJECT
public:
    explicit TfrmLogin(QWidget* owner = nullptr);

    bool autenticado() const { return fAutenticado; }
    void setAutenticado(bool v) { fAutenticado = v; }
    bool entrarAutomaticamente() const { return fEntrarAutomaticamente; }

    // Handlers.
    void FormShow();
    void btnEntrarClick();
    void btnMaisConfClick();
    void TimerEntrarAutomaticamenteTimer();
    void btnEsquecerCertificadoClick();

    static constexpr int alturaRecolhida = 218;
    static constexpr int alturaExpandida = 294;
    static constexpr int contextoAjuda = ContextoAjuda::Login;

    QLineEdit* edUsuario = nullptr;
    QLineEdit* edSenha = nullptr;
    QCheckBox* chbLembrar = nullptr;
    TBotaoImagem* btnEntrar = nullptr;
    TBotaoImagem* btnMaisConf = nullptr;
    QLineEdit* edServidor = nullptr;
    QLineEdit* edPorta = nullptr;
    // Stored with server and port ("https"). Beside it: the warning that a connection to another
    // machine is not encrypted, or, for a server whose certificate was accepted here, the button
    // that forgets it.
    QCheckBox* chbHttps = nullptr;
    QLabel* lbSemCriptografia = nullptr;
    QPushButton* btnEsquecerCertificado = nullptr;
    QTimer* TimerEntrarAutomaticamente = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    void carregar();
    void salvar();
    // The automatic login never asks whether to trust a certificate: it stops with the reason.
    void entrar(bool automatico = false);
    // Asks whether to trust the certificate the server presents; true when it is now pinned.
    bool confiarNoServidor();
    void atualizarSeguranca();
    void definirAltura(int altura);

    bool fAutenticado = false;
    bool fEntrarAutomaticamente = false;
};
