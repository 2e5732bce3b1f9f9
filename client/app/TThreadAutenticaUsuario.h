#pragma once

#include <QThread>

#include <mutex>
#include <string>

class QLabel;

// Worker of the connection window: waits until the server answers (up to ten attempts, one
// second apart), then authenticates user name and password and, on success, makes the answer
// the current user. Status lines go to the window's labels on the user-interface thread.
class TThreadAutenticaUsuario : public QThread {
    Q_OBJECT
public:
    TThreadAutenticaUsuario(const std::string& usuario, const std::string& senha, QLabel* lbStatusTitulo,
                            QLabel* lbStatusDetalhe);
    ~TThreadAutenticaUsuario() override;

    void setCancelado(bool valor);
    bool cancelado() const;
    // Results, final once the thread has ended.
    bool possuiErros() const { return fPossuiErros; }
    const std::string& mensagemErro() const { return fMensagemErro; }

    const int maxTentativasVerificacaoStatusServidor = 10;
    int tentativasVerificacaoStatusServidor = 0;

    // Waits in milliseconds: between two hand-shake attempts, before and after the
    // authentication call.
    static inline int esperaTentativaMs = 1000;
    static inline int esperaAntesAutenticarMs = 100;
    static inline int esperaDepoisAutenticarMs = 1000;

signals:
    // One pair of status lines, in the order produced.
    void status(const QString& titulo, const QString& detalhe);

protected:
    void run() override; // Execute

private:
    bool autenticar();
    void informar(const QString& titulo, const QString& detalhe);

    std::string fUsuario;
    std::string fSenha;
    QLabel* fLbStatusTitulo;
    QLabel* fLbStatusDetalhe;
    bool fPossuiErros = false;
    bool fCancelado = false;
    std::string fMensagemErro;
    mutable std::mutex ControleCancelado;
};
