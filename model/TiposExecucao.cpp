/*
 * Turns run-history codes into display text, and seconds into an elapsed time. A code without a
 * case comes back as its decimal number, so a value the client has no name for still shows.
 */
#include "model/TiposExecucao.h"

#include <cstdio>

namespace vora {

std::string textoOrigemExecucao(OrigemExecucao origem, const std::string& usuario) {
    switch (origem) {
    case oeProgramada:
        return "Horário programado";
    case oeManual:
        return usuario.empty() ? "Manual" : "Manual por " + usuario;
    case oeNovaTentativa:
        return "Nova tentativa";
    case oeContinua:
        return "Contínua";
    default:
        return std::to_string(origem);
    }
}

std::string textoResultadoExecucao(ResultadoExecucao resultado) {
    switch (resultado) {
    case reSucesso:
        return "Sucesso";
    case reErro:
        return "Erro";
    case reInterrompida:
        return "Interrompida";
    case reEmExecucao:
        return "Em execução";
    default:
        return std::to_string(resultado);
    }
}

std::string textoDuracao(int64_t segundos) {
    if (segundos < 0) segundos = 0;
    char buf[32];
    // Hours are not reduced modulo 24, so 90061 seconds gives "25:01:01"; minutes and seconds
    // always take two digits.
    std::snprintf(buf, sizeof buf, "%lld:%02d:%02d", static_cast<long long>(segundos / 3600),
                  static_cast<int>(segundos / 60 % 60), static_cast<int>(segundos % 60));
    return buf;
}

} // namespace vora
