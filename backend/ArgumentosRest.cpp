/*
 * Turns a DataSnap REST request into a route and the arguments of a method. rota splits the path,
 * with the query dropped, into class, method and raw parameter segments. ler then percent-decodes
 * those segments and regroups the ones that unencoded slashes split apart, either in a short date
 * or in the last text parameter. It converts each leading text or integer parameter and hands the
 * body to lerCorpo as the first JSON parameter. ler and lerCorpo report every rejection as
 * ErroProtocolo::parametroInvalido, naming the parameter concerned.
 */
#include "backend/ArgumentosRest.h"

#include <algorithm>

#include "backend/ErroProtocolo.h"
#include "backend/LeitorJson.h"
#include "model/TDateTime.h"
#include "model/Texto.h"

using json = nlohmann::ordered_json;

namespace {

// Value of one hex digit in either case, or -1 for any other character, which makes decodificar
// reject the escape.
int hexa(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Keeps empty pieces: "/a//b" gives "", "a", "", "b". A string without sep comes back alone, and
// "" gives one empty piece.
std::vector<std::string> dividir(const std::string& s, char sep) {
    std::vector<std::string> r;
    size_t ini = 0;
    for (;;) {
        size_t p = s.find(sep, ini);
        if (p == std::string::npos) {
            r.push_back(s.substr(ini));
            return r;
        }
        r.push_back(s.substr(ini, p - ini));
        ini = p + 1;
    }
}

// Whether parameter i may be a short date that spans several segments. For the two filter methods
// only "data" may; for getLogPorPeriodo every parameter may; for any other method none may.
bool parametroDeData(const Metodo& m, size_t i) {
    const std::string& n = m.parametros[i].nome;
    if (m.nome == "getMensagensFiltroData" || m.nome == "excluirMensagensUsuarioFiltroData")
        return n == "data";
    return m.nome == "getLogPorPeriodo";
}

// A text value that is absent or the literal "null" becomes the empty string; any other text must
// be valid UTF-8 without NUL.
json converterSimples(const Metodo::Parametro& p, const std::optional<std::string>& valor) {
    if (p.tipo == Metodo::Tipo::Texto) {
        if (!valor || *valor == "null") return std::string();
        if (!LeitorJson::utf8Valido(*valor))
            throw ErroProtocolo::parametroInvalido(p.nome, "o texto não está em UTF-8 válido");
        // SQLite and C string functions stop at a NUL: a filter cut there would match more than asked.
        if (valor->find('\0') != std::string::npos)
            throw ErroProtocolo::parametroInvalido(p.nome, "o texto contém o caractere nulo");
        return *valor;
    }
    // Unlike text, an absent or empty integer is an error.
    if (!valor || valor->empty()) throw ErroProtocolo::parametroInvalido(p.nome, "valor ausente");
    auto v = LeitorJson::lerInteiro(*valor);
    if (!v) throw ErroProtocolo::parametroInvalido(p.nome, "número inteiro esperado");
    return *v;
}

// Marker exceptions that leave json::parse early from its callback, each mapped to its own message
// in lerCorpo.
struct Profundo {};
struct ComNulo {};

} // namespace

std::optional<std::string> ArgumentosRest::decodificar(const std::string& s) {
    std::string r;
    r.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '%') {
            r += s[i];
            continue;
        }
        // The two hex digits must both exist: "%4" at the end of a segment fails, while "a%2Fb"
        // decodes to "a/b".
        if (i + 2 >= s.size()) return std::nullopt;
        int a = hexa(s[i + 1]), b = hexa(s[i + 2]);
        if (a < 0 || b < 0) return std::nullopt;
        // The byte is kept raw, so "%00" yields a NUL, and the UTF-8 and NUL checks are left to
        // the callers.
        r += static_cast<char>(a * 16 + b);
        i += 2;
    }
    return r;
}

