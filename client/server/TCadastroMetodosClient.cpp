#include "client/server/TCadastroMetodosClient.h"

namespace {

// Parameter descriptions in declaration order, the return value last.
const TDSRestParameterMetaData TCadastroMetodos_autenticaUsuario[] = {
    {"usuario", 1, 26, "String"}, {"senha", 1, 26, "String"}, {"", 4, 37, "TJSONObject"}};
const TDSRestParameterMetaData TCadastroMetodos_getUsuarioPorId[] = {{"id", 1, 6, "Integer"},
                                                                     {"", 4, 37, "TJSONObject"}};
const TDSRestParameterMetaData TCadastroMetodos_getUsuarios[] = {{"", 4, 37, "TJSONArray"}};
const TDSRestParameterMetaData TCadastroMetodos_inserirUsuario[] = {{"JSONUsuario", 1, 37, "TJSONObject"},
                                                                    {"", 4, 37, "TJSONObject"}};
const TDSRestParameterMetaData TCadastroMetodos_deletarUsuario[] = {{"JSONUsuario", 1, 37, "TJSONObject"},
                                                                    {"", 4, 37, "TJSONObject"}};
const TDSRestParameterMetaData TCadastroMetodos_alterarUsuario[] = {{"JSONUsuario", 1, 37, "TJSONObject"},
                                                                    {"", 4, 37, "TJSONObject"}};
const TDSRestParameterMetaData TCadastroMetodos_getGrupos[] = {{"", 4, 37, "TJSONArray"}};
const TDSRestParameterMetaData TCadastroMetodos_inserirGrupo[] = {{"JSONGrupo", 1, 37, "TJSONObject"},
                                                                  {"", 4, 37, "TJSONObject"}};
const TDSRestParameterMetaData TCadastroMetodos_deletarGrupo[] = {{"JSONGrupo", 1, 37, "TJSONObject"},
                                                                  {"", 4, 37, "TJSONObject"}};
const TDSRestParameterMetaData TCadastroMetodos_alterarGrupo[] = {{"JSONGrupo", 1, 37, "TJSONObject"},
                                                                  {"", 4, 37, "TJSONObject"}};
const TDSRestParameterMetaData TCadastroMetodos_getGrupoPorId[] = {{"id", 1, 6, "Integer"},
                                                                   {"", 4, 37, "TJSONObject"}};
const TDSRestParameterMetaData TCadastroMetodos_getPermissoes[] = {{"", 4, 37, "TJSONArray"}};
const TDSRestParameterMetaData TCadastroMetodos_inserirPermissao[] = {{"JSONPermissao", 1, 37, "TJSONObject"},
                                                                      {"", 4, 37, "TJSONObject"}};
const TDSRestParameterMetaData TCadastroMetodos_deletarPermissao[] = {{"JSONPermissao", 1, 37, "TJSONObject"},
                                                                      {"", 4, 37, "TJSONObject"}};
const TDSRestParameterMetaData TCadastroMetodos_alterarPermissao[] = {{"JSONPermissao", 1, 37, "TJSONObject"},
                                                                      {"", 4, 37, "TJSONObject"}};
const TDSRestParameterMetaData TCadastroMetodos_getSistemas[] = {{"", 4, 37, "TJSONArray"}};
const TDSRestParameterMetaData TCadastroMetodos_getAtributos[] = {{"", 4, 37, "TJSONArray"}};
const TDSRestParameterMetaData TCadastroMetodos_getTipoMensagens[] = {{"", 4, 37, "TJSONArray"}};
const TDSRestParameterMetaData TCadastroMetodos_getEmpresasDoGrupo[] = {
    {"jsEmpresasGrupo", 1, 37, "TJSONObject"}, {"", 4, 37, "TJSONArray"}};

// The catalogue entries: verb, command text, parameters and service handling.
const TMetodoRemoto mautenticaUsuario("GET", "TCadastroMetodos.autenticaUsuario",
                                      TCadastroMetodos_autenticaUsuario);
const TMetodoRemoto mgetUsuarioPorId("GET", "TCadastroMetodos.getUsuarioPorId",
                                     TCadastroMetodos_getUsuarioPorId);
const TMetodoRemoto mgetUsuarios("GET", "TCadastroMetodos.getUsuarios", TCadastroMetodos_getUsuarios);
const TMetodoRemoto minserirUsuario("POST", "TCadastroMetodos.\"inserirUsuario\"",
                                    TCadastroMetodos_inserirUsuario,
                                    TMetodoRemoto::VerificaErro | TMetodoRemoto::VerificaResultado);
const TMetodoRemoto mdeletarUsuario("POST", "TCadastroMetodos.\"deletarUsuario\"",
                                    TCadastroMetodos_deletarUsuario, TMetodoRemoto::VerificaErro);
const TMetodoRemoto malterarUsuario("POST", "TCadastroMetodos.\"alterarUsuario\"",
                                    TCadastroMetodos_alterarUsuario, TMetodoRemoto::VerificaErro);
const TMetodoRemoto mgetGrupos("GET", "TCadastroMetodos.getGrupos", TCadastroMetodos_getGrupos);
const TMetodoRemoto minserirGrupo("POST", "TCadastroMetodos.\"inserirGrupo\"", TCadastroMetodos_inserirGrupo,
                                  TMetodoRemoto::VerificaResultado);
const TMetodoRemoto mdeletarGrupo("POST", "TCadastroMetodos.\"deletarGrupo\"", TCadastroMetodos_deletarGrupo,
                                  TMetodoRemoto::VerificaErro);
const TMetodoRemoto malterarGrupo("POST", "TCadastroMetodos.\"alterarGrupo\"", TCadastroMetodos_alterarGrupo,
                                  TMetodoRemoto::VerificaErro);
const TMetodoRemoto mgetGrupoPorId("GET", "TCadastroMetodos.getGrupoPorId", TCadastroMetodos_getGrupoPorId);
const TMetodoRemoto mgetPermissoes("GET", "TCadastroMetodos.getPermissoes", TCadastroMetodos_getPermissoes);
const TMetodoRemoto minserirPermissao("POST", "TCadastroMetodos.\"inserirPermissao\"",
                                      TCadastroMetodos_inserirPermissao, TMetodoRemoto::VerificaResultado);
const TMetodoRemoto mdeletarPermissao("POST", "TCadastroMetodos.\"deletarPermissao\"",
                                      TCadastroMetodos_deletarPermissao, TMetodoRemoto::VerificaErro);
const TMetodoRemoto malterarPermissao("POST", "TCadastroMetodos.\"alterarPermissao\"",
                                      TCadastroMetodos_alterarPermissao, TMetodoRemoto::VerificaErro);
const TMetodoRemoto mgetSistemas("GET", "TCadastroMetodos.getSistemas", TCadastroMetodos_getSistemas);
const TMetodoRemoto mgetAtributos("GET", "TCadastroMetodos.getAtributos", TCadastroMetodos_getAtributos);
const TMetodoRemoto mgetTipoMensagens("GET", "TCadastroMetodos.getTipoMensagens",
                                      TCadastroMetodos_getTipoMensagens);
const TMetodoRemoto mgetEmpresasDoGrupo("POST", "TCadastroMetodos.\"getEmpresasDoGrupo\"",
                                        TCadastroMetodos_getEmpresasDoGrupo);

} // namespace

