#pragma once

#include <QDialog>
#include <QPixmap>

#include <memory>
#include <string>
#include <utility>
#include <vector>

class QLabel;
class QPushButton;
class QTimer;
class TThreadAutenticaUsuario;

// The small modal window shown while the worker thread waits for the server and authenticates:
// an 18-frame animation, two status lines and "Cancelar". A failure's text is raised (shown by
// the exception display) once the thread has ended.
class TfrmTransicaoLogin : public QDialog {
    Q_OBJECT
public:
    TfrmTransicaoLogin(QWidget* owner, const std::string& usuario, const std::string& senha);
    ~TfrmTransicaoLogin() override;

    // Handlers.
    void timerIniciarTimer();
    void SpeedButton1Click();
    void FormClose();

    TThreadAutenticaUsuario* autenticacao() const { return fAutenticacao.get(); }

    bool Cancelado = false;
    // Set by an interactive login: a certificate this computer does not know is not reported as a
    // failure but left to the login, which asks the operator whether to trust it.
    bool perguntarConfianca = false;
    bool certificadoDesconhecido() const { return fCertificadoDesconhecido; }

    QLabel* imgTransicao = nullptr;
    QLabel* lbStatusTitulo = nullptr;
    QLabel* lbStatusDetalhe = nullptr;
    QPushButton* SpeedButton1 = nullptr;
    QTimer* timerIniciar = nullptr;

    // What the window showed, in order (frames by number; status pairs).
    std::vector<int> historicoQuadros;
    std::vector<std::pair<QString, QString>> historicoStatus;

    // The animation frame `n` (1 to 18), drawn in code.
    static QPixmap quadro(int n);
    static inline int intervaloQuadroMs = 100;

protected:
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    std::string fUsuario;
    std::string fSenha;
    std::unique_ptr<TThreadAutenticaUsuario> fAutenticacao;
    bool fAnimando = false;
    bool fCertificadoDesconhecido = false;
};
