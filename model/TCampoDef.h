/*
 * Declares the definition of one form field: its kind code, name, caption, whether it is required,
 * two sizes, an integer range, a list of TOpcoesCampo choices and the two texts tabela and
 * estrutura. Each field has a getter and a setter, and the options are reached by reference. The
 * JSON keys come from the static property table in the source file.
 */
#pragma once

#include "model/TClasseBase.h"
#include "model/TListaGenerica.h"
#include "model/TOpcoesCampo.h"

#include <cstdint>
#include <string>
#include <vector>

// What a task field is: its kind, name, caption, limits and choices.
class TCampoDef : public TClasseBase {
public:
    TCampoDef();

    tipoCampo tipo() const { return fTipo; }
    void setTipo(tipoCampo valor) { fTipo = valor; }
    const std::string& nome() const { return fNome; }
    void setNome(const std::string& valor) { fNome = valor; }
    const std::string& titulo() const { return fTitulo; }
    void setTitulo(const std::string& valor) { fTitulo = valor; }
    bool requerido() const { return fRequerido; }
    void setRequerido(bool valor) { fRequerido = valor; }
    int32_t tamanho() const { return fTamanho; }
    void setTamanho(int32_t valor) { fTamanho = valor; }
    int32_t tamanhoEntrada() const { return fTamanhoEntrada; }
    void setTamanhoEntrada(int32_t valor) { fTamanhoEntrada = valor; }
    int32_t MaxVal() const { return fMaxVal; }
    void setMaxVal(int32_t valor) { fMaxVal = valor; }
    int32_t minVal() const { return fMinVal; }
    void setMinVal(int32_t valor) { fMinVal = valor; }
    // Returned by reference, so callers edit the choices in place. fromJSON replaces them only
    // when the JSON has the opcoes key.
    TListaGenerica<TOpcoesCampo>& opcoes() { return fOpcoes; }
    const TListaGenerica<TOpcoesCampo>& opcoes() const { return fOpcoes; }
    const std::string& tabela() const { return fTabela; }
    void setTabela(const std::string& valor) { fTabela = valor; }
    const std::string& estrutura() const { return fEstrutura; }
    void setEstrutura(const std::string& valor) { fEstrutura = valor; }

    void fromJSON(const nlohmann::ordered_json& value) override;
    nlohmann::ordered_json toJSON() const override;
    const TabelaPropriedades& propriedades() const override;
    static const TabelaPropriedades& tabelaPropriedades();

private:
    // Stays tcEdit until the JSON or setTipo says otherwise.
    tipoCampo fTipo{tcEdit};
    std::string fNome;
    std::string fTitulo;
    // False until set. Only a JSON true or the text "true" turns it on in fromJSON.
    bool fRequerido{};
    int32_t fTamanho{};
    int32_t fTamanhoEntrada{};
    int32_t fMaxVal{};
    int32_t fMinVal{};
    TListaGenerica<TOpcoesCampo> fOpcoes;
    std::string fTabela;
    std::string fEstrutura;
};
