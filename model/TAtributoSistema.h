/*
 * Declares a TSistema record that also carries a TipoAtributo code and a text describing it. It
 * has getters, setters and the JSON overrides defined in its source file.
 */
#pragma once

#include "model/TSistema.h"

#include <cstdint>
#include <string>
#include <vector>

// One grant of a permission for one system.
class TAtributoSistema : public TSistema {
public:
    TAtributoSistema();

    TipoAtributo atributo() const { return fAtributo; }
    void setAtributo(TipoAtributo valor) { fAtributo = valor; }
    const std::string& descricaoAtributo() const { return fDescricaoAtributo; }
    void setDescricaoAtributo(const std::string& valor) { fDescricaoAtributo = valor; }

    void fromJSON(const nlohmann::ordered_json& value) override;
    nlohmann::ordered_json toJSON() const override;
    const TabelaPropriedades& propriedades() const override;
    static const TabelaPropriedades& tabelaPropriedades();

private:
    // Starts at code 0 until fromJSON or setAtributo changes it.
    TipoAtributo fAtributo{static_cast<TipoAtributo>(0)};
    std::string fDescricaoAtributo;
};
