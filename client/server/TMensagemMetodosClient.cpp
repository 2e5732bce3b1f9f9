#include "client/server/TMensagemMetodosClient.h"

namespace {

// Parameter descriptions in declaration order, the return value last.
const TDSRestParameterMetaData TMensagemMetodos_getNotificacao[] = {{"id_usuario", 1, 6, "Integer"},
                                                                    {"", 4, 37, "TJSONObject"}};
const TDSRestParameterMetaData TMensagemMetodos_marcarMensagemVisualizada[] = {
    {"id_mensagem", 1, 6, "Integer"}, {"id_usuario", 1, 6, "Integer"}};
const TDSRestParameterMetaData TMensagemMetodos_excluirMensagem[] = {{"id_mensagem", 1, 6, "Integer"},
                                                                     {"id_usuario", 1, 6, "Integer"}};
const TDSRestParameterMetaData TMensagemMetodos_getResumoMensagensPorUsuario[] = {
    {"id_usuario", 1, 6, "Integer"}, {"", 4, 37, "TJSONObject"}};
const TDSRestParameterMetaData TMensagemMetodos_getMensagensPaginadas[] = {{"id_usuario", 1, 6, "Integer"},
                                                                           {"pagina", 1, 6, "Integer"},
                                                                           {"titulo", 1, 26, "String"},
                                                                           {"", 4, 37, "TJSONObject"}};
const TDSRestParameterMetaData TMensagemMetodos_getMensagensFiltroTipo[] = {{"id_usuario", 1, 6, "Integer"},
                                                                            {"pagina", 1, 6, "Integer"},
                                                                            {"tipo", 1, 6, "Integer"},
                                                                            {"titulo", 1, 26, "String"},
                                                                            {"", 4, 37, "TJSONObject"}};
const TDSRestParameterMetaData TMensagemMetodos_getMensagensFiltroData[] = {{"id_usuario", 1, 6, "Integer"},
                                                                            {"pagina", 1, 6, "Integer"},
                                                                            {"data", 1, 26, "String"},
                                                                            {"titulo", 1, 26, "String"},
                                                                            {"", 4, 37, "TJSONObject"}};
const TDSRestParameterMetaData TMensagemMetodos_excluirTodasMensagensPorUsuario[] = {
    {"id_usuario", 1, 6, "Integer"}, {"titulo", 1, 26, "String"}};
const TDSRestParameterMetaData TMensagemMetodos_excluirMensagensUsuarioFiltroData[] = {
    {"id_usuario", 1, 6, "Integer"}, {"data", 1, 26, "String"}, {"titulo", 1, 26, "String"}};
const TDSRestParameterMetaData TMensagemMetodos_excluirMensagensUsuarioFiltroTipo[] = {
    {"id_usuario", 1, 6, "Integer"}, {"tipo", 1, 6, "Integer"}, {"titulo", 1, 26, "String"}};
const TDSRestParameterMetaData TMensagemMetodos_getMensagensPorUsuario[] = {{"id_usuario", 1, 6, "Integer"},
                                                                            {"", 4, 37, "TJSONObject"}};
const TDSRestParameterMetaData TMensagemMetodos_inserirMensagem[] = {{"mensagem", 1, 37, "TJSONObject"},
                                                                     {"", 4, 4, "Boolean"}};
const TDSRestParameterMetaData TMensagemMetodos_getNotificacaoAtualizacao[] = {
    {"id_usuario", 1, 6, "Integer"}, {"", 4, 37, "TJSONObject"}};

} // namespace

nlohmann::ordered_json TMensagemMetodosClient::getNotificacao(int32_t id_usuario,
                                                              const std::string& ARequestFilter) {
    return chamar(FgetNotificacaoCommand, "GET", "TMensagemMetodos.getNotificacao",
                  TMensagemMetodos_getNotificacao, {id_usuario}, ARequestFilter);
}

void TMensagemMetodosClient::marcarMensagemVisualizada(int32_t id_mensagem, int32_t id_usuario,
                                                       const std::string& ARequestFilter) {
    chamar(FmarcarMensagemVisualizadaCommand, "GET", "TMensagemMetodos.marcarMensagemVisualizada",
           TMensagemMetodos_marcarMensagemVisualizada, {id_mensagem, id_usuario}, ARequestFilter);
}

void TMensagemMetodosClient::excluirMensagem(int32_t id_mensagem, int32_t id_usuario,
                                             const std::string& ARequestFilter) {
    chamar(FexcluirMensagemCommand, "GET", "TMensagemMetodos.excluirMensagem",
           TMensagemMetodos_excluirMensagem, {id_mensagem, id_usuario}, ARequestFilter);
}

