#include "backend/sistemas/TSistemasIrmaos.h"

#include <algorithm>

#include "backend/sistemas/TBaseEmpresas.h"
#include "model/Texto.h"

namespace fs = std::filesystem;

const std::vector<std::string>& TSistemasIrmaos::siglas() {
    static const std::vector<std::string> s = {"KORA", "LUVE", "TANE", "WEXO", "MIRO"};
    return s;
}

bool TSistemasIrmaos::ehIrma(const std::string& sigla) {
    return idSistema(sigla) != 0;
}

int TSistemasIrmaos::idSistema(const std::string& sigla) {
    std::string s = vora::maiusculas(sigla);
    if (s == "WEXO") return 10001;
    if (s == "LUVE") return 10002;
    if (s == "KORA") return 10003;
    if (s == "TANE") return 10004;
    if (s == "MIRO") return 10005;
    return 0;
}

std::string TSistemasIrmaos::siglaDoId(int id) {
    switch (id) {
    case 10001:
        return "WEXO";
    case 10002:
        return "LUVE";
    case 10003:
        return "KORA";
    case 10004:
        return "TANE";
    case 10005:
        return "MIRO";
    default:
        return "";
    }
}

bool TSistemasIrmaos::nomeBaseValido(const std::string& base) {
    if (base.empty() || base.size() > 40) return false;
    return std::all_of(base.begin(), base.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

std::vector<std::string> TSistemasIrmaos::bases(const std::string& sigla) const {
    std::vector<std::string> r;
    if (!ehIrma(sigla)) return r;
    std::error_code ec;
    fs::path pasta = raiz_ / vora::maiusculas(sigla);
    for (fs::directory_iterator it(pasta, ec), fim; !ec && it != fim; it.increment(ec)) {
        std::string nome = it->path().filename().string();
        if (!nomeBaseValido(nome) || it->is_symlink(ec)) continue;
        if (it->is_directory(ec) && fs::is_regular_file(it->path() / "base.sqlite", ec)) r.push_back(nome);
    }
    std::sort(r.begin(), r.end(), [](const std::string& a, const std::string& b) {
        return vora::maiusculas(a) < vora::maiusculas(b);
    });
    return r;
}

bool TSistemasIrmaos::existeBase(const std::string& sigla, const std::string& base) const {
    if (!ehIrma(sigla) || !nomeBaseValido(base)) return false;
    std::error_code ec;
    fs::path p = raiz_ / vora::maiusculas(sigla) / base;
    return fs::is_directory(p, ec) && !fs::is_symlink(p, ec) && fs::is_regular_file(p / "base.sqlite", ec);
}

fs::path TSistemasIrmaos::pastaBase(const std::string& sigla, const std::string& base) const {
    return raiz_ / vora::maiusculas(sigla) / base;
}

fs::path TSistemasIrmaos::arquivoBase(const std::string& sigla, const std::string& base) const {
    return pastaBase(sigla, base) / "base.sqlite";
}

fs::path TSistemasIrmaos::criarBase(const std::string& sigla, const std::string& base) const {
    fs::create_directories(pastaBase(sigla, base));
    fs::path f = arquivoBase(sigla, base);
    TBaseEmpresas b(f, true, vora::maiusculas(sigla));
    return f;
}
