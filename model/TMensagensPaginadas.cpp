/*
 * Reads one page of messages from JSON. The base conversion runs first. Then the message list is
 * rebuilt from the mensagens array, and the paging data is read into its TPaginacao.
 */
#include "model/TMensagensPaginadas.h"

using nlohmann::ordered_json;

TMensagensPaginadas::TMensagensPaginadas() = default;

const TabelaPropriedades& TMensagensPaginadas::tabelaPropriedades() {
    static const TabelaPropriedades t = juntar(
        {
            propriedade<&TMensagensPaginadas::fInfoPaginacao>("infoPaginacao"),
            propriedade<&TMensagensPaginadas::fMensagens>("mensagens"),
            propriedade<&TMensagensPaginadas::fLimiteMensagensPorPagina>("limiteMensagensPorPagina", true),
            propriedade<&TMensagensPaginadas::fQuantidadeElementos>("quantidadeElementos", true),
        },
        TabelaPropriedades{});
    return t;
}

const TabelaPropriedades& TMensagensPaginadas::propriedades() const {
    return tabelaPropriedades();
}

void TMensagensPaginadas::fromJSON(const ordered_json& value) {
    TClasseBase::fromJSON(value);
    // When the key is absent, the previous records stay. When it holds something other than an
    // array, the list ends up empty.
    if (const ordered_json* v = chave(value, "mensagens")) {
        // A page replaces the previous one.
        fMensagens.Clear();
        if (v->is_array()) {
            for (const ordered_json& e : *v) {
                // Each record is added before it is filled. If its fromJSON throws, the record is
                // already in fMensagens and is not held only by this local pointer.
                auto* mensagem = new TMensagem;
                fMensagens.Add(mensagem);
                mensagem->fromJSON(e);
            }
        }
    }
    if (const ordered_json* v = chave(value, "infoPaginacao")) fInfoPaginacao.fromJSON(*v);
}

ordered_json TMensagensPaginadas::toJSON() const {
    ordered_json documento = TClasseBase::toJSON();
    escreverExtensoes(documento);
    return documento;
}
