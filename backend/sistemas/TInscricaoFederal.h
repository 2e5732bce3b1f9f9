#pragma once
// CNPJ (14 digits) and CPF (11 digits) with their modulus-11 check digits.
#include <string>

class TInscricaoFederal {
public:
    static std::string somenteDigitos(const std::string& texto);
    static bool cnpjValido(const std::string& digitos);
    static bool cpfValido(const std::string& digitos);
    // Completes 12 (CNPJ) or 9 (CPF) base digits with the check digits.
    static std::string completarCnpj(const std::string& base12);
    static std::string completarCpf(const std::string& base9);
};
