/*
 * Runs the login's network steps off the user-interface thread. It retries the hand-shake until
 * the server answers, then makes the authentication call, leaving the results in fields that the
 * caller reads after the thread ends. Progress goes out through the status signal, which the
 * constructor ties to the two labels so that their text is set on their own thread. Cancellation
 * is a mutex-guarded flag checked between attempts and before authenticating.
 */
#include "client/app/TThreadAutenticaUsuario.h"

#include "client/server/TCM.h"

#include <QLabel>

#include <memory>

TThreadAutenticaUsuario::TThreadAutenticaUsuario(const std::string& usuario, const std::string& senha,
                                                 QLabel* lbStatusTitulo, QLabel* lbStatusDetalhe)
    : fUsuario(usuario), fSenha(senha), fLbStatusTitulo(lbStatusTitulo), fLbStatusDetalhe(lbStatusDetalhe) {
    // Registered so the user pointer can travel through queued signal connections across threads.
    qRegisterMetaType<std::shared_ptr<TUsuario>>();
    setCancelado(false);
    // The labels are set on their own (user-interface) thread, in the order sent.
    if (fLbStatusTitulo && fLbStatusDetalhe) {
        QLabel* titulo = fLbStatusTitulo;
        QLabel* detalhe = fLbStatusDetalhe;
        // The title label is the context object, so the lambda runs on its thread and the
        // connection ends if that label is destroyed.
        connect(this, &TThreadAutenticaUsuario::status, titulo,
                [titulo, detalhe](const QString& a, const QString& b) {
                    titulo->setText(a);
                    detalhe->setText(b);
                });
    }
}

TThreadAutenticaUsuario::~TThreadAutenticaUsuario() {
    // Blocks until run() has returned, because run() still uses the object's fields.
    wait();
}

void TThreadAutenticaUsuario::setCancelado(bool valor) {
    std::lock_guard<std::mutex> trava(ControleCancelado);
    fCancelado = valor;
}

bool TThreadAutenticaUsuario::cancelado() const {
    std::lock_guard<std::mutex> trava(ControleCancelado);
    return fCancelado;
}

void TThreadAutenticaUsuario::informar(const QString& titulo, const QString& detalhe) {
    emit status(titulo, detalhe);
}

void TThreadAutenticaUsuario::run() {
    const QString host = CM ? QString::fromStdString(CM->DSRestConnection1().host()) : QString();
    while (tentativasVerificacaoStatusServidor < maxTentativasVerificacaoStatusServidor) {
        informar(QStringLiteral("Tentando conectar a ") + host,
                 QStringLiteral("Tentativa %1 de %2")
                     .arg(tentativasVerificacaoStatusServidor + 1)
                     .arg(maxTentativasVerificacaoStatusServidor));
        try {
            // A missing connection is treated like a failed attempt, so it is retried until the
            // limit.
            if (!CM) throw std::runtime_error("sem conexão");
            CM->getLogMetodos()->handShake();
            // Any answer ends the loop, and the counter keeps the number of failed attempts.
            break;
        } catch (const ErroCertificado& e) {
            // The server answers, but not securely as asked: trying again changes nothing.
            fPossuiErros = true;
            fMensagemErro = e.what();
            fMotivoCertificado = e.motivo();
            return;
        } catch (...) {
            // The pause comes before the cancel check, so a cancel waits out at most one pause.
            QThread::msleep(static_cast<unsigned long>(esperaTentativaMs));
            ++tentativasVerificacaoStatusServidor;
            if (cancelado()) return;
        }
    }
    // The limit was reached without an answer; with the defaults that is ten attempts and about
    // ten seconds of pauses, plus the calls' own time.
    if (tentativasVerificacaoStatusServidor >= maxTentativasVerificacaoStatusServidor) {
        fPossuiErros = true;
        fMensagemErro =
            "Não foi possível conectar ao Servidor. Certifique-se que o endereço do servidor e porta "
            "estão corretos.";
    }
    // A cancel here skips authentication; an exhaustion error already set just above stays in
    // place.
    if (cancelado()) return;
    if (!fPossuiErros && !cancelado()) {
        try {
            if (!autenticar() && !cancelado()) {
                fPossuiErros = true;
                fMensagemErro = "Não identificamos essa combinação de usuário e senha.";
            }
        } catch (const ErroCertificado& e) {
            fPossuiErros = true;
            fMensagemErro = e.what();
            fMotivoCertificado = e.motivo();
        } catch (const std::exception& e) {
            // The link broke between the hand-shake and the authentication: say why, instead
            // of closing the window without a word.
            fPossuiErros = true;
            fMensagemErro = e.what();
        } catch (...) {
            fPossuiErros = true;
        }
    }
}

bool TThreadAutenticaUsuario::autenticar() {
    informar(QStringLiteral("Autenticando usuário."), QString());
    QThread::msleep(static_cast<unsigned long>(esperaAntesAutenticarMs));
    // A new login starts without the previous one's credentials.
    CM->DSRestConnection1().limparCredenciais();
    const nlohmann::ordered_json resposta = CM->getCadastroMetodos()->autenticaUsuario(fUsuario, fSenha);
    QThread::msleep(static_cast<unsigned long>(esperaDepoisAutenticarMs));
    // A null answer means the pair was refused, and the null sent with usuarioLido clears the
    // current user.
    if (resposta.is_null()) {
        emit usuarioLido(nullptr);
        return false;
    }
    auto u = std::make_shared<TUsuario>();
    u->fromJSON(resposta);
    emit usuarioLido(std::move(u));
    // Every later call carries the login's credentials.
    CM->DSRestConnection1().setCredenciais(fUsuario, fSenha);
    return true;
}
