/*
 * Reads a server answer with simdjson's on-demand parser and accepts exactly what the nlohmann
 * document reader would. lerResposta trims the text, makes room for padding and walks the root
 * object's members. pular walks every value to its end, so content nobody asked for is still
 * checked. Each reader checks the nesting depth through tipo and nivel. The scalar readers skip a
 * value of the wrong kind and report false, and numbers are checked by grammar and, when needed,
 * by nlohmann.
 */
#include "model/TLeitorOnDemand.h"

#include "model/ErroVORA.h"
#include "model/LeituraJson.h"

#include <charconv>
#include <cstring>
#include <optional>

using simdjson::ondemand::json_type;

namespace {

// The single message for any malformed answer, whatever check failed.
const char* const RespostaInvalida = "Resposta inválida do servidor.";

// Thrown from nlohmann's parse callback to stop a parse that nests too deep; documentoDoTrecho
// turns it into Invalido.
struct Profundo {};

// Strips whitespace after a token, so a raw token like "12 " compares and parses as "12".
std::string_view aparado(std::string_view t) {
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t' || t.back() == '\n' || t.back() == '\r'))
        t.remove_suffix(1);
    return t;
}

bool digito(char c) {
    return c >= '0' && c <= '9';
}

// -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?; `inteiro` when neither fraction nor exponent.
bool numeroValido(std::string_view t, bool& inteiro) {
    size_t i = 0;
    const size_t n = t.size();
    if (i < n && t[i] == '-') ++i;
    if (i == n || !digito(t[i])) return false;
    // A leading 0 takes no further digits, so "012" stops at index 1 and fails the final check.
    if (t[i++] != '0')
        while (i < n && digito(t[i]))
            ++i;
    inteiro = true;
    if (i < n && t[i] == '.') {
        inteiro = false;
        ++i;
        if (i == n || !digito(t[i])) return false;
        while (i < n && digito(t[i]))
            ++i;
    }
    if (i < n && (t[i] == 'e' || t[i] == 'E')) {
        inteiro = false;
        ++i;
        if (i < n && (t[i] == '+' || t[i] == '-')) ++i;
        if (i == n || !digito(t[i])) return false;
        while (i < n && digito(t[i]))
            ++i;
    }
    // The whole token must match: "1.5x" fails here.
    return i == n;
}

// The number at v, its grammar checked; a number the document reader refuses (too large for a
// double) is refused too. Whole numbers of up to 18 digits always fit; anything else is checked
// by the document reader itself (rare in a listing).
std::string_view tokenNumerico(TLeitorOnDemand::Valor& v, bool& inteiro) {
    const std::string_view t = aparado(v.raw_json_token());
    if (!numeroValido(t, inteiro)) throw TLeitorOnDemand::Invalido{};
    // An integer of at most 18 characters is below 2^63 and needs no second parse. Fractions,
    // exponents and longer tokens are parsed by nlohmann without exceptions, and a discarded
    // result means it refuses them.
    if ((!inteiro || t.size() > 18) && nlohmann::ordered_json::parse(t, nullptr, false).is_discarded())
        throw TLeitorOnDemand::Invalido{};
    return t;
}

} // namespace

void TLeitorOnDemand::nivel(int profundidade) {
    if (profundidade > vora::profundidadeMaximaJson) throw Invalido{};
}

// The depth is checked before the value is looked at, so a too-deep value fails even when it would
// only be skipped.
json_type TLeitorOnDemand::tipo(Valor& v, int profundidade) {
    nivel(profundidade);
    json_type t;
    if (v.type().get(t)) throw Invalido{};
    return t;
}

