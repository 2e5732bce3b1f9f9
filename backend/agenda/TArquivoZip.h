#pragma once
// Minimal ZIP archive (stored entries, CRC-32): written in one pass, then re-read and verified.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

class TArquivoZip {
public:
    struct Entrada {
        std::string nome; // "/"-separated, UTF-8
        uint64_t tamanho = 0;
        uint32_t crc = 0;
        uint64_t posicao = 0; // of the local header
    };

    explicit TArquivoZip(const std::filesystem::path& arquivo); // creates or truncates
    ~TArquivoZip();
    TArquivoZip(const TArquivoZip&) = delete;
    TArquivoZip& operator=(const TArquivoZip&) = delete;

    void adicionarArquivo(const std::string& nome, const std::filesystem::path& origem);
    void adicionarTexto(const std::string& nome, const std::string& conteudo);
    // Writes the central directory and flushes to disk.
    void fechar();
    uint64_t tamanho() const { return pos_; }

    // Reads every entry back and checks its CRC; throws std::runtime_error on any mismatch.
    static std::vector<Entrada> verificar(const std::filesystem::path& arquivo);
    // The content of one entry (tests, small files).
    static std::string ler(const std::filesystem::path& arquivo, const std::string& nome);

private:
    void iniciarEntrada(const std::string& nome);
    void dados(const char* p, size_t n);
    void concluirEntrada();
    void gravar(const void* p, size_t n);

    std::FILE* f_ = nullptr;
    uint64_t pos_ = 0;
    std::vector<Entrada> entradas_;
    Entrada atual_;
    uint16_t hora_ = 0, data_ = 0;
};
