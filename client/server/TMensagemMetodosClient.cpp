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

// The catalogue entries: verb, command text, parameters and service handling.
const TMetodoRemoto mgetNotificacao("GET", "TMensagemMetodos.getNotificacao",
                                    TMensagemMetodos_getNotificacao);
const TMetodoRemoto mmarcarMensagemVisualizada("GET", "TMensagemMetodos.marcarMensagemVisualizada",
                                               TMensagemMetodos_marcarMensagemVisualizada);
const TMetodoRemoto mexcluirMensagem("GET", "TMensagemMetodos.excluirMensagem",
                                     TMensagemMetodos_excluirMensagem);
const TMetodoRemoto mgetResumoMensagensPorUsuario("GET", "TMensagemMetodos.getResumoMensagensPorUsuario",
                                                  TMensagemMetodos_getResumoMensagensPorUsuario);
const TMetodoRemoto mgetMensagensPaginadas("GET", "TMensagemMetodos.getMensagensPaginadas",
                                           TMensagemMetodos_getMensagensPaginadas,
                                           TMetodoRemoto::TituloPreparado);
const TMetodoRemoto mgetMensagensFiltroTipo("GET", "TMensagemMetodos.getMensagensFiltroTipo",
                                            TMensagemMetodos_getMensagensFiltroTipo,
                                            TMetodoRemoto::TituloPreparado);
const TMetodoRemoto mgetMensagensFiltroData("GET", "TMensagemMetodos.getMensagensFiltroData",
                                            TMensagemMetodos_getMensagensFiltroData,
                                            TMetodoRemoto::TituloPreparado);
const TMetodoRemoto mexcluirTodasMensagensPorUsuario("GET",
                                                     "TMensagemMetodos.excluirTodasMensagensPorUsuario",
                                                     TMensagemMetodos_excluirTodasMensagensPorUsuario,
                                                     TMetodoRemoto::TituloPreparado);
const TMetodoRemoto mexcluirMensagensUsuarioFiltroData("GET",
                                                       "TMensagemMetodos.excluirMensagensUsuarioFiltroData",
                                                       TMensagemMetodos_excluirMensagensUsuarioFiltroData,
                                                       TMetodoRemoto::TituloPreparado);
const TMetodoRemoto mexcluirMensagensUsuarioFiltroTipo("GET",
                                                       "TMensagemMetodos.excluirMensagensUsuarioFiltroTipo",
                                                       TMensagemMetodos_excluirMensagensUsuarioFiltroTipo,
                                                       TMetodoRemoto::TituloPreparado);
const TMetodoRemoto mgetMensagensPorUsuario("GET", "TMensagemMetodos.getMensagensPorUsuario",
                                            TMensagemMetodos_getMensagensPorUsuario);
const TMetodoRemoto minserirMensagem("POST", "TMensagemMetodos.\"inserirMensagem\"",
                                     TMensagemMetodos_inserirMensagem);
const TMetodoRemoto mgetNotificacaoAtualizacao("GET", "TMensagemMetodos.getNotificacaoAtualizacao",
                                               TMensagemMetodos_getNotificacaoAtualizacao);

} // namespace

nlohmann::ordered_json TMensagemMetodosClient::getNotificacao(int32_t id_usuario,
                                                              const std::string& ARequestFilter) {
    return chamar(mgetNotificacao, {id_usuario}, ARequestFilter);
}

void TMensagemMetodosClient::marcarMensagemVisualizada(int32_t id_mensagem, int32_t id_usuario,
                                                       const std::string& ARequestFilter) {
    chamar(mmarcarMensagemVisualizada, {id_mensagem, id_usuario}, ARequestFilter);
}

void TMensagemMetodosClient::excluirMensagem(int32_t id_mensagem, int32_t id_usuario,
                                             const std::string& ARequestFilter) {
    chamar(mexcluirMensagem, {id_mensagem, id_usuario}, ARequestFilter);
}

