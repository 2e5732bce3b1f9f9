/*
 * Maps a group between JSON and its fields. A property table, built once, lists id, descricao and
 * permissoes for the shared TClasseBase reading and writing, while fromJSON builds the permission
 * records itself.
 */
#include "model/TGrupo.h"

using nlohmann::ordered_json;

TGrupo::TGrupo() = default;

const TabelaPropriedades& TGrupo::tabelaPropriedades() {
    static const TabelaPropriedades t = juntar(
        {
            propriedade<&TGrupo::fId>("id"),
            propriedade<&TGrupo::fDescricao>("descricao"),
            propriedade<&TGrupo::fPermissoes>("permissoes"),
        },
        TabelaPropriedades{});
    return t;
}

const TabelaPropriedades& TGrupo::propriedades() const {
    return tabelaPropriedades();
}

void TGrupo::fromJSON(const ordered_json& value) {
    TClasseBase::fromJSON(value);
    if (const ordered_json* v = chave(value, "permissoes"); v && v->is_array()) {
        for (const ordered_json& e : *v) {
            // Each permission is added before it is read, so the list owns it even if its fromJSON
            // throws; entries already in the list are kept.
            auto* item = new TPermissao;
            fPermissoes.Add(item);
            item->fromJSON(e);
        }
    }
}

ordered_json TGrupo::toJSON() const {
    ordered_json documento = TClasseBase::toJSON();
    escreverExtensoes(documento);
    return documento;
}
