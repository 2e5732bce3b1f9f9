/*
 * Declares TPaginacao, a pair of page counters. It overrides neither fromJSON nor toJSON, so
 * TClasseBase converts it through its table.
 */
#pragma once

#include "model/TClasseBase.h"

#include <cstdint>
#include <string>
#include <vector>

// Which page a result holds and how many there are.
class TPaginacao : public TClasseBase {
public:
    TPaginacao();

    int32_t maximoPaginas() const { return fMaximoPaginas; }
    void setMaximoPaginas(int32_t valor) { fMaximoPaginas = valor; }
    int32_t paginaAtual() const { return fPaginaAtual; }
    void setPaginaAtual(int32_t valor) { fPaginaAtual = valor; }

    const TabelaPropriedades& propriedades() const override;
    static const TabelaPropriedades& tabelaPropriedades();

private:
    // Both counters start at zero.
    int32_t fMaximoPaginas{};
    int32_t fPaginaAtual{};
};