nlohmann::ordered_json TCadastroMetodosClient::autenticaUsuario(const std::string& usuario,
                                                                const std::string& senha,
                                                                const std::string& ARequestFilter) {
    return chamar(mautenticaUsuario, {usuario, senha}, ARequestFilter);
}

nlohmann::ordered_json TCadastroMetodosClient::getUsuarioPorId(int32_t id,
                                                               const std::string& ARequestFilter) {
    return chamar(mgetUsuarioPorId, {id}, ARequestFilter);
}

nlohmann::ordered_json TCadastroMetodosClient::getUsuarios(const std::string& ARequestFilter) {
    return chamar(mgetUsuarios, {}, ARequestFilter);
}

nlohmann::ordered_json TCadastroMetodosClient::inserirUsuario(const nlohmann::ordered_json& JSONUsuario,
                                                              const std::string& ARequestFilter) {
    return chamar(minserirUsuario, {JSONUsuario}, ARequestFilter);
}

nlohmann::ordered_json TCadastroMetodosClient::deletarUsuario(const nlohmann::ordered_json& JSONUsuario,
                                                              const std::string& ARequestFilter) {
    return chamar(mdeletarUsuario, {JSONUsuario}, ARequestFilter);
}

nlohmann::ordered_json TCadastroMetodosClient::alterarUsuario(const nlohmann::ordered_json& JSONUsuario,
                                                              const std::string& ARequestFilter) {
    return chamar(malterarUsuario, {JSONUsuario}, ARequestFilter);
}

