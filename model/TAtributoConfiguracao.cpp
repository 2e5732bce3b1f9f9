/*
 * Adds a message-type code to a TSistema record. Its table lists tipo ahead of the TSistema rows.
 * fromJSON reads the TSistema part with lerSistema and then tipo as an integer, and toJSON uses
 * the shared base pass plus escreverExtensoes.
 */
#include "model/TAtributoConfiguracao.h"

using nlohmann::ordered_json;

TAtributoConfiguracao::TAtributoConfiguracao() = default;

const TabelaPropriedades& TAtributoConfiguracao::tabelaPropriedades() {
    static const TabelaPropriedades t = juntar(
        {
            propriedade<&TAtributoConfiguracao::fTipo>("tipo"),
        },
        TSistema::tabelaPropriedades());
    return t;
}

const TabelaPropriedades& TAtributoConfiguracao::propriedades() const {
    return tabelaPropriedades();
}

std::string TAtributoConfiguracao::getTipoTextual() const {
    return vora::textoTipoMensagem(fTipo);
}

void TAtributoConfiguracao::fromJSON(const ordered_json& value) {
    lerSistema(value);
    // A missing key keeps the current code, and a value that is not an integer reads as 0.
    if (const ordered_json* v = chave(value, "tipo")) fTipo = inteiroDoValor(*v);
}

ordered_json TAtributoConfiguracao::toJSON() const {
    ordered_json documento = TClasseBase::toJSON();
    escreverExtensoes(documento);
    return documento;
}
