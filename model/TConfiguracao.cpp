/*
 * Notification settings record that names each member's JSON key in a static property table, so
 * the generic reader and writer handle the plain members. fromJSON then adds the
 * notification-systems list and rereads the three booleans after the generic step, and toJSON adds
 * the extensions after the generic write.
 */
#include "model/TConfiguracao.h"

using nlohmann::ordered_json;

TConfiguracao::TConfiguracao() = default;

const TabelaPropriedades& TConfiguracao::tabelaPropriedades() {
    // Built once, on the first call; the empty second table means no inherited properties are
    // added.
    static const TabelaPropriedades t = juntar(
        {
            propriedade<&TConfiguracao::fId>("id"),
            propriedade<&TConfiguracao::fNotificar>("notificar"),
            propriedade<&TConfiguracao::fUtilizarSom>("utilizarSom"),
            propriedade<&TConfiguracao::fAtualizarSistemasQz>("atualizarSistemasQz"),
            propriedade<&TConfiguracao::fArquivoSom>("arquivoSom"),
            propriedade<&TConfiguracao::fSistemasNotificacao>("sistemasNotificacao"),
            propriedade<&TConfiguracao::fTempoVerificacaoNotificacao>("tempoVerificacaoNotificacao"),
        },
        TabelaPropriedades{});
    return t;
}

const TabelaPropriedades& TConfiguracao::propriedades() const {
    return tabelaPropriedades();
}

void TConfiguracao::fromJSON(const ordered_json& value) {
    TClasseBase::fromJSON(value);
    // Each array element becomes a new TAtributoConfiguracao that is appended and then filled from
    // that element; a missing or non-array key leaves the list as it was.
    if (const ordered_json* v = chave(value, "sistemasNotificacao"); v && v->is_array()) {
        for (const ordered_json& e : *v) {
            auto* item = new TAtributoConfiguracao;
            fSistemasNotificacao.Add(item);
            item->fromJSON(e);
        }
    }
    // Read after the generic step, so this value wins; only the text "true" gives true, so 1 or
    // "yes" reads as false.
    if (const ordered_json* v = chave(value, "utilizarSom")) fUtilizarSom = booleanoDoValor(*v);
    if (const ordered_json* v = chave(value, "atualizarSistemasQz"))
        fAtualizarSistemasQz = booleanoDoValor(*v);
    if (const ordered_json* v = chave(value, "notificar")) fNotificar = booleanoDoValor(*v);
}

ordered_json TConfiguracao::toJSON() const {
    ordered_json documento = TClasseBase::toJSON();
    escreverExtensoes(documento);
    return documento;
}
