// Links planted in the shared systems folder: no backup, base listing or propagation follows one out
// of it, and the server's own files never enter an archive.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "backend/DataHora.h"
#include "backend/agenda/TArquivoZip.h"
#include "backend/agenda/TExecutorBackup.h"
#include "backend/arquivos/TUnidadesServidor.h"
#include "backend/sistemas/TArquivoSqlite.h"
#include "backend/sistemas/TBaseEmpresas.h"
#include "backend/sistemas/TSistemasIrmaos.h"
#include "tests/backend/ServidorTeste.h"

namespace fs = std::filesystem;
using nlohmann::ordered_json;

namespace {

const std::string segredo = "HASH-DO-ADMINISTRADOR";

class LinksPlantados : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("vora-links-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        raiz = dir / "dados" / "drives" / "C" / "QZMARK";
        fs::create_directories(raiz);
        fs::create_directories(dir / "dados" / "drives" / "D" / "BACKUP");
        fs::create_directories(dir / "fora");
        un.definir('C', {dir / "dados" / "drives" / "C", "fixed"});
        un.definir('D', {dir / "dados" / "drives" / "D", "fixed"});
        // The server's own database, with what must never leave it.
        TArquivoSqlite banco(dir / "dados" / "vora.sqlite", true);
        banco.executar("CREATE TABLE users (password_hash TEXT); INSERT INTO users VALUES ('" + segredo +
                       "')");
        std::ofstream(dir / "fora" / "alheio.txt") << segredo;
        TSistemasIrmaos(raiz).criarBase("KORA", "PRINCIPAL");
    }
    void TearDown() override { fs::remove_all(dir); }

    TExecutorBackup::Parametros parametros(const std::string& sigla, std::vector<std::string> bases) const {
        TExecutorBackup::Parametros p;
        p.sigla = sigla;
        p.bases = std::move(bases);
        p.destino = dir / "dados" / "drives" / "D" / "BACKUP";
        p.raizSistemas = raiz;
        p.bancoVora = dir / "dados" / "vora.sqlite";
        p.pastaDados = dir / "dados";
        p.agora = DataHora{2026, 12, 16, 22, 0, 5}.segundos();
        p.copiarRupa = p.xmlReinf = true;
        return p;
    }
    // Every entry of the archive whose content holds the secret or whose name is listed.
    std::vector<std::string> vazamentos(const fs::path& zip, const std::vector<std::string>& nomes) const {
        std::vector<std::string> r;
        for (auto& e : TArquivoZip::verificar(zip)) {
            if (std::find(nomes.begin(), nomes.end(), e.nome) != nomes.end() ||
                TArquivoZip::ler(zip, e.nome).find(segredo) != std::string::npos)
                r.push_back(e.nome);
        }
        return r;
    }

    fs::path dir, raiz;
    TUnidadesServidor un;
    std::vector<std::pair<int, std::string>> log;
    TResultadoTarefa::Registro registrar = [this](int tipo, const std::string& t) {
        log.push_back({tipo, t});
    };
};

} // namespace

TEST_F(LinksPlantados, BackupNaoLevaOBancoDoServidorNemArquivosDeFora) {
    // A base folder whose base.sqlite is a link to the server's database...
    fs::create_directories(raiz / "KORA" / "ROUBADA");
    fs::create_symlink(dir / "dados" / "vora.sqlite", raiz / "KORA" / "ROUBADA" / "base.sqlite");
    // ...a hard link to it among a real base's files, a linked file and a linked folder there...
    fs::create_hard_link(dir / "dados" / "vora.sqlite", raiz / "KORA" / "PRINCIPAL" / "copia.dat");
    fs::create_symlink(dir / "fora" / "alheio.txt", raiz / "KORA" / "PRINCIPAL" / "alheio.txt");
    fs::create_directories(raiz / "KORA" / "PRINCIPAL" / "XML");
    fs::create_directory_symlink(dir / "fora", raiz / "KORA" / "PRINCIPAL" / "XML" / "REINF");
    std::ofstream(raiz / "KORA" / "PRINCIPAL" / "notas.txt") << "nota";
    // ...and the shared folders of the general data led outside.
    fs::create_directories(raiz / "DADOSGERAIS");
    fs::create_directory_symlink(dir / "fora", raiz / "DADOSGERAIS" / "RUPA");
    fs::create_symlink(dir / "dados" / "vora.sqlite", raiz / "DADOSGERAIS" / "CONFINT.PD");

    auto r = TExecutorBackup::executar(parametros("KORA", {"PRINCIPAL", "ROUBADA"}), registrar, &un);
    EXPECT_EQ(r.situacao, TResultadoTarefa::erro);
    EXPECT_NE(r.mensagem.find("A base 'ROUBADA' não existe no sistema KORA."), std::string::npos)
        << r.mensagem;
    const fs::path zip = dir / "dados" / "drives" / "D" / "BACKUP" / "BKP_KORA.zip";
    ASSERT_TRUE(fs::exists(zip)) << r.mensagem;
    EXPECT_EQ(vazamentos(zip, {"KORA/ROUBADA/base.sqlite", "KORA/PRINCIPAL/copia.dat",
                               "KORA/PRINCIPAL/alheio.txt", "KORA/PRINCIPAL/XML/REINF/alheio.txt",
                               "DADOSGERAIS/RUPA/alheio.txt", "DADOSGERAIS/CONFINT.PD"}),
              std::vector<std::string>{});
    // The base's own files are still there.
    EXPECT_EQ(TArquivoZip::ler(zip, "KORA/PRINCIPAL/notas.txt"), "nota");
}

