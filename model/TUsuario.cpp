/*
 * Reads and describes a user through the base class's generic property table, then lets the nested
 * group and settings objects read their own parts.
 */
#include "model/TUsuario.h"

using nlohmann::ordered_json;

TUsuario::TUsuario() = default;

const TabelaPropriedades& TUsuario::tabelaPropriedades() {
    static const TabelaPropriedades t = juntar(
        {
            propriedade<&TUsuario::fNome>("nome"),
            propriedade<&TUsuario::fUsuario>("usuario"),
            propriedade<&TUsuario::fSenha>("senha"),
            propriedade<&TUsuario::fId>("id"),
            propriedade<&TUsuario::fGrupo>("grupo"),
            propriedade<&TUsuario::fConfiguracao>("configuracao"),
        },
        TabelaPropriedades{});
    return t;
}

const TabelaPropriedades& TUsuario::propriedades() const {
    return tabelaPropriedades();
}

void TUsuario::fromJSON(const ordered_json& value) {
    // A missing grupo or configuracao key leaves that nested object as it was instead of resetting
    // it.
    TClasseBase::fromJSON(value);
    if (const ordered_json* v = chave(value, "grupo")) fGrupo.fromJSON(*v);
    if (const ordered_json* v = chave(value, "configuracao")) fConfiguracao.fromJSON(*v);
}
