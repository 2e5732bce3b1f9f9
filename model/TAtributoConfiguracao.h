#pragma once

#include "model/TSistema.h"

#include <cstdint>
#include <string>
#include <vector>

// One line of an operator's notification settings: a system and a message type.
class TAtributoConfiguracao : public TSistema {
public:
    TAtributoConfiguracao();

    TipoMensagemVORA tipo() const { return fTipo; }
    void setTipo(TipoMensagemVORA valor) { fTipo = valor; }
    // "Interrupção" .. "Atualização"; empty for any other type.
    std::string getTipoTextual() const;

    void fromJSON(const nlohmann::ordered_json& value) override;
    nlohmann::ordered_json toJSON() const override;
    const TabelaPropriedades& propriedades() const override;
    static const TabelaPropriedades& tabelaPropriedades();

private:
    TipoMensagemVORA fTipo{0};
};
