#pragma once

#include "model/TCampoDef.h"
#include "model/TClasseBase.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One input of a task: its definition and its values.
class TCampoFormulario : public TClasseBase {
public:
    TCampoFormulario();

    std::vector<std::string>& valores() { return fValores; }
    const std::vector<std::string>& valores() const { return fValores; }
    TCampoDef& definicao() { return fDefinicao; }
    const TCampoDef& definicao() const { return fDefinicao; }

    // A value as it travels (backslashes doubled on top of the JSON escaping) back to its text.
    static std::string desfazerBarras(std::string_view texto);

    void fromJSON(const nlohmann::ordered_json& value) override;
    nlohmann::ordered_json toJSON() const override;
    const TabelaPropriedades& propriedades() const override;
    static const TabelaPropriedades& tabelaPropriedades();

private:
    std::vector<std::string> fValores;
    TCampoDef fDefinicao;
};
