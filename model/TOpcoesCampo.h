/*
 * Declares TOpcoesCampo with no fromJSON or toJSON of its own, so its JSON form comes from
 * TClasseBase and its table.
 */
#pragma once

#include "model/TClasseBase.h"

#include <cstdint>
#include <string>
#include <vector>

// One choice of a combo, radio or list field.
class TOpcoesCampo : public TClasseBase {
public:
    TOpcoesCampo() = default;
    // Builds a choice directly from its text and index, without going through JSON.
    TOpcoesCampo(const std::string& texto, int32_t indiceOpcao) : fTexto(texto), fIndiceOpcao(indiceOpcao) {}

    const std::string& texto() const { return fTexto; }
    void setTexto(const std::string& valor) { fTexto = valor; }
    int32_t indiceOpcao() const { return fIndiceOpcao; }
    void setIndiceOpcao(int32_t valor) { fIndiceOpcao = valor; }

    const TabelaPropriedades& propriedades() const override;
    static const TabelaPropriedades& tabelaPropriedades();

private:
    std::string fTexto;
    int32_t fIndiceOpcao{};
};
