// A company base file is data, not code: a planted one with views, triggers or computed columns is
// refused, no query on one runs without limit, and a stopping server never waits on one.
#include <gtest/gtest.h>

#include <filesystem>
#include <future>

#include "backend/sistemas/TArquivoSqlite.h"
#include "backend/sistemas/TBaseEmpresas.h"
#include "backend/sistemas/TSistemasIrmaos.h"
#include "model/ErroVORA.h"
#include "tests/backend/ServidorTeste.h"

namespace fs = std::filesystem;
using nlohmann::ordered_json;

namespace {

// Posts getEmpresasDoGrupo for the named base with system KORA and tipo_tarefa "10009", so every
// case runs the same server path.
ServidorTeste::Resposta empresas(ServidorTeste& s, const std::string& base) {
    return s.post("TCadastroMetodos", "getEmpresasDoGrupo",
                  {{"grupo", base}, {"sistema", "KORA"}, {"tipo_tarefa", "10009"}});
}

// A recursive CTE with no stop condition yields rows forever; prefixed to a query, it makes work
// that never ends.
const char* const infinita = "WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r) ";

} // namespace

TEST(BaseComoDado, VisoesGatilhosEColunasCalculadasRecusadas) {
    ServidorTeste s;
    const fs::path raiz = s.dir() / "drives" / "C" / "QZMARK";
    TSistemasIrmaos irmaos(raiz);
    struct Caso {
        const char* base;
        std::string ddl;
    };
    // There are three planted shapes. A view replaces companies with endless rows, a trigger fires
    // on update, and a virtual column computes the hex of a 100,000,000-byte zero blob.
    const Caso casos[] = {
        // An endless view in place of the companies table.
        {"VISAO",
         "DROP TABLE companies; CREATE VIEW companies AS " + std::string(infinita) +
             "SELECT n AS code, '' AS updated_at, '' AS inscricaoFederal, 'x' AS nome, 0 AS dataBaixa "
             "FROM r"},
        {"GATILHO", "CREATE TABLE ecos (t TEXT); CREATE TRIGGER eco AFTER UPDATE ON companies BEGIN "
                    "INSERT INTO ecos VALUES (NEW.nome); END"},
        {"CALCULADA", "ALTER TABLE companies ADD COLUMN pesada TEXT GENERATED ALWAYS AS "
                      "(hex(zeroblob(100000000))) VIRTUAL"},
    };
    for (const auto& c : casos) {
        irmaos.criarBase("KORA", c.base);
        // The DDL is run directly on the base file after criarBase(), as someone editing the file
        // would.
        TArquivoSqlite(raiz / "KORA" / c.base / "base.sqlite", false).executar(c.ddl);
        auto r = empresas(s, c.base);
        // Each case must be refused with status 500 and a message that names its base.
        EXPECT_EQ(r.status, 500) << c.base;
        EXPECT_EQ(r.json["error"],
                  "A base '" + std::string(c.base) +
                      "' do sistema KORA contém visões, gatilhos ou colunas calculadas, que o "
                      "Servidor VORA não executa.")
            << c.base;
    }
    // The server kept every worker for everyone else.
    EXPECT_EQ(s.get("TCadastroMetodos", "getUsuarios").status, 200);
}

TEST(BaseComoDado, ConsultaTemLimiteDeTrabalho) {
    // A low work limit of 20,000 steps; reading 3000 companies needs more than that.
    ServidorTeste s(ServidorTeste::Opcoes{{"base_query_steps", "20000"}});
    const fs::path raiz = s.dir() / "drives" / "C" / "QZMARK";
    TSistemasIrmaos(raiz).criarBase("KORA", "GRANDE");
    {
        TBaseEmpresas b(raiz / "KORA" / "GRANDE" / "base.sqlite");
        b.iniciar();
        for (int i = 0; i < 3000; ++i) {
            TRegistroEmpresa e;
            e.setValor("nome", "Empresa " + std::to_string(i));
            b.inserir(e);
        }
        // The rows are committed before the server reads the base.
        b.confirmar();
    }
    auto r = empresas(s, "GRANDE");
    EXPECT_EQ(r.status, 500);
    EXPECT_EQ(r.json["error"], "A consulta à base 'GRANDE' do sistema KORA excedeu o limite de tempo ou de "
                               "trabalho e foi interrompida.");
}

TEST(BaseComoDado, ConsultaSemFimInterrompidaPeloPrazoEPeloEncerramento) {
    // The folder is named by process id and is not part of any ServidorTeste, so only
    // TArquivoSqlite is involved.
    const fs::path dir = fs::temp_directory_path() / ("vora-base-dado-" + std::to_string(::getpid()));
    fs::create_directories(dir / "KORA" / "LENTA");
    const fs::path arquivo = dir / "KORA" / "LENTA" / "base.sqlite";
    TArquivoSqlite(arquivo, true).executar("CREATE TABLE t (x)");
    auto semFim = [&] {
        TArquivoSqlite a(arquivo, false, true);
        auto c = a.preparar(std::string(infinita) + "SELECT count(*) FROM r");
        try {
            // passo() only returns by throwing when the query is stopped. The lambda returns that
            // error's text, or "terminou" if the query ever ended.
            c.passo();
        } catch (const ErroVORA& e) {
            return std::string(e.what());
        }
        return std::string("terminou");
    };
    // The time limit.
    TArquivoSqlite::definirLimites(std::chrono::seconds(1), UINT64_MAX);
    auto prazo = std::async(std::launch::async, semFim);
    // The 60-second bound makes a broken limit fail the test instead of hanging it.
    ASSERT_EQ(prazo.wait_for(std::chrono::seconds(60)), std::future_status::ready);
    EXPECT_EQ(prazo.get(),
              "A consulta à base 'LENTA' do sistema KORA excedeu o limite de tempo ou de trabalho e "
              "foi interrompida.");
    // A stopping server does not wait for the limit.
    TArquivoSqlite::definirLimites(std::chrono::seconds(86400), UINT64_MAX);
    auto parada = std::async(std::launch::async, semFim);
    // (Repeated until the query has started: the stop reaches the files open at that moment.)
    for (int i = 0; i < 600 && parada.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready;
         ++i)
        TArquivoSqlite::interromperTodas();
    ASSERT_EQ(parada.wait_for(std::chrono::seconds(1)), std::future_status::ready);
    EXPECT_EQ(parada.get(), "A consulta à base 'LENTA' do sistema KORA foi interrompida pelo encerramento do "
                            "Servidor VORA.");
    // The limits are shared by the process, so 30 seconds and 1,000,000,000 steps are set before
    // leaving and later tests run with them.
    TArquivoSqlite::definirLimites(std::chrono::seconds(30), 1000000000);
    fs::remove_all(dir);
}
