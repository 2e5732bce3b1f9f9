/*
 * Proxy for the server class TMensagemMetodos. It holds a static table of thirteen remote methods
 * and one wrapper per method that passes the method's name, its arguments and the request filter
 * to chamar. The table fixes each method's verb, input names and types, return type and service
 * flags. The wrappers rely on its order, since they give their arguments as a plain list. Every
 * entry but inserirMensagem is a GET, deletions included, and only the six entries with a titulo
 * input carry a flag, which is TituloPreparado.
 */
#include "client/server/TMensagemMetodosClient.h"

// The remote methods: verb, name, inputs, return value and service handling.
const TCatalogoRemoto& TMensagemMetodosClient::catalogo() {
    using M = TMetodoRemoto;
    // Built once, on the first call, as a function-local static, and shared by all instances. The
    // constructor calls catalogo() before the base is built, so the table always exists when the
    // base receives it.
    static const TCatalogoRemoto tabela(
        "TMensagemMetodos",
        {
            {M::Get, "getNotificacao", {{"id_usuario", M::Inteiro}}, M::Objeto},
            {M::Get,
             "marcarMensagemVisualizada",
             {{"id_mensagem", M::Inteiro}, {"id_usuario", M::Inteiro}},
             M::SemRetorno},
            {M::Get,
             "excluirMensagem",
             {{"id_mensagem", M::Inteiro}, {"id_usuario", M::Inteiro}},
             M::SemRetorno},
            {M::Get, "getResumoMensagensPorUsuario", {{"id_usuario", M::Inteiro}}, M::Objeto},
            {M::Get,
             "getMensagensPaginadas",
             {{"id_usuario", M::Inteiro}, {"pagina", M::Inteiro}, {"titulo", M::Texto}},
             M::Objeto,
             M::TituloPreparado},
            {M::Get,
             "getMensagensFiltroTipo",
             {{"id_usuario", M::Inteiro}, {"pagina", M::Inteiro}, {"tipo", M::Inteiro}, {"titulo", M::Texto}},
             M::Objeto,
             M::TituloPreparado},
            {M::Get,
             "getMensagensFiltroData",
             {{"id_usuario", M::Inteiro}, {"pagina", M::Inteiro}, {"data", M::Texto}, {"titulo", M::Texto}},
             M::Objeto,
             M::TituloPreparado},
            {M::Get,
             "excluirTodasMensagensPorUsuario",
             {{"id_usuario", M::Inteiro}, {"titulo", M::Texto}},
             M::SemRetorno,
             M::TituloPreparado},
            {M::Get,
             "excluirMensagensUsuarioFiltroData",
             {{"id_usuario", M::Inteiro}, {"data", M::Texto}, {"titulo", M::Texto}},
             M::SemRetorno,
             M::TituloPreparado},
            {M::Get,
             "excluirMensagensUsuarioFiltroTipo",
             {{"id_usuario", M::Inteiro}, {"tipo", M::Inteiro}, {"titulo", M::Texto}},
             M::SemRetorno,
             M::TituloPreparado},
            {M::Get, "getMensagensPorUsuario", {{"id_usuario", M::Inteiro}}, M::Objeto},
            {M::Post, "inserirMensagem", {{"mensagem", M::Objeto}}, M::Booleano},
            {M::Get, "getNotificacaoAtualizacao", {{"id_usuario", M::Inteiro}}, M::Objeto},
        });
    return tabela;
}

nlohmann::ordered_json TMensagemMetodosClient::getNotificacao(int32_t id_usuario,
                                                              const std::string& ARequestFilter) {
    // id_usuario becomes the single argument of the list, matching the entry's one Integer input.
    return chamar("getNotificacao", {id_usuario}, ARequestFilter);
}

void TMensagemMetodosClient::marcarMensagemVisualizada(int32_t id_mensagem, int32_t id_usuario,
                                                       const std::string& ARequestFilter) {
    // The value chamar returns is discarded, because the entry has no return parameter.
    chamar("marcarMensagemVisualizada", {id_mensagem, id_usuario}, ARequestFilter);
}

