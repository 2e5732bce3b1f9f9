/*
 * Declares TMensagemAgendamento, the reply a schedule gives when it is run at once: its kind,
 * title, text, flags and two identifiers. The raw text and the converted text have separate
 * accessors, so callers choose which one they get.
 */
#pragma once

#include "model/TClasseBase.h"

#include <cstdint>
#include <string>
#include <vector>

// The question, error or information the server answers when a schedule is run at once.
class TMensagemAgendamento : public TClasseBase {
public:
    TMensagemAgendamento();

    TipoMensagemVORA tipoMensagem() const { return fTipoMensagem; }
    void setTipoMensagem(TipoMensagemVORA valor) { fTipoMensagem = valor; }
    const std::string& titulo() const { return fTitulo; }
    void setTitulo(const std::string& valor) { fTitulo = valor; }
    // The text exactly as stored, with any backslash-n pairs still in it.
    const std::string& mensagem() const { return fMensagem; }
    int32_t flags() const { return fFlags; }
    void setFlags(int32_t valor) { fFlags = valor; }
    int32_t idRetornoConfirmacao() const { return fidRetornoConfirmacao; }
    void setIdRetornoConfirmacao(int32_t valor) { fidRetornoConfirmacao = valor; }
    int32_t idAgendamento() const { return fIdAgendamento; }
    void setIdAgendamento(int32_t valor) { fIdAgendamento = valor; }
    // Stores the text unchanged; the conversion happens only on read.
    void setMensagem(const std::string& valor) { fMensagem = valor; }
    // The text with every backslash-n turned into a line feed.
    std::string getMensagem() const;

    void fromJSON(const nlohmann::ordered_json& value) override;
    nlohmann::ordered_json toJSON() const override;
    const TabelaPropriedades& propriedades() const override;
    static const TabelaPropriedades& tabelaPropriedades();

private:
    // Starts at zero converted to TipoMensagemVORA until fromJSON or the setter changes it.
    TipoMensagemVORA fTipoMensagem{0};
    std::string fTitulo;
    std::string fMensagem;
    int32_t fFlags{};
    int32_t fidRetornoConfirmacao{};
    int32_t fIdAgendamento{};
};