nlohmann::ordered_json TCadastroMetodosClient::getGrupos(const std::string& ARequestFilter) {
    return chamar(mgetGrupos, {}, ARequestFilter);
}

nlohmann::ordered_json TCadastroMetodosClient::inserirGrupo(const nlohmann::ordered_json& JSONGrupo,
                                                            const std::string& ARequestFilter) {
    return chamar(minserirGrupo, {JSONGrupo}, ARequestFilter);
}

nlohmann::ordered_json TCadastroMetodosClient::deletarGrupo(const nlohmann::ordered_json& JSONGrupo,
                                                            const std::string& ARequestFilter) {
    return chamar(mdeletarGrupo, {JSONGrupo}, ARequestFilter);
}

nlohmann::ordered_json TCadastroMetodosClient::alterarGrupo(const nlohmann::ordered_json& JSONGrupo,
                                                            const std::string& ARequestFilter) {
    return chamar(malterarGrupo, {JSONGrupo}, ARequestFilter);
}

nlohmann::ordered_json TCadastroMetodosClient::getGrupoPorId(int32_t id, const std::string& ARequestFilter) {
    return chamar(mgetGrupoPorId, {id}, ARequestFilter);
}

nlohmann::ordered_json TCadastroMetodosClient::getPermissoes(const std::string& ARequestFilter) {
    return chamar(mgetPermissoes, {}, ARequestFilter);
}

nlohmann::ordered_json TCadastroMetodosClient::inserirPermissao(const nlohmann::ordered_json& JSONPermissao,
                                                                const std::string& ARequestFilter) {
    return chamar(minserirPermissao, {JSONPermissao}, ARequestFilter);
}

nlohmann::ordered_json TCadastroMetodosClient::deletarPermissao(const nlohmann::ordered_json& JSONPermissao,
                                                                const std::string& ARequestFilter) {
    return chamar(mdeletarPermissao, {JSONPermissao}, ARequestFilter);
}

nlohmann::ordered_json TCadastroMetodosClient::alterarPermissao(const nlohmann::ordered_json& JSONPermissao,
                                                                const std::string& ARequestFilter) {
    return chamar(malterarPermissao, {JSONPermissao}, ARequestFilter);
}

nlohmann::ordered_json TCadastroMetodosClient::getSistemas(const std::string& ARequestFilter) {
    return chamar(mgetSistemas, {}, ARequestFilter);
}

nlohmann::ordered_json TCadastroMetodosClient::getAtributos(const std::string& ARequestFilter) {
    return chamar(mgetAtributos, {}, ARequestFilter);
}

nlohmann::ordered_json TCadastroMetodosClient::getTipoMensagens(const std::string& ARequestFilter) {
    return chamar(mgetTipoMensagens, {}, ARequestFilter);
}

nlohmann::ordered_json
TCadastroMetodosClient::getEmpresasDoGrupo(const nlohmann::ordered_json& jsEmpresasGrupo,
                                           const std::string& ARequestFilter) {
    return chamar(mgetEmpresasDoGrupo, {jsEmpresasGrupo}, ARequestFilter);
}

const std::vector<const TMetodoRemoto*>& TCadastroMetodosClient::metodos() {
    static const std::vector<const TMetodoRemoto*> lista = {
        &mautenticaUsuario, &mgetUsuarioPorId, &mgetUsuarios,      &minserirUsuario,     &mdeletarUsuario,
        &malterarUsuario,   &mgetGrupos,       &minserirGrupo,     &mdeletarGrupo,       &malterarGrupo,
        &mgetGrupoPorId,    &mgetPermissoes,   &minserirPermissao, &mdeletarPermissao,   &malterarPermissao,
        &mgetSistemas,      &mgetAtributos,    &mgetTipoMensagens, &mgetEmpresasDoGrupo,
    };
    return lista;
}