ArgumentosRest::Rota ArgumentosRest::rota(const std::string& alvo) {
    Rota r;
    // When there is no '?', find gives npos and substr keeps the whole target.
    std::vector<std::string> segs = dividir(alvo.substr(0, alvo.find('?')), '/');
    // "/datasnap/rest/C/m/" -> "", "datasnap", "rest", "C", "m", "": the client ends every path with "/".
    if (segs.size() > 1 && segs.back().empty()) segs.pop_back();
    // A target outside "/datasnap" (compared case-insensitively) stays Desconhecida.
    if (segs.size() < 2 || !segs[0].empty() || vora::minusculas(segs[1]) != "datasnap") return r;
    if (segs.size() < 3 || vora::minusculas(segs[2]) != "rest") {
        r.tipo = Rota::Tipo::NaoImplementada;
        return r;
    }
    // A missing class or method segment becomes nullopt, so "/datasnap/rest/C" is rejected as
    // NomeInvalido, just like a bad escape.
    auto classe = segs.size() > 3 ? decodificar(segs[3]) : std::optional<std::string>();
    auto nome = segs.size() > 4 ? decodificar(segs[4]) : std::optional<std::string>();
    if (!classe || !nome || !LeitorJson::utf8Valido(*classe) || !LeitorJson::utf8Valido(*nome)) {
        r.tipo = Rota::Tipo::NomeInvalido;
        return r;
    }
    // Removes one pair of surrounding quotes: "\"m\"" becomes "m". A lone quote is kept.
    if (nome->size() >= 2 && nome->front() == '"' && nome->back() == '"')
        *nome = nome->substr(1, nome->size() - 2);
    r.tipo = Rota::Tipo::Metodo;
    r.classe = std::move(*classe);
    r.metodo = std::move(*nome);
    // At least five segments exist here because the method name was found; the parameters stay
    // undecoded for ler.
    r.params.assign(segs.begin() + 5, segs.end());
    return r;
}

// Every character of the format that is not a letter counts as a separator: "dd/mm/yyyy" has two,
// so it spans 3 segments.
size_t ArgumentosRest::segmentosDeData() {
    const std::string& f = vora::formatoDataCurta();
    size_t seps = 0;
    for (char ch : f)
        if (!std::isalpha(static_cast<unsigned char>(ch))) ++seps;
    return seps + 1;
}

json ArgumentosRest::lerCorpo(const Metodo::Parametro& p, const std::string& corpo) {
    if (corpo.empty()) throw ErroProtocolo::parametroInvalido(p.nome, "corpo da requisição vazio");
    json v;
    try {
        // With allow_exceptions false, a syntax error yields a discarded value instead of
        // throwing. The callback returns true, so every value is kept.
        v = json::parse(
            corpo,
            [](int profundidade, json::parse_event_t evento, json& valor) {
                // Checked at each parse event, so the limit applies as the text is read.
                if (profundidade > profundidadeMaxima) throw Profundo{};
                if ((evento == json::parse_event_t::value || evento == json::parse_event_t::key) &&
                    valor.is_string() && valor.get_ref<const std::string&>().find('\0') != std::string::npos)
                    throw ComNulo{};
                return true;
            },
            false);
    } catch (const Profundo&) {
        throw ErroProtocolo::parametroInvalido(p.nome, "JSON aninhado em mais de " +
                                                           std::to_string(profundidadeMaxima) + " níveis");
    } catch (const ComNulo&) {
        throw ErroProtocolo::parametroInvalido(p.nome, "o texto contém o caractere nulo");
    }
    if (v.is_discarded()) throw ErroProtocolo::parametroInvalido(p.nome, "JSON inválido");
    // {"_parameters":[x, ...]} becomes x, and only the first element is used. An object with other
    // keys as well is kept whole.
    if (v.is_object() && v.size() == 1 && v.contains("_parameters") && v["_parameters"].is_array()) {
        json lista = std::move(v["_parameters"]);
        if (lista.empty()) throw ErroProtocolo::parametroInvalido(p.nome, "valor ausente");
        v = std::move(lista[0]);
    }
    // Only Objeto and Vetor constrain the shape; any other type accepts any JSON value.
    if (p.tipo == Metodo::Tipo::Objeto && !v.is_object())
        throw ErroProtocolo::parametroInvalido(p.nome, "um objeto JSON era esperado");
    if (p.tipo == Metodo::Tipo::Vetor && !v.is_array())
        throw ErroProtocolo::parametroInvalido(p.nome, "um vetor JSON era esperado");
    return v;
}

