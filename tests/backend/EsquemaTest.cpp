/*
 * Builds a database at the current schema, fills sync_companies and sync_occurrences, then drops
 * the per-system occurrence columns and lowers user_version by one. Reopening the file therefore
 * runs the migration that recomputes those counts from the occurrence rows. The repository then
 * checks both the stored counts and the option counts in its listing.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "backend/BancoDados.h"
#include "backend/Consulta.h"
#include "backend/EscritorJson.h"
#include "backend/Esquema.h"
#include "backend/sincronizacao/TRepositorioSincronizacao.h"

namespace fs = std::filesystem;

// A data folder from the schema before the occurrence counts moves on with every company's counts
// computed from its occurrences, and the listing offers them as before.
TEST(Esquema, ContagensDeOcorrenciasCalculadasNaMigracao) {
    // The process id in the folder name keeps concurrent test runs from sharing a database file.
    const fs::path pasta = fs::temp_directory_path() / ("vora-esquema-" + std::to_string(::getpid()));
    fs::remove_all(pasta);
    fs::create_directories(pasta);
    const std::string arquivo = (pasta / "vora.db").string();
    {
        BancoDados banco(arquivo);
        auto con = banco.ler();
        // The repository's "no base chosen" marker, quoted as an SQL literal.
        const std::string n = std::string("'") + TRepositorioSincronizacao::kNenhum + "'";
        con->executar("INSERT INTO sync_companies (tax_number, base_KO, base_LU, base_TA, base_WE, base_MI) "
                      "VALUES ('11444777000161', " +
                      n + ", " + n + ", 'B1', " + n + ", " + n + "), ('22333444000181', 'B2', " + n + ", " +
                      n + ", " + n + ", " + n + ")");
        // Counts are per system regardless of base. The first company has KORA twice, TANE once
        // and MIRO once, with MIRO's base B9 still counted, so in KO, LU, TA, WE, MI order its
        // counts are 2, 0, 1, 0, 1.
        con->executar("INSERT INTO sync_occurrences (tax_number, system, base, code) VALUES "
                      "('11444777000161', 'KORA', 'B1', 1), ('11444777000161', 'KORA', 'B2', 7), "
                      "('11444777000161', 'TANE', 'B1', 3), ('11444777000161', 'MIRO', 'B9', 4), "
                      "('22333444000181', 'KORA', 'B2', 2)");
        // As the schema was before the counts.
        for (const char* s : {"KO", "LU", "TA", "WE", "MI"})
            con->executar(std::string("ALTER TABLE sync_companies DROP COLUMN occurrences_") + s);
        // Opening the file a second time sees the older version and migrates.
        con->executar("PRAGMA user_version = " + std::to_string(Esquema::versaoAtual - 1));
    }
    {
        BancoDados banco(arquivo);
        auto con = banco.ler();
        TRepositorioSincronizacao repositorio(*con);
        const auto linhas = repositorio.linhas();
        ASSERT_EQ(linhas.size(), 2u);
        EXPECT_EQ(linhas.at("11444777000161").ocorrencias, (std::array<int32_t, 5>{2, 0, 1, 0, 1}));
        EXPECT_EQ(linhas.at("22333444000181").ocorrencias, (std::array<int32_t, 5>{1, 0, 0, 0, 0}));

        std::string texto;
        EscritorJson e(texto);
        repositorio.escreverListagem(-1, e);
        const auto lista = nlohmann::ordered_json::parse(texto);
        ASSERT_EQ(lista.size(), 2u);
        // One option per occurrence, and "none": only where no base is chosen.
        EXPECT_EQ(lista[0]["quantidadeOpcoesKO"], 3);
        // For example, KO has no base and 2 occurrences, giving 2 plus 1 for "none", so 3. LU has
        // 0 occurrences, giving 1. TA has B1 chosen, so the key is absent.
        EXPECT_EQ(lista[0]["quantidadeOpcoesLU"], 1);
        EXPECT_FALSE(lista[0].contains("quantidadeOpcoesTA"));
        EXPECT_EQ(lista[0]["quantidadeOpcoesMI"], 2);
        EXPECT_FALSE(lista[1].contains("quantidadeOpcoesKO"));
        EXPECT_EQ(lista[1]["quantidadeOpcoesTA"], 1);
    }
    // Removed again so the next run starts from an empty folder.
    fs::remove_all(pasta);
}
