/*
 * Holds one synchronisation row as plain data: a system and base, a sincronizar text and a CNPJ,
 * then for each of the KO, LU, TA, WE and MI suffixes a base name paired with a company code, plus
 * a general company code and a sincronizacaoInicial text. Every accessor reads or replaces exactly
 * one field, with no checks or conversions. The property table declared below is what the base
 * class's generic marshalling reads.
 */
#pragma once

#include "model/TClasseBase.h"

#include <cstdint>
#include <string>
#include <vector>

// One row of the synchronisation set: a company and where it lives in each system.
class TSincronizacao : public TClasseBase {
public:
    TSincronizacao();

    const std::string& sistema() const { return fSistema; }
    void setSistema(const std::string& valor) { fSistema = valor; }
    const std::string& base() const { return fBase; }
    void setBase(const std::string& valor) { fBase = valor; }
    // sincronizar is kept as text, not as a flag, so any text the caller sets is returned
    // unchanged.
    const std::string& sincronizar() const { return fSincronizar; }
    void setSincronizar(const std::string& valor) { fSincronizar = valor; }
    const std::string& cnpj() const { return fCnpj; }
    void setCnpj(const std::string& valor) { fCnpj = valor; }
    const std::string& baseKO() const { return fBaseKO; }
    void setBaseKO(const std::string& valor) { fBaseKO = valor; }
    // Each company code pairs with the base of the same suffix just above it; each setter changes
    // only its own field, so moving a company to another base takes both setters.
    int32_t codEmpresaKO() const { return fCodEmpresaKO; }
    void setCodEmpresaKO(int32_t valor) { fCodEmpresaKO = valor; }
    const std::string& baseLU() const { return fBaseLU; }
    void setBaseLU(const std::string& valor) { fBaseLU = valor; }
    int32_t codEmpresaLU() const { return fCodEmpresaLU; }
    void setCodEmpresaLU(int32_t valor) { fCodEmpresaLU = valor; }
    const std::string& baseTA() const { return fBaseTA; }
    void setBaseTA(const std::string& valor) { fBaseTA = valor; }
    int32_t codEmpresaTA() const { return fCodEmpresaTA; }
    void setCodEmpresaTA(int32_t valor) { fCodEmpresaTA = valor; }
    const std::string& baseWE() const { return fBaseWE; }
    void setBaseWE(const std::string& valor) { fBaseWE = valor; }
    int32_t codEmpresaWE() const { return fCodEmpresaWE; }
    void setCodEmpresaWE(int32_t valor) { fCodEmpresaWE = valor; }
    const std::string& baseMI() const { return fBaseMI; }
    void setBaseMI(const std::string& valor) { fBaseMI = valor; }
    int32_t codEmpresaMI() const { return fCodEmpresaMI; }
    void setCodEmpresaMI(int32_t valor) { fCodEmpresaMI = valor; }
    // Separate from the five per-suffix codes; nothing here ties it to any of them.
    int32_t codEmpresa() const { return fCodEmpresa; }
    void setCodEmpresa(int32_t valor) { fCodEmpresa = valor; }
    const std::string& sincronizacaoInicial() const { return fSincronizacaoInicial; }
    void setSincronizacaoInicial(const std::string& valor) { fSincronizacaoInicial = valor; }

    const TabelaPropriedades& propriedades() const override;
    static const TabelaPropriedades& tabelaPropriedades();

private:
    std::string fSistema;
    std::string fBase;
    std::string fSincronizar;
    std::string fCnpj;
    std::string fBaseKO;
    // Integer codes start at zero through value-initialisation and the texts start empty, so an
    // unset row reads as zero codes and empty names.
    int32_t fCodEmpresaKO{};
    std::string fBaseLU;
    int32_t fCodEmpresaLU{};
    std::string fBaseTA;
    int32_t fCodEmpresaTA{};
    std::string fBaseWE;
    int32_t fCodEmpresaWE{};
    std::string fBaseMI;
    int32_t fCodEmpresaMI{};
    int32_t fCodEmpresa{};
    std::string fSincronizacaoInicial;
};
