#pragma once
// The server's drives as the client sees them ("C:\..."), each mapped to a real root folder.
// Nothing outside a root is ever resolved: bad segments, ".." and links leaving the root fail.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

class TUnidadesServidor {
public:
    struct Unidade {
        std::filesystem::path raiz;
        std::string tipo = "fixed"; // fixed, network, removable
    };
    struct Pasta {
        int nivel;
        std::string nome;
    };

    static constexpr size_t kMaxItens = 2000;

    TUnidadesServidor() = default;
    explicit TUnidadesServidor(std::map<char, Unidade> unidades);

    void definir(char letra, Unidade u);
    const std::map<char, Unidade>& unidades() const { return unidades_; }
    std::vector<std::string> letras(bool todosTipos) const; // "C:", "D:" ...

    // Real path of a virtual one, or nullopt when malformed, unknown or leaving the root.
    // The target itself need not exist.
    std::optional<std::filesystem::path> resolver(const std::string& caminhoVirtual) const;
    // Virtual path of a real one inside a root ("" when outside every root).
    std::string virtualDe(const std::filesystem::path& real) const;
    // Syntax check only: a configured letter, ":" and valid segments.
    bool valido(const std::string& caminhoVirtual) const;

    std::vector<Pasta> pastas(const std::string& caminhoVirtual) const;
    std::vector<std::string> arquivos(const std::string& caminhoVirtual,
                                      std::vector<std::string> filtros) const;

private:
    struct Analise {
        char letra = 0;
        std::vector<std::string> segmentos;
    };
    std::optional<Analise> analisar(const std::string& caminho) const;
    bool dentro(const std::filesystem::path& raiz, const std::filesystem::path& p) const;
    std::map<char, Unidade> unidades_;
};
