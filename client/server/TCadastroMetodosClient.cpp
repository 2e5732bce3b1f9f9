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

} // namespace

nlohmann::ordered_json TCadastroMetodosClient::autenticaUsuario(const std::string& usuario,
                                                                const std::string& senha,
                                                                const std::string& ARequestFilter) {
    return chamar(FautenticaUsuarioCommand, "GET", "TCadastroMetodos.autenticaUsuario",
                  TCadastroMetodos_autenticaUsuario, {usuario, senha}, ARequestFilter);
}

nlohmann::ordered_json TCadastroMetodosClient::getUsuarioPorId(int32_t id,
                                                               const std::string& ARequestFilter) {
    return chamar(FgetUsuarioPorIdCommand, "GET", "TCadastroMetodos.getUsuarioPorId",
                  TCadastroMetodos_getUsuarioPorId, {id}, ARequestFilter);
}

nlohmann::ordered_json TCadastroMetodosClient::getUsuarios(const std::string& ARequestFilter) {
    return chamar(FgetUsuariosCommand, "GET", "TCadastroMetodos.getUsuarios", TCadastroMetodos_getUsuarios,
                  {}, ARequestFilter);
}

nlohmann::ordered_json TCadastroMetodosClient::inserirUsuario(const nlohmann::ordered_json& JSONUsuario,
                                                              const std::string& ARequestFilter) {
    return chamar(FinserirUsuarioCommand, "POST", "TCadastroMetodos.\"inserirUsuario\"",
                  TCadastroMetodos_inserirUsuario, {JSONUsuario}, ARequestFilter);
}

nlohmann::ordered_json TCadastroMetodosClient::deletarUsuario(const nlohmann::ordered_json& JSONUsuario,
                                                              const std::string& ARequestFilter) {
    return chamar(FdeletarUsuarioCommand, "POST", "TCadastroMetodos.\"deletarUsuario\"",
                  TCadastroMetodos_deletarUsuario, {JSONUsuario}, ARequestFilter);
}

nlohmann::ordered_json TCadastroMetodosClient::alterarUsuario(const nlohmann::ordered_json& JSONUsuario,
                                                              const std::string& ARequestFilter) {
    return chamar(FalterarUsuarioCommand, "POST", "TCadastroMetodos.\"alterarUsuario\"",
                  TCadastroMetodos_alterarUsuario, {JSONUsuario}, ARequestFilter);
}

nlohmann::ordered_json TCadastroMetodosClient::getGrupos(const std::string& ARequestFilter) {
    return chamar(FgetGruposCommand, "GET", "TCadastroMetodos.getGrupos", TCadastroMetodos_getGrupos, {},
                  ARequestFilter);
}

nlohmann::ordered_json TCadastroMetodosClient::inserirGrupo(const nlohmann::ordered_json& JSONGrupo,
                                                            const std::string& ARequestFilter) {
    return chamar(FinserirGrupoCommand, "POST", "TCadastroMetodos.\"inserirGrupo\"",
                  TCadastroMetodos_inserirGrupo, {JSONGrupo}, ARequestFilter);
}

nlohmann::ordered_json TCadastroMetodosClient::deletarGrupo(const nlohmann::ordered_json& JSONGrupo,
                                                            const std::string& ARequestFilter) {
    return chamar(FdeletarGrupoCommand, "POST", "TCadastroMetodos.\"deletarGrupo\"",
                  TCadastroMetodos_deletarGrupo, {JSONGrupo}, ARequestFilter);
}

nlohmann::ordered_json TCadastroMetodosClient::alterarGrupo(const nlohmann::ordered_json& JSONGrupo,
                                                            const std::string& ARequestFilter) {
    return chamar(FalterarGrupoCommand, "POST", "TCadastroMetodos.\"alterarGrupo\"",
                  TCadastroMetodos_alterarGrupo, {JSONGrupo}, ARequestFilter);
}

nlohmann::ordered_json TCadastroMetodosClient::getGrupoPorId(int32_t id, const std::string& ARequestFilter) {
    return chamar(FgetGrupoPorIdCommand, "GET", "TCadastroMetodos.getGrupoPorId",
                  TCadastroMetodos_getGrupoPorId, {id}, ARequestFilter);
}

nlohmann::ordered_json TCadastroMetodosClient::getPermissoes(const std::string& ARequestFilter) {
    return chamar(FgetPermissoesCommand, "GET", "TCadastroMetodos.getPermissoes",
                  TCadastroMetodos_getPermissoes, {}, ARequestFilter);
}

nlohmann::ordered_json TCadastroMetodosClient::inserirPermissao(const nlohmann::ordered_json& JSONPermissao,
                                                                const std::string& ARequestFilter) {
    return chamar(FinserirPermissaoCommand, "POST", "TCadastroMetodos.\"inserirPermissao\"",
                  TCadastroMetodos_inserirPermissao, {JSONPermissao}, ARequestFilter);
}

nlohmann::ordered_json TCadastroMetodosClient::deletarPermissao(const nlohmann::ordered_json& JSONPermissao,
                                                                const std::string& ARequestFilter) {
    return chamar(FdeletarPermissaoCommand, "POST", "TCadastroMetodos.\"deletarPermissao\"",
                  TCadastroMetodos_deletarPermissao, {JSONPermissao}, ARequestFilter);
}

nlohmann::ordered_json TCadastroMetodosClient::alterarPermissao(const nlohmann::ordered_json& JSONPermissao,
                                                                const std::string& ARequestFilter) {
    return chamar(FalterarPermissaoCommand, "POST", "TCadastroMetodos.\"alterarPermissao\"",
                  TCadastroMetodos_alterarPermissao, {JSONPermissao}, ARequestFilter);
}

nlohmann::ordered_json TCadastroMetodosClient::getSistemas(const std::string& ARequestFilter) {
    return chamar(FgetSistemasCommand, "GET", "TCadastroMetodos.getSistemas", TCadastroMetodos_getSistemas,
                  {}, ARequestFilter);
}

nlohmann::ordered_json TCadastroMetodosClient::getAtributos(const std::string& ARequestFilter) {
    return chamar(FgetAtributosCommand, "GET", "TCadastroMetodos.getAtributos", TCadastroMetodos_getAtributos,
                  {}, ARequestFilter);
}

nlohmann::ordered_json TCadastroMetodosClient::getTipoMensagens(const std::string& ARequestFilter) {
    return chamar(FgetTipoMensagensCommand, "GET", "TCadastroMetodos.getTipoMensagens",
                  TCadastroMetodos_getTipoMensagens, {}, ARequestFilter);
}

nlohmann::ordered_json
TCadastroMetodosClient::getEmpresasDoGrupo(const nlohmann::ordered_json& jsEmpresasGrupo,
                                           const std::string& ARequestFilter) {
    return chamar(FgetEmpresasDoGrupoCommand, "POST", "TCadastroMetodos.\"getEmpresasDoGrupo\"",
                  TCadastroMetodos_getEmpresasDoGrupo, {jsEmpresasGrupo}, ARequestFilter);
}
