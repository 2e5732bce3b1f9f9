/*
 * Both objects are ordered_json, so keys serialise in the order assigned here, and a failure
 * repeats its text under three keys.
 */
#include "backend/Envelope.h"

nlohmann::ordered_json Envelope::sucesso(int64_t resultado, const std::string& mensagem) {
    nlohmann::ordered_json j;
    j["resultado"] = resultado;
    j["mensagem"] = mensagem;
    return j;
}

nlohmann::ordered_json Envelope::falha(const std::string& texto) {
    nlohmann::ordered_json j;
    j["erro"] = texto;
    j["validacao"] = texto;
    j["resultado"] = -1;
    j["mensagem"] = texto;
    return j;
}
