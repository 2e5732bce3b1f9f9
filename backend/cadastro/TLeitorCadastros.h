#pragma once
// Incoming parts of user, group and permission documents, read the way the client writes them;
// failures are ErroVORA with the operator's text.
#include <cstdint>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/cadastro/ConfiguracaoUsuario.h"

class TLeitorCadastros {
public:
    // A "configuracao" document: period 0-1440 (at least 5 when notifying), sound file of at most
    // 260 characters, pairs by system "id" and type 10001-10005, duplicates dropped.
    static ConfiguracaoUsuario configuracao(const nlohmann::ordered_json& doc);
    // The settings of a new user: the defaults when the client sends its blank record (id 0,
    // period 0, no pair).
    static ConfiguracaoUsuario configuracaoNova(const nlohmann::ordered_json& usuario);
    // The "id"s of a group's "permissoes", in order.
    static std::vector<int32_t> permissoesDoGrupo(const nlohmann::ordered_json& grupo);
    // The (system, attribute) grants of a permission's "sistemas", in order.
    static std::vector<std::pair<int32_t, int32_t>> concessoes(const nlohmann::ordered_json& permissao);
};
