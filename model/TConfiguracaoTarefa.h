#pragma once

#include "model/TClasseBase.h"

#include <cstdint>
#include <string>
#include <vector>

// The folder on the server where the sibling systems are installed.
class TConfiguracaoTarefa : public TClasseBase {
public:
    TConfiguracaoTarefa();

    const std::string& caminhoSistemas() const { return fCaminhoSistemas; }
    void setCaminhoSistemas(const std::string& valor) { fCaminhoSistemas = valor; }

    const TabelaPropriedades& propriedades() const override;
    static const TabelaPropriedades& tabelaPropriedades();

private:
    std::string fCaminhoSistemas{"C:\\QZMARK\\"};
};
