#pragma once
// Deterministic demonstration data on disk: sibling bases with their optional folders, and the
// scripts and backup folder of the drives.
#include <cstdint>
#include <filesystem>

class TGeradorDemo {
public:
    struct Resumo {
        int inscricoes = 0; // distinct valid numbers
        int registros = 0;  // records written, malformed ones included
    };
    static Resumo gerarBases(const std::filesystem::path& raizSistemas, uint32_t semente);
    static void gerarArquivosUnidades(const std::filesystem::path& raizC, const std::filesystem::path& raizD);
};
