/*
 * Declares TPermissao, a described and numbered permission that holds a list of TAtributoSistema
 * records.
 */
#pragma once

#include "model/TAtributoSistema.h"
#include "model/TClasseBase.h"
#include "model/TListaGenerica.h"

#include <cstdint>
#include <string>
#include <vector>

// A permission of a group, with its grants per system.
class TPermissao : public TClasseBase {
public:
    TPermissao();

    const std::string& descricao() const { return fDescricao; }
    void setDescricao(const std::string& valor) { fDescricao = valor; }
    int32_t id() const { return fId; }
    void setId(int32_t valor) { fId = valor; }
    // Returns the member list itself, so grants added or removed through it change this
    // permission.
    TListaGenerica<TAtributoSistema>& sistemas() { return fSistemas; }
    const TListaGenerica<TAtributoSistema>& sistemas() const { return fSistemas; }

    void fromJSON(const nlohmann::ordered_json& value) override;
    nlohmann::ordered_json toJSON() const override;
    const TabelaPropriedades& propriedades() const override;
    static const TabelaPropriedades& tabelaPropriedades();

private:
    std::string fDescricao;
    int32_t fId{};
    TListaGenerica<TAtributoSistema> fSistemas;
};
