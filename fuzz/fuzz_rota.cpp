// Request path splitting, percent-decoding and the arguments of a call. Input: one byte choosing
// the method's shape, the target, then after a line feed the body.
#include <cstdint>
#include <string>
#include <vector>

#include "backend/ArgumentosRest.h"
#include "backend/ErroProtocolo.h"
#include "backend/LeitorJson.h"

namespace {

using P = Metodo::Parametro;
using T = Metodo::Tipo;

// Every entry gets the same class name; only the method name and its parameter list differ between
// them.
Metodo metodo(const char* nome, std::vector<P> ps) {
    Metodo m;
    m.classe = "TMensagemMetodos";
    m.nome = nome;
    m.parametros = std::move(ps);
    return m;
}

// The parameter lists the server's methods have: texts, integers, the date-taking ones, a body.
const std::vector<Metodo>& metodos() {
    // Built once; the first input byte indexes it modulo its ten entries, e.g. byte 12 gives index
    // 2, autenticaUsuario with two text parameters.
    static const std::vector<Metodo> ms = {
        metodo("handShake", {}),
        metodo("getGrupoPorId", {P{"id", T::Inteiro}}),
        metodo("autenticaUsuario", {P{"usuario", T::Texto}, P{"senha", T::Texto}}),
        metodo("getMensagensPaginadas",
               {P{"id_usuario", T::Inteiro}, P{"pagina", T::Inteiro}, P{"titulo", T::Texto}}),
        metodo("getMensagensFiltroData", {P{"id_usuario", T::Inteiro}, P{"pagina", T::Inteiro},
                                          P{"data", T::Texto}, P{"titulo", T::Texto}}),
        metodo("excluirMensagensUsuarioFiltroData",
               {P{"id_usuario", T::Inteiro}, P{"data", T::Texto}, P{"titulo", T::Texto}}),
        metodo("getLogPorPeriodo", {P{"strDataInicial", T::Texto}, P{"strDataFinal", T::Texto}}),
        metodo("inserirGrupo", {P{"jsGrupo", T::Objeto}}),
        metodo("inserirEmpresasSincronizacao", {P{"lista", T::Vetor}}),
        metodo("misto", {P{"id", T::Inteiro}, P{"doc", T::Objeto}}),
    };
    return ms;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t n) {
    if (n < 1) return 0;
    const Metodo& m = metodos()[dados[0] % metodos().size()];
    std::string alvo(reinterpret_cast<const char*>(dados + 1), n - 1), corpo;
    // The first line feed splits target from body, e.g. "/x?id=1\n{}" gives the target "/x?id=1"
    // and the body "{}"; with no line feed the whole rest is the target and the body stays empty.
    if (auto corte = alvo.find('\n'); corte != std::string::npos) {
        corpo = alvo.substr(corte + 1);
        alvo.resize(corte);
    }
    // The route's parameters come from the target as split above; decodificar is also run on the
    // whole raw target on its own.
    auto rota = ArgumentosRest::rota(alvo);
    (void)ArgumentosRest::decodificar(alvo);
    // ErroProtocolo is the expected rejection of bad arguments and ends the run quietly; any other
    // exception reaches the fuzzer.
    try {
        for (const auto& a : ArgumentosRest::ler(m, rota.params, corpo))
            (void)LeitorJson::textoDe(a);
    } catch (const ErroProtocolo&) {
    }
    return 0;
}
