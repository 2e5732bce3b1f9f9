/*
 * Declares TMensagem, a message record of plain getters and setters over private members. The
 * sender and recipient systems are nested TSistema members, exposed by mutable and const
 * reference, so a caller can change them in place. The date and the time of the message are two
 * separate TDateTime values, and fromJSON parses each with its own format. Numeric fields start at
 * zero, text starts empty and the operation starts at tovoraOutros until a setter or fromJSON
 * changes them.
 */
#pragma once

#include "model/TClasseBase.h"
#include "model/TDateTime.h"
#include "model/TSistema.h"

#include <cstdint>
#include <string>
#include <vector>

// A message that the server's work addresses to an operator.
class TMensagem : public TClasseBase {
public:
    TMensagem();

    int32_t id() const { return fId; }
    void setId(int32_t valor) { fId = valor; }
    // Returns the member itself, so edits made through it change this message. The reference
    // dangles once the message is destroyed.
    TSistema& sistemaDestino() { return fSistemaDestino; }
    const TSistema& sistemaDestino() const { return fSistemaDestino; }
    TSistema& sistemaOrigem() { return fSistemaOrigem; }
    const TSistema& sistemaOrigem() const { return fSistemaOrigem; }
    const std::string& cpfCnpj() const { return fCpfCnpj; }
    void setCpfCnpj(const std::string& valor) { fCpfCnpj = valor; }
    // Holds only the date part, read with lerData; the time of day lives in hora.
    TDateTime data() const { return fData; }
    void setData(TDateTime valor) { fData = valor; }
    // Holds the time, read with lerHora, kept apart from data.
    TDateTime hora() const { return fHora; }
    void setHora(TDateTime valor) { fHora = valor; }
    TipoMensagemVORA tipo() const { return fTipo; }
    void setTipo(TipoMensagemVORA valor) { fTipo = valor; }
    const std::string& titulo() const { return fTitulo; }
    void setTitulo(const std::string& valor) { fTitulo = valor; }
    const std::string& mensagem() const { return fMensagem; }
    void setMensagem(const std::string& valor) { fMensagem = valor; }
    const std::string& identificador() const { return fIdentificador; }
    void setIdentificador(const std::string& valor) { fIdentificador = valor; }
    // Read from JSON as an integer and cast to TipoOperacaoVORA.
    TipoOperacaoVORA operacao() const { return fOperacao; }
    void setOperacao(TipoOperacaoVORA valor) { fOperacao = valor; }
    int32_t numeroDocumento() const { return fNumeroDocumento; }
    void setNumeroDocumento(int32_t valor) { fNumeroDocumento = valor; }
    int32_t linha() const { return fLinha; }
    void setLinha(int32_t valor) { fLinha = valor; }
    const std::string& registro() const { return fRegistro; }
    void setRegistro(const std::string& valor) { fRegistro = valor; }
    int32_t campo() const { return fCampo; }
    void setCampo(int32_t valor) { fCampo = valor; }
    int32_t lancamento() const { return fLancamento; }
    void setLancamento(int32_t valor) { fLancamento = valor; }
    const std::string& nomeEmpresa() const { return fNomeEmpresa; }
    void setNomeEmpresa(const std::string& valor) { fNomeEmpresa = valor; }
    bool visualizada() const { return fVisualizada; }
    void setVisualizada(bool valor) { fVisualizada = valor; }
    bool notificada() const { return fNotificada; }
    void setNotificada(bool valor) { fNotificada = valor; }

    void fromJSON(const nlohmann::ordered_json& value) override;
    nlohmann::ordered_json toJSON() const override;
    const TabelaPropriedades& propriedades() const override;
    static const TabelaPropriedades& tabelaPropriedades();

private:
    int32_t fId{};
    TSistema fSistemaDestino;
    TSistema fSistemaOrigem;
    std::string fCpfCnpj;
    TDateTime fData{};
    TDateTime fHora{};
    // Starts at zero converted to TipoMensagemVORA.
    TipoMensagemVORA fTipo{0};
    std::string fTitulo;
    std::string fMensagem;
    std::string fIdentificador;
    // A message with no operacao key reports tovoraOutros.
    TipoOperacaoVORA fOperacao{tovoraOutros};
    int32_t fNumeroDocumento{};
    int32_t fLinha{};
    std::string fRegistro;
    int32_t fCampo{};
    int32_t fLancamento{};
    std::string fNomeEmpresa;
    bool fVisualizada{};
    bool fNotificada{};
};
