#include "backend/EscritorJson.h"

#include <charconv>

namespace {
const char hexa[] = "0123456789abcdef";

void unicode(std::string& s, uint32_t cp) {
    const char esc[6] = {
        '\\', 'u', hexa[(cp >> 12) & 0xF], hexa[(cp >> 8) & 0xF], hexa[(cp >> 4) & 0xF], hexa[cp & 0xF]};
    s.append(esc, 6);
}

// Length of a well-formed UTF-8 sequence at p (and its code point), or 0.
size_t sequencia(const unsigned char* p, size_t resta, uint32_t& cp) {
    const unsigned char b = p[0];
    size_t n;
    uint32_t minimo;
    // Lead bytes C0, C1 and F5..FF are refused at once, since they can only start overlong or
    // out-of-range sequences.
    if (b >= 0xC2 && b <= 0xDF) {
        n = 2, cp = b & 0x1F, minimo = 0x80;
    } else if (b >= 0xE0 && b <= 0xEF) {
        n = 3, cp = b & 0x0F, minimo = 0x800;
    } else if (b >= 0xF0 && b <= 0xF4) {
        n = 4, cp = b & 0x07, minimo = 0x10000;
    } else {
        return 0;
    }
    if (resta < n) return 0;
    for (size_t i = 1; i < n; ++i) {
        if ((p[i] & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (p[i] & 0x3F);
    }
    // minimo rejects overlong forms (E0 80 80 decodes to 0, which is below 0x800); the other tests
    // refuse values past U+10FFFF and UTF-16 surrogates.
    if (cp < minimo || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}
} // namespace

EscritorJson::EscritorJson(std::string& saida) : s_(saida) {}

// A value right after a key writes no comma, while inside a container every value but the first
// does. For {"a":1,"b":2}, the key b finds the flag already set and writes the comma.
void EscritorJson::antesDeValor() {
    if (depoisDeChave_) {
        depoisDeChave_ = false;
        return;
    }
    if (virgula_.empty()) return;
    if (virgula_.back()) s_ += ',';
    virgula_.back() = true;
}

void EscritorJson::abrirObjeto() {
    antesDeValor();
    s_ += '{';
    virgula_.push_back(false);
}

// Closing writes no comma and just pops the flag; the parent already counted this container as a
// value when it was opened.
void EscritorJson::fecharObjeto() {
    s_ += '}';
    virgula_.pop_back();
}

void EscritorJson::abrirVetor() {
    antesDeValor();
    s_ += '[';
    virgula_.push_back(false);
}

void EscritorJson::fecharVetor() {
    s_ += ']';
    virgula_.pop_back();
}

void EscritorJson::chave(std::string_view nome) {
    antesDeValor();
    escapar(s_, nome);
    s_ += ':';
    depoisDeChave_ = true;
}

void EscritorJson::chaveEscrita(std::string_view escrita) {
    antesDeValor();
    s_.append(escrita);
    depoisDeChave_ = true;
}

std::string EscritorJson::escrita(std::string_view nome) {
    std::string r;
    escapar(r, nome);
    r += ':';
    return r;
}

void EscritorJson::texto(std::string_view valor) {
    antesDeValor();
    escapar(s_, valor);
}

void EscritorJson::inteiro(int64_t valor) {
    antesDeValor();
    char buf[24];
    // 24 bytes hold any int64; the longest, -9223372036854775808, is 20 characters.
    auto fim = std::to_chars(buf, buf + sizeof buf, valor).ptr;
    s_.append(buf, fim);
}

void EscritorJson::booleano(bool valor) {
    antesDeValor();
    s_ += valor ? "true" : "false";
}

void EscritorJson::nulo() {
    antesDeValor();
    s_ += "null";
}

void EscritorJson::documento(const nlohmann::ordered_json& valor) {
    antesDeValor();
    // Indent -1 writes compact text, and ensure_ascii with replace gives the same escaping as
    // escapar.
    s_ += valor.dump(-1, ' ', true, nlohmann::ordered_json::error_handler_t::replace);
}

void EscritorJson::escrito(std::string_view valor) {
    antesDeValor();
    s_.append(valor);
}

void EscritorJson::escapar(std::string& s, std::string_view valor) {
    const auto* p = reinterpret_cast<const unsigned char*>(valor.data());
    const size_t n = valor.size();
    // Remembered so the fallback can drop everything this call appended, opening quote included.
    const size_t inicio = s.size();
    s += '"';
    size_t i = 0;
    while (i < n) {
        // Runs of plain ASCII are copied at once.
        size_t j = i;
        while (j < n && p[j] >= 0x20 && p[j] < 0x7F && p[j] != '"' && p[j] != '\\')
            ++j;
        s.append(valor.data() + i, j - i);
        if (j == n) break;
        i = j;
        const unsigned char b = p[i];
        if (b < 0x80) {
            switch (b) {
            case '"':
                s += "\\\"";
                break;
            case '\\':
                s += "\\\\";
                break;
            case '\b':
                s += "\\b";
                break;
            case '\t':
                s += "\\t";
                break;
            case '\n':
                s += "\\n";
                break;
            case '\f':
                s += "\\f";
                break;
            case '\r':
                s += "\\r";
                break;
            default:
                unicode(s, b);
                break;
            }
            ++i;
            continue;
        }
        uint32_t cp = 0;
        const size_t len = sequencia(p + i, n - i, cp);
        if (len == 0) {
            // Broken UTF-8 is rare (texts are checked on the way in); the library's own rules
            // for where the replacement goes are kept by letting it write the whole text.
            s.resize(inicio);
            s += nlohmann::ordered_json(std::string(valor))
                     .dump(-1, ' ', true, nlohmann::ordered_json::error_handler_t::replace);
            return;
        }
        if (cp <= 0xFFFF) {
            unicode(s, cp);
        } else {
            unicode(s, 0xD7C0u + (cp >> 10));
            unicode(s, 0xDC00u + (cp & 0x3FFu));
        }
        i += len;
    }
    s += '"';
}
