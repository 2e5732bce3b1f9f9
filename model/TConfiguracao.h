/*
 * Declares the operator notification settings record: getters and setters over plain members, with
 * JSON reading and writing through the property table. The base class disables copying, so a copy
 * goes through clonar.
 */
#pragma once

#include "model/TAtributoConfiguracao.h"
#include "model/TClasseBase.h"
#include "model/TListaGenerica.h"

#include <cstdint>
#include <string>
#include <vector>

// An operator's notification settings.
class TConfiguracao : public TClasseBase {
public:
    TConfiguracao();

    int32_t id() const { return fId; }
    void setId(int32_t valor) { fId = valor; }
    bool notificar() const { return fNotificar; }
    void setNotificar(bool valor) { fNotificar = valor; }
    bool utilizarSom() const { return fUtilizarSom; }
    void setUtilizarSom(bool valor) { fUtilizarSom = valor; }
    bool atualizarSistemasQz() const { return fAtualizarSistemasQz; }
    void setAtualizarSistemasQz(bool valor) { fAtualizarSistemasQz = valor; }
    const std::string& arquivoSom() const { return fArquivoSom; }
    void setArquivoSom(const std::string& valor) { fArquivoSom = valor; }
    // Non-const access so callers can add or remove entries directly.
    TListaGenerica<TAtributoConfiguracao>& sistemasNotificacao() { return fSistemasNotificacao; }
    const TListaGenerica<TAtributoConfiguracao>& sistemasNotificacao() const { return fSistemasNotificacao; }
    int32_t tempoVerificacaoNotificacao() const { return fTempoVerificacaoNotificacao; }
    void setTempoVerificacaoNotificacao(int32_t valor) { fTempoVerificacaoNotificacao = valor; }

    void fromJSON(const nlohmann::ordered_json& value) override;
    nlohmann::ordered_json toJSON() const override;
    const TabelaPropriedades& propriedades() const override;
    // Shared by every instance; propriedades() returns it so the generic base code sees this
    // class's keys.
    static const TabelaPropriedades& tabelaPropriedades();

private:
    // Every scalar member starts at zero or false, and the text starts empty.
    int32_t fId{};
    bool fNotificar{};
    bool fUtilizarSom{};
    bool fAtualizarSistemasQz{};
    std::string fArquivoSom;
    // Filled by fromJSON, which appends to it rather than replacing what it already holds.
    TListaGenerica<TAtributoConfiguracao> fSistemasNotificacao;
    int32_t fTempoVerificacaoNotificacao{};
};
