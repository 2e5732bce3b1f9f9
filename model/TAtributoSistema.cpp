/*
 * Adds a permission code and its description to a TSistema record. Its table lists atributo and
 * descricaoAtributo ahead of the TSistema rows. fromJSON reads the TSistema part with lerSistema,
 * and toJSON goes through the base pass and escreverExtensoes.
 */
#include "model/TAtributoSistema.h"

using nlohmann::ordered_json;

TAtributoSistema::TAtributoSistema() = default;

const TabelaPropriedades& TAtributoSistema::tabelaPropriedades() {
    static const TabelaPropriedades t = juntar(
        {
            propriedade<&TAtributoSistema::fAtributo>("atributo"),
            propriedade<&TAtributoSistema::fDescricaoAtributo>("descricaoAtributo"),
        },
        TSistema::tabelaPropriedades());
    return t;
}

const TabelaPropriedades& TAtributoSistema::propriedades() const {
    return tabelaPropriedades();
}

void TAtributoSistema::fromJSON(const ordered_json& value) {
    lerSistema(value);
    // Read by hand as an integer code. A missing key keeps the current value.
    if (const ordered_json* v = chave(value, "atributo"))
        fAtributo = static_cast<TipoAtributo>(inteiroDoValor(*v));
}

ordered_json TAtributoSistema::toJSON() const {
    ordered_json documento = TClasseBase::toJSON();
    escreverExtensoes(documento);
    return documento;
}
