/*
 * Holds one schedule: an id, its list of TTarefa records, a periodicity code, a reference date and
 * a time of day, three texts, two counters, a run id and a schedule type. Each field has a getter
 * and a setter. The static property table names the JSON key of each field, and fromJSON and
 * toJSON use that table, then add by hand the rows it cannot carry.
 */
#pragma once

#include "model/TClasseBase.h"
#include "model/TDateTime.h"
#include "model/TListaGenerica.h"
#include "model/TTarefa.h"

#include <cstdint>
#include <string>
#include <vector>

// A schedule: the tasks it runs and how often.
class TAgenda : public TClasseBase {
public:
    TAgenda();

    int32_t id() const { return fId; }
    void setId(int32_t valor) { fId = valor; }
    // The list is handed out by reference, so callers fill or edit the tasks in place; no setter
    // replaces it.
    TListaGenerica<TTarefa>& tarefas() { return fTarefas; }
    const TListaGenerica<TTarefa>& tarefas() const { return fTarefas; }
    TipoPeriodicidade tipoPeriodicidade() const { return fTipoPeriodicidade; }
    void setTipoPeriodicidade(TipoPeriodicidade valor) { fTipoPeriodicidade = valor; }
    // TCalculoAgenda uses only the time-of-day fraction of hora and the whole-day part of data.
    TDateTime hora() const { return fHora; }
    void setHora(TDateTime valor) { fHora = valor; }
    TDateTime data() const { return fData; }
    void setData(TDateTime valor) { fData = valor; }
    const std::string& descricao() const { return fDescricao; }
    void setDescricao(const std::string& valor) { fDescricao = valor; }
    const std::string& dataAtual() const { return fDataAtual; }
    void setDataAtual(const std::string& valor) { fDataAtual = valor; }
    const std::string& horaAtual() const { return fHoraAtual; }
    void setHoraAtual(const std::string& valor) { fHoraAtual = valor; }
    int32_t tentadas() const { return fTentadas; }
    void setTentadas(int32_t valor) { fTentadas = valor; }
    int32_t numeroTentativas() const { return fNumeroTentativas; }
    void setNumeroTentativas(int32_t valor) { fNumeroTentativas = valor; }
    // The getter, the setter and the JSON key use the name idAgendamentoTemporario, while the
    // field is fIdAgendamentoEmExecucao.
    int32_t idAgendamentoTemporario() const { return fIdAgendamentoEmExecucao; }
    void setIdAgendamentoTemporario(int32_t valor) { fIdAgendamentoEmExecucao = valor; }
    TipoAgendamento tipoAgendamento() const { return fTipoAgendamento; }
    void setTipoAgendamento(TipoAgendamento valor) { fTipoAgendamento = valor; }

    void fromJSON(const nlohmann::ordered_json& value) override;
    nlohmann::ordered_json toJSON() const override;
    const TabelaPropriedades& propriedades() const override;
    static const TabelaPropriedades& tabelaPropriedades();

private:
    int32_t fId{};
    TListaGenerica<TTarefa> fTarefas;
    TipoPeriodicidade fTipoPeriodicidade{static_cast<TipoPeriodicidade>(0)};
    TDateTime fHora{};
    TDateTime fData{};
    std::string fDescricao;
    std::string fDataAtual;
    std::string fHoraAtual;
    int32_t fTentadas{};
    int32_t fNumeroTentativas{};
    int32_t fIdAgendamentoEmExecucao{};
    // Stays taNormal unless the JSON carries tipoAgendamento or setTipoAgendamento is called.
    TipoAgendamento fTipoAgendamento{taNormal};
};
