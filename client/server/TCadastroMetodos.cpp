/*
 * Typed operations over the TCadastroMetodos proxy. Each one looks up its catalogue entry by name
 * with metodo and hands it, with the arguments, to TServicoRemoto::operacao, whose template
 * argument picks the result type (JSON, int32_t or nothing). Authentication alone calls the proxy
 * directly inside TServicoRemoto::traduzirFalhas, because a successful answer must also store the
 * operator's credentials on the shared connection.
 */
#include "client/server/TCadastroMetodos.h"

#include "client/server/TServicoRemoto.h"

nlohmann::ordered_json TCadastroMetodos::autenticaUsuario(const std::string& usuario,
                                                          const std::string& senha) {
    // The base class is named explicitly because this class's two-argument autenticaUsuario hides
    // the proxy's overload, so an unqualified call would recurse back here.
    return TServicoRemoto::traduzirFalhas([&] {
        nlohmann::ordered_json usuarioAutenticado = TCadastroMetodosClient::autenticaUsuario(usuario, senha);
        // From now on every call carries the operator's credentials.
        if (usuarioAutenticado.is_object()) connection()->setCredenciais(usuario, senha);
        // Any answer that is not a JSON object (null, array, text) is returned as it is and leaves
        // the connection's credentials untouched.
        return usuarioAutenticado;
    });
}

nlohmann::ordered_json TCadastroMetodos::getUsuarioPorId(int32_t id) {
    // A name missing from the catalogue throws std::logic_error from metodo before any request is
    // made.
    return TServicoRemoto::operacao<nlohmann::ordered_json>(*this, metodo("getUsuarioPorId"), {id});
}

nlohmann::ordered_json TCadastroMetodos::getUsuarios() {
    return TServicoRemoto::operacao<nlohmann::ordered_json>(*this, metodo("getUsuarios"), {});
}

int32_t TCadastroMetodos::inserirUsuario(const nlohmann::ordered_json& JSONUsuario) {
    // Inserts request an int32_t from operacao. Deletes and updates request void, so nothing the
    // server returns for them reaches the caller.
    return TServicoRemoto::operacao<int32_t>(*this, metodo("inserirUsuario"), {JSONUsuario});
}

void TCadastroMetodos::deletarUsuario(const nlohmann::ordered_json& JSONUsuario) {
    TServicoRemoto::operacao<void>(*this, metodo("deletarUsuario"), {JSONUsuario});
}

void TCadastroMetodos::alterarUsuario(const nlohmann::ordered_json& JSONUsuario) {
    TServicoRemoto::operacao<void>(*this, metodo("alterarUsuario"), {JSONUsuario});
}

nlohmann::ordered_json TCadastroMetodos::getGrupos() {
    return TServicoRemoto::operacao<nlohmann::ordered_json>(*this, metodo("getGrupos"), {});
}

int32_t TCadastroMetodos::inserirGrupo(const nlohmann::ordered_json& JSONGrupo) {
    return TServicoRemoto::operacao<int32_t>(*this, metodo("inserirGrupo"), {JSONGrupo});
}

void TCadastroMetodos::deletarGrupo(const nlohmann::ordered_json& JSONGrupo) {
    TServicoRemoto::operacao<void>(*this, metodo("deletarGrupo"), {JSONGrupo});
}

void TCadastroMetodos::alterarGrupo(const nlohmann::ordered_json& JSONGrupo) {
    TServicoRemoto::operacao<void>(*this, metodo("alterarGrupo"), {JSONGrupo});
}

nlohmann::ordered_json TCadastroMetodos::getGrupoPorId(int32_t id) {
    return TServicoRemoto::operacao<nlohmann::ordered_json>(*this, metodo("getGrupoPorId"), {id});
}

nlohmann::ordered_json TCadastroMetodos::getPermissoes() {
    return TServicoRemoto::operacao<nlohmann::ordered_json>(*this, metodo("getPermissoes"), {});
}

int32_t TCadastroMetodos::inserirPermissao(const nlohmann::ordered_json& JSONPermissao) {
    return TServicoRemoto::operacao<int32_t>(*this, metodo("inserirPermissao"), {JSONPermissao});
}

void TCadastroMetodos::deletarPermissao(const nlohmann::ordered_json& JSONPermissao) {
    TServicoRemoto::operacao<void>(*this, metodo("deletarPermissao"), {JSONPermissao});
}

void TCadastroMetodos::alterarPermissao(const nlohmann::ordered_json& JSONPermissao) {
    TServicoRemoto::operacao<void>(*this, metodo("alterarPermissao"), {JSONPermissao});
}

nlohmann::ordered_json TCadastroMetodos::getSistemas() {
    return TServicoRemoto::operacao<nlohmann::ordered_json>(*this, metodo("getSistemas"), {});
}

nlohmann::ordered_json TCadastroMetodos::getAtributos() {
    return TServicoRemoto::operacao<nlohmann::ordered_json>(*this, metodo("getAtributos"), {});
}

nlohmann::ordered_json TCadastroMetodos::getTipoMensagens() {
    return TServicoRemoto::operacao<nlohmann::ordered_json>(*this, metodo("getTipoMensagens"), {});
}

// The catalogue sends this read as a POST, so its JSON input goes in the request body rather than
// the path.
nlohmann::ordered_json TCadastroMetodos::getEmpresasDoGrupo(const nlohmann::ordered_json& jsEmpresasGrupo) {
    return TServicoRemoto::operacao<nlohmann::ordered_json>(*this, metodo("getEmpresasDoGrupo"),
                                                            {jsEmpresasGrupo});
}