nlohmann::ordered_json
TMensagemMetodosClient::getResumoMensagensPorUsuario(int32_t id_usuario, const std::string& ARequestFilter) {
    return chamar(FgetResumoMensagensPorUsuarioCommand, "GET",
                  "TMensagemMetodos.getResumoMensagensPorUsuario",
                  TMensagemMetodos_getResumoMensagensPorUsuario, {id_usuario}, ARequestFilter);
}

nlohmann::ordered_json TMensagemMetodosClient::getMensagensPaginadas(int32_t id_usuario, int32_t pagina,
                                                                     const std::string& titulo,
                                                                     const std::string& ARequestFilter) {
    return chamar(FgetMensagensPaginadasCommand, "GET", "TMensagemMetodos.getMensagensPaginadas",
                  TMensagemMetodos_getMensagensPaginadas, {id_usuario, pagina, titulo}, ARequestFilter);
}

nlohmann::ordered_json TMensagemMetodosClient::getMensagensFiltroTipo(int32_t id_usuario, int32_t pagina,
                                                                      int32_t tipo, const std::string& titulo,
                                                                      const std::string& ARequestFilter) {
    return chamar(FgetMensagensFiltroTipoCommand, "GET", "TMensagemMetodos.getMensagensFiltroTipo",
                  TMensagemMetodos_getMensagensFiltroTipo, {id_usuario, pagina, tipo, titulo},
                  ARequestFilter);
}

nlohmann::ordered_json TMensagemMetodosClient::getMensagensFiltroData(int32_t id_usuario, int32_t pagina,
                                                                      const std::string& data,
                                                                      const std::string& titulo,
                                                                      const std::string& ARequestFilter) {
    return chamar(FgetMensagensFiltroDataCommand, "GET", "TMensagemMetodos.getMensagensFiltroData",
                  TMensagemMetodos_getMensagensFiltroData, {id_usuario, pagina, data, titulo},
                  ARequestFilter);
}

void TMensagemMetodosClient::excluirTodasMensagensPorUsuario(int32_t id_usuario, const std::string& titulo,
                                                             const std::string& ARequestFilter) {
    chamar(FexcluirTodasMensagensPorUsuarioCommand, "GET", "TMensagemMetodos.excluirTodasMensagensPorUsuario",
           TMensagemMetodos_excluirTodasMensagensPorUsuario, {id_usuario, titulo}, ARequestFilter);
}

void TMensagemMetodosClient::excluirMensagensUsuarioFiltroData(int32_t id_usuario, const std::string& data,
                                                               const std::string& titulo,
                                                               const std::string& ARequestFilter) {
    chamar(FexcluirMensagensUsuarioFiltroDataCommand, "GET",
           "TMensagemMetodos.excluirMensagensUsuarioFiltroData",
           TMensagemMetodos_excluirMensagensUsuarioFiltroData, {id_usuario, data, titulo}, ARequestFilter);
}

void TMensagemMetodosClient::excluirMensagensUsuarioFiltroTipo(int32_t id_usuario, int32_t tipo,
                                                               const std::string& titulo,
                                                               const std::string& ARequestFilter) {
    chamar(FexcluirMensagensUsuarioFiltroTipoCommand, "GET",
           "TMensagemMetodos.excluirMensagensUsuarioFiltroTipo",
           TMensagemMetodos_excluirMensagensUsuarioFiltroTipo, {id_usuario, tipo, titulo}, ARequestFilter);
}

nlohmann::ordered_json TMensagemMetodosClient::getMensagensPorUsuario(int32_t id_usuario,
                                                                      const std::string& ARequestFilter) {
    return chamar(FgetMensagensPorUsuarioCommand, "GET", "TMensagemMetodos.getMensagensPorUsuario",
                  TMensagemMetodos_getMensagensPorUsuario, {id_usuario}, ARequestFilter);
}

bool TMensagemMetodosClient::inserirMensagem(const nlohmann::ordered_json& mensagem,
                                             const std::string& ARequestFilter) {
    return chamar(FinserirMensagemCommand, "POST", "TMensagemMetodos.\"inserirMensagem\"",
                  TMensagemMetodos_inserirMensagem, {mensagem}, ARequestFilter)
        .get<bool>();
}

nlohmann::ordered_json TMensagemMetodosClient::getNotificacaoAtualizacao(int32_t id_usuario,
                                                                         const std::string& ARequestFilter) {
    return chamar(FgetNotificacaoAtualizacaoCommand, "GET", "TMensagemMetodos.getNotificacaoAtualizacao",
                  TMensagemMetodos_getNotificacaoAtualizacao, {id_usuario}, ARequestFilter);
}
