/*
 * Declares TMensagensPaginadas, which pairs a TPaginacao with the list of TMensagem records on
 * that page.
 */
#pragma once

#include "model/TClasseBase.h"
#include "model/TListaGenerica.h"
#include "model/TMensagem.h"
#include "model/TPaginacao.h"

#include <cstdint>
#include <string>
#include <vector>

// One page of an operator's messages.
class TMensagensPaginadas : public TClasseBase {
public:
    TMensagensPaginadas();

    TPaginacao& infoPaginacao() { return fInfoPaginacao; }
    const TPaginacao& infoPaginacao() const { return fInfoPaginacao; }
    // A mutable reference, so callers can add or remove records in the list this page holds.
    TListaGenerica<TMensagem>& mensagens() { return fMensagens; }
    const TListaGenerica<TMensagem>& mensagens() const { return fMensagens; }
    int32_t limiteMensagensPorPagina() const { return fLimiteMensagensPorPagina; }
    // Neither this count nor the limit has a setter.
    int32_t quantidadeElementos() const { return fQuantidadeElementos; }

    void fromJSON(const nlohmann::ordered_json& value) override;
    nlohmann::ordered_json toJSON() const override;
    const TabelaPropriedades& propriedades() const override;
    static const TabelaPropriedades& tabelaPropriedades();

private:
    TPaginacao fInfoPaginacao;
    TListaGenerica<TMensagem> fMensagens;
    // Both counts start at 5, so a page that never receives these keys reports 5 for each.
    int32_t fLimiteMensagensPorPagina{5};
    int32_t fQuantidadeElementos{5};
};
