/*
 * Maps one form input, its definition plus its values, to and from JSON. Both table rows have no
 * setter, so fromJSON reads them itself. toJSON lets escreverExtensoes write the values array,
 * then replaces it with one whose backslashes are doubled.
 */
#include "model/TCampoFormulario.h"

using nlohmann::ordered_json;

TCampoFormulario::TCampoFormulario() = default;

const TabelaPropriedades& TCampoFormulario::tabelaPropriedades() {
    static const TabelaPropriedades t = juntar(
        {
            propriedade<&TCampoFormulario::fValores>("valores"),
            propriedade<&TCampoFormulario::fDefinicao>("definicao"),
        },
        TabelaPropriedades{});
    return t;
}

const TabelaPropriedades& TCampoFormulario::propriedades() const {
    return tabelaPropriedades();
}

namespace {
// Doubles every backslash, so the text a\b goes out as a\\b.
std::string dobrarBarras(const std::string& texto) {
    std::string saida;
    saida.reserve(texto.size());
    for (char c : texto) {
        saida.push_back(c);
        if (c == '\\') saida.push_back('\\');
    }
    return saida;
}

} // namespace

std::string TCampoFormulario::desfazerBarras(std::string_view texto) {
    std::string saida;
    saida.reserve(texto.size());
    for (size_t i = 0; i < texto.size(); ++i) {
        saida.push_back(texto[i]);
        // Collapses each pair of backslashes into one. A lone backslash, or a trailing one, stays
        // as it is.
        if (texto[i] == '\\' && i + 1 < texto.size() && texto[i + 1] == '\\') ++i;
    }
    return saida;
}

void TCampoFormulario::fromJSON(const ordered_json& value) {
    TClasseBase::fromJSON(value);
    if (const ordered_json* v = chave(value, "definicao")) fDefinicao.fromJSON(*v);
    if (const ordered_json* v = chave(value, "valores"); v && v->is_array()) {
        for (const ordered_json& e : *v)
            fValores.push_back(desfazerBarras(textoDoValor(e)));
    }
}

ordered_json TCampoFormulario::toJSON() const {
    ordered_json documento = TClasseBase::toJSON();
    escreverExtensoes(documento);
    // Values travel with their backslashes doubled, on top of the JSON escaping.
    ordered_json valores = ordered_json::array();
    for (const std::string& v : fValores)
        valores.push_back(dobrarBarras(v));
    // operator[] finds the valores pair that escreverExtensoes appended and overwrites it in
    // place, so the key appears once.
    documento["valores"] = std::move(valores);
    return documento;
}
