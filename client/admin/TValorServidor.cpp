/*
 * Reads members of server JSON objects leniently. Text comes back empty, and integers come back as
 * the given default, whenever the object, the member or its value does not fit.
 */
#include "client/admin/TValorServidor.h"

#include <algorithm>
#include <charconv>

using nlohmann::ordered_json;

std::string TValorServidor::texto(const ordered_json& objeto, const char* chave) {
    if (!objeto.is_object()) return {};
    const auto it = objeto.find(chave);
    if (it == objeto.end() || it->is_null()) return {};
    // A number 5 gives "5" and true gives "true".
    return it->is_string() ? it->get<std::string>() : it->dump();
}

std::string TValorServidor::textoSemAspas(const ordered_json& objeto, const char* chave) {
    std::string t = texto(objeto, chave);
    t.erase(std::remove(t.begin(), t.end(), '"'), t.end());
    return t;
}

int32_t TValorServidor::inteiro(const ordered_json& objeto, const char* chave, int32_t padrao) {
    if (!objeto.is_object()) return padrao;
    const auto it = objeto.find(chave);
    if (it == objeto.end()) return padrao;
    if (it->is_number_integer()) {
        const auto v = it->get<int64_t>();
        // An integer outside 32 bits, such as 3000000000, gives the default rather than a wrapped
        // value.
        if (v >= INT32_MIN && v <= INT32_MAX) return static_cast<int32_t>(v);
        return padrao;
    }
    int32_t v = 0;
    if (it->is_string() && lerInteiro(it->get<std::string>(), v)) return v;
    return padrao;
}

bool TValorServidor::lerInteiro(const std::string& texto, int32_t& valor) {
    const auto inicio = texto.find_first_not_of(" \t");
    if (inicio == std::string::npos) return false;
    const auto fim = texto.find_last_not_of(" \t") + 1;
    const char* p = texto.data() + inicio;
    const char* e = texto.data() + fim;
    // std::from_chars takes a leading minus but not a plus, so one plus is skipped here and "+-5"
    // is refused. For example, " +42 " trims to "+42" and reads as 42, while overflow or trailing
    // characters such as "4x" fail.
    if (p != e && *p == '+') {
        ++p;
        if (p != e && *p == '-') return false;
    }
    int32_t v = 0;
    const auto r = std::from_chars(p, e, v);
    if (r.ec != std::errc() || r.ptr != e) return false;
    valor = v;
    return true;
}
