/*
 * Reads and writes one run of a schedule. The generic table step handles the plain members; then
 * the dates are reread so an empty text means no date, and the tasks array is rebuilt as nested
 * TExecucaoTarefa records, each read by its own fromJSON. On writing, a zero start or end becomes
 * an empty string after the extensions step.
 */
#include "model/TExecucaoAgendamento.h"

using nlohmann::ordered_json;

TExecucaoAgendamento::TExecucaoAgendamento() = default;

const TabelaPropriedades& TExecucaoAgendamento::tabelaPropriedades() {
    static const TabelaPropriedades t = juntar(
        {
            propriedade<&TExecucaoAgendamento::fId>("id"),
            propriedade<&TExecucaoAgendamento::fIdAgendamento>("idAgendamento"),
            propriedade<&TExecucaoAgendamento::fDescricaoAgendamento>("descricaoAgendamento"),
            propriedade<&TExecucaoAgendamento::fOrigem>("origem"),
            propriedade<&TExecucaoAgendamento::fUsuario>("usuario"),
            propriedade<&TExecucaoAgendamento::fInicio>("inicio", false, FormatoData::DataHora),
            propriedade<&TExecucaoAgendamento::fFim>("fim", false, FormatoData::DataHora),
            propriedade<&TExecucaoAgendamento::fDuracao>("duracao"),
            propriedade<&TExecucaoAgendamento::fResultado>("resultado"),
            propriedade<&TExecucaoAgendamento::fTarefas>("tarefas"),
        },
        TabelaPropriedades{});
    return t;
}

const TabelaPropriedades& TExecucaoAgendamento::propriedades() const {
    return tabelaPropriedades();
}

void TExecucaoAgendamento::fromJSON(const ordered_json& value) {
    TClasseBase::fromJSON(value);
    // Overrides what the generic step read; a non-empty text that is not a date and time throws
    // EConvertError.
    if (const ordered_json* v = chave(value, "inicio")) fInicio = TExecucaoTarefa::lerMomento(*v);
    if (const ordered_json* v = chave(value, "fim")) fFim = TExecucaoTarefa::lerMomento(*v);
    if (const ordered_json* v = chave(value, "tarefas")) {
        // Any "tarefas" key, even a non-array, discards the old tasks; a missing key keeps them.
        fTarefas.Clear();
        if (v->is_array()) {
            for (const ordered_json& e : *v) {
                auto* tarefa = new TExecucaoTarefa;
                fTarefas.Add(tarefa);
                tarefa->fromJSON(e);
            }
        }
    }
}

ordered_json TExecucaoAgendamento::toJSON() const {
    ordered_json documento = TClasseBase::toJSON();
    escreverExtensoes(documento);
    // Must follow escreverExtensoes, which writes dates as text and would otherwise replace the
    // empty string.
    TExecucaoTarefa::escreverMomento(documento, "inicio", fInicio);
    TExecucaoTarefa::escreverMomento(documento, "fim", fFim);
    return documento;
}
