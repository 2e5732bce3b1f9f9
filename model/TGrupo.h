/*
 * Declares a group record with an id, a description and an owned list of permissions, read and
 * written as JSON through the TClasseBase overrides and the static property table.
 */
#pragma once

#include "model/TClasseBase.h"
#include "model/TListaGenerica.h"
#include "model/TPermissao.h"

#include <cstdint>
#include <string>
#include <vector>

// A group of operators and its permissions.
class TGrupo : public TClasseBase {
public:
    TGrupo();

    int32_t id() const { return fId; }
    void setId(int32_t valor) { fId = valor; }
    const std::string& descricao() const { return fDescricao; }
    void setDescricao(const std::string& valor) { fDescricao = valor; }
    TListaGenerica<TPermissao>& permissoes() { return fPermissoes; }
    const TListaGenerica<TPermissao>& permissoes() const { return fPermissoes; }

    void fromJSON(const nlohmann::ordered_json& value) override;
    nlohmann::ordered_json toJSON() const override;
    const TabelaPropriedades& propriedades() const override;
    static const TabelaPropriedades& tabelaPropriedades();

private:
    int32_t fId{};
    std::string fDescricao;
    // Owns each TPermissao; because the list cannot be copied, a group cannot be either.
    TListaGenerica<TPermissao> fPermissoes;
};
