/*
 * Reads and writes the log entry list as JSON, with mensagens as its only property table entry.
 * fromJSON builds the TLog records itself.
 */
#include "model/TListaLogs.h"

using nlohmann::ordered_json;

TListaLogs::TListaLogs() = default;

const TabelaPropriedades& TListaLogs::tabelaPropriedades() {
    static const TabelaPropriedades t = juntar(
        {
            propriedade<&TListaLogs::fMensagens>("mensagens"),
        },
        TabelaPropriedades{});
    return t;
}

const TabelaPropriedades& TListaLogs::propriedades() const {
    return tabelaPropriedades();
}

void TListaLogs::fromJSON(const ordered_json& value) {
    TClasseBase::fromJSON(value);
    if (const ordered_json* v = chave(value, "mensagens")) {
        // The list is emptied whenever the member is present, so a non-array mensagens leaves no
        // entries, while a missing member keeps the current ones.
        fMensagens.Clear();
        if (v->is_array()) {
            for (const ordered_json& e : *v) {
                auto* log = new TLog;
                fMensagens.Add(log);
                log->fromJSON(e);
            }
        }
    }
}

ordered_json TListaLogs::toJSON() const {
    ordered_json documento = TClasseBase::toJSON();
    escreverExtensoes(documento);
    return documento;
}
