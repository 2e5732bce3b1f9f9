#pragma once

#include <nlohmann/json.hpp>

#include <QPointer>
#include <QSemaphore>
#include <QThread>
#include <QWidget>

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

// Fetches the operator's message summary on a worker thread and fills the main menu's messages
// panel (lbResumo, mUltimaMensagem, lbTituloMsg, lbDataVerificacao) on the user-interface
// thread. Starts when constructed, runs once and deletes itself.
class TThreadMensagensVisual : public QThread {
    Q_OBJECT
public:
    // `painel`: the window holding the four controls (found by name).
    TThreadMensagensVisual(int32_t idUsuario, QWidget* painel);
    // The current user's id.
    explicit TThreadMensagensVisual(QWidget* painel);

    // "Erros = 1, Sucessos = 2"; counts absent or unreadable are 0.
    static std::string montarResumo(const nlohmann::ordered_json& resultado);
    // Each two-character "\n" text becomes a blank.
    static std::string textoUltimaMensagem(const std::string& mensagem);

    // The failure that ended the worker step, when there was one (nothing is shown).
    std::string erroFatal() const;

    std::string resumoText;
    std::string mensagem;
    std::string tituloMensagem;
    const int32_t fIdUsuario;

signals:
    void painelAtualizado();

protected:
    void run() override;

private:
    void mostrarResumo();
    void mostrarMensagem();
    // Runs `passo` on the user-interface thread and waits for it; false when the panel went
    // away meanwhile.
    bool naInterface(const std::function<void()>& passo);

    QPointer<QWidget> fPainel;
    // Set when the panel is destroyed: the worker stops before touching it.
    std::atomic<bool> fAbandonada{false};
    QSemaphore fPassoFeito;
    std::string fErroFatal;
};
