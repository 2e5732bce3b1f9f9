/*
 * Holds one task run's record, plus the two date helpers shared with TExecucaoAgendamento.
 * lerMomento reads a date member as 0 for empty text, or as a date-and-time text otherwise.
 * escreverMomento blanks a zero date in a document that is already written.
 */
#include "model/TExecucaoTarefa.h"

using nlohmann::ordered_json;

TExecucaoTarefa::TExecucaoTarefa() = default;

const TabelaPropriedades& TExecucaoTarefa::tabelaPropriedades() {
    static const TabelaPropriedades t = juntar(
        {
            propriedade<&TExecucaoTarefa::fId>("id"),
            propriedade<&TExecucaoTarefa::fIdTarefa>("idTarefa"),
            propriedade<&TExecucaoTarefa::fTipo>("tipo"),
            propriedade<&TExecucaoTarefa::fDescricao>("descricao"),
            propriedade<&TExecucaoTarefa::fInicio>("inicio", false, FormatoData::DataHora),
            propriedade<&TExecucaoTarefa::fFim>("fim", false, FormatoData::DataHora),
            propriedade<&TExecucaoTarefa::fDuracao>("duracao"),
            propriedade<&TExecucaoTarefa::fResultado>("resultado"),
            propriedade<&TExecucaoTarefa::fResumo>("resumo"),
        },
        TabelaPropriedades{});
    return t;
}

const TabelaPropriedades& TExecucaoTarefa::propriedades() const {
    return tabelaPropriedades();
}

TDateTime TExecucaoTarefa::lerMomento(const ordered_json& valor) {
    // The value's text, so a number such as 45000 becomes "45000"; lerDataHora rejects that single
    // number with EConvertError.
    const std::string texto = textoDoValor(valor);
    return texto.empty() ? 0 : vora::lerDataHora(texto);
}

void TExecucaoTarefa::escreverMomento(ordered_json& documento, const char* nome, TDateTime valor) {
    // The generic writer already put the date in its place; only "no date" differs.
    if (valor == 0) documento[nome] = "";
}

void TExecucaoTarefa::fromJSON(const ordered_json& value) {
    TClasseBase::fromJSON(value);
    if (const ordered_json* v = chave(value, "inicio")) fInicio = lerMomento(*v);
    if (const ordered_json* v = chave(value, "fim")) fFim = lerMomento(*v);
}

ordered_json TExecucaoTarefa::toJSON() const {
    ordered_json documento = TClasseBase::toJSON();
    escreverExtensoes(documento);
    // Runs after escreverExtensoes so the blanking is not overwritten by the text date that step
    // writes.
    escreverMomento(documento, "inicio", fInicio);
    escreverMomento(documento, "fim", fFim);
    return documento;
}
