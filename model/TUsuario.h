/*
 * Plain user record: name, login, password and id are flat fields, while the group and the
 * settings are held by value as nested objects. The non-const accessors hand out references, so
 * callers edit those objects in place. No toJSON override is declared, so writing falls to the
 * base class.
 */
#pragma once

#include "model/TClasseBase.h"
#include "model/TConfiguracao.h"
#include "model/TGrupo.h"

#include <cstdint>
#include <string>
#include <vector>

// An operator: login, password, group and notification settings.
class TUsuario : public TClasseBase {
public:
    TUsuario();

    const std::string& nome() const { return fNome; }
    void setNome(const std::string& valor) { fNome = valor; }
    const std::string& usuario() const { return fUsuario; }
    void setUsuario(const std::string& valor) { fUsuario = valor; }
    const std::string& senha() const { return fSenha; }
    void setSenha(const std::string& valor) { fSenha = valor; }
    int32_t id() const { return fId; }
    void setId(int32_t valor) { fId = valor; }
    TGrupo& grupo() { return fGrupo; }
    const TGrupo& grupo() const { return fGrupo; }
    TConfiguracao& configuracao() { return fConfiguracao; }
    const TConfiguracao& configuracao() const { return fConfiguracao; }

    void fromJSON(const nlohmann::ordered_json& value) override;
    const TabelaPropriedades& propriedades() const override;
    static const TabelaPropriedades& tabelaPropriedades();

private:
    std::string fNome;
    std::string fUsuario;
    // The password is stored and returned exactly as set; nothing here transforms it.
    std::string fSenha;
    int32_t fId{};
    TGrupo fGrupo;
    TConfiguracao fConfiguracao;
};
