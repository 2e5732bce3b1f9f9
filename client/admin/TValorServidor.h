#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

// How the registration dialogs read the loose members of the server's lists (descriptions and
// ids of groups, permissions, attributes and systems).
class TValorServidor {
public:
    // The member's text: a string as it is, anything else as its JSON text; absent is empty.
    static std::string texto(const nlohmann::ordered_json& objeto, const char* chave);
    // The text of `chave` without any double-quote character.
    static std::string textoSemAspas(const nlohmann::ordered_json& objeto, const char* chave);
    // The member as an integer (a number, or a text holding one); `padrao` otherwise.
    static int32_t inteiro(const nlohmann::ordered_json& objeto, const char* chave, int32_t padrao);
    // A text holding an integer (surrounding blanks allowed); false otherwise.
    static bool lerInteiro(const std::string& texto, int32_t& valor);
};
