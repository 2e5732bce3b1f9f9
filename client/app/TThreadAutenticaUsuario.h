#pragma once

#include "client/server/ErroCertificado.h"

#include "model/TUsuario.h"

#include <QMetaType>
#include <QThread>

#include <memory>
#include <mutex>
#include <optional>
#include <string>

class QLabel;

// Worker of the connection window: waits until the server answers (up to ten attempts, one
// second apart), then authenticates user name and password and hands the user it read to the
// user-interface thread (usuarioLido), which makes it the current user. Status lines go to the
// window's labels on the user-interface thread.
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
    // Why a secure connection failed, when that was the failure.
    std::optional<ErroCertificado::Motivo> motivoCertificado() const { return fMotivoCertificado; }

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
    // The answer of the authentication: the user, or null when the pair was not accepted (the
    // current user is cleared then). Sent queued; the receiver takes the only reference, so a
    // user nobody receives is destroyed with the event.
    void usuarioLido(std::shared_ptr<TUsuario> usuario);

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
    std::optional<ErroCertificado::Motivo> fMotivoCertificado;
    mutable std::mutex ControleCancelado;
};

Q_DECLARE_METATYPE(std::shared_ptr<TUsuario>)
