#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

// Server settings: key = value pairs. Precedence: command line > environment (VORA_<KEY>) >
// file > the default each reader passes.
class Configuracao {
public:
    Configuracao() = default;

    // Reads the command line (--config, --data-dir, --port, --tls-cert, --tls-key, --demo), the environment
    // and the file. Throws std::invalid_argument on an unknown option or unreadable file.
    static Configuracao carregar(const std::vector<std::string>& argumentos, char** ambiente);

    void lerArquivo(const std::string& caminho);
    void definir(const std::string& chave, const std::string& valor) { valores_[chave] = valor; }
    bool tem(const std::string& chave) const { return valores_.count(chave) != 0; }

    std::string texto(const std::string& chave, const std::string& padrao = {}) const;
    int64_t inteiro(const std::string& chave, int64_t padrao) const;
    bool booleano(const std::string& chave, bool padrao) const;
    // "<nome>_password", else the first line of the file "<nome>_password_file"; nullopt when neither.
    std::optional<std::string> senha(const std::string& nome) const;
    // Every key beginning with the prefix (e.g. "drive.").
    std::map<std::string, std::string> comPrefixo(const std::string& prefixo) const;

    std::string dataDir() const { return texto("data_dir", "./vora-data"); }
    bool demo() const { return booleano("demo", false); }

private:
    std::map<std::string, std::string> valores_;
};
