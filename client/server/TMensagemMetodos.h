/*
 * Declares the service methods for messages. Each takes the same inputs as its proxy counterpart,
 * minus the trailing request filter, and hides the proxy's overload of the same name.
 */
#pragma once

#include "client/server/TMensagemMetodosClient.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

// Service layer over TMensagemMetodosClient: title preparation, envelope checks and the translation
// of every failure into an ErroVORA with the operator's text.
class TMensagemMetodos : public TMensagemMetodosClient {
public:
    using TMensagemMetodosClient::TMensagemMetodosClient;

    nlohmann::ordered_json getNotificacao(int32_t id_usuario);
    void marcarMensagemVisualizada(int32_t id_mensagem, int32_t id_usuario);
    void excluirMensagem(int32_t id_mensagem, int32_t id_usuario);
    nlohmann::ordered_json getResumoMensagensPorUsuario(int32_t id_usuario);
    // pagina and titulo go to the server as given, except that the spaces of titulo are replaced
    // under the entry's TituloPreparado flag.
    nlohmann::ordered_json getMensagensPaginadas(int32_t id_usuario, int32_t pagina,
                                                 const std::string& titulo);
    nlohmann::ordered_json getMensagensFiltroTipo(int32_t id_usuario, int32_t pagina, int32_t tipo,
                                                  const std::string& titulo);
    nlohmann::ordered_json getMensagensFiltroData(int32_t id_usuario, int32_t pagina, const std::string& data,
                                                  const std::string& titulo);
    // This deletion travels as a GET call, as the catalogue declares it.
    void excluirTodasMensagensPorUsuario(int32_t id_usuario, const std::string& titulo);
    void excluirMensagensUsuarioFiltroData(int32_t id_usuario, const std::string& data,
                                           const std::string& titulo);
    // tipo and titulo follow id_usuario in the entry's order, and only titulo is altered by the
    // service step.
    void excluirMensagensUsuarioFiltroTipo(int32_t id_usuario, int32_t tipo, const std::string& titulo);
};
