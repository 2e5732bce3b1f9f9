#pragma once
#include <cstddef>
#include <string>

// The length limits of the texts in incoming records: a record text the client cannot produce
// (a 2 MiB name) is refused with the operator's message instead of stored.
class LimiteTexto {
public:
    // Names and descriptions of users, groups, permissions, tasks and schedules.
    static constexpr size_t descricao = 200;
    static constexpr size_t login = 60;
    static constexpr size_t senha = 256;
    static constexpr size_t caminho = 260;
    // Short fields of a message (document numbers, company name and the like).
    static constexpr size_t curto = 255;
    static constexpr size_t tituloMensagem = 200;
    static constexpr size_t corpoMensagem = 20000;
    static constexpr size_t textoLog = 4000;
    // A task field value whose field has no input size (filters, list entries).
    static constexpr size_t valorCampo = 4000;

    // ErroVORA "O campo '<campo>' permite no máximo <maximo> caracteres." when longer (in characters).
    static void exigir(const std::string& texto, size_t maximo, const std::string& campo);
};
