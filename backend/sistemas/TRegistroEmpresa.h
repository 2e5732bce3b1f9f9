#pragma once
// One company record of a sibling base: the code plus every registration column.
#include <array>
#include <cstdint>
#include <string>

class TRegistroEmpresa {
public:
    static constexpr int kColunas = 26;
    // Column names equal the document keys; index 0 is the tax number, 1..25 the registration fields.
    static const std::array<const char*, kColunas>& colunas();
    static bool colunaInteira(int i);           // dataBaixa, dataAlteracaoOrgaoRegistro, tipoOrgaoRegistro
    static int indice(const std::string& nome); // -1 when unknown

    int32_t codigo = 0;
    std::string atualizadoEm;                  // ISO text
    std::array<std::string, kColunas> valores; // integers as decimal text

    const std::string& valor(const std::string& nome) const;
    void setValor(const std::string& nome, const std::string& v);
    std::string inscricaoFederal() const { return valores[0]; }
    int32_t dataBaixa() const;
};
