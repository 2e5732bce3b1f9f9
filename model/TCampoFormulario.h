#pragma once

#include "model/TCampoDef.h"
#include "model/TClasseBase.h"

#include <cstdint>
#include <string>
#include <vector>

// One input of a task: its definition and its values.
class TCampoFormulario : public TClasseBase {
public:
    TCampoFormulario();

    std::vector<std::string>& valores() { return fValores; }
    const std::vector<std::string>& valores() const { return fValores; }
    TCampoDef& definicao() { return fDefinicao; }
    const TCampoDef& definicao() const { return fDefinicao; }

    void fromJSON(const nlohmann::ordered_json& value) override;
    nlohmann::ordered_json toJSON() const override;
    const TabelaPropriedades& propriedades() const override;
    static const TabelaPropriedades& tabelaPropriedades();

private:
    std::vector<std::string> fValores;
    TCampoDef fDefinicao;
};
