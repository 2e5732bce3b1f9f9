/*
 * Declares TLog, a log record made of plain getters and setters over private members that start at
 * zero or empty. The related request is held as a JSON value, not as text, and toJSON turns it
 * back into text.
 */
#pragma once

#include "model/TClasseBase.h"
#include "model/TDateTime.h"

#include <cstdint>
#include <string>
#include <vector>

// One entry of the server's log.
class TLog : public TClasseBase {
public:
    TLog();

    int32_t id() const { return fId; }
    void setId(int32_t valor) { fId = valor; }
    TDateTime dataHora() const { return fDataHora; }
    void setDataHora(TDateTime valor) { fDataHora = valor; }
    const std::string& mensagem() const { return fMensagem; }
    void setMensagem(const std::string& valor) { fMensagem = valor; }
    // Returns a reference into this record, which is valid only while the record lives. A default
    // record holds a null document here.
    const nlohmann::ordered_json& jsRequisicao() const { return fJsRequisicao; }
    int32_t codigoHistoricoAgendamento() const { return fCodigoHistoricoAgendamento; }
    void setCodigoHistoricoAgendamento(int32_t valor) { fCodigoHistoricoAgendamento = valor; }
    int32_t codigoHistoricoTarefa() const { return fCodigoHistoricoTarefa; }
    void setCodigoHistoricoTarefa(int32_t valor) { fCodigoHistoricoTarefa = valor; }
    TipoLog tipo() const { return fTipo; }
    void setTipo(TipoLog valor) { fTipo = valor; }
    // Null when the entry concerns no request.
    void setJsRequisicao(const nlohmann::ordered_json& valor) { fJsRequisicao = valor; }

    void fromJSON(const nlohmann::ordered_json& value) override;
    nlohmann::ordered_json toJSON() const override;
    const TabelaPropriedades& propriedades() const override;
    static const TabelaPropriedades& tabelaPropriedades();

private:
    int32_t fId{};
    TDateTime fDataHora{};
    std::string fMensagem;
    // Default-constructed, so it stays null until a request is set or read.
    nlohmann::ordered_json fJsRequisicao;
    int32_t fCodigoHistoricoAgendamento{};
    int32_t fCodigoHistoricoTarefa{};
    // Starts at zero converted to TipoLog until fromJSON or setTipo changes it.
    TipoLog fTipo{0};
};
