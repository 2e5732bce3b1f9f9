#pragma once

#include "model/TClasseBase.h"
#include "model/TDateTime.h"
#include "model/TiposExecucao.h"

#include <cstdint>
#include <string>

// One task of a schedule's run: which task, when it ran, how it ended and the line it left.
class TExecucaoTarefa : public TClasseBase {
public:
    TExecucaoTarefa();

    int32_t id() const { return fId; }
    void setId(int32_t valor) { fId = valor; }
    int32_t idTarefa() const { return fIdTarefa; }
    void setIdTarefa(int32_t valor) { fIdTarefa = valor; }
    // 0 when the task no longer exists.
    TipoTarefa tipo() const { return fTipo; }
    void setTipo(TipoTarefa valor) { fTipo = valor; }
    // Empty when the task no longer exists.
    const std::string& descricao() const { return fDescricao; }
    void setDescricao(const std::string& valor) { fDescricao = valor; }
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
    const std::string& resumo() const { return fResumo; }
    void setResumo(const std::string& valor) { fResumo = valor; }

    void fromJSON(const nlohmann::ordered_json& value) override;
    nlohmann::ordered_json toJSON() const override;
    const TabelaPropriedades& propriedades() const override;
    static const TabelaPropriedades& tabelaPropriedades();

    // A date member of a run: "" is no date (0); anything else must be a date and time.
    static TDateTime lerMomento(const nlohmann::ordered_json& valor);
    static void escreverMomento(nlohmann::ordered_json& documento, const char* nome, TDateTime valor);

private:
    int32_t fId{};
    int32_t fIdTarefa{};
    TipoTarefa fTipo{};
    std::string fDescricao;
    TDateTime fInicio{};
    TDateTime fFim{};
    int32_t fDuracao{};
    ResultadoExecucao fResultado{};
    std::string fResumo;
};
