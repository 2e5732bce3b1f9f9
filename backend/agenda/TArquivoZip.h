#pragma once
// Backup archives through libzip: ZIP64 when an entry, the archive or the entry count needs it,
// deflate (stored for files that are compressed already), and a full read-back check.
#include <cstdint>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

struct zip;

class TArquivoZip {
public:
    struct Entrada {
        std::string nome; // "/"-separated, UTF-8
        uint64_t tamanho = 0;
        uint32_t crc = 0;
    };

    // Creates the archive; refuses a name that exists already (a planted file or link included).
    // libzip writes to a random temporary name beside it and renames on fechar().
    explicit TArquivoZip(const std::filesystem::path& arquivo);
    ~TArquivoZip(); // discards an archive that was not closed
    TArquivoZip(const TArquivoZip&) = delete;
    TArquivoZip& operator=(const TArquivoZip&) = delete;

    // The file is read when the archive is closed: it must stay until then.
    void adicionarArquivo(const std::string& nome, const std::filesystem::path& origem);
    void adicionarTexto(const std::string& nome, const std::string& conteudo);
    // Writes everything and flushes it to disk. Texts of failures name entries, never real paths.
    void fechar();
    uint64_t tamanho() const { return tamanho_; }

    // Reads every entry back, checking sizes and CRCs; throws std::runtime_error on any mismatch.
    static std::vector<Entrada> verificar(const std::filesystem::path& arquivo);
    // The content of one entry (tests, small files).
    static std::string ler(const std::filesystem::path& arquivo, const std::string& nome);

    // Extensions of formats that deflate would not shrink.
    static bool jaComprimido(const std::string& nome);
    // An entry name every extractor keeps inside its target folder: relative, "/"-separated, no
    // "." or ".." segment, no drive, no backslash, no control character. Others are refused.
    static bool nomeSeguro(const std::string& nome);

private:
    void adicionar(const std::string& nome, void* fonte);

    zip* z_ = nullptr;
    std::filesystem::path arquivo_;
    std::deque<std::string> textos_;
    uint64_t tamanho_ = 0;
};
