/*
 * Computes and checks the modulus-11 check digits of CNPJ and CPF. Validation first rejects a
 * wrong length, non-digits and a single repeated digit. It then recomputes both check digits from
 * the base and compares the whole string.
 */
#include "backend/sistemas/TInscricaoFederal.h"

#include <algorithm>

namespace {
// Weights are aligned to the right end: 12 digits start from weight 5, and 13 digits start from 6.
// A remainder below 2 gives 0; otherwise the digit is 11 minus the remainder. Expects only digits,
// at most 13.
char digitoCnpj(const std::string& s) {
    static const int pesos[] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    int off = 13 - static_cast<int>(s.size());
    int soma = 0;
    for (size_t i = 0; i < s.size(); ++i)
        soma += (s[i] - '0') * pesos[i + off];
    int r = soma % 11;
    return static_cast<char>('0' + (r < 2 ? 0 : 11 - r));
}

// Weights run from the length plus one down to 2. For example, base 111444777 sums to 162,
// remainder 8, digit 3; the second pass gives 7, yielding 11144477737.
char digitoCpf(const std::string& s) {
    int peso = static_cast<int>(s.size()) + 1, soma = 0;
    for (char c : s)
        soma += (c - '0') * peso--;
    int r = soma % 11;
    return static_cast<char>('0' + (r < 2 ? 0 : 11 - r));
}

bool repetido(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [&](char c) { return c == s[0]; });
}
bool digitos(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}
} // namespace

std::string TInscricaoFederal::somenteDigitos(const std::string& texto) {
    std::string r;
    for (char c : texto)
        if (c >= '0' && c <= '9') r += c;
    return r;
}

std::string TInscricaoFederal::completarCnpj(const std::string& b) {
    std::string s = b;
    s += digitoCnpj(s);
    s += digitoCnpj(s);
    return s;
}

std::string TInscricaoFederal::completarCpf(const std::string& b) {
    std::string s = b;
    s += digitoCpf(s);
    s += digitoCpf(s);
    return s;
}

bool TInscricaoFederal::cnpjValido(const std::string& s) {
    return s.size() == 14 && digitos(s) && !repetido(s) && completarCnpj(s.substr(0, 12)) == s;
}

bool TInscricaoFederal::cpfValido(const std::string& s) {
    return s.size() == 11 && digitos(s) && !repetido(s) && completarCpf(s.substr(0, 9)) == s;
}
