/*
 * Maps a schedule run's reply message to and from JSON. The text is kept exactly as received.
 * Backslash-n pairs become line feeds only when the text is read through getMensagem or written by
 * toJSON.
 */
#include "model/TMensagemAgendamento.h"

using nlohmann::ordered_json;

TMensagemAgendamento::TMensagemAgendamento() = default;

const TabelaPropriedades& TMensagemAgendamento::tabelaPropriedades() {
    static const TabelaPropriedades t = juntar(
        {
            propriedade<&TMensagemAgendamento::fTipoMensagem>("tipoMensagem"),
            propriedade<&TMensagemAgendamento::fTitulo>("titulo"),
            propriedade<&TMensagemAgendamento::fMensagem>("mensagem"),
            propriedade<&TMensagemAgendamento::fFlags>("flags"),
            propriedade<&TMensagemAgendamento::fidRetornoConfirmacao>("idRetornoConfirmacao"),
            propriedade<&TMensagemAgendamento::fIdAgendamento>("idAgendamento"),
        },
        TabelaPropriedades{});
    return t;
}

const TabelaPropriedades& TMensagemAgendamento::propriedades() const {
    return tabelaPropriedades();
}

// Scans left to right and consumes a backslash only when an n comes right after it. The characters
// a, backslash, n, b give a, line feed, b. The characters backslash, backslash, n give a backslash
// and then a line feed. A final lone backslash is copied. The output is never longer than the
// input, so the reservation is enough.
std::string TMensagemAgendamento::getMensagem() const {
    std::string saida;
    saida.reserve(fMensagem.size());
    for (size_t i = 0; i < fMensagem.size(); ++i) {
        if (fMensagem[i] == '\\' && i + 1 < fMensagem.size() && fMensagem[i + 1] == 'n') {
            saida.push_back('\n');
            ++i;
        } else {
            saida.push_back(fMensagem[i]);
        }
    }
    return saida;
}

void TMensagemAgendamento::fromJSON(const ordered_json& value) {
    TClasseBase::fromJSON(value);
    if (const ordered_json* v = chave(value, "tipoMensagem")) fTipoMensagem = inteiroDoValor(*v);
}

// Writes the base document with mensagem replaced by the converted text. The written document
// therefore has real line feeds where the stored text had backslash-n pairs.
ordered_json TMensagemAgendamento::toJSON() const {
    ordered_json documento = TClasseBase::toJSON();
    documento["mensagem"] = getMensagem();
    return documento;
}
