/*
 * Reads and writes one page of run history. The table's generic step fills the counters; then the
 * pagination info is read by its own fromJSON, and the execucoes array becomes new
 * TExecucaoAgendamento records, each filled after being appended. Writing adds only the extensions
 * step.
 */
#include "model/TExecucoesPaginadas.h"

using nlohmann::ordered_json;

TExecucoesPaginadas::TExecucoesPaginadas() = default;

const TabelaPropriedades& TExecucoesPaginadas::tabelaPropriedades() {
    static const TabelaPropriedades t = juntar(
        {
            propriedade<&TExecucoesPaginadas::fInfoPaginacao>("infoPaginacao"),
            propriedade<&TExecucoesPaginadas::fLimiteExecucoesPorPagina>("limiteExecucoesPorPagina"),
            propriedade<&TExecucoesPaginadas::fQuantidadeElementos>("quantidadeElementos"),
            propriedade<&TExecucoesPaginadas::fExecucoes>("execucoes"),
        },
        TabelaPropriedades{});
    return t;
}

const TabelaPropriedades& TExecucoesPaginadas::propriedades() const {
    return tabelaPropriedades();
}

void TExecucoesPaginadas::fromJSON(const ordered_json& value) {
    TClasseBase::fromJSON(value);
    if (const ordered_json* v = chave(value, "infoPaginacao")) fInfoPaginacao.fromJSON(*v);
    if (const ordered_json* v = chave(value, "execucoes")) {
        // A page replaces the previous one.
        fExecucoes.Clear();
        if (v->is_array()) {
            // Each run's reading in turn rebuilds its tasks and dates, so a bad date text anywhere
            // in the page throws EConvertError from here, leaving the runs appended so far in the
            // list.
            for (const ordered_json& e : *v) {
                auto* execucao = new TExecucaoAgendamento;
                fExecucoes.Add(execucao);
                execucao->fromJSON(e);
            }
        }
    }
}

ordered_json TExecucoesPaginadas::toJSON() const {
    ordered_json documento = TClasseBase::toJSON();
    escreverExtensoes(documento);
    return documento;
}
