#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

// Reads members of incoming documents the way the client's generic reader writes them:
// a number where text is expected is its decimal text, a numeric text where a number is
// expected is that number. Absent or unreadable members give nullopt.
class LeitorJson {
public:
    static std::optional<std::string> texto(const nlohmann::ordered_json& obj, const char* chave);
    static std::optional<int32_t> inteiro(const nlohmann::ordered_json& obj, const char* chave);
    static std::optional<bool> booleano(const nlohmann::ordered_json& obj, const char* chave);
    // The value's own text: strings unquoted, numbers in decimal, true/false, null as "".
    static std::string textoDe(const nlohmann::ordered_json& v);
    // Optional sign and decimal digits within 32 bits.
    static std::optional<int32_t> lerInteiro(const std::string& s);
    static bool utf8Valido(const std::string& s);
};
