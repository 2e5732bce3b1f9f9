/*
 * Declares TNotificacao, a kind plus a list of text lines that callers can edit through the
 * mutable accessor.
 */
#pragma once

#include "model/TClasseBase.h"

#include <cstdint>
#include <string>
#include <vector>

// A notification: its lines and its kind.
class TNotificacao : public TClasseBase {
public:
    TNotificacao();

    std::vector<std::string>& listaDescricao() { return fListaDescricao; }
    const std::vector<std::string>& listaDescricao() const { return fListaDescricao; }
    TipoNotificacao tipo() const { return fTipo; }
    void setTipo(TipoNotificacao valor) { fTipo = valor; }

    void fromJSON(const nlohmann::ordered_json& value) override;
    nlohmann::ordered_json toJSON() const override;
    const TabelaPropriedades& propriedades() const override;
    static const TabelaPropriedades& tabelaPropriedades();

private:
    std::vector<std::string> fListaDescricao;
    // A notification with no tipo key stays tnNormal.
    TipoNotificacao fTipo{tnNormal};
};
