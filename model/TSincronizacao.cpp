/*
 * Gives TSincronizacao its property table. The table holds the sistema, base, sincronizar and cnpj
 * keys; five base and company-code pairs with the suffixes KO, LU, TA, WE and MI; and then
 * codEmpresa and sincronizacaoInicial.
 */
#include "model/TSincronizacao.h"

using nlohmann::ordered_json;

TSincronizacao::TSincronizacao() = default;

const TabelaPropriedades& TSincronizacao::tabelaPropriedades() {
    // Sixteen entries, built once on the first call and shared by every instance. The second table
    // given to juntar is empty.
    static const TabelaPropriedades t = juntar(
        {
            propriedade<&TSincronizacao::fSistema>("sistema"),
            propriedade<&TSincronizacao::fBase>("base"),
            propriedade<&TSincronizacao::fSincronizar>("sincronizar"),
            propriedade<&TSincronizacao::fCnpj>("cnpj"),
            propriedade<&TSincronizacao::fBaseKO>("baseKO"),
            propriedade<&TSincronizacao::fCodEmpresaKO>("codEmpresaKO"),
            propriedade<&TSincronizacao::fBaseLU>("baseLU"),
            propriedade<&TSincronizacao::fCodEmpresaLU>("codEmpresaLU"),
            propriedade<&TSincronizacao::fBaseTA>("baseTA"),
            propriedade<&TSincronizacao::fCodEmpresaTA>("codEmpresaTA"),
            propriedade<&TSincronizacao::fBaseWE>("baseWE"),
            propriedade<&TSincronizacao::fCodEmpresaWE>("codEmpresaWE"),
            propriedade<&TSincronizacao::fBaseMI>("baseMI"),
            propriedade<&TSincronizacao::fCodEmpresaMI>("codEmpresaMI"),
            propriedade<&TSincronizacao::fCodEmpresa>("codEmpresa"),
            propriedade<&TSincronizacao::fSincronizacaoInicial>("sincronizacaoInicial"),
        },
        TabelaPropriedades{});
    return t;
}

// Returns the shared static table, so all instances convert with the same keys.
const TabelaPropriedades& TSincronizacao::propriedades() const {
    return tabelaPropriedades();
}
