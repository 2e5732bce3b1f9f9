/*
 * Fetches one user's message summary on a worker thread and shows it in a panel's controls on the
 * user-interface thread. The constructor starts the thread, and the object deletes itself once run
 * ends. run copies the server's answer into the public strings. It then queues the summary step,
 * then the message step, through naInterface, which waits on a semaphore and checks fAbandonada
 * every 50 ms. If the panel is destroyed, the flag is set and the user-interface thread waits for
 * the worker to end.
 */
#include "client/messages/TThreadMensagensVisual.h"

#include "client/app/TdmRecursos.h"
#include "client/app/TfrmMenuPrincipal.h"
#include "client/server/TCM.h"
#include "model/ErroVORA.h"
#include "model/TClasseBase.h"
#include "model/TDateTime.h"
#include "model/TUsuario.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <mutex>

namespace {
// A single mutex shared by every instance guards fErroFatal between the worker and erroFatal's
// callers.
std::mutex erroMutex;

// The main menu's refresh link and its show start one of these each time.
const bool registradoTThreadMensagensVisual = TfrmMenuPrincipal::registrarAtualizadorResumo(
    [](TfrmMenuPrincipal* menu) { new TThreadMensagensVisual(menu); });

// Gives 0 for a non-object answer or a missing key; otherwise TClasseBase::inteiroDoValor reads
// the count.
int32_t contagem(const nlohmann::ordered_json& r, const char* nome) {
    if (!r.is_object()) return 0;
    const auto it = r.find(nome);
    return it == r.end() ? 0 : TClasseBase::inteiroDoValor(*it);
}

// Gives an empty text for a non-object or a missing key.
std::string textoDe(const nlohmann::ordered_json& objeto, const char* nome) {
    if (!objeto.is_object()) return {};
    const auto it = objeto.find(nome);
    return it == objeto.end() ? std::string() : TClasseBase::textoDoValor(*it);
}

// A widget of any other type is left as it is; QTextEdit is given plain text, so markup in the
// message is not interpreted.
void definirTexto(QWidget* w, const QString& texto) {
    if (auto* l = qobject_cast<QLabel*>(w))
        l->setText(texto);
    else if (auto* p = qobject_cast<QPlainTextEdit*>(w))
        p->setPlainText(texto);
    else if (auto* t = qobject_cast<QTextEdit*>(w))
        t->setPlainText(texto);
    else if (auto* e = qobject_cast<QLineEdit*>(w))
        e->setText(texto);
}

// Gives 0 when there is no resources module or no current user.
int32_t idDoUsuarioCorrente() {
    const TUsuario* u = dmRecursos ? dmRecursos->usuarioCorrente() : nullptr;
    return u ? u->id() : 0;
}
} // namespace

TThreadMensagensVisual::TThreadMensagensVisual(QWidget* painel)
    : TThreadMensagensVisual(idDoUsuarioCorrente(), painel) {}

TThreadMensagensVisual::TThreadMensagensVisual(int32_t idUsuario, QWidget* painel)
    : fIdUsuario(idUsuario), fPainel(painel) {
    // Deletion is queued to the thread this object lives in, after run has returned.
    connect(this, &QThread::finished, this, &QObject::deleteLater);
    // The panel's owner may go (and the connection after it) while the call runs: wait for the
    // worker, which gives up instead of waiting for a panel that no longer exists.
    if (painel)
        connect(
            painel, &QObject::destroyed, this,
            [this] {
                // The flag is set before the blocking wait, so a worker polling in naInterface
                // gives up within 50 ms. The queued step cannot run while this thread is blocked
                // here.
                fAbandonada = true;
                wait();
            },
            Qt::DirectConnection);
    // run may begin before the constructor returns, so every field must be set by this point.
    start();
}

std::string TThreadMensagensVisual::erroFatal() const {
    std::lock_guard<std::mutex> trava(erroMutex);
    return fErroFatal;
}

// Keys are read in this fixed order, and counts of 0 or below are left out. Example:
// {"erros":1,"sucessos":2} gives "Erros = 1, Sucessos = 2"; all zero gives an empty text.
std::string TThreadMensagensVisual::montarResumo(const nlohmann::ordered_json& r) {
    static const std::pair<const char*, const char*> rotulos[] = {
        {"erros", "Erros = "},       {"interrupcoes", "Interrupções = "}, {"informacoes", "Informações = "},
        {"sucessos", "Sucessos = "}, {"atualizacoes", "Atualizações = "},
    };
    std::string resumo;
    for (const auto& [chave, rotulo] : rotulos) {
        const int32_t n = contagem(r, chave);
        if (n <= 0) continue;
        if (!resumo.empty()) resumo += ", ";
        resumo += rotulo + std::to_string(n);
    }
    return resumo;
}

