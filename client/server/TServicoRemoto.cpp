/*
 * Runs one catalogued remote call with its service handling. It replaces the spaces of titulo when
 * the entry is flagged, calls the proxy, and checks the answer's envelope as the entry's flags
 * ask. Failures go through traduzirFalhas unless SemTraducao is set.
 */
#include "client/server/TServicoRemoto.h"

#include <charconv>

// Only ' ' is replaced and tabs are not, so "a b" becomes "a#espaco#b". reserve covers only the
// unchanged length.
std::string TServicoRemoto::prepararTitulo(const std::string& titulo) {
    std::string r;
    r.reserve(titulo.size());
    for (char c : titulo) {
        if (c == ' ')
            r += "#espaco#";
        else
            r += c;
    }
    return r;
}

std::optional<nlohmann::ordered_json>
TServicoRemoto::executar(TDSAdminRestClient& proxy, const TMetodoRemoto& metodo,
                         std::vector<nlohmann::ordered_json> argumentos) {
    // argumentos is a copy, so the caller's values stay as they were. Only a string argument whose
    // input is named titulo is replaced, and the bound on entradas() keeps the return description
    // out.
    if (metodo.trata(TMetodoRemoto::TituloPreparado))
        for (std::size_t i = 0; i < argumentos.size() && i < metodo.entradas(); ++i)
            if (std::string(metodo.parametros[i].Name) == "titulo" && argumentos[i].is_string())
                argumentos[i] = prepararTitulo(argumentos[i].get<std::string>());
    auto chamada = [&]() -> std::optional<nlohmann::ordered_json> {
        nlohmann::ordered_json valor = proxy.executar(metodo, argumentos);
        if (metodo.trata(TMetodoRemoto::VerificaErro)) verificarErro(valor);
        if (metodo.trata(TMetodoRemoto::VerificaValidacao)) verificarValidacao(valor);
        if (metodo.trata(TMetodoRemoto::VerificaResultado))
            return nlohmann::ordered_json(verificarResultado(valor));
        // With an E or V check the answer is only an envelope, so nothing is returned, and the
        // same holds when the entry has no return parameter.
        if (!metodo.temRetorno() || metodo.trata(TMetodoRemoto::VerificaErro) ||
            metodo.trata(TMetodoRemoto::VerificaValidacao))
            return std::nullopt;
        return valor;
    };
    if (metodo.trata(TMetodoRemoto::SemTraducao)) return chamada();
    return traduzirFalhas(chamada);
}

std::string TServicoRemoto::textoMembro(const nlohmann::ordered_json& valor) {
    return valor.is_string() ? valor.get<std::string>() : valor.dump();
}

void TServicoRemoto::verificarErro(const nlohmann::ordered_json& envelope) {
    if (envelope.is_object() && envelope.contains("erro")) throw ErroVORA(textoMembro(envelope["erro"]));
}

void TServicoRemoto::verificarValidacao(const nlohmann::ordered_json& envelope) {
    if (envelope.is_object() && envelope.contains("validacao"))
        throw ErroVORA(textoMembro(envelope["validacao"]));
}

int32_t TServicoRemoto::verificarResultado(const nlohmann::ordered_json& envelope) {
    int32_t id = -1;
    if (envelope.is_object() && envelope.contains("resultado")) {
        // The member is read as its text, so 15 and "15" are the same id.
        const std::string texto = textoMembro(envelope["resultado"]);
        int32_t valor = 0;
        // For example, 15 and "15" give 15. "15a" and "1.5" stop early, and "99999999999"
        // overflows, so each leaves -1. A server result of -1 is also treated as absent.
        const auto [fim, erro] = std::from_chars(texto.data(), texto.data() + texto.size(), valor);
        if (erro == std::errc() && fim == texto.data() + texto.size() && !texto.empty()) id = valor;
    }
    if (id != -1) return id;
    if (envelope.is_object() && envelope.contains("mensagem"))
        throw ErroVORA(textoMembro(envelope["mensagem"]));
    throw ErroVORA(MensagemResultadoAusente);
}
