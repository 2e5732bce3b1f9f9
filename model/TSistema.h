#pragma once

#include "model/TClasseBase.h"

#include <cstdint>
#include <string>
#include <vector>

// One of the sibling systems the server serves.
class TSistema : public TClasseBase {
public:
    TSistema();

    int32_t id() const { return fIdSistema; }
    const std::string& sigla() const { return fSigla; }
    const std::string& nome() const { return fNome; }
    bool visivel() const { return fVisivel; }
    // One row of the systems table.
    struct LinhaSistema {
        int32_t id;
        const char* sigla;
        const char* nome;
        bool visivel;
    };
    static const std::vector<LinhaSistema>& tabelaSistemas();

    void setId(int32_t valor) { fIdSistema = valor; }
    // Stores the code in upper case; a code of the systems table also sets id, nome and visivel.
    void Setsigla(const std::string& sigla);
    void setNome(const std::string& valor) { fNome = valor; }
    void setVisivel(bool valor) { fVisivel = valor; }

protected:
    // The reading step shared with the descendants (no generic reader: a known sigla fixes the id).
    void lerSistema(const nlohmann::ordered_json& value);

public:
    void fromJSON(const nlohmann::ordered_json& value) override;
    nlohmann::ordered_json toJSON() const override;
    const TabelaPropriedades& propriedades() const override;
    static const TabelaPropriedades& tabelaPropriedades();

private:
    int32_t fIdSistema{10007};
    std::string fSigla{"VORA"};
    std::string fNome{"VORA-Robô"};
    bool fVisivel{true};
};
