/*
 * Maps a permission and its per-system grants to JSON and back. fromJSON builds one
 * TAtributoSistema for each element of the sistemas array.
 */
#include "model/TPermissao.h"

using nlohmann::ordered_json;

TPermissao::TPermissao() = default;

const TabelaPropriedades& TPermissao::tabelaPropriedades() {
    static const TabelaPropriedades t = juntar(
        {
            propriedade<&TPermissao::fDescricao>("descricao"),
            propriedade<&TPermissao::fId>("id"),
            propriedade<&TPermissao::fSistemas>("sistemas"),
        },
        TabelaPropriedades{});
    return t;
}

const TabelaPropriedades& TPermissao::propriedades() const {
    return tabelaPropriedades();
}

void TPermissao::fromJSON(const ordered_json& value) {
    TClasseBase::fromJSON(value);
    // Records are appended without clearing, so a second read adds to the first. Each record is
    // added before it is filled, so a throw from its fromJSON leaves it in fSistemas.
    if (const ordered_json* v = chave(value, "sistemas"); v && v->is_array()) {
        for (const ordered_json& e : *v) {
            auto* item = new TAtributoSistema;
            fSistemas.Add(item);
            item->fromJSON(e);
        }
    }
}

ordered_json TPermissao::toJSON() const {
    ordered_json documento = TClasseBase::toJSON();
    escreverExtensoes(documento);
    return documento;
}