// Example: the text a\nb gives "a b". A backslash that is last, or not followed by n, is kept.
std::string TThreadMensagensVisual::textoUltimaMensagem(const std::string& texto) {
    std::string resultado;
    resultado.reserve(texto.size());
    for (std::size_t i = 0; i < texto.size(); ++i) {
        if (texto[i] == '\\' && i + 1 < texto.size() && texto[i + 1] == 'n') {
            resultado += ' ';
            ++i;
        } else {
            resultado += texto[i];
        }
    }
    return resultado;
}

void TThreadMensagensVisual::run() {
    try {
        if (!CM) throw ErroVORA("Erro na conexão com o servidor.");
        // Only copies leave the call: the connection's lock is already released here.
        const nlohmann::ordered_json r = CM->getMensagemMetodos()->getResumoMensagensPorUsuario(fIdUsuario);
        // A null answer skips the reading, so the strings keep their empty defaults, but both
        // panel steps still run.
        if (r.dump() != "null") {
            resumoText.clear();
            // Without "ultimaMensagem", mensagem and tituloMensagem stay empty.
            const auto ultima = r.is_object() ? r.find("ultimaMensagem") : r.end();
            if (r.is_object() && ultima != r.end()) {
                mensagem = textoDe(*ultima, "mensagem");
                tituloMensagem = textoDe(*ultima, "titulo");
            }
            resumoText = montarResumo(r);
        }
    } catch (const std::exception& e) {
        // Kept as the thread's fatal error; the panel stays as it was.
        std::lock_guard<std::mutex> trava(erroMutex);
        fErroFatal = e.what();
        return;
    } catch (...) {
        // A failure that is not a std::exception leaves the error text empty, but it still ends
        // the run before the panel is touched.
        std::lock_guard<std::mutex> trava(erroMutex);
        fErroFatal.clear();
        return;
    }
    // Each update waits for the user-interface thread (where this object lives); no lock is
    // held meanwhile. A panel destroyed in between is simply not filled.
    if (fAbandonada || !naInterface([this] { mostrarResumo(); })) return;
    naInterface([this] { mostrarMensagem(); });
}

bool TThreadMensagensVisual::naInterface(const std::function<void()>& passo) {
    QMetaObject::invokeMethod(
        this,
        [this, passo] {
            passo();
            fPassoFeito.release();
        },
        Qt::QueuedConnection);
    // Waits in 50 ms slices so the flag set by the panel's destruction is seen.
    while (!fPassoFeito.tryAcquire(1, 50))
        if (fAbandonada) return false;
    return true;
}

void TThreadMensagensVisual::mostrarResumo() {
    // fPainel is a QPointer, so it reads null once the panel is gone.
    if (!fPainel) return;
    if (auto* lb = fPainel->findChild<QWidget*>(QStringLiteral("lbResumo"))) {
        definirTexto(lb, QString::fromStdString(resumoText));
        lb->setVisible(true);
    }
}

void TThreadMensagensVisual::mostrarMensagem() {
    if (!fPainel) return;
    if (auto* m = fPainel->findChild<QWidget*>(QStringLiteral("mUltimaMensagem"))) {
        definirTexto(m, QString::fromStdString(textoUltimaMensagem(mensagem)));
        m->setVisible(true);
    }
    if (auto* t = fPainel->findChild<QWidget*>(QStringLiteral("lbTituloMsg"))) {
        definirTexto(t, QString::fromStdString(tituloMensagem));
        t->setVisible(true);
    }
    if (auto* d = fPainel->findChild<QWidget*>(QStringLiteral("lbDataVerificacao"))) {
        // The time shown is when this step ran on the interface, not when the server answered.
        definirTexto(d, QStringLiteral("Verificado em: ") +
                            QString::fromStdString(vora::formatarDataHora(vora::agora())));
        d->setVisible(true);
    }
    // Emitted only after both steps have reached the interface.
    emit painelAtualizado();
}