void TLeitorOnDemand::pular(Valor& v, int profundidade) {
    switch (tipo(v, profundidade)) {
    case json_type::object:
        // Members and elements sit one level deeper than their container, so deep nesting reaches
        // nivel's limit.
        membros(v, profundidade, [profundidade](std::string_view, Valor& m) { pular(m, profundidade + 1); });
        return;
    case json_type::array:
        elementos(v, profundidade, [profundidade](Valor& e) { pular(e, profundidade + 1); });
        return;
    case json_type::string: {
        std::string_view s;
        if (v.get_string().get(s)) throw Invalido{};
        return;
    }
    case json_type::boolean: {
        bool b = false;
        if (v.get_bool().get(b)) throw Invalido{};
        return;
    }
    case json_type::null: {
        bool nulo = false;
        // A value typed null that is not the literal null is refused.
        if (v.is_null().get(nulo) || !nulo) throw Invalido{};
        return;
    }
    case json_type::number: {
        bool inteiro = false;
        tokenNumerico(v, inteiro);
        return;
    }
    }
    // Reached only for a type outside the six handled above.
    throw Invalido{};
}

bool TLeitorOnDemand::texto(Valor& v, int profundidade, std::string& destino) {
    if (tipo(v, profundidade) != json_type::string) {
        pular(v, profundidade);
        return false;
    }
    std::string_view s;
    if (v.get_string().get(s)) throw Invalido{};
    // The view points into the parser's buffer, so the text is copied into destino.
    destino.assign(s);
    return true;
}

bool TLeitorOnDemand::inteiro(Valor& v, int profundidade, int32_t& destino) {
    if (tipo(v, profundidade) != json_type::number) {
        pular(v, profundidade);
        return false;
    }
    bool ehInteiro = false;
    const std::string_view t = tokenNumerico(v, ehInteiro);
    // A fraction or exponent is left to the caller as not an integer. The token has already been
    // checked.
    if (!ehInteiro) return false;
    int64_t x = 0;
    const auto [fim, erro] = std::from_chars(t.data(), t.data() + t.size(), x);
    // The parse goes to 64 bits before the range check: "3000000000" parses but exceeds INT32_MAX,
    // so the result is false. A token too long for int64 fails with an error code.
    if (erro != std::errc() || fim != t.data() + t.size() || x < INT32_MIN || x > INT32_MAX) return false;
    destino = static_cast<int32_t>(x);
    return true;
}

std::string_view TLeitorOnDemand::numero(Valor& v, int profundidade, bool& inteiro) {
    // Unlike the other readers, a value of the wrong kind throws instead of being skipped.
    if (tipo(v, profundidade) != json_type::number) throw Invalido{};
    return tokenNumerico(v, inteiro);
}

bool TLeitorOnDemand::booleano(Valor& v, int profundidade, bool& destino) {
    if (tipo(v, profundidade) != json_type::boolean) {
        pular(v, profundidade);
        return false;
    }
    if (v.get_bool().get(destino)) throw Invalido{};
    return true;
}

nlohmann::ordered_json TLeitorOnDemand::documentoDoTrecho(std::string_view trecho, int profundidade) {
    try {
        nlohmann::ordered_json d = nlohmann::ordered_json::parse(
            trecho,
            [profundidade](int p, nlohmann::ordered_json::parse_event_t, nlohmann::ordered_json&) {
                // p counts the levels inside the slice; adding profundidade gives the depth in the
                // whole answer. The exception leaves parse and is caught below.
                if (p + profundidade > vora::profundidadeMaximaJson) throw Profundo{};
                return true;
            },
            false);
        if (d.is_discarded()) throw Invalido{};
        return d;
    } catch (const Profundo&) {
        throw Invalido{};
    }
}

nlohmann::ordered_json TLeitorOnDemand::documento(Valor& v, int profundidade) {
    const json_type t = tipo(v, profundidade);
    if (t == json_type::object || t == json_type::array) {
        // The start is taken before walking, because after pular the value's position has moved
        // on.
        const char* a = inicio(v);
        pular(v, profundidade);
        // The slice runs from the value's first byte to where the walk stopped.
        return documentoDoTrecho(std::string_view(a, static_cast<size_t>(depois(v) - a)), profundidade);
    }
    // A scalar is its token (a number is not consumed by pular).
    const std::string_view token = v.raw_json_token();
    pular(v, profundidade);
    return documentoDoTrecho(aparado(token), profundidade);
}

const char* TLeitorOnDemand::inicio(Valor& v) {
    return v.raw_json_token().data();
}

