#pragma once
// The backup task: SQLite snapshots and files of the chosen bases in one verified ZIP archive.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "backend/agenda/TResultadoTarefa.h"

class TUnidadesServidor;

class TExecutorBackup {
public:
    struct Parametros {
        std::string sigla; // KORA ... or VORA
        std::vector<std::string> bases;
        std::filesystem::path destino; // real folder, created when missing
        bool nomeComposto = false;
        std::string filtros; // "*.tmp;LOG??.txt"
        bool copiarRupa = false, copiarCache = false, xmlEsocial = false, xmlReinf = false;
        std::vector<int32_t> empresasExcluir; // only with exactly one base
        std::filesystem::path raizSistemas;
        std::filesystem::path bancoVora; // the main database, for sigla VORA
        // The server's data folder: its own files (the database, the log archive) never enter an
        // archive of a sibling system, whatever name or hard link leads to them.
        std::filesystem::path pastaDados;
        int64_t agora = 0; // DataHora seconds, for the composite name
    };

    static TResultadoTarefa executar(const Parametros& p, const TResultadoTarefa::Registro& registrar,
                                     const TUnidadesServidor* unidades);

    static std::string formatarTamanho(uint64_t bytes);
    static bool casaFiltro(const std::string& padrao, const std::string& nome); // * and ?, ignoring case
    static std::string nomeArquivo(const Parametros& p);
};