void TMensagemMetodosClient::excluirMensagem(int32_t id_mensagem, int32_t id_usuario,
                                             const std::string& ARequestFilter) {
    chamar("excluirMensagem", {id_mensagem, id_usuario}, ARequestFilter);
}

nlohmann::ordered_json
TMensagemMetodosClient::getResumoMensagensPorUsuario(int32_t id_usuario, const std::string& ARequestFilter) {
    return chamar("getResumoMensagensPorUsuario", {id_usuario}, ARequestFilter);
}

nlohmann::ordered_json TMensagemMetodosClient::getMensagensPaginadas(int32_t id_usuario, int32_t pagina,
                                                                     const std::string& titulo,
                                                                     const std::string& ARequestFilter) {
    // Arguments go in the table's order: id_usuario, pagina, titulo. Swapping the two int32_t
    // values would still compile but would send each to the other's place.
    return chamar("getMensagensPaginadas", {id_usuario, pagina, titulo}, ARequestFilter);
}

nlohmann::ordered_json TMensagemMetodosClient::getMensagensFiltroTipo(int32_t id_usuario, int32_t pagina,
                                                                      int32_t tipo, const std::string& titulo,
                                                                      const std::string& ARequestFilter) {
    // titulo is passed as the caller gives it. The replacement flagged by TituloPreparado is done
    // in TServicoRemoto::executar, not by this wrapper.
    return chamar("getMensagensFiltroTipo", {id_usuario, pagina, tipo, titulo}, ARequestFilter);
}

nlohmann::ordered_json TMensagemMetodosClient::getMensagensFiltroData(int32_t id_usuario, int32_t pagina,
                                                                      const std::string& data,
                                                                      const std::string& titulo,
                                                                      const std::string& ARequestFilter) {
    // data travels as text in whatever form the caller gives, and nothing here checks it.
    return chamar("getMensagensFiltroData", {id_usuario, pagina, data, titulo}, ARequestFilter);
}

void TMensagemMetodosClient::excluirTodasMensagensPorUsuario(int32_t id_usuario, const std::string& titulo,
                                                             const std::string& ARequestFilter) {
    chamar("excluirTodasMensagensPorUsuario", {id_usuario, titulo}, ARequestFilter);
}

void TMensagemMetodosClient::excluirMensagensUsuarioFiltroData(int32_t id_usuario, const std::string& data,
                                                               const std::string& titulo,
                                                               const std::string& ARequestFilter) {
    // data comes before titulo, as in the entry, so the service step finds titulo in the third
    // position.
    chamar("excluirMensagensUsuarioFiltroData", {id_usuario, data, titulo}, ARequestFilter);
}

void TMensagemMetodosClient::excluirMensagensUsuarioFiltroTipo(int32_t id_usuario, int32_t tipo,
                                                               const std::string& titulo,
                                                               const std::string& ARequestFilter) {
    chamar("excluirMensagensUsuarioFiltroTipo", {id_usuario, tipo, titulo}, ARequestFilter);
}

nlohmann::ordered_json TMensagemMetodosClient::getMensagensPorUsuario(int32_t id_usuario,
                                                                      const std::string& ARequestFilter) {
    // This entry has no flags, like the two entries that follow it.
    return chamar("getMensagensPorUsuario", {id_usuario}, ARequestFilter);
}

bool TMensagemMetodosClient::inserirMensagem(const nlohmann::ordered_json& mensagem,
                                             const std::string& ARequestFilter) {
    // get<bool>() needs the returned value to be a JSON boolean. Any other type, such as 1 or
    // "true", makes nlohmann throw type_error.
    return chamar("inserirMensagem", {mensagem}, ARequestFilter).get<bool>();
}

nlohmann::ordered_json TMensagemMetodosClient::getNotificacaoAtualizacao(int32_t id_usuario,
                                                                         const std::string& ARequestFilter) {
    // Forwards id_usuario and returns whatever object chamar gives back for this entry.
    return chamar("getNotificacaoAtualizacao", {id_usuario}, ARequestFilter);
}
