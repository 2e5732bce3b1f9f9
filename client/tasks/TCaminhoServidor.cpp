/*
 * Splits and compares server path text by string operations on backslashes and a leading drive
 * letter alone, so the result never depends on the workstation's file system.
 */
#include "client/tasks/TCaminhoServidor.h"

#include <cctype>

std::string TCaminhoServidor::unidade(const std::string& caminho) {
    // The size check comes before reading index 1, so "" or "C" gives "" without reading past the
    // end; the cast keeps isalpha defined for bytes above 127.
    if (caminho.size() < 2 || caminho[1] != ':' || !std::isalpha(static_cast<unsigned char>(caminho[0])))
        return "";
    return caminho.substr(0, 2);
}

std::string TCaminhoServidor::pastaDe(const std::string& caminho) {
    const auto p = caminho.rfind('\\');
    return p == std::string::npos ? std::string() : caminho.substr(0, p + 1);
}

std::string TCaminhoServidor::nomeDe(const std::string& caminho) {
    const auto p = caminho.rfind('\\');
    return p == std::string::npos ? caminho : caminho.substr(p + 1);
}

std::vector<std::string> TCaminhoServidor::pastas(const std::string& caminho) {
    std::vector<std::string> r;
    // Scanning starts after the drive: "C:\A\\B" starts at 2, skips the empty pieces at both
    // backslashes and yields {"A", "B"}; "A\B" starts at 0.
    size_t i = unidade(caminho).size();
    while (i < caminho.size()) {
        size_t j = caminho.find('\\', i);
        if (j == std::string::npos) j = caminho.size();
        if (j > i) r.push_back(caminho.substr(i, j - i));
        i = j + 1;
    }
    return r;
}

std::string TCaminhoServidor::comBarraFinal(const std::string& caminho) {
    if (!caminho.empty() && caminho.back() == '\\') return caminho;
    return caminho + "\\";
}

std::string TCaminhoServidor::semQuebras(const std::string& texto) {
    std::string r;
    r.reserve(texto.size());
    for (char c : texto)
        if (c != '\r' && c != '\n') r += c;
    return r;
}

bool TCaminhoServidor::iguais(const std::string& a, const std::string& b) {
    // The size check first keeps the loop from indexing past the end of `b`.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}