TEST_F(LinksPlantados, PastaDeSistemaQueLevaParaForaNaoTemBases) {
    // The whole LUVE folder is a link to a folder outside holding a "base".
    TSistemasIrmaos(dir / "fora").criarBase("LUVE", "PRINCIPAL");
    fs::create_directory_symlink(dir / "fora" / "LUVE", raiz / "LUVE");
    const TSistemasIrmaos irmaos(raiz);
    EXPECT_TRUE(irmaos.bases("LUVE").empty());
    EXPECT_FALSE(irmaos.existeBase("LUVE", "PRINCIPAL"));
    auto r = TExecutorBackup::executar(parametros("LUVE", {"PRINCIPAL"}), registrar, &un);
    EXPECT_EQ(r.situacao, TResultadoTarefa::erro);
    EXPECT_FALSE(fs::exists(dir / "dados" / "drives" / "D" / "BACKUP" / "BKP_LUVE.zip"));
    // A link that stays inside the systems folder is followed as before.
    fs::remove(raiz / "LUVE");
    TSistemasIrmaos(raiz).criarBase("TANE", "PRINCIPAL");
    fs::create_directory_symlink(raiz / "TANE", raiz / "LUVE");
    EXPECT_EQ(TSistemasIrmaos(raiz).bases("LUVE"), std::vector<std::string>{"PRINCIPAL"});
}

TEST(LinksPlantadosHttp, PropagacaoNaoReescreveArquivoDeFora) {
    ServidorTeste s;
    const fs::path raiz = s.dir() / "drives" / "C" / "QZMARK";
    TSistemasIrmaos irmaos(raiz);
    const std::string cnpj = "11444777000161";
    for (const char* sis : {"KORA", "LUVE"}) {
        irmaos.criarBase(sis, "PRINCIPAL");
        TRegistroEmpresa e;
        e.setValor("inscricaoFederal", cnpj);
        e.setValor("nome", "Alfa");
        TBaseEmpresas(irmaos.arquivoBase(sis, "PRINCIPAL")).inserir(e);
    }
    const std::string C = "TTarefaMetodos";
    ordered_json sel = ordered_json::array();
    for (const char* sis : {"KORA", "LUVE"})
        sel.push_back({{"sistema", sis}, {"base", "PRINCIPAL"}, {"sincronizar", "TRUE"}});
    ASSERT_FALSE(s.post(C, "inserirBasesSincronizacao", sel).resultado().contains("erro"));
    s.get(C, "processarSincronizacao");
    auto campos = s.post(C, "getCampos", {{"sigla", "LUVE"}, {"cnpj", cnpj}}).resultado();
    ASSERT_EQ(campos.size(), 1u);

    // Someone with write access to the shared folder swaps LUVE's base file for a link to a file outside.
    const fs::path fora = s.dir() / "fora.sqlite";
    const fs::path arquivo = raiz / "LUVE" / "PRINCIPAL" / "base.sqlite";
    fs::rename(arquivo, fora);
    fs::create_symlink(fora, arquivo);

    campos[0]["nome"] = "Reescrito";
    auto r = s.post(C, "propagarSincInicialPorEmpresa", ordered_json::array({campos[0]})).resultado();
    EXPECT_NE(r.value("erro", "").find("A base 'PRINCIPAL' não existe no sistema LUVE."), std::string::npos)
        << r.dump();
    EXPECT_EQ(TBaseEmpresas(fora).empresa(1)->valor("nome"), "Alfa");
    // Nor is it listed or read.
    EXPECT_EQ(s.post(C, "getBases", {{"id", 10002}, {"sigla", "LUVE"}}).resultado(), ordered_json::array());
    auto empresas = s.post("TCadastroMetodos", "getEmpresasDoGrupo",
                           {{"grupo", "PRINCIPAL"}, {"sistema", "LUVE"}, {"tipo_tarefa", "10009"}});
    EXPECT_EQ(empresas.status, 500);
    EXPECT_EQ(empresas.json["error"], "A base 'PRINCIPAL' não existe no sistema LUVE.");
}
