#pragma once

#include <nlohmann/json.hpp>

#include <QThread>

#include <cstdint>
#include <string>

class QSystemTrayIcon;
class QTimer;

// The notification poller. Its run step only shows the tray icon and enables the resources
// module's timer; each timer event then asks the server for the waiting messages on the user
// interface thread, slides the pop-up in with their summary and switches the tray picture.
class TThreadNotificacoes : public QThread {
    Q_OBJECT
public:
    // Counts of one answer of getNotificacao.
    struct Contagens {
        int32_t erros = 0;
        int32_t interrupcoes = 0;
        int32_t informacoes = 0;
        int32_t sucessos = 0;
        int32_t atualizacoes = 0;
    };

    // Takes the resources module's timer (0 minutes: every 15 seconds). Not started.
    explicit TThreadNotificacoes(QSystemTrayIcon* trayIcon);

    static constexpr int intervaloPadraoMs = 15000;

    // Each count from its value's text; an absent or non-integer count raises EConvertError.
    static Contagens lerContagens(const nlohmann::ordered_json& resultado);
    // "1 Erro  -  3 Informações"; empty when every count is 0.
    static std::string textoResumo(const Contagens& c);
    // "Você possui: " + the summary + ".".
    static std::string textoNotificacao(const std::string& resumo);
    // Tray picture for the counts: 2 errors, 1 other messages, -1 leave it as it is.
    static int imagemBandeja(const Contagens& c);

    // The poll handler (timer event).
    void verificarNotificacao();

    QTimer* timerVerificaNotificacao = nullptr;
    QSystemTrayIcon* fTrayIcon = nullptr;
    bool notificar = false;

protected:
    void run() override;
};
