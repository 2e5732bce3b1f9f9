#pragma once

#include "model/ErroVORA.h"
#include "model/TCampoFormulario.h"
#include "model/TClasseBase.h"
#include "model/TListaGenerica.h"
#include "model/TSistema.h"

#include <cstdint>
#include <string>
#include <vector>

// A job the server can run, identified by its type code, with its input fields.
class TTarefa : public TClasseBase {
public:
    TTarefa();

    int32_t id() const { return fId; }
    void setId(int32_t valor) { fId = valor; }
    const std::string& descricao() const { return fDescricao; }
    void setDescricao(const std::string& valor) { fDescricao = valor; }
    TSistema& sistema() { return fSistema; }
    const TSistema& sistema() const { return fSistema; }
    TipoTarefa tipoTarefa() const { return fTipoTarefa; }
    void setTipoTarefa(TipoTarefa valor) { fTipoTarefa = valor; }
    TListaGenerica<TCampoFormulario>& campos() { return fCampos; }
    const TListaGenerica<TCampoFormulario>& campos() const { return fCampos; }
    const std::string& base() const { return fBase; }
    void setBase(const std::string& valor) { fBase = valor; }
    std::vector<std::string>& listaCodigosEmpresas() { return fListaCodigosEmpresas; }
    const std::vector<std::string>& listaCodigosEmpresas() const { return fListaCodigosEmpresas; }
    int32_t idHistoricoAgendamento() const { return fIdHistoricoAgendamento; }
    void setIdHistoricoAgendamento(int32_t valor) { fIdHistoricoAgendamento = valor; }

    // "Cópia de Segurança - Backup" and the like; an unknown code raises "TipoTarefa inválido '<n>'.".
    std::string getOperacaoTextual() const;
    static std::string getOperacaoTextual(TipoTarefa tipo);
    // The first field whose definition has this name; raises when there is none.
    TCampoFormulario* getCampoFormularioPorNome(const std::string& nome) const;

    void fromJSON(const nlohmann::ordered_json& value) override;
    nlohmann::ordered_json toJSON() const override;
    const TabelaPropriedades& propriedades() const override;
    static const TabelaPropriedades& tabelaPropriedades();

private:
    int32_t fId{};
    std::string fDescricao;
    TSistema fSistema;
    TipoTarefa fTipoTarefa{0};
    TListaGenerica<TCampoFormulario> fCampos;
    std::string fBase;
    std::vector<std::string> fListaCodigosEmpresas;
    // Not marshalled.
    int32_t fIdHistoricoAgendamento{};
    std::string fUsuario;
    std::string fSenha;
};
