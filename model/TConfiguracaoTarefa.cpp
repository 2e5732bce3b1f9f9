/*
 * Exposes the single caminhoSistemas key to the generic JSON reader and writer through a static
 * table built once, with no inherited properties and no custom reading or writing.
 */
#include "model/TConfiguracaoTarefa.h"

using nlohmann::ordered_json;

TConfiguracaoTarefa::TConfiguracaoTarefa() = default;

const TabelaPropriedades& TConfiguracaoTarefa::tabelaPropriedades() {
    static const TabelaPropriedades t = juntar(
        {
            propriedade<&TConfiguracaoTarefa::fCaminhoSistemas>("caminhoSistemas"),
        },
        TabelaPropriedades{});
    return t;
}

const TabelaPropriedades& TConfiguracaoTarefa::propriedades() const {
    return tabelaPropriedades();
}
