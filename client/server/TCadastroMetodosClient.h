/*
 * Declares the proxy for the server class TCadastroMetodos. The constructor hands the static
 * catalogue to TDSAdminRestClient, which creates one command per method on that method's first
 * call. Each member runs one remote method and returns its raw JSON return value. The optional
 * ARequestFilter appears on every method but has no effect on the request.
 */
#pragma once

#include "client/server/TDSAdminRestClient.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Proxy of the server class TCadastroMetodos (users, groups, permissions and systems): one command per remote
// method, created and prepared on its first call and reused afterwards.
class TCadastroMetodosClient : public TDSAdminRestClient {
public:
    // catalogo() is evaluated before the base is built and returns a static, so the reference the
    // base keeps stays valid for the proxy's whole life.
    TCadastroMetodosClient(TDSRestConnection* conexao, bool instanceOwner)
        : TDSAdminRestClient(conexao, instanceOwner, catalogo()) {}

    // The catalogue of this class's remote methods, in the server's order.
    static const TCatalogoRemoto& catalogo();
    // The catalogue's entries as pointers in catalogue order, for callers that list methods or run
    // them generically through executar.
    static const std::vector<const TMetodoRemoto*>& metodos() { return catalogo().metodos(); }

    // Both texts are sent as inputs in this order, and the caller gets the server's answer
    // unchanged, whatever its shape.
    nlohmann::ordered_json autenticaUsuario(const std::string& usuario, const std::string& senha,
                                            const std::string& ARequestFilter = std::string());
    nlohmann::ordered_json getUsuarioPorId(int32_t id, const std::string& ARequestFilter = std::string());
    nlohmann::ordered_json getUsuarios(const std::string& ARequestFilter = std::string());
    // Returns the raw JSON return value; turning it into an id is left to the typed layer.
    nlohmann::ordered_json inserirUsuario(const nlohmann::ordered_json& JSONUsuario,
                                          const std::string& ARequestFilter = std::string());
    nlohmann::ordered_json deletarUsuario(const nlohmann::ordered_json& JSONUsuario,
                                          const std::string& ARequestFilter = std::string());
    nlohmann::ordered_json alterarUsuario(const nlohmann::ordered_json& JSONUsuario,
                                          const std::string& ARequestFilter = std::string());
    nlohmann::ordered_json getGrupos(const std::string& ARequestFilter = std::string());
    nlohmann::ordered_json inserirGrupo(const nlohmann::ordered_json& JSONGrupo,
                                        const std::string& ARequestFilter = std::string());
    nlohmann::ordered_json deletarGrupo(const nlohmann::ordered_json& JSONGrupo,
                                        const std::string& ARequestFilter = std::string());
    nlohmann::ordered_json alterarGrupo(const nlohmann::ordered_json& JSONGrupo,
                                        const std::string& ARequestFilter = std::string());
    nlohmann::ordered_json getGrupoPorId(int32_t id, const std::string& ARequestFilter = std::string());
    nlohmann::ordered_json getPermissoes(const std::string& ARequestFilter = std::string());
    nlohmann::ordered_json inserirPermissao(const nlohmann::ordered_json& JSONPermissao,
                                            const std::string& ARequestFilter = std::string());
    nlohmann::ordered_json deletarPermissao(const nlohmann::ordered_json& JSONPermissao,
                                            const std::string& ARequestFilter = std::string());
    nlohmann::ordered_json alterarPermissao(const nlohmann::ordered_json& JSONPermissao,
                                            const std::string& ARequestFilter = std::string());
    // The catalogue lines for these three declare an array return, but the value is passed through
    // without a shape check.
    nlohmann::ordered_json getSistemas(const std::string& ARequestFilter = std::string());
    nlohmann::ordered_json getAtributos(const std::string& ARequestFilter = std::string());
    nlohmann::ordered_json getTipoMensagens(const std::string& ARequestFilter = std::string());
    nlohmann::ordered_json getEmpresasDoGrupo(const nlohmann::ordered_json& jsEmpresasGrupo,
                                              const std::string& ARequestFilter = std::string());
};
