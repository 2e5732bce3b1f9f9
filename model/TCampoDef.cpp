/*
 * Maps a field definition to and from JSON. The base pass fills the text and integer rows.
 * fromJSON then reads the option list, requerido and tipo itself, because that pass skips list,
 * boolean and enumeration rows, and toJSON adds them back through escreverExtensoes.
 */
#include "model/TCampoDef.h"

using nlohmann::ordered_json;

TCampoDef::TCampoDef() = default;

const TabelaPropriedades& TCampoDef::tabelaPropriedades() {
    // Keys are matched exactly, so MaxVal keeps its capital M while minVal does not.
    static const TabelaPropriedades t = juntar(
        {
            propriedade<&TCampoDef::fTipo>("tipo"),
            propriedade<&TCampoDef::fNome>("nome"),
            propriedade<&TCampoDef::fTitulo>("titulo"),
            propriedade<&TCampoDef::fRequerido>("requerido"),
            propriedade<&TCampoDef::fTamanho>("tamanho"),
            propriedade<&TCampoDef::fTamanhoEntrada>("tamanhoEntrada"),
            propriedade<&TCampoDef::fMaxVal>("MaxVal"),
            propriedade<&TCampoDef::fMinVal>("minVal"),
            propriedade<&TCampoDef::fOpcoes>("opcoes"),
            propriedade<&TCampoDef::fTabela>("tabela"),
            propriedade<&TCampoDef::fEstrutura>("estrutura"),
        },
        TabelaPropriedades{});
    return t;
}

const TabelaPropriedades& TCampoDef::propriedades() const {
    return tabelaPropriedades();
}

void TCampoDef::fromJSON(const ordered_json& value) {
    TClasseBase::fromJSON(value);
    if (const ordered_json* v = chave(value, "opcoes")) {
        // Only a present key replaces the options. An absent key keeps them, and a key holding
        // something other than an array leaves the list empty.
        fOpcoes.Clear();
        if (v->is_array()) {
            for (const ordered_json& e : *v) {
                auto* item = new TOpcoesCampo;
                fOpcoes.Add(item);
                item->fromJSON(e);
            }
        }
    }
    // Only a JSON true or the text "true" gives true. The number 1 gives false.
    if (const ordered_json* v = chave(value, "requerido")) fRequerido = booleanoDoValor(*v);
    if (const ordered_json* v = chave(value, "tipo")) fTipo = static_cast<tipoCampo>(inteiroDoValor(*v));
}

ordered_json TCampoDef::toJSON() const {
    ordered_json documento = TClasseBase::toJSON();
    escreverExtensoes(documento);
    return documento;
}
