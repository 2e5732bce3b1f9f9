#pragma once
// The sibling systems' folders: <root>/<SIGLA>/<BASE>/base.sqlite.
#include <filesystem>
#include <string>
#include <vector>

class TSistemasIrmaos {
public:
    explicit TSistemasIrmaos(std::filesystem::path raiz) : raiz_(std::move(raiz)) {}

    // KORA, LUVE, TANE, WEXO, MIRO: the synchronisation's column order.
    static const std::vector<std::string>& siglas();
    static bool ehIrma(const std::string& sigla);
    static int idSistema(const std::string& sigla); // 0 when not a sibling
    static std::string siglaDoId(int id);           // "" when not a sibling
    static bool nomeBaseValido(const std::string& base);

    const std::filesystem::path& raiz() const { return raiz_; }
    std::vector<std::string> bases(const std::string& sigla) const; // sorted ignoring case
    bool existeBase(const std::string& sigla, const std::string& base) const;
    std::filesystem::path pastaBase(const std::string& sigla, const std::string& base) const;
    std::filesystem::path arquivoBase(const std::string& sigla, const std::string& base) const;
    // Creates the folder and an empty base file (demo, tests).
    std::filesystem::path criarBase(const std::string& sigla, const std::string& base) const;

private:
    std::filesystem::path raiz_;
};
