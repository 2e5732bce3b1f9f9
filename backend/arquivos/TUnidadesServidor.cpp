/*
 * Maps drive letters to real root folders and translates between client paths such as
 * "C:\Dados\x.txt" and real filesystem paths, refusing anything that would end outside a root.
 * Each lookup first runs analisar, which checks the letter and splits the rest into validated
 * segments. resolver, pastas and arquivos then join those segments onto the root, canonicalize the
 * result and test it with dentro. Roots are canonicalized once in definir so that those
 * comparisons against canonical paths line up. virtualDe goes the other way, and the two listings
 * skip hidden entries and links that escape the root, then sort and cap at kMaxItens.
 */
#include "backend/arquivos/TUnidadesServidor.h"

#include <algorithm>

#include "model/Texto.h"

namespace fs = std::filesystem;

namespace {
// Rejects empty, "." and ".." so no segment can climb out of the root. Also rejects control
// characters (below 32, and 127) and any of : * ? " < > |. "a b.txt" passes; "a:b" fails.
bool segmentoValido(const std::string& s) {
    if (s.empty() || s == "." || s == "..") return false;
    for (unsigned char c : s) {
        if (c < 32 || c == 127) return false;
        if (std::string(":*?\"<>|").find(static_cast<char>(c)) != std::string::npos) return false;
    }
    return true;
}

// A name starting with a dot counts as hidden; both listings skip such entries.
bool oculto(const fs::directory_entry& e) {
    return e.path().filename().string().starts_with(".");
}
} // namespace

// Each entry goes through definir, so letters are uppercased and roots canonicalized. Since the
// map iterates 'C' (67) before 'c' (99), a lowercase key overwrites its uppercase twin.
TUnidadesServidor::TUnidadesServidor(std::map<char, Unidade> unidades) {
    for (auto& [l, u] : unidades)
        definir(l, u);
}

void TUnidadesServidor::definir(char letra, Unidade u) {
    // 'c' minus 32 gives 'C'; only ASCII lowercase letters are shifted.
    if (letra >= 'a' && letra <= 'z') letra = static_cast<char>(letra - 32);
    std::error_code ec;
    // The root is created when missing so weakly_canonical can resolve all of it; if that fails,
    // the path is kept as given.
    fs::create_directories(u.raiz, ec);
    fs::path c = fs::weakly_canonical(u.raiz, ec);
    if (!ec) u.raiz = c;
    // A letter already configured is replaced.
    unidades_[letra] = std::move(u);
}

std::vector<std::string> TUnidadesServidor::letras(bool todosTipos) const {
    std::vector<std::string> r;
    for (auto& [l, u] : unidades_)
        if (todosTipos || u.tipo == "fixed") r.push_back(std::string(1, l) + ":");
    return r;
}

// Splits "c:/A/B" into letter 'C' and segments {"A","B"}. Forward slashes count as separators.
// "C:" and "C:\" both give no segments, which means the root.
std::optional<TUnidadesServidor::Analise> TUnidadesServidor::analisar(const std::string& caminho) const {
    if (caminho.size() < 2 || caminho[1] != ':') return std::nullopt;
    char l = caminho[0];
    if (l >= 'a' && l <= 'z') l = static_cast<char>(l - 32);
    if (!unidades_.count(l)) return std::nullopt;
    Analise a;
    a.letra = l;
    std::string resto = caminho.substr(2);
    std::replace(resto.begin(), resto.end(), '/', '\\');
    if (!resto.empty() && resto[0] != '\\') return std::nullopt; // "C:x" is relative to a current folder
    size_t i = 0;
    // Using <= lets the piece after the last separator be read, even an empty one. For "\A\B" the
    // pieces are "", "A", "B", and then i=5 ends the loop.
    while (i <= resto.size()) {
        size_t j = resto.find('\\', i);
        if (j == std::string::npos) j = resto.size();
        std::string seg = resto.substr(i, j - i);
        // An empty piece is accepted only at the start (the leading separator) or at the end
        // ("C:\A\" is allowed).
        if (!seg.empty()) {
            if (!segmentoValido(seg)) return std::nullopt;
            a.segmentos.push_back(seg);
        } else if (i != 0 && j != resto.size()) {
            return std::nullopt; // "C:\A\\B"
        }
        i = j + 1;
    }
    return a;
}

// Nothing is touched on disk; the letter must be configured and every segment must pass
// segmentoValido.
bool TUnidadesServidor::valido(const std::string& caminhoVirtual) const {
    return analisar(caminhoVirtual).has_value();
}

// Compares element by element after lexical normalization, so p inside raiz, or equal to it, gives
// true. Symbolic links are not resolved here, so callers pass canonical paths.
bool TUnidadesServidor::dentro(const fs::path& raiz, const fs::path& p) const {
    auto r = raiz.lexically_normal();
    auto q = p.lexically_normal();
    auto [a, b] = std::mismatch(r.begin(), r.end(), q.begin(), q.end());
    if (a == r.end()) return true;
    // A trailing empty element from "root/" still counts as inside.
    return a != r.end() && a->empty() && std::next(a) == r.end();
}

