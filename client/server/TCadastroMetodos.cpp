#include "client/server/TCadastroMetodos.h"

#include "client/server/TServicoRemoto.h"

nlohmann::ordered_json TCadastroMetodos::autenticaUsuario(const std::string& usuario,
                                                          const std::string& senha) {
    return TServicoRemoto::traduzirFalhas([&] {
        nlohmann::ordered_json usuarioAutenticado = TCadastroMetodosClient::autenticaUsuario(usuario, senha);
        // From now on every call carries the operator's credentials.
        if (usuarioAutenticado.is_object()) connection()->setCredenciais(usuario, senha);
        return usuarioAutenticado;
    });
}

nlohmann::ordered_json TCadastroMetodos::getUsuarioPorId(int32_t id) {
    return TServicoRemoto::traduzirFalhas([&] { return TCadastroMetodosClient::getUsuarioPorId(id); });
}

nlohmann::ordered_json TCadastroMetodos::getUsuarios() {
    return TServicoRemoto::traduzirFalhas([&] { return TCadastroMetodosClient::getUsuarios(); });
}

int32_t TCadastroMetodos::inserirUsuario(const nlohmann::ordered_json& JSONUsuario) {
    return TServicoRemoto::traduzirFalhas([&] {
        const nlohmann::ordered_json envelope = TCadastroMetodosClient::inserirUsuario(JSONUsuario);
        TServicoRemoto::verificarErro(envelope);
        return TServicoRemoto::verificarResultado(envelope);
    });
}

void TCadastroMetodos::deletarUsuario(const nlohmann::ordered_json& JSONUsuario) {
    TServicoRemoto::traduzirFalhas(
        [&] { TServicoRemoto::verificarErro(TCadastroMetodosClient::deletarUsuario(JSONUsuario)); });
}

void TCadastroMetodos::alterarUsuario(const nlohmann::ordered_json& JSONUsuario) {
    TServicoRemoto::traduzirFalhas(
        [&] { TServicoRemoto::verificarErro(TCadastroMetodosClient::alterarUsuario(JSONUsuario)); });
}

nlohmann::ordered_json TCadastroMetodos::getGrupos() {
    return TServicoRemoto::traduzirFalhas([&] { return TCadastroMetodosClient::getGrupos(); });
}

int32_t TCadastroMetodos::inserirGrupo(const nlohmann::ordered_json& JSONGrupo) {
    return TServicoRemoto::traduzirFalhas(
        [&] { return TServicoRemoto::verificarResultado(TCadastroMetodosClient::inserirGrupo(JSONGrupo)); });
}

void TCadastroMetodos::deletarGrupo(const nlohmann::ordered_json& JSONGrupo) {
    TServicoRemoto::traduzirFalhas(
        [&] { TServicoRemoto::verificarErro(TCadastroMetodosClient::deletarGrupo(JSONGrupo)); });
}

void TCadastroMetodos::alterarGrupo(const nlohmann::ordered_json& JSONGrupo) {
    TServicoRemoto::traduzirFalhas(
        [&] { TServicoRemoto::verificarErro(TCadastroMetodosClient::alterarGrupo(JSONGrupo)); });
}

nlohmann::ordered_json TCadastroMetodos::getGrupoPorId(int32_t id) {
    return TServicoRemoto::traduzirFalhas([&] { return TCadastroMetodosClient::getGrupoPorId(id); });
}

nlohmann::ordered_json TCadastroMetodos::getPermissoes() {
    return TServicoRemoto::traduzirFalhas([&] { return TCadastroMetodosClient::getPermissoes(); });
}

int32_t TCadastroMetodos::inserirPermissao(const nlohmann::ordered_json& JSONPermissao) {
    return TServicoRemoto::traduzirFalhas([&] {
        return TServicoRemoto::verificarResultado(TCadastroMetodosClient::inserirPermissao(JSONPermissao));
    });
}

void TCadastroMetodos::deletarPermissao(const nlohmann::ordered_json& JSONPermissao) {
    TServicoRemoto::traduzirFalhas(
        [&] { TServicoRemoto::verificarErro(TCadastroMetodosClient::deletarPermissao(JSONPermissao)); });
}

void TCadastroMetodos::alterarPermissao(const nlohmann::ordered_json& JSONPermissao) {
    TServicoRemoto::traduzirFalhas(
        [&] { TServicoRemoto::verificarErro(TCadastroMetodosClient::alterarPermissao(JSONPermissao)); });
}

nlohmann::ordered_json TCadastroMetodos::getSistemas() {
    return TServicoRemoto::traduzirFalhas([&] { return TCadastroMetodosClient::getSistemas(); });
}

nlohmann::ordered_json TCadastroMetodos::getAtributos() {
    return TServicoRemoto::traduzirFalhas([&] { return TCadastroMetodosClient::getAtributos(); });
}

nlohmann::ordered_json TCadastroMetodos::getTipoMensagens() {
    return TServicoRemoto::traduzirFalhas([&] { return TCadastroMetodosClient::getTipoMensagens(); });
}

nlohmann::ordered_json TCadastroMetodos::getEmpresasDoGrupo(const nlohmann::ordered_json& jsEmpresasGrupo) {
    return TServicoRemoto::traduzirFalhas(
        [&] { return TCadastroMetodosClient::getEmpresasDoGrupo(jsEmpresasGrupo); });
}
