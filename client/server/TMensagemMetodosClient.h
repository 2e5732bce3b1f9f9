/*
 * Declares the proxy for the server class TMensagemMetodos. Its constructor hands the shared
 * catalogue to TDSAdminRestClient together with the connection and the ownership flag. Each method
 * mirrors one catalogue entry and takes a trailing request filter that defaults to empty.
 */
#pragma once

#include "client/server/TDSAdminRestClient.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Proxy of the server class TMensagemMetodos (the messages and notifications of a user): one command per
// remote method, created and prepared on its first call and reused afterwards.
class TMensagemMetodosClient : public TDSAdminRestClient {
public:
    // catalogo() runs in the base initializer, so the static table exists before the base
    // constructor receives it. conexao and instanceOwner pass through without being read here.
    TMensagemMetodosClient(TDSRestConnection* conexao, bool instanceOwner)
        : TDSAdminRestClient(conexao, instanceOwner, catalogo()) {}

    // The catalogue of this class's remote methods, in the server's order.
    static const TCatalogoRemoto& catalogo();
    // Returns the entries in table order, as pointers into the one static catalogue. That
    // catalogue lives until the program ends.
    static const std::vector<const TMetodoRemoto*>& metodos() { return catalogo().metodos(); }

    // Every wrapper takes ARequestFilter last, so it can be omitted, and the wrapper forwards it
    // to chamar as is.
    nlohmann::ordered_json getNotificacao(int32_t id_usuario,
                                          const std::string& ARequestFilter = std::string());
    void marcarMensagemVisualizada(int32_t id_mensagem, int32_t id_usuario,
                                   const std::string& ARequestFilter = std::string());
    void excluirMensagem(int32_t id_mensagem, int32_t id_usuario,
                         const std::string& ARequestFilter = std::string());
    nlohmann::ordered_json getResumoMensagensPorUsuario(int32_t id_usuario,
                                                        const std::string& ARequestFilter = std::string());
    nlohmann::ordered_json getMensagensPaginadas(int32_t id_usuario, int32_t pagina,
                                                 const std::string& titulo,
                                                 const std::string& ARequestFilter = std::string());
    // Three int32_t inputs in a row, which must keep the catalogue's order: id_usuario, pagina,
    // tipo.
    nlohmann::ordered_json getMensagensFiltroTipo(int32_t id_usuario, int32_t pagina, int32_t tipo,
                                                  const std::string& titulo,
                                                  const std::string& ARequestFilter = std::string());
    nlohmann::ordered_json getMensagensFiltroData(int32_t id_usuario, int32_t pagina, const std::string& data,
                                                  const std::string& titulo,
                                                  const std::string& ARequestFilter = std::string());
    void excluirTodasMensagensPorUsuario(int32_t id_usuario, const std::string& titulo,
                                         const std::string& ARequestFilter = std::string());
    void excluirMensagensUsuarioFiltroData(int32_t id_usuario, const std::string& data,
                                           const std::string& titulo,
                                           const std::string& ARequestFilter = std::string());
    void excluirMensagensUsuarioFiltroTipo(int32_t id_usuario, int32_t tipo, const std::string& titulo,
                                           const std::string& ARequestFilter = std::string());
    nlohmann::ordered_json getMensagensPorUsuario(int32_t id_usuario,
                                                  const std::string& ARequestFilter = std::string());
    // Returns the server's boolean. A non-boolean answer throws from nlohmann's get<bool> instead
    // of returning false.
    bool inserirMensagem(const nlohmann::ordered_json& mensagem,
                         const std::string& ARequestFilter = std::string());
    nlohmann::ordered_json getNotificacaoAtualizacao(int32_t id_usuario,
                                                     const std::string& ARequestFilter = std::string());
};