// ".." is already excluded by analisar. The canonical form therefore only leaves the root through
// a symbolic link, and such a link makes the call fail.
std::optional<fs::path> TUnidadesServidor::resolver(const std::string& caminhoVirtual) const {
    auto a = analisar(caminhoVirtual);
    if (!a) return std::nullopt;
    const fs::path& raiz = unidades_.at(a->letra).raiz;
    fs::path p = raiz;
    for (auto& s : a->segmentos)
        p /= s;
    std::error_code ec;
    fs::path c = fs::weakly_canonical(p, ec);
    if (ec || !dentro(raiz, c)) return std::nullopt;
    return c;
}

std::string TUnidadesServidor::virtualDe(const fs::path& real) const {
    std::error_code ec;
    fs::path c = fs::weakly_canonical(real, ec);
    if (ec) c = real;
    // Drives are tried in letter order; the first root that contains the path wins.
    for (auto& [l, u] : unidades_) {
        if (!dentro(u.raiz, c)) continue;
        fs::path rel = c.lexically_relative(u.raiz);
        std::string r = std::string(1, l) + ":\\";
        bool primeiro = true;
        for (auto& s : rel) {
            // A path equal to the root gives rel ".", which is skipped, so the result is "C:\".
            if (s.empty() || s == ".") continue;
            if (!primeiro) r += "\\";
            r += s.string();
            primeiro = false;
        }
        return r;
    }
    return "";
}

// Returns the existing part of the chain as levels 1..n, then the visible subfolders of its
// deepest folder at level n+1. For "C:\A\Falta" with only A present: {1,"A"} followed by A's
// subfolders at level 2.
std::vector<TUnidadesServidor::Pasta> TUnidadesServidor::pastas(const std::string& caminhoVirtual) const {
    std::vector<Pasta> r;
    auto a = analisar(caminhoVirtual);
    if (!a) return r;
    const fs::path& raiz = unidades_.at(a->letra).raiz;
    std::error_code ec;
    // The deepest existing folder of the chain, every step checked to stay inside the root.
    fs::path atual = raiz;
    std::vector<std::string> cadeia;
    for (auto& s : a->segmentos) {
        fs::path prox = atual / s;
        // The first missing or non-folder segment ends the chain; later segments are ignored.
        if (!fs::is_directory(prox, ec)) break;
        fs::path c = fs::weakly_canonical(prox, ec);
        // Any step whose canonical form leaves the root empties the whole answer instead of
        // stopping there.
        if (ec || !dentro(raiz, c)) return {};
        atual = prox;
        cadeia.push_back(s);
    }
    int nivel = 0;
    for (auto& s : cadeia)
        r.push_back({++nivel, s});
    std::vector<std::string> filhos;
    for (fs::directory_iterator it(atual, ec), fim; !ec && it != fim; it.increment(ec)) {
        if (oculto(*it)) continue;
        std::error_code e2;
        if (!it->is_directory(e2)) continue;
        // A linked subfolder is listed only when its target resolves inside the root.
        if (it->is_symlink(e2)) {
            fs::path c = fs::weakly_canonical(it->path(), e2);
            if (e2 || !dentro(raiz, c)) continue;
        }
        filhos.push_back(it->path().filename().string());
    }
    // Both listings compare names through vora::minusculas, so the cap below keeps the first
    // kMaxItens in that order.
    std::sort(filhos.begin(), filhos.end(), [](const std::string& x, const std::string& y) {
        return vora::minusculas(x) < vora::minusculas(y);
    });
    if (filhos.size() > kMaxItens) filhos.resize(kMaxItens);
    for (auto& f : filhos)
        r.push_back({nivel + 1, f});
    return r;
}

std::vector<std::string> TUnidadesServidor::arquivos(const std::string& caminhoVirtual,
                                                     std::vector<std::string> filtros) const {
    std::vector<std::string> r;
    auto a = analisar(caminhoVirtual);
    if (!a) return r;
    // resolver performs the root check; analisar is needed separately only to know the letter.
    auto pasta = resolver(caminhoVirtual);
    std::error_code ec;
    if (!pasta || !fs::is_directory(*pasta, ec)) return r;
    const fs::path& raiz = unidades_.at(a->letra).raiz;
    // "TXT" becomes ".txt" and ".Pdf" becomes ".pdf", so matching below is on lowercased suffixes.
    for (auto& f : filtros) {
        f = vora::minusculas(f);
        if (!f.empty() && f[0] != '.') f = "." + f;
    }
    // Empty filters are dropped; a list made only of "" therefore means no filter, and every file
    // is returned.
    filtros.erase(std::remove(filtros.begin(), filtros.end(), std::string()), filtros.end());
    for (fs::directory_iterator it(*pasta, ec), fim; !ec && it != fim; it.increment(ec)) {
        if (oculto(*it)) continue;
        std::error_code e2;
        if (!it->is_regular_file(e2)) continue;
        // is_regular_file follows links, so a linked file is kept only when its target stays
        // inside the root.
        if (it->is_symlink(e2)) {
            fs::path c = fs::weakly_canonical(it->path(), e2);
            if (e2 || !dentro(raiz, c)) continue;
        }
        std::string nome = it->path().filename().string();
        std::string n = vora::minusculas(nome);
        bool ok = filtros.empty();
        for (auto& f : filtros)
            if (n.size() >= f.size() && n.compare(n.size() - f.size(), f.size(), f) == 0) ok = true;
        if (ok) r.push_back(nome);
    }
    std::sort(r.begin(), r.end(), [](const std::string& x, const std::string& y) {
        return vora::minusculas(x) < vora::minusculas(y);
    });
    if (r.size() > kMaxItens) r.resize(kMaxItens);
    return r;
}
