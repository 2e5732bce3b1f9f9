/*
 * Declares the paged run-history record: the pagination info, the page's runs and two counters,
 * all filled from JSON.
 */
#pragma once

#include "model/TClasseBase.h"
#include "model/TExecucaoAgendamento.h"
#include "model/TListaGenerica.h"
#include "model/TPaginacao.h"

#include <cstdint>

// One page of the run history (one schedule's runs, or every schedule's), newest first.
class TExecucoesPaginadas : public TClasseBase {
public:
    TExecucoesPaginadas();

    // Mutable references to the nested record and list, which fromJSON fills in place.
    TPaginacao& infoPaginacao() { return fInfoPaginacao; }
    const TPaginacao& infoPaginacao() const { return fInfoPaginacao; }
    TListaGenerica<TExecucaoAgendamento>& execucoes() { return fExecucoes; }
    const TListaGenerica<TExecucaoAgendamento>& execucoes() const { return fExecucoes; }
    // These two counters have no setters; only the JSON reader fills them, and they start at zero.
    int32_t limiteExecucoesPorPagina() const { return fLimiteExecucoesPorPagina; }
    // Runs in all pages.
    int32_t quantidadeElementos() const { return fQuantidadeElementos; }

    void fromJSON(const nlohmann::ordered_json& value) override;
    nlohmann::ordered_json toJSON() const override;
    const TabelaPropriedades& propriedades() const override;
    static const TabelaPropriedades& tabelaPropriedades();

private:
    TPaginacao fInfoPaginacao;
    int32_t fLimiteExecucoesPorPagina{};
    int32_t fQuantidadeElementos{};
    TListaGenerica<TExecucaoAgendamento> fExecucoes;
};
