#pragma once
// The sibling systems' folders: <root>/<SIGLA>/<BASE>/base.sqlite. Everything read or written
// there lives physically under the systems folder: a link that leads out of it (to another drive
// too) is never followed, and a base is a real folder holding base.sqlite as a plain file with
// no other name (neither a link nor a hard link).
#include <filesystem>
#include <string>
#include <vector>

class TSistemasIrmaos {
public:
    // The folder as given; links in it are resolved once, here.
    explicit TSistemasIrmaos(const std::filesystem::path& raiz);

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
    // The base file to open; ErroVORA "A base '<base>' não existe no sistema <SIGLA>." unless
    // existeBase.
    std::filesystem::path arquivoBase(const std::string& sigla, const std::string& base) const;
    // Whether an existing path, its links resolved, stays inside the systems folder.
    bool dentro(const std::filesystem::path& p) const;
    // Creates the folder and an empty base file (demo, tests).
    std::filesystem::path criarBase(const std::string& sigla, const std::string& base) const;

private:
    std::filesystem::path raiz_;
};
