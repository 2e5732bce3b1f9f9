// The JSON parameter reader: the body as an object or array parameter, then the tolerant member
// readers every handler uses, and the server's own serialisation. Input: one byte choosing object
// or array, then the body.
#include <cstdint>
#include <string>

#include "backend/ArgumentosRest.h"
#include "backend/ErroProtocolo.h"
#include "backend/LeitorJson.h"

using json = nlohmann::ordered_json;

namespace {

void ler(const json& v) {
    if (v.is_object()) {
        for (const char* chave : {"id", "descricao", "senha", "tipo", "grupo", "valores"}) {
            (void)LeitorJson::texto(v, chave);
            (void)LeitorJson::inteiro(v, chave);
            (void)LeitorJson::booleano(v, chave);
        }
    }
    if (v.is_structured())
        for (const auto& x : v) {
            (void)LeitorJson::textoDe(x);
            if (x.is_object()) {
                (void)LeitorJson::inteiro(x, "id");
                (void)LeitorJson::texto(x, "sigla");
            }
        }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t n) {
    if (n < 1) return 0;
    const Metodo::Parametro p{"doc", dados[0] & 1 ? Metodo::Tipo::Vetor : Metodo::Tipo::Objeto};
    const std::string corpo(reinterpret_cast<const char*>(dados + 1), n - 1);
    try {
        json v = ArgumentosRest::lerCorpo(p, corpo);
        ler(v);
        (void)v.dump(-1, ' ', true, json::error_handler_t::replace);
        json copia = v;
        (void)(copia == v);
    } catch (const ErroProtocolo&) {
    }
    return 0;
}
