#pragma once
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

// The result objects of the methods whose callers check "erro", "resultado" or "validacao".
class Envelope {
public:
    // {"resultado": id, "mensagem": texto}: never "erro" or "validacao", whose mere presence fails.
    static nlohmann::ordered_json sucesso(int64_t resultado, const std::string& mensagem);
    // One shape for every check: {"erro", "validacao", "resultado": -1, "mensagem"}.
    static nlohmann::ordered_json falha(const std::string& texto);
};
