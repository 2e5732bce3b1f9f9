/*
 * Gives TPaginacao its two-key property table, maximoPaginas and paginaAtual. The table is built
 * once on the first call and shared by all instances.
 */
#include "model/TPaginacao.h"

using nlohmann::ordered_json;

TPaginacao::TPaginacao() = default;

const TabelaPropriedades& TPaginacao::tabelaPropriedades() {
    static const TabelaPropriedades t = juntar(
        {
            propriedade<&TPaginacao::fMaximoPaginas>("maximoPaginas"),
            propriedade<&TPaginacao::fPaginaAtual>("paginaAtual"),
        },
        TabelaPropriedades{});
    return t;
}

const TabelaPropriedades& TPaginacao::propriedades() const {
    return tabelaPropriedades();
}
