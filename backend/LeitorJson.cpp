/*
 * Converts members of parsed JSON objects into text, 32-bit integers and booleans, accepting
 * numbers given as text and text given as numbers, and checks raw strings for well-formed UTF-8.
 * texto, inteiro and booleano each look up one member and share textoDe and lerInteiro for the
 * cross-type cases. A missing member or a non-object gives nullopt.
 */
#include "backend/LeitorJson.h"

#include <charconv>

std::string LeitorJson::textoDe(const nlohmann::ordered_json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_null()) return "";
    // A float with no fraction is written as an integer: 3.0 gives "3", while 2.5 falls through to
    // dump and gives "2.5".
    if (v.is_number_float()) {
        double d = v.get<double>();
        // Range first: converting a double outside int64 is undefined.
        if (d >= -9.2e18 && d <= 9.2e18 && d == static_cast<double>(static_cast<int64_t>(d)))
            return std::to_string(static_cast<int64_t>(d));
    }
    return v.dump();
}

std::optional<std::string> LeitorJson::texto(const nlohmann::ordered_json& obj, const char* chave) {
    if (!obj.is_object()) return std::nullopt;
    auto it = obj.find(chave);
    if (it == obj.end() || it->is_object() || it->is_array()) return std::nullopt;
    return textoDe(*it);
}

std::optional<int32_t> LeitorJson::lerInteiro(const std::string& s) {
    if (s.empty()) return std::nullopt;
    const char* ini = s.data();
    const char* fim = s.data() + s.size();
    // from_chars takes a minus but not a plus, so a plus is skipped here. A lone "+" leaves an
    // empty range and is refused.
    if (*ini == '+') ++ini;
    int32_t v = 0;
    auto r = std::from_chars(ini, fim, v);
    // Trailing text ("12a"), leading blanks and values past 32 bits ("3000000000") are refused.
    if (r.ec != std::errc() || r.ptr != fim || ini == fim) return std::nullopt;
    return v;
}

std::optional<int32_t> LeitorJson::inteiro(const nlohmann::ordered_json& obj, const char* chave) {
    if (!obj.is_object()) return std::nullopt;
    auto it = obj.find(chave);
    if (it == obj.end()) return std::nullopt;
    // 2^63 and above arrive unsigned: read as int64 they would wrap to negative numbers.
    if (it->is_number_unsigned()) {
        uint64_t v = it->get<uint64_t>();
        if (v > static_cast<uint64_t>(INT32_MAX)) return std::nullopt;
        return static_cast<int32_t>(v);
    }
    // nlohmann also reports unsigned numbers as integers, so the unsigned branch must come first.
    if (it->is_number_integer()) {
        int64_t v = it->get<int64_t>();
        if (v < INT32_MIN || v > INT32_MAX) return std::nullopt;
        return static_cast<int32_t>(v);
    }
    if (it->is_string()) return lerInteiro(it->get<std::string>());
    if (it->is_number_float()) {
        double d = it->get<double>();
        // NaN fails both comparisons and is refused; 5.0 gives 5, 5.5 gives nullopt.
        if (!(d >= INT32_MIN && d <= INT32_MAX) || d != static_cast<double>(static_cast<int64_t>(d)))
            return std::nullopt;
        return static_cast<int32_t>(d);
    }
    return std::nullopt;
}

std::optional<bool> LeitorJson::booleano(const nlohmann::ordered_json& obj, const char* chave) {
    if (!obj.is_object()) return std::nullopt;
    auto it = obj.find(chave);
    if (it == obj.end()) return std::nullopt;
    // Any other kind gives false rather than nullopt unless its text is exactly "true": the string
    // "true" gives true, while 1 and null give false.
    if (it->is_boolean()) return it->get<bool>();
    // The client's reader: true exactly when the text is "true".
    return textoDe(*it) == "true";
}

bool LeitorJson::utf8Valido(const std::string& s) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(s.data());
    size_t n = s.size(), i = 0;
    while (i < n) {
        unsigned char c = p[i];
        size_t len;
        uint32_t cp;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            len = 2;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            len = 3;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            len = 4;
            cp = c & 0x07;
        } else {
            return false;
        }
        if (i + len > n) return false;
        for (size_t k = 1; k < len; ++k) {
            if ((p[i + k] & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        // Overlong forms (C0 80), surrogates (ED A0 80) and code points past 0x10FFFF are refused.
        // So are stray continuation bytes and lead bytes F8 and above, which reach the else
        // branch.
        if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) ||
            (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += len;
    }
    return true;
}
