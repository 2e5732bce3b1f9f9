/*
 * Locates sibling bases under one root folder and checks each path against it before use. The
 * constructor resolves the root once, and dentro resolves later paths before comparing. The
 * listing and existence checks also demand a real folder holding a singly linked plain
 * base.sqlite, so bases, existeBase and arquivoBase agree on what counts as a base.
 */
#include "backend/sistemas/TSistemasIrmaos.h"

#include <algorithm>

#include "backend/sistemas/TBaseEmpresas.h"
#include "model/ErroVORA.h"
#include "model/Texto.h"
#include "model/Tipos.h"

namespace fs = std::filesystem;

namespace {
// A plain file with this one name: not a link, and no hard link elsewhere sharing its content.
bool arquivoProprio(const fs::path& p) {
    std::error_code ec;
    // symlink_status does not follow links, so a link to a file is not a regular file here. Any
    // error, a missing file included, gives false.
    const auto st = fs::symlink_status(p, ec);
    return !ec && fs::is_regular_file(st) && fs::hard_link_count(p, ec) == 1 && !ec;
}

bool pastaReal(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(fs::symlink_status(p, ec)) && !ec;
}
} // namespace

TSistemasIrmaos::TSistemasIrmaos(const fs::path& raiz) {
    std::error_code ec;
    raiz_ = fs::weakly_canonical(raiz, ec);
    if (ec) raiz_ = raiz;
}

bool TSistemasIrmaos::dentro(const fs::path& p) const {
    std::error_code ec;
    // canonical fails on a path that does not exist, which then counts as outside. The prefix
    // check compares whole path elements, not characters. An empty last element of raiz_, left by
    // a trailing separator, is ignored.
    const fs::path c = fs::canonical(p, ec);
    if (ec) return false;
    auto [a, b] = std::mismatch(raiz_.begin(), raiz_.end(), c.begin(), c.end());
    return a == raiz_.end() || (a->empty() && std::next(a) == raiz_.end());
}

const std::vector<std::string>& TSistemasIrmaos::siglas() {
    static const std::vector<std::string> s = {"KORA", "LUVE", "TANE", "WEXO", "MIRO"};
    return s;
}

bool TSistemasIrmaos::ehIrma(const std::string& sigla) {
    return idSistema(sigla) != 0;
}

int TSistemasIrmaos::idSistema(const std::string& sigla) {
    // Case-insensitive: "kora" and "KORA" give the same id.
    std::string s = vora::maiusculas(sigla);
    if (s == "WEXO") return siWEXO;
    if (s == "LUVE") return siLUVE;
    if (s == "KORA") return siKORA;
    if (s == "TANE") return siTANE;
    if (s == "MIRO") return siMIRO;
    return 0;
}

std::string TSistemasIrmaos::siglaDoId(int id) {
    switch (id) {
    case siWEXO:
        return "WEXO";
    case siLUVE:
        return "LUVE";
    case siKORA:
        return "KORA";
    case siTANE:
        return "TANE";
    case siMIRO:
        return "MIRO";
    default:
        return "";
    }
}

bool TSistemasIrmaos::nomeBaseValido(const std::string& base) {
    // Only upper-case letters, digits, underscore and hyphen are allowed, in 1 to 40 characters. A
    // name therefore holds no separator or dot and cannot point into another folder.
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
    // A system folder that resolves outside the root gives an empty list, and a listing error just
    // ends the list early.
    if (!dentro(pasta)) return r;
    for (fs::directory_iterator it(pasta, ec), fim; !ec && it != fim; it.increment(ec)) {
        std::string nome = it->path().filename().string();
        if (!nomeBaseValido(nome)) continue;
        if (pastaReal(it->path()) && arquivoProprio(it->path() / "base.sqlite")) r.push_back(nome);
    }
    std::sort(r.begin(), r.end(), [](const std::string& a, const std::string& b) {
        return vora::maiusculas(a) < vora::maiusculas(b);
    });
    return r;
}

bool TSistemasIrmaos::existeBase(const std::string& sigla, const std::string& base) const {
    if (!ehIrma(sigla) || !nomeBaseValido(base)) return false;
    const fs::path p = pastaBase(sigla, base);
    // The system folder must resolve inside the root, and the base folder must not itself be a
    // link.
    return dentro(p.parent_path()) && pastaReal(p) && arquivoProprio(p / "base.sqlite");
}

fs::path TSistemasIrmaos::pastaBase(const std::string& sigla, const std::string& base) const {
    return raiz_ / vora::maiusculas(sigla) / base;
}

fs::path TSistemasIrmaos::arquivoBase(const std::string& sigla, const std::string& base) const {
    if (!existeBase(sigla, base))
        throw ErroVORA("A base '" + base + "' não existe no sistema " + vora::maiusculas(sigla) + ".");
    return pastaBase(sigla, base) / "base.sqlite";
}

fs::path TSistemasIrmaos::criarBase(const std::string& sigla, const std::string& base) const {
    fs::create_directories(pastaBase(sigla, base));
    fs::path f = pastaBase(sigla, base) / "base.sqlite";
    // The creating constructor builds the tables and records the upper-case sigla. The connection
    // closes when b leaves scope.
    TBaseEmpresas b(f, true, vora::maiusculas(sigla));
    return f;
}
