/*
 * Maps a server log entry to and from JSON. A static table gives each field its key for the shared
 * TClasseBase conversion. fromJSON and toJSON then handle tipo, dataHora and jsRequisicao by hand,
 * after the base has run.
 */
#include "model/TLog.h"

#include "model/LeituraJson.h"

using nlohmann::ordered_json;

TLog::TLog() = default;

// Built once on the first call and shared by every TLog. The second table given to juntar is
// empty.
const TabelaPropriedades& TLog::tabelaPropriedades() {
    static const TabelaPropriedades t = juntar(
        {
            propriedade<&TLog::fId>("id"),
            propriedade<&TLog::fDataHora>("dataHora", false, FormatoData::DataHora),
            propriedade<&TLog::fMensagem>("mensagem"),
            propriedade<&TLog::fJsRequisicao>("jsRequisicao"),
            propriedade<&TLog::fCodigoHistoricoAgendamento>("codigoHistoricoAgendamento"),
            propriedade<&TLog::fCodigoHistoricoTarefa>("codigoHistoricoTarefa"),
            propriedade<&TLog::fTipo>("tipo"),
        },
        TabelaPropriedades{});
    return t;
}

const TabelaPropriedades& TLog::propriedades() const {
    return tabelaPropriedades();
}

void TLog::fromJSON(const ordered_json& value) {
    TClasseBase::fromJSON(value);
    if (const ordered_json* v = chave(value, "tipo")) fTipo = inteiroDoValor(*v);
    // A value that is not a string, such as an object or a number, is stored unchanged. Only a
    // string goes through lerJsonLimitado.
    if (const ordered_json* v = chave(value, "jsRequisicao")) {
        // The document travels as its JSON text; a string that holds no JSON is kept as the string.
        fJsRequisicao = v->is_string() ? vora::lerJsonLimitado(v->get_ref<const std::string&>()) : *v;
        if (fJsRequisicao.is_discarded()) fJsRequisicao = *v;
    }
    if (const ordered_json* v = chave(value, "dataHora")) fDataHora = vora::lerDataHora(textoDoValor(*v));
}

ordered_json TLog::toJSON() const {
    ordered_json documento = TClasseBase::toJSON();
    escreverExtensoes(documento);
    // Written last, so it replaces anything the base or escreverExtensoes put under this key. The
    // request always leaves as text: an object {"a":1} is written as its dump, and null is written
    // as the word null.
    documento["jsRequisicao"] = fJsRequisicao.is_null() ? std::string("null") : fJsRequisicao.dump();
    return documento;
}