nlohmann::ordered_json
TMensagemMetodosClient::getResumoMensagensPorUsuario(int32_t id_usuario, const std::string& ARequestFilter) {
    return chamar(mgetResumoMensagensPorUsuario, {id_usuario}, ARequestFilter);
}

nlohmann::ordered_json TMensagemMetodosClient::getMensagensPaginadas(int32_t id_usuario, int32_t pagina,
                                                                     const std::string& titulo,
                                                                     const std::string& ARequestFilter) {
    return chamar(mgetMensagensPaginadas, {id_usuario, pagina, titulo}, ARequestFilter);
}

nlohmann::ordered_json TMensagemMetodosClient::getMensagensFiltroTipo(int32_t id_usuario, int32_t pagina,
                                                                      int32_t tipo, const std::string& titulo,
                                                                      const std::string& ARequestFilter) {
    return chamar(mgetMensagensFiltroTipo, {id_usuario, pagina, tipo, titulo}, ARequestFilter);
}

nlohmann::ordered_json TMensagemMetodosClient::getMensagensFiltroData(int32_t id_usuario, int32_t pagina,
                                                                      const std::string& data,
                                                                      const std::string& titulo,
                                                                      const std::string& ARequestFilter) {
    return chamar(mgetMensagensFiltroData, {id_usuario, pagina, data, titulo}, ARequestFilter);
}

void TMensagemMetodosClient::excluirTodasMensagensPorUsuario(int32_t id_usuario, const std::string& titulo,
                                                             const std::string& ARequestFilter) {
    chamar(mexcluirTodasMensagensPorUsuario, {id_usuario, titulo}, ARequestFilter);
}

void TMensagemMetodosClient::excluirMensagensUsuarioFiltroData(int32_t id_usuario, const std::string& data,
                                                               const std::string& titulo,
                                                               const std::string& ARequestFilter) {
    chamar(mexcluirMensagensUsuarioFiltroData, {id_usuario, data, titulo}, ARequestFilter);
}

void TMensagemMetodosClient::excluirMensagensUsuarioFiltroTipo(int32_t id_usuario, int32_t tipo,
                                                               const std::string& titulo,
                                                               const std::string& ARequestFilter) {
    chamar(mexcluirMensagensUsuarioFiltroTipo, {id_usuario, tipo, titulo}, ARequestFilter);
}

nlohmann::ordered_json TMensagemMetodosClient::getMensagensPorUsuario(int32_t id_usuario,
                                                                      const std::string& ARequestFilter) {
    return chamar(mgetMensagensPorUsuario, {id_usuario}, ARequestFilter);
}

bool TMensagemMetodosClient::inserirMensagem(const nlohmann::ordered_json& mensagem,
                                             const std::string& ARequestFilter) {
    return chamar(minserirMensagem, {mensagem}, ARequestFilter).get<bool>();
}

nlohmann::ordered_json TMensagemMetodosClient::getNotificacaoAtualizacao(int32_t id_usuario,
                                                                         const std::string& ARequestFilter) {
    return chamar(mgetNotificacaoAtualizacao, {id_usuario}, ARequestFilter);
}

const std::vector<const TMetodoRemoto*>& TMensagemMetodosClient::metodos() {
    static const std::vector<const TMetodoRemoto*> lista = {
        &mgetNotificacao,
        &mmarcarMensagemVisualizada,
        &mexcluirMensagem,
        &mgetResumoMensagensPorUsuario,
        &mgetMensagensPaginadas,
        &mgetMensagensFiltroTipo,
        &mgetMensagensFiltroData,
        &mexcluirTodasMensagensPorUsuario,
        &mexcluirMensagensUsuarioFiltroData,
        &mexcluirMensagensUsuarioFiltroTipo,
        &mgetMensagensPorUsuario,
        &minserirMensagem,
        &mgetNotificacaoAtualizacao,
    };
    return lista;
}
