/*
 * Describes the server class TCadastroMetodos in one static catalogue and forwards each proxy
 * method to the base chamar by name. chamar finds the entry by that name, so a wrapper and its
 * catalogue line must spell the method the same way, or the call throws std::logic_error. Each
 * wrapper passes its arguments as JSON values in declaration order. That order must match the
 * catalogue's inputs, because the base sets them by position onto the prepared command.
 */
#include "client/server/TCadastroMetodosClient.h"

// The remote methods: verb, name, inputs, return value and service handling.
const TCatalogoRemoto& TCadastroMetodosClient::catalogo() {
    using M = TMetodoRemoto;
    // A function-local static: it is built once, on the first call, with thread-safe
    // initialisation, and it lives until the program exits, so proxies may keep a reference to it.
    // Each POST line takes a single object input. The fifth field, where present, names handling
    // for the service layer. Lines without it default to Nenhum, and nothing in the base proxy's
    // call path reads it.
    static const TCatalogoRemoto tabela(
        "TCadastroMetodos",
        {
            {M::Get, "autenticaUsuario", {{"usuario", M::Texto}, {"senha", M::Texto}}, M::Objeto},
            {M::Get, "getUsuarioPorId", {{"id", M::Inteiro}}, M::Objeto},
            {M::Get, "getUsuarios", {}, M::Vetor},
            {M::Post,
             "inserirUsuario",
             {{"JSONUsuario", M::Objeto}},
             M::Objeto,
             M::VerificaErro | M::VerificaResultado},
            {M::Post, "deletarUsuario", {{"JSONUsuario", M::Objeto}}, M::Objeto, M::VerificaErro},
            {M::Post, "alterarUsuario", {{"JSONUsuario", M::Objeto}}, M::Objeto, M::VerificaErro},
            {M::Get, "getGrupos", {}, M::Vetor},
            {M::Post, "inserirGrupo", {{"JSONGrupo", M::Objeto}}, M::Objeto, M::VerificaResultado},
            {M::Post, "deletarGrupo", {{"JSONGrupo", M::Objeto}}, M::Objeto, M::VerificaErro},
            {M::Post, "alterarGrupo", {{"JSONGrupo", M::Objeto}}, M::Objeto, M::VerificaErro},
            {M::Get, "getGrupoPorId", {{"id", M::Inteiro}}, M::Objeto},
            {M::Get, "getPermissoes", {}, M::Vetor},
            {M::Post, "inserirPermissao", {{"JSONPermissao", M::Objeto}}, M::Objeto, M::VerificaResultado},
            {M::Post, "deletarPermissao", {{"JSONPermissao", M::Objeto}}, M::Objeto, M::VerificaErro},
            {M::Post, "alterarPermissao", {{"JSONPermissao", M::Objeto}}, M::Objeto, M::VerificaErro},
            {M::Get, "getSistemas", {}, M::Vetor},
            {M::Get, "getAtributos", {}, M::Vetor},
            {M::Get, "getTipoMensagens", {}, M::Vetor},
            {M::Post, "getEmpresasDoGrupo", {{"jsEmpresasGrupo", M::Objeto}}, M::Vetor},
        });
    // Returned by reference, since TCatalogoRemoto cannot be copied.
    return tabela;
}

nlohmann::ordered_json TCadastroMetodosClient::autenticaUsuario(const std::string& usuario,
                                                                const std::string& senha,
                                                                const std::string& ARequestFilter) {
    // Two text inputs in this order, usuario then senha; the order must match the catalogue line.
    return chamar("autenticaUsuario", {usuario, senha}, ARequestFilter);
}

nlohmann::ordered_json TCadastroMetodosClient::getUsuarioPorId(int32_t id,
                                                               const std::string& ARequestFilter) {
    // The int32_t becomes a JSON number in the argument list.
    return chamar("getUsuarioPorId", {id}, ARequestFilter);
}

nlohmann::ordered_json TCadastroMetodosClient::getUsuarios(const std::string& ARequestFilter) {
    // No inputs: chamar gets an empty list, matching the catalogue's empty input list.
    return chamar("getUsuarios", {}, ARequestFilter);
}

