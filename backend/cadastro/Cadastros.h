#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "backend/cadastro/ConfiguracaoUsuario.h"

class Conexao;

// Reading and writing users, groups, permissions and notification settings, and their
// documents in the wire layout. Documents never carry a stored password ("senha" is "").
class Cadastros {
public:
    static std::optional<nlohmann::ordered_json> usuarioJson(Conexao& con, int32_t id);
    static std::optional<nlohmann::ordered_json> grupoJson(Conexao& con, int32_t id);
    static std::optional<nlohmann::ordered_json> permissaoJson(Conexao& con, int32_t id);
    static nlohmann::ordered_json configuracaoJson(Conexao& con, int32_t idUsuario);

    static ConfiguracaoUsuario lerConfiguracao(Conexao& con, int32_t idUsuario);
    static void gravarConfiguracao(Conexao& con, int32_t idUsuario, const ConfiguracaoUsuario& c);
    // Settings from an incoming "configuracao" document; throws ErroVORA on a bad period.
    static ConfiguracaoUsuario configuracaoDeDocumento(const nlohmann::ordered_json& doc);

    // Links a group's permissions by id, in order, dropping duplicates; throws ErroVORA on an unknown id.
    static void gravarPermissoesDoGrupo(Conexao& con, int32_t idGrupo,
                                        const nlohmann::ordered_json& permissoes);
    // Replaces a permission's grants; throws ErroVORA on a bad attribute or system.
    static void gravarConcessoes(Conexao& con, int32_t idPermissao, const nlohmann::ordered_json& sistemas);

    static int32_t proximoId(Conexao& con, const char* tabela, int32_t minimo);
};
