#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/mensagens/NovaMensagem.h"

class Conexao;
class Relogio;

// The users' messages: who receives a system's messages, delivery, and the wire document.
class CaixaMensagens {
public:
    // Every admin, and every user whose group links a permission granting 10002 (or 10001) on the system.
    static std::vector<int32_t> destinatarios(Conexao& con, int32_t sistema);
    // One copy for the user; empty data/hora are taken from the clock. Returns the id.
    static int64_t entregar(Conexao& con, const Relogio& relogio, int32_t usuario, const NovaMensagem& m);
    // One copy for each recipient of m.sistemaDestino (plus extra, once). Returns the number written.
    static int entregarAosDestinatarios(Conexao& con, const Relogio& relogio, const NovaMensagem& m,
                                        int32_t extra = 0);

    // Column list for mensagemJson(), in this order.
    static const char* colunas();
    static nlohmann::ordered_json mensagemJson(const class Consulta& q);
};
