#pragma once

#include "model/TClasseBase.h"
#include "model/TDateTime.h"
#include "model/TExecucaoTarefa.h"
#include "model/TListaGenerica.h"
#include "model/TiposExecucao.h"

#include <cstdint>
#include <string>

// One run of a schedule: what started it, when, for how long, how it ended, and its tasks in
// the order they ran.
class TExecucaoAgendamento : public TClasseBase {
public:
    TExecucaoAgendamento();

    int32_t id() const { return fId; }
    void setId(int32_t valor) { fId = valor; }
    int32_t idAgendamento() const { return fIdAgendamento; }
    void setIdAgendamento(int32_t valor) { fIdAgendamento = valor; }
    // Empty when the schedule no longer exists.
    const std::string& descricaoAgendamento() const { return fDescricaoAgendamento; }
    void setDescricaoAgendamento(const std::string& valor) { fDescricaoAgendamento = valor; }
    OrigemExecucao origem() const { return fOrigem; }
    void setOrigem(OrigemExecucao valor) { fOrigem = valor; }
    // Who ran it by hand (login); empty for the other origins.
    const std::string& usuario() const { return fUsuario; }
    void setUsuario(const std::string& valor) { fUsuario = valor; }
    TDateTime inicio() const { return fInicio; }
    void setInicio(TDateTime valor) { fInicio = valor; }
    // 0 (written "") while it runs.
    TDateTime fim() const { return fFim; }
    void setFim(TDateTime valor) { fFim = valor; }
    // Seconds; up to now while it runs.
    int32_t duracao() const { return fDuracao; }
    void setDuracao(int32_t valor) { fDuracao = valor; }
    ResultadoExecucao resultado() const { return fResultado; }
    void setResultado(ResultadoExecucao valor) { fResultado = valor; }
    TListaGenerica<TExecucaoTarefa>& tarefas() { return fTarefas; }
    const TListaGenerica<TExecucaoTarefa>& tarefas() const { return fTarefas; }

    void fromJSON(const nlohmann::ordered_json& value) override;
    nlohmann::ordered_json toJSON() const override;
    const TabelaPropriedades& propriedades() const override;
    static const TabelaPropriedades& tabelaPropriedades();

private:
    int32_t fId{};
    int32_t fIdAgendamento{};
    std::string fDescricaoAgendamento;
    OrigemExecucao fOrigem{};
    std::string fUsuario;
    TDateTime fInicio{};
    TDateTime fFim{};
    int32_t fDuracao{};
    ResultadoExecucao fResultado{};
    TListaGenerica<TExecucaoTarefa> fTarefas;
};
