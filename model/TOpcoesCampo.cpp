/*
 * Gives TOpcoesCampo its property table, holding the text and index of one choice. The table is
 * built once and shared by every instance.
 */
#include "model/TOpcoesCampo.h"

using nlohmann::ordered_json;

const TabelaPropriedades& TOpcoesCampo::tabelaPropriedades() {
    static const TabelaPropriedades t = juntar(
        {
            propriedade<&TOpcoesCampo::fTexto>("texto"),
            propriedade<&TOpcoesCampo::fIndiceOpcao>("indiceOpcao"),
        },
        TabelaPropriedades{});
    return t;
}

const TabelaPropriedades& TOpcoesCampo::propriedades() const {
    return tabelaPropriedades();
}