nlohmann::ordered_json TCadastroMetodosClient::inserirUsuario(const nlohmann::ordered_json& JSONUsuario,
                                                              const std::string& ARequestFilter) {
    // Returns the server's raw return value. The result checks named in the catalogue line are not
    // applied on this path.
    return chamar("inserirUsuario", {JSONUsuario}, ARequestFilter);
}

nlohmann::ordered_json TCadastroMetodosClient::deletarUsuario(const nlohmann::ordered_json& JSONUsuario,
                                                              const std::string& ARequestFilter) {
    // The return value is passed back even though the typed layer discards it.
    return chamar("deletarUsuario", {JSONUsuario}, ARequestFilter);
}

nlohmann::ordered_json TCadastroMetodosClient::alterarUsuario(const nlohmann::ordered_json& JSONUsuario,
                                                              const std::string& ARequestFilter) {
    return chamar("alterarUsuario", {JSONUsuario}, ARequestFilter);
}

nlohmann::ordered_json TCadastroMetodosClient::getGrupos(const std::string& ARequestFilter) {
    // ARequestFilter is passed along, but the base chamar ignores it.
    return chamar("getGrupos", {}, ARequestFilter);
}

nlohmann::ordered_json TCadastroMetodosClient::inserirGrupo(const nlohmann::ordered_json& JSONGrupo,
                                                            const std::string& ARequestFilter) {
    return chamar("inserirGrupo", {JSONGrupo}, ARequestFilter);
}

nlohmann::ordered_json TCadastroMetodosClient::deletarGrupo(const nlohmann::ordered_json& JSONGrupo,
                                                            const std::string& ARequestFilter) {
    return chamar("deletarGrupo", {JSONGrupo}, ARequestFilter);
}

nlohmann::ordered_json TCadastroMetodosClient::alterarGrupo(const nlohmann::ordered_json& JSONGrupo,
                                                            const std::string& ARequestFilter) {
    return chamar("alterarGrupo", {JSONGrupo}, ARequestFilter);
}

nlohmann::ordered_json TCadastroMetodosClient::getGrupoPorId(int32_t id, const std::string& ARequestFilter) {
    return chamar("getGrupoPorId", {id}, ARequestFilter);
}

nlohmann::ordered_json TCadastroMetodosClient::getPermissoes(const std::string& ARequestFilter) {
    return chamar("getPermissoes", {}, ARequestFilter);
}

nlohmann::ordered_json TCadastroMetodosClient::inserirPermissao(const nlohmann::ordered_json& JSONPermissao,
                                                                const std::string& ARequestFilter) {
    return chamar("inserirPermissao", {JSONPermissao}, ARequestFilter);
}

nlohmann::ordered_json TCadastroMetodosClient::deletarPermissao(const nlohmann::ordered_json& JSONPermissao,
                                                                const std::string& ARequestFilter) {
    return chamar("deletarPermissao", {JSONPermissao}, ARequestFilter);
}

nlohmann::ordered_json TCadastroMetodosClient::alterarPermissao(const nlohmann::ordered_json& JSONPermissao,
                                                                const std::string& ARequestFilter) {
    return chamar("alterarPermissao", {JSONPermissao}, ARequestFilter);
}

nlohmann::ordered_json TCadastroMetodosClient::getSistemas(const std::string& ARequestFilter) {
    return chamar("getSistemas", {}, ARequestFilter);
}

nlohmann::ordered_json TCadastroMetodosClient::getAtributos(const std::string& ARequestFilter) {
    return chamar("getAtributos", {}, ARequestFilter);
}

nlohmann::ordered_json TCadastroMetodosClient::getTipoMensagens(const std::string& ARequestFilter) {
    return chamar("getTipoMensagens", {}, ARequestFilter);
}

nlohmann::ordered_json
TCadastroMetodosClient::getEmpresasDoGrupo(const nlohmann::ordered_json& jsEmpresasGrupo,
                                           const std::string& ARequestFilter) {
    // The catalogue expects an array back, but the proxy passes the value through without checking
    // its shape.
    return chamar("getEmpresasDoGrupo", {jsEmpresasGrupo}, ARequestFilter);
}
