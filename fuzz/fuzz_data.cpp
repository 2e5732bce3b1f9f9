// The regional date and time parsers: the model's (client and server) and the server's reading
// of a date sent by a client. Input: one byte choosing the regional formats, then the text.
#include <cstdint>
#include <string>

#include "backend/DataHora.h"
#include "backend/ErroProtocolo.h"
#include "model/ErroVORA.h"
#include "model/TDateTime.h"

namespace {

struct Formato {
    const char* data;
    const char* hora;
};
constexpr Formato formatos[] = {
    {"dd/mm/yyyy", "hh:mm:ss"}, {"d/m/yyyy", "h:mm:ss"}, {"yyyy-mm-dd", "hh:nn:ss"},
    {"mm/dd/yyyy", "hh:mm"},    {"dd.mm.yyyy", "h:nn"},  {"d-m-yyyy", "hh:mm:ss"},
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t n) {
    if (n < 1) return 0;
    const Formato& f = formatos[dados[0] % std::size(formatos)];
    vora::definirFormatoRegional(f.data, f.hora);
    const std::string texto(reinterpret_cast<const char*>(dados + 1), n - 1);
    for (auto ler : {&vora::lerData, &vora::lerHora, &vora::lerDataHora}) {
        try {
            TDateTime t = ler(texto);
            (void)vora::formatarDataHora(t);
        } catch (const EConvertError&) {
        }
    }
    try {
        DataHora d = DataHora::lerDataDoCliente(texto);
        (void)d.iso();
        (void)DataHora::deIso(d.iso());
    } catch (const ErroProtocolo&) {
    }
    (void)DataHora::deIso(texto);
    return 0;
}
