// The schedules and task listing readers against the document path they stand in for: any text
// gives both the same records or the same failure. Input: one byte choosing the listing (even:
// schedules, odd: tasks), then the answer's text.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "model/TAgenda.h"
#include "model/TListagens.h"
#include "model/TTarefa.h"
#include "tests/comum/RegistrosPorDocumento.h"

namespace {

template <class T, class Ler> void comparar(const std::string& texto, Ler ler) {
    const ResultadoListagem esperado = registrosPorDocumento<T>(texto);
    std::string copia = texto;
    const ResultadoListagem lido = resultadoDe([&] { return registrosEscritos(*ler(copia)); });
    if (lido == esperado) return;
    std::fprintf(
        stderr,
        "listing reader and document path disagree\nreader: %d %s [%s] %zu\ndocument: %d %s [%s] %zu\n",
        lido.falhou, lido.falha.c_str(), lido.tipoFalha.c_str(), lido.registros.size(), esperado.falhou,
        esperado.falha.c_str(), esperado.tipoFalha.c_str(), esperado.registros.size());
    for (size_t i = 0; i < lido.registros.size() && i < esperado.registros.size(); ++i)
        if (lido.registros[i] != esperado.registros[i])
            std::fprintf(stderr, "record %zu:\n%s\n%s\n", i, lido.registros[i].c_str(),
                         esperado.registros[i].c_str());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t n) {
    if (n == 0) return 0;
    const std::string texto(reinterpret_cast<const char*>(dados) + 1, n - 1);
    if (dados[0] % 2 == 0)
        comparar<TAgenda>(texto, &TListagens::agendas);
    else
        comparar<TTarefa>(texto, &TListagens::tarefas);
    return 0;
}