const char* TLeitorOnDemand::depois(Valor& v) {
    const char* p = nullptr;
    // After a value has been walked, this is where the text goes on.
    if (v.current_location().get(p)) throw Invalido{};
    return p;
}

void TLeitorOnDemand::lerResposta(std::string& resposta, const std::function<void()>& recomecar,
                                  const std::function<void(Valor&)>& elemento,
                                  const std::function<void()>& falhaPendente) {
    // The document reader takes a null character for the end of the text, and skips a byte order
    // mark (a broken one is no JSON).
    std::string_view texto(resposta);
    // Everything from the first null byte on is ignored, matching how the document reader ends the
    // text there.
    if (const void* nulo = std::memchr(texto.data(), '\0', texto.size()))
        texto = texto.substr(0, static_cast<size_t>(static_cast<const char*>(nulo) - texto.data()));
    // A leading 0xEF must begin a full three-byte order mark; otherwise the answer is refused.
    if (!texto.empty() && static_cast<unsigned char>(texto[0]) == 0xEF) {
        if (texto.size() < 3 || static_cast<unsigned char>(texto[1]) != 0xBB ||
            static_cast<unsigned char>(texto[2]) != 0xBF)
            throw ErroVORA(RespostaInvalida);
        texto.remove_prefix(3);
    }
    const size_t inicioTexto = static_cast<size_t>(texto.data() - resposta.data());
    if (resposta.capacity() < inicioTexto + texto.size() + simdjson::SIMDJSON_PADDING) {
        // reserve may reallocate, so the view is rebuilt from the new buffer using the saved
        // offset.
        resposta.reserve(inicioTexto + texto.size() + simdjson::SIMDJSON_PADDING);
        texto = std::string_view(resposta.data() + inicioTexto, texto.size());
    }

    std::optional<std::string> erro;
    bool temResultado = false;
    try {
        // One parser per thread, kept between calls so its buffers are reused.
        thread_local simdjson::ondemand::parser parser;
        simdjson::ondemand::document doc;
        // The padding simdjson reads past the text is taken from the string's spare capacity.
        if (parser
                .iterate(simdjson::padded_string_view(texto.data(), texto.size(),
                                                      resposta.capacity() - inicioTexto))
                .get(doc))
            throw Invalido{};
        json_type t;
        // Anything but an object is not an answer (and a malformed text fails the same way).
        if (doc.type().get(t) || t != json_type::object) throw ErroVORA(RespostaInvalida);
        simdjson::ondemand::object raiz;
        if (doc.get_object().get(raiz)) throw Invalido{};
        for (auto campo : raiz) {
            simdjson::ondemand::field c;
            if (std::move(campo).get(c)) throw Invalido{};
            // Each root key stands at depth 1.
            nivel(1);
            std::string_view chave;
            if (c.unescaped_key().get(chave)) throw Invalido{};
            Valor& v = c.value();
            if (chave == "error") {
                nlohmann::ordered_json e = documento(v, 1);
                // A string error is kept as its text; any other value is kept as its JSON dump,
                // e.g. {"code":3}.
                erro = e.is_string() ? e.get<std::string>() : e.dump();
            } else if (chave == "result") {
                // A repeated member replaces the earlier one, as in the document.
                recomecar();
                // temResultado follows only the last "result": an array followed by a second,
                // non-array "result" leaves it false.
                temResultado = elementos(v, 1, [&](Valor& x) {
                    recomecar();
                    elemento(x);
                });
            } else {
                pular(v, 1);
            }
        }
        // Nothing may follow the object.
        const char* resto = nullptr;
        // Only reaching the end of the text is accepted, so any trailing value fails.
        if (doc.current_location().get(resto) != simdjson::OUT_OF_BOUNDS) throw Invalido{};
    } catch (const Invalido&) {
        // ErroVORA thrown inside the walk passes through unchanged; only Invalido becomes the
        // generic message.
        throw ErroVORA(RespostaInvalida);
    }
    // An error member wins over a missing result, and both are reported before the caller's
    // pending failure.
    if (erro) throw ErroVORA(*erro);
    if (!temResultado) throw ErroVORA(RespostaInvalida);
    if (falhaPendente) falhaPendente();
}
