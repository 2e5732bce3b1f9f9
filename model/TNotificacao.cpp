/*
 * Maps a notification to JSON and back. After the base conversion, fromJSON reads the
 * notification's kind and its lines of description.
 */
#include "model/TNotificacao.h"

using nlohmann::ordered_json;

TNotificacao::TNotificacao() = default;

const TabelaPropriedades& TNotificacao::tabelaPropriedades() {
    static const TabelaPropriedades t = juntar(
        {
            propriedade<&TNotificacao::fListaDescricao>("listaDescricao"),
            propriedade<&TNotificacao::fTipo>("tipo"),
        },
        TabelaPropriedades{});
    return t;
}

const TabelaPropriedades& TNotificacao::propriedades() const {
    return tabelaPropriedades();
}

void TNotificacao::fromJSON(const ordered_json& value) {
    TClasseBase::fromJSON(value);
    if (const ordered_json* v = chave(value, "tipo"))
        fTipo = static_cast<TipoNotificacao>(inteiroDoValor(*v));
    // Lines are appended without clearing first, so reading twice into the same object keeps the
    // first lines ahead of the new ones. A value that is not an array adds nothing.
    if (const ordered_json* v = chave(value, "listaDescricao"); v && v->is_array()) {
        for (const ordered_json& e : *v)
            fListaDescricao.push_back(textoDoValor(e));
    }
}

ordered_json TNotificacao::toJSON() const {
    ordered_json documento = TClasseBase::toJSON();
    escreverExtensoes(documento);
    return documento;
}
