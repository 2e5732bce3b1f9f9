/*
 * Maps a schedule record to and from JSON through its property table. fromJSON lets the base pass
 * fill the text and integer rows, then reads by hand the rows that pass skips: the task list, the
 * two enumerations and the formatted date and time. toJSON does the reverse: the base pass writes
 * the plain rows and escreverExtensoes adds the enumerations, the task array and the formatted
 * hora and data.
 */
#include "model/TAgenda.h"

using nlohmann::ordered_json;

TAgenda::TAgenda() = default;

const TabelaPropriedades& TAgenda::tabelaPropriedades() {
    // Built once, on the first call. TAgenda adds no base rows, so the table is just these twelve
    // rows, in the order both passes visit them.
    static const TabelaPropriedades t = juntar(
        {
            propriedade<&TAgenda::fId>("id"),
            propriedade<&TAgenda::fTarefas>("tarefas"),
            propriedade<&TAgenda::fTipoPeriodicidade>("tipoPeriodicidade"),
            propriedade<&TAgenda::fHora>("hora", false, FormatoData::Hora),
            propriedade<&TAgenda::fData>("data", false, FormatoData::Data),
            propriedade<&TAgenda::fDescricao>("descricao"),
            propriedade<&TAgenda::fDataAtual>("dataAtual"),
            propriedade<&TAgenda::fHoraAtual>("horaAtual"),
            propriedade<&TAgenda::fTentadas>("tentadas"),
            propriedade<&TAgenda::fNumeroTentativas>("numeroTentativas"),
            propriedade<&TAgenda::fIdAgendamentoEmExecucao>("idAgendamentoTemporario"),
            propriedade<&TAgenda::fTipoAgendamento>("tipoAgendamento"),
        },
        TabelaPropriedades{});
    return t;
}

const TabelaPropriedades& TAgenda::propriedades() const {
    return tabelaPropriedades();
}

void TAgenda::fromJSON(const ordered_json& value) {
    TClasseBase::fromJSON(value);
    // Each element becomes a new TTarefa that is added to the list before it reads itself, and it
    // reads through its own fromJSON.
    if (const ordered_json* v = chave(value, "tarefas"); v && v->is_array()) {
        for (const ordered_json& e : *v) {
            auto* tarefa = new TTarefa;
            fTarefas.Add(tarefa);
            tarefa->fromJSON(e);
        }
    }
    if (const ordered_json* v = chave(value, "tipoPeriodicidade"))
        fTipoPeriodicidade = static_cast<TipoPeriodicidade>(inteiroDoValor(*v));
    if (const ordered_json* v = chave(value, "tipoAgendamento"))
        fTipoAgendamento = static_cast<TipoAgendamento>(inteiroDoValor(*v));
    // The base pass reads these keys only as numbers, so text it cannot parse becomes 0. The text
    // that escreverExtensoes writes for these keys is parsed back here and replaces that value.
    if (const ordered_json* v = chave(value, "data")) fData = vora::lerData(textoDoValor(*v));
    if (const ordered_json* v = chave(value, "hora")) fHora = vora::lerHora(textoDoValor(*v));
}

ordered_json TAgenda::toJSON() const {
    ordered_json documento = TClasseBase::toJSON();
    escreverExtensoes(documento);
    return documento;
}
