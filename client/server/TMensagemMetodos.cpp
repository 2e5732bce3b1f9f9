/*
 * Service methods for a user's messages. Each one looks up its catalogue entry by name and hands
 * it to TServicoRemoto::operacao, together with this proxy and the arguments in the entry's input
 * order. The template type is the value the caller gets back, and the void ones return nothing
 * even though the remote call is made. The methods with a titulo input have TituloPreparado in
 * their entries, and TServicoRemoto::executar reads that flag to replace the spaces of titulo.
 */
#include "client/server/TMensagemMetodos.h"

#include "client/server/TServicoRemoto.h"

nlohmann::ordered_json TMensagemMetodos::getNotificacao(int32_t id_usuario) {
    // The entry sets no Verifica flag, so no envelope check in executar applies and the Objeto
    // return is the value handed back.
    return TServicoRemoto::operacao<nlohmann::ordered_json>(*this, metodo("getNotificacao"), {id_usuario});
}

void TMensagemMetodos::marcarMensagemVisualizada(int32_t id_mensagem, int32_t id_usuario) {
    // Typed void because the entry declares SemRetorno, so there is no return parameter to read.
    TServicoRemoto::operacao<void>(*this, metodo("marcarMensagemVisualizada"), {id_mensagem, id_usuario});
}

void TMensagemMetodos::excluirMensagem(int32_t id_mensagem, int32_t id_usuario) {
    TServicoRemoto::operacao<void>(*this, metodo("excluirMensagem"), {id_mensagem, id_usuario});
}

nlohmann::ordered_json TMensagemMetodos::getResumoMensagensPorUsuario(int32_t id_usuario) {
    return TServicoRemoto::operacao<nlohmann::ordered_json>(*this, metodo("getResumoMensagensPorUsuario"),
                                                            {id_usuario});
}

nlohmann::ordered_json TMensagemMetodos::getMensagensPaginadas(int32_t id_usuario, int32_t pagina,
                                                               const std::string& titulo) {
    // Under TituloPreparado, titulo "aviso de sistema" becomes "aviso#espaco#de#espaco#sistema"
    // before the call, while id_usuario and pagina pass unchanged.
    return TServicoRemoto::operacao<nlohmann::ordered_json>(*this, metodo("getMensagensPaginadas"),
                                                            {id_usuario, pagina, titulo});
}

nlohmann::ordered_json TMensagemMetodos::getMensagensFiltroTipo(int32_t id_usuario, int32_t pagina,
                                                                int32_t tipo, const std::string& titulo) {
    return TServicoRemoto::operacao<nlohmann::ordered_json>(*this, metodo("getMensagensFiltroTipo"),
                                                            {id_usuario, pagina, tipo, titulo});
}

nlohmann::ordered_json TMensagemMetodos::getMensagensFiltroData(int32_t id_usuario, int32_t pagina,
                                                                const std::string& data,
                                                                const std::string& titulo) {
    return TServicoRemoto::operacao<nlohmann::ordered_json>(*this, metodo("getMensagensFiltroData"),
                                                            {id_usuario, pagina, data, titulo});
}

void TMensagemMetodos::excluirTodasMensagensPorUsuario(int32_t id_usuario, const std::string& titulo) {
    // The list must follow the entry's inputs (id_usuario, titulo), because executar finds titulo
    // by position against the entry's parameter names.
    TServicoRemoto::operacao<void>(*this, metodo("excluirTodasMensagensPorUsuario"), {id_usuario, titulo});
}

void TMensagemMetodos::excluirMensagensUsuarioFiltroData(int32_t id_usuario, const std::string& data,
                                                         const std::string& titulo) {
    TServicoRemoto::operacao<void>(*this, metodo("excluirMensagensUsuarioFiltroData"),
                                   {id_usuario, data, titulo});
}

void TMensagemMetodos::excluirMensagensUsuarioFiltroTipo(int32_t id_usuario, int32_t tipo,
                                                         const std::string& titulo) {
    TServicoRemoto::operacao<void>(*this, metodo("excluirMensagensUsuarioFiltroTipo"),
                                   {id_usuario, tipo, titulo});
}
