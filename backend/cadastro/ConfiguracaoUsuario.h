#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// A user's notification settings as stored (user_settings and user_notify_pairs).
struct ConfiguracaoUsuario {
    bool notificar = true;
    bool utilizarSom = false;
    bool atualizarSistemas = false;
    std::string arquivoSom;
    int32_t minutos = 5;
    // (system id, message type), in order.
    std::vector<std::pair<int32_t, int32_t>> pares;

    // The defaults of a new user: notify errors of every visible system every 5 minutes.
    static ConfiguracaoUsuario padrao();
};
