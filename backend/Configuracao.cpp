/*
 * Gathers settings from three sources into one map with lowercase keys and reads them back typed.
 * carregar parses the command line first, then reads the --config file, or else vora-server.conf
 * from the working directory when it opens, then the VORA_ environment variables, and last applies
 * the command-line values. Later sources override earlier ones: command line over environment over
 * file. Accessors fall back to the default when a key is missing; inteiro and booleano also do
 * when it is empty.
 */
#include "backend/Configuracao.h"

#include "model/Texto.h"
#include <fstream>
#include <stdexcept>

Configuracao Configuracao::carregar(const std::vector<std::string>& args, char** ambiente) {
    std::map<std::string, std::string> linha;
    std::string arquivo;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the option's value and moves i past it; an option given last,
        // with no value after it, throws.
        auto valor = [&]() -> std::string {
            if (i + 1 >= args.size()) throw std::invalid_argument("Falta o valor de " + a + ".");
            return args[++i];
        };
        if (a == "--config")
            arquivo = valor();
        else if (a == "--data-dir")
            linha["data_dir"] = valor();
        else if (a == "--port")
            linha["port"] = valor();
        else if (a == "--tls-cert")
            linha["tls_certificate"] = valor();
        else if (a == "--tls-key")
            linha["tls_key"] = valor();
        else if (a == "--demo")
            linha["demo"] = "true";
        else
            throw std::invalid_argument("Opção desconhecida: " + a + ".");
    }

    Configuracao c;
    if (!arquivo.empty()) {
        c.lerArquivo(arquivo);
    } else if (std::ifstream("vora-server.conf").good()) {
        c.lerArquivo("vora-server.conf");
    }
    // A null ambiente is allowed and reads no variables.
    for (char** e = ambiente; e && *e; ++e) {
        std::string par(*e);
        if (par.rfind("VORA_", 0) != 0) continue;
        size_t igual = par.find('=');
        if (igual == std::string::npos) continue;
        // The key is the lowercased text between VORA_ and the first '=', so VORA_DATA_DIR=/x sets
        // data_dir.
        std::string chave = vora::minusculas(par.substr(5, igual - 5));
        c.valores_[chave] = par.substr(igual + 1);
    }
    for (auto& [k, v] : linha)
        c.valores_[k] = v;
    return c;
}

void Configuracao::lerArquivo(const std::string& caminho) {
    std::ifstream in(caminho);
    if (!in) throw std::invalid_argument("Não foi possível ler o arquivo de configuração '" + caminho + "'.");
    std::string l;
    while (std::getline(in, l)) {
        std::string t = vora::aparar(l);
        // Blank lines, '#' comments and lines without '=' are skipped; a repeated key keeps its
        // last value.
        if (t.empty() || t[0] == '#') continue;
        size_t igual = t.find('=');
        if (igual == std::string::npos) continue;
        std::string chave = vora::minusculas(vora::aparar(t.substr(0, igual)));
        valores_[chave] = vora::aparar(t.substr(igual + 1));
    }
}

std::string Configuracao::texto(const std::string& chave, const std::string& padrao) const {
    auto it = valores_.find(chave);
    return it == valores_.end() ? padrao : it->second;
}

int64_t Configuracao::inteiro(const std::string& chave, int64_t padrao) const {
    auto it = valores_.find(chave);
    if (it == valores_.end() || it->second.empty()) return padrao;
    try {
        size_t n = 0;
        int64_t v = std::stoll(it->second, &n);
        // Trailing text after the number is refused, e.g. "80x"; this throw and stoll's own are
        // both reworded by the handler below.
        if (n != it->second.size()) throw std::invalid_argument(chave);
        return v;
    } catch (const std::exception&) {
        throw std::invalid_argument("Valor inválido para '" + chave + "': " + it->second + ".");
    }
}

bool Configuracao::booleano(const std::string& chave, bool padrao) const {
    auto it = valores_.find(chave);
    if (it == valores_.end() || it->second.empty()) return padrao;
    const std::string v = vora::minusculas(it->second);
    // Any other value is false, e.g. "no" or "2"; the comparison is in lower case, so "TRUE"
    // counts as true.
    return v == "true" || v == "1" || v == "yes" || v == "sim" || v == "on";
}

std::optional<std::string> Configuracao::senha(const std::string& nome) const {
    auto it = valores_.find(nome + "_password");
    // A non-empty <nome>_password wins over the file; from the file only the first line counts,
    // without trailing CR or LF, and an empty first line gives no password.
    if (it != valores_.end() && !it->second.empty()) return it->second;
    auto arq = valores_.find(nome + "_password_file");
    if (arq != valores_.end() && !arq->second.empty()) {
        std::ifstream in(arq->second);
        if (!in)
            throw std::invalid_argument("Não foi possível ler '" + arq->second + "' (" + nome +
                                        "_password_file).");
        std::string l;
        std::getline(in, l);
        while (!l.empty() && (l.back() == '\r' || l.back() == '\n'))
            l.pop_back();
        if (!l.empty()) return l;
    }
    return std::nullopt;
}

std::map<std::string, std::string> Configuracao::comPrefixo(const std::string& prefixo) const {
    std::map<std::string, std::string> r;
    // The map is ordered, so keys with the prefix are contiguous from lower_bound, and the loop
    // stops at the first key without it.
    for (auto it = valores_.lower_bound(prefixo); it != valores_.end() && it->first.rfind(prefixo, 0) == 0;
         ++it)
        r.insert(*it);
    return r;
}
