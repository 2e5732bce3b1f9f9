/*
 * Turns a prepared command into an HTTP exchange. Prepare builds the parameter list from metadata,
 * setText fixes the URL prefix, and pedido takes a snapshot of the verb, path, body and expected
 * return from the current inputs. executar and executarTexto send that snapshot through the
 * connection's channel and turn error members, failure statuses and malformed envelopes into
 * ErroVORA. Execute and takeReturnValue keep the value in the trailing return parameter for
 * callers that use the command directly.
 */
#include "client/server/TDSRestCommand.h"

#include "client/server/TCanalREST.h"
#include "model/ErroVORA.h"
#include "model/LeituraJson.h"

namespace {

const char* const RespostaInvalida = "Resposta inválida do servidor.";

std::string textoMembro(const nlohmann::ordered_json& v) {
    return v.is_string() ? v.get<std::string>() : v.dump();
}

bool statusDeSucesso(long status) {
    // Only 200, 201 and 202 count as success; any other status, 204 included, is a failure.
    return status == 200 || status == 201 || status == 202;
}

std::string serializar(const nlohmann::ordered_json& v) {
    // The replace handler writes U+FFFD for invalid UTF-8 instead of throwing.
    return v.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

} // namespace

void TDSRestCommand::Prepare(const TDSRestParameterMetaData* meta, std::size_t n) {
    fParametros.clear();
    fParametros.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
        fParametros.emplace_back(meta[i]);
    fPreparado = true;
    ++fPreparacoes;
}

std::string TDSRestCommand::codificar(const std::string& texto) {
    static const char* const hex = "0123456789ABCDEF";
    std::string r;
    r.reserve(texto.size());
    // Percent-encodes every byte except letters, digits and -._~. For example, 'a b' becomes
    // 'a%20b', and a two-byte UTF-8 character becomes two %XX groups.
    for (unsigned char ch : texto) {
        if ((ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '-' ||
            ch == '.' || ch == '_' || ch == '~') {
            r += static_cast<char>(ch);
        } else {
            r += '%';
            // High nibble, then low nibble: byte 0x2F gives '%2F'.
            r += hex[ch >> 4];
            r += hex[ch & 15];
        }
    }
    return r;
}

void TDSRestCommand::setText(const std::string& texto) {
    fText = texto;
    const auto ponto = fText.find('.');
    const std::string classe = fText.substr(0, ponto);
    // With no dot the method part is empty. setText("C.m") gives the prefix /datasnap/rest/C/m/.
    const std::string metodo = ponto == std::string::npos ? std::string() : fText.substr(ponto + 1);
    // A quoted name is sent as it is written (quotes included), so the server calls exactly it.
    fPrefixo = "/datasnap/rest/" + codificar(classe) + "/" + codificar(metodo) + "/";
}

std::string TDSRestCommand::caminho() const {
    std::string r = fPrefixo;
    // Simple parameters before the first JSON one travel in the path.
    for (const auto& p : fParametros) {
        // Stops at the first output or JSON parameter, so a simple input that follows a JSON one
        // travels only in the body.
        if (!p.isInput() || p.isJSON()) break;
        r += codificar(p.asPathText());
        r += '/';
    }
    return r;
}

bool TDSRestCommand::corpo(std::string& destino) const {
    std::vector<const TDSRestParameter*> noCorpo;
    bool jsonVisto = false;
    for (const auto& p : fParametros) {
        if (!p.isInput()) continue;
        jsonVisto = jsonVisto || p.isJSON();
        // Once a JSON input has been seen, it and every later input go in the body.
        if (jsonVisto) noCorpo.push_back(&p);
    }
    if (noCorpo.empty()) return false;
    // A single body input is sent alone; two or more are wrapped as {"_parameters":[...]}.
    if (noCorpo.size() == 1) {
        destino = serializar(noCorpo.front()->value());
    } else {
        nlohmann::ordered_json lista = nlohmann::ordered_json::array();
        for (const auto* p : noCorpo)
            lista.push_back(p->value());
        destino = serializar(nlohmann::ordered_json{{"_parameters", lista}});
    }
    return true;
}

TPedidoREST TDSRestCommand::pedido() const {
    TPedidoREST p;
    p.verbo = fRequestType;
    p.caminho = caminho();
    p.temCorpo = corpo(p.corpo);
    // The return value, if there is one, is the last parameter and is not an input.
    p.temRetorno = !fParametros.empty() && !fParametros.back().isInput();
    p.retornoBooleano = p.temRetorno && fParametros.back().metaData().DBXType == dbx::TipoBooleano;
    return p;
}

TRespostaREST TDSRestCommand::enviar(const TPedidoREST& pedido) const {
    return fConexao->executar(pedido.verbo, pedido.caminho, pedido.corpo, pedido.temCorpo);
}

void TDSRestCommand::verificarStatus(const TRespostaREST& resposta, const nlohmann::ordered_json& doc) {
    // An error member wins even on a success status, and a non-string error is reported as its
    // JSON text.
    if (doc.is_object() && doc.contains("error")) throw ErroVORA(textoMembro(doc["error"]));
    if (!statusDeSucesso(resposta.status)) {
        std::string texto = "HTTP " + std::to_string(resposta.status);
        if (!resposta.motivo.empty()) texto += " " + resposta.motivo;
        throw ErroVORA(texto);
    }
}

std::string TDSRestCommand::ExecuteTexto() {
    return executarTexto(pedido());
}

std::string TDSRestCommand::executarTexto(const TPedidoREST& pedido) const {
    TRespostaREST resposta = enviar(pedido);
    // A success body is returned without being parsed; only a failure body is read for its error
    // member.
    if (statusDeSucesso(resposta.status)) return std::move(resposta.corpo);
    verificarStatus(resposta, vora::lerJsonLimitado(resposta.corpo));
    throw ErroVORA(RespostaInvalida); // not reached: a failure status always throws above
}

void TDSRestCommand::Execute(const std::string& requestFilter) {
    (void)requestFilter; // our server knows no filters; the argument is always empty
    nlohmann::ordered_json valor = executar(pedido());
    if (!fParametros.empty() && !fParametros.back().isInput()) fParametros.back().value() = std::move(valor);
}

nlohmann::ordered_json TDSRestCommand::executar(const TPedidoREST& pedido) const {
    const TRespostaREST resposta = enviar(pedido);
    nlohmann::ordered_json doc = vora::lerJsonLimitado(resposta.corpo);
    verificarStatus(resposta, doc);
    // The envelope must hold a result array even for methods with no return value.
    if (!doc.is_object() || !doc.contains("result") || !doc["result"].is_array())
        throw ErroVORA(RespostaInvalida);
    if (!pedido.temRetorno) return nullptr;
    auto& resultado = doc["result"];
    // The return value is the last element of result; an empty array gives null.
    nlohmann::ordered_json valor = resultado.empty() ? nlohmann::ordered_json() : std::move(resultado.back());
    if (pedido.retornoBooleano && !valor.is_boolean()) throw ErroVORA(RespostaInvalida);
    return valor;
}

const nlohmann::ordered_json& TDSRestCommand::returnValue() const {
    if (!fParametros.empty() && !fParametros.back().isInput()) return fParametros.back().value();
    return fNulo;
}

nlohmann::ordered_json TDSRestCommand::takeReturnValue() {
    // Moves the stored value out instead of copying it.
    if (!fParametros.empty() && !fParametros.back().isInput()) return std::move(fParametros.back().value());
    return nullptr;
}
