#include "client/server/TMensagemMetodos.h"

#include "client/server/TServicoRemoto.h"

nlohmann::ordered_json TMensagemMetodos::getNotificacao(int32_t id_usuario) {
    return TServicoRemoto::traduzirFalhas([&] { return TMensagemMetodosClient::getNotificacao(id_usuario); });
}

void TMensagemMetodos::marcarMensagemVisualizada(int32_t id_mensagem, int32_t id_usuario) {
    TServicoRemoto::traduzirFalhas(
        [&] { TMensagemMetodosClient::marcarMensagemVisualizada(id_mensagem, id_usuario); });
}

void TMensagemMetodos::excluirMensagem(int32_t id_mensagem, int32_t id_usuario) {
    TServicoRemoto::traduzirFalhas([&] { TMensagemMetodosClient::excluirMensagem(id_mensagem, id_usuario); });
}

nlohmann::ordered_json TMensagemMetodos::getResumoMensagensPorUsuario(int32_t id_usuario) {
    return TServicoRemoto::traduzirFalhas(
        [&] { return TMensagemMetodosClient::getResumoMensagensPorUsuario(id_usuario); });
}

nlohmann::ordered_json TMensagemMetodos::getMensagensPaginadas(int32_t id_usuario, int32_t pagina,
                                                               const std::string& titulo) {
    return TServicoRemoto::traduzirFalhas([&] {
        return TMensagemMetodosClient::getMensagensPaginadas(id_usuario, pagina,
                                                             TServicoRemoto::prepararTitulo(titulo));
    });
}

nlohmann::ordered_json TMensagemMetodos::getMensagensFiltroTipo(int32_t id_usuario, int32_t pagina,
                                                                int32_t tipo, const std::string& titulo) {
    return TServicoRemoto::traduzirFalhas([&] {
        return TMensagemMetodosClient::getMensagensFiltroTipo(id_usuario, pagina, tipo,
                                                              TServicoRemoto::prepararTitulo(titulo));
    });
}

nlohmann::ordered_json TMensagemMetodos::getMensagensFiltroData(int32_t id_usuario, int32_t pagina,
                                                                const std::string& data,
                                                                const std::string& titulo) {
    return TServicoRemoto::traduzirFalhas([&] {
        return TMensagemMetodosClient::getMensagensFiltroData(id_usuario, pagina, data,
                                                              TServicoRemoto::prepararTitulo(titulo));
    });
}

void TMensagemMetodos::excluirTodasMensagensPorUsuario(int32_t id_usuario, const std::string& titulo) {
    TServicoRemoto::traduzirFalhas([&] {
        TMensagemMetodosClient::excluirTodasMensagensPorUsuario(id_usuario,
                                                                TServicoRemoto::prepararTitulo(titulo));
    });
}

void TMensagemMetodos::excluirMensagensUsuarioFiltroData(int32_t id_usuario, const std::string& data,
                                                         const std::string& titulo) {
    TServicoRemoto::traduzirFalhas([&] {
        TMensagemMetodosClient::excluirMensagensUsuarioFiltroData(id_usuario, data,
                                                                  TServicoRemoto::prepararTitulo(titulo));
    });
}

void TMensagemMetodos::excluirMensagensUsuarioFiltroTipo(int32_t id_usuario, int32_t tipo,
                                                         const std::string& titulo) {
    TServicoRemoto::traduzirFalhas([&] {
        TMensagemMetodosClient::excluirMensagensUsuarioFiltroTipo(id_usuario, tipo,
                                                                  TServicoRemoto::prepararTitulo(titulo));
    });
}
