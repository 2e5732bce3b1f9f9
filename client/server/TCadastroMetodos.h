/*
 * Declares the typed service operations that sit on top of the raw proxy. The constructors are
 * inherited, and each operation shadows the proxy method of the same name with one that has no
 * request filter and returns the type the caller needs.
 */
#pragma once

#include "client/server/TCadastroMetodosClient.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

// Service layer over TCadastroMetodosClient: title preparation, envelope checks and the translation
// of every failure into an ErroVORA with the operator's text.
class TCadastroMetodos : public TCadastroMetodosClient {
public:
    using TCadastroMetodosClient::TCadastroMetodosClient;

    // When the answer is a JSON object, this also sets the connection's credentials for every
    // later call.
    nlohmann::ordered_json autenticaUsuario(const std::string& usuario, const std::string& senha);
    nlohmann::ordered_json getUsuarioPorId(int32_t id);
    nlohmann::ordered_json getUsuarios();
    // The three inserts return int32_t instead of the raw JSON the proxy returns, and deletes and
    // updates return nothing.
    int32_t inserirUsuario(const nlohmann::ordered_json& JSONUsuario);
    void deletarUsuario(const nlohmann::ordered_json& JSONUsuario);
    void alterarUsuario(const nlohmann::ordered_json& JSONUsuario);
    nlohmann::ordered_json getGrupos();
    int32_t inserirGrupo(const nlohmann::ordered_json& JSONGrupo);
    void deletarGrupo(const nlohmann::ordered_json& JSONGrupo);
    void alterarGrupo(const nlohmann::ordered_json& JSONGrupo);
    nlohmann::ordered_json getGrupoPorId(int32_t id);
    nlohmann::ordered_json getPermissoes();
    int32_t inserirPermissao(const nlohmann::ordered_json& JSONPermissao);
    void deletarPermissao(const nlohmann::ordered_json& JSONPermissao);
    void alterarPermissao(const nlohmann::ordered_json& JSONPermissao);
    nlohmann::ordered_json getSistemas();
    nlohmann::ordered_json getAtributos();
    nlohmann::ordered_json getTipoMensagens();
    nlohmann::ordered_json getEmpresasDoGrupo(const nlohmann::ordered_json& jsEmpresasGrupo);
};
