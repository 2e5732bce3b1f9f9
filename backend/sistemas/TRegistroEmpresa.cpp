/*
 * Gives each registration column name a fixed index in valores and reads or writes values by name.
 * That index order is also the column order of the base table and of every statement built from
 * it.
 */
#include "backend/sistemas/TRegistroEmpresa.h"

#include <stdexcept>

// Each name's position is the index used by valores, colunaInteira and dataBaixa, so inserting or
// reordering a name shifts all of them.
const std::array<const char*, TRegistroEmpresa::kColunas>& TRegistroEmpresa::colunas() {
    static const std::array<const char*, kColunas> c = {"inscricaoFederal",
                                                        "inscricaoEstadual",
                                                        "inscricaoMunicipal",
                                                        "nome",
                                                        "nomeExtenso",
                                                        "nomeFantasia",
                                                        "logradouro",
                                                        "numero",
                                                        "endereco",
                                                        "complemento",
                                                        "bairro",
                                                        "cep",
                                                        "codigoIbge",
                                                        "codigoFederal",
                                                        "cidade",
                                                        "estado",
                                                        "telefone",
                                                        "email",
                                                        "web",
                                                        "dataBaixa",
                                                        "motivoBaixa",
                                                        "dataAlteracaoOrgaoRegistro",
                                                        "inscricaoOrgaoRegistro",
                                                        "tipoOrgaoRegistro",
                                                        "chancelaOrgaoRegistro",
                                                        "protocoloOrgaoRegistro"};
    return c;
}

bool TRegistroEmpresa::colunaInteira(int i) {
    // These are indices into colunas(), so they must move with the list if it changes.
    return i == 19 || i == 21 || i == 23;
}

// Linear, case-sensitive comparison over the 26 names.
int TRegistroEmpresa::indice(const std::string& nome) {
    const auto& c = colunas();
    for (int i = 0; i < kColunas; ++i)
        if (nome == c[i]) return i;
    return -1;
}

const std::string& TRegistroEmpresa::valor(const std::string& nome) const {
    int i = indice(nome);
    // An unknown name throws std::out_of_range with the name as its message; setValor does the
    // same.
    if (i < 0) throw std::out_of_range(nome);
    return valores[i];
}

void TRegistroEmpresa::setValor(const std::string& nome, const std::string& v) {
    int i = indice(nome);
    if (i < 0) throw std::out_of_range(nome);
    valores[i] = v;
}

// Reads index 19. An empty value, unparsable text or an overflow gives 0. Text after leading
// digits is ignored, so "2024x" gives 2024.
int32_t TRegistroEmpresa::dataBaixa() const {
    try {
        return valores[19].empty() ? 0 : std::stoi(valores[19]);
    } catch (...) {
        return 0;
    }
}