std::vector<json> ArgumentosRest::ler(const Metodo& m, std::vector<std::string> segs,
                                      const std::string& corpo) {
    const auto& ps = m.parametros;
    size_t simples = 0;
    // Counts only the leading Texto and Inteiro parameters; the one right after them, ps[simples],
    // is the only one read from the body.
    while (simples < ps.size() &&
           (ps[simples].tipo == Metodo::Tipo::Texto || ps[simples].tipo == Metodo::Tipo::Inteiro))
        ++simples;

    std::vector<std::optional<std::string>> brutos(simples);
    for (size_t i = 0; i < segs.size(); ++i) {
        auto d = decodificar(segs[i]);
        if (!d) {
            // A bad segment past the last simple parameter is reported under that parameter's
            // name; with no simple parameters, under the method's name.
            std::string nome = simples ? ps[std::min(i, simples - 1)].nome : m.nome;
            throw ErroProtocolo::parametroInvalido(nome, "codificação de URL inválida");
        }
        segs[i] = *d;
    }
    // Example with "dd/mm/yyyy" and two date parameters: the segments a,b,c,d,e,f give excesso 4.
    // The first takes min(3,5)=3, leaving excesso 2; the second takes min(3,3)=3. The result is
    // "a/b/c" and "d/e/f".
    if (segs.size() > simples && simples > 0) {
        size_t excesso = segs.size() - simples;
        // Dates written with unencoded slashes first take their segments back.
        std::vector<std::string> juntos;
        size_t pos = 0;
        for (size_t i = 0; i < simples && pos < segs.size(); ++i) {
            size_t pegar = 1;
            if (excesso > 0 && ps[i].tipo == Metodo::Tipo::Texto && parametroDeData(m, i))
                pegar = std::min(segmentosDeData(), excesso + 1);
            excesso -= pegar - 1;
            std::string v = segs[pos];
            for (size_t k = 1; k < pegar; ++k)
                v += "/" + segs[pos + k];
            juntos.push_back(v);
            pos += pegar;
        }
        for (; pos < segs.size(); ++pos)
            juntos.push_back(segs[pos]);
        segs.swap(juntos);
        // Example with two text parameters and segments x,y,z: the regrouping leaves x,y,z, alvo
        // is 1 and extra is 1, so the result is x,"y/z".
        if (segs.size() > simples) {
            // The rest belongs to the last text parameter.
            size_t alvo = simples;
            for (size_t i = simples; i-- > 0;)
                if (ps[i].tipo == Metodo::Tipo::Texto) {
                    alvo = i;
                    break;
                }
            // Integers cannot absorb slashes, so excess segments with no text parameter to take
            // them are rejected.
            if (alvo == simples)
                throw ErroProtocolo::parametroInvalido(ps[simples - 1].nome, "segmentos em excesso");
            size_t extra = segs.size() - simples;
            std::string v = segs[alvo];
            for (size_t k = 1; k <= extra; ++k)
                v += "/" + segs[alvo + k];
            // The joined segments are the ones right after alvo, so later parameters shift. For
            // Texto then Inteiro with a,b,c, the text gets "a/b" and the integer gets c.
            segs.erase(segs.begin() + static_cast<long>(alvo) + 1,
                       segs.begin() + static_cast<long>(alvo + extra) + 1);
            segs[alvo] = v;
        }
    }
    // Parameters without a segment stay nullopt: text becomes "" and an integer fails.
    for (size_t i = 0; i < simples && i < segs.size(); ++i)
        brutos[i] = segs[i];

    std::vector<json> args;
    for (size_t i = 0; i < simples; ++i)
        args.push_back(converterSimples(ps[i], brutos[i]));
    // The body is parsed only when a non-simple parameter exists; otherwise corpo is ignored.
    if (simples < ps.size()) args.push_back(lerCorpo(ps[simples], corpo));
    return args;
}
