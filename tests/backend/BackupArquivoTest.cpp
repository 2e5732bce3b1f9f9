// Backup archives: ZIP64 through libzip, and temporary files nobody can plant or redirect.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "backend/DataHora.h"
#include "backend/agenda/TArquivoZip.h"
#include "backend/agenda/TExecutorBackup.h"
#include "backend/arquivos/TUnidadesServidor.h"
#include "backend/sistemas/TSistemasIrmaos.h"

namespace fs = std::filesystem;

namespace {

// The fixture defines drives C and D, both "fixed", and creates base PRINCIPAL of system KORA
// under C\QZMARK. It also writes "intacto" to fora/alvo.txt, a file outside the drives whose
// content shows whether a write escaped.
class BackupArquivo : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("vora-bkp-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "C" / "QZMARK");
        fs::create_directories(dir / "D" / "BACKUP");
        fs::create_directories(dir / "fora");
        un.definir('C', {dir / "C", "fixed"});
        un.definir('D', {dir / "D", "fixed"});
        // Every (type, text) the backup logs is collected in log, so semCaminhoReal() can scan it
        // afterwards.
        registrar = [this](int tipo, const std::string& t) { log.push_back({tipo, t}); };
        TSistemasIrmaos(dir / "C" / "QZMARK").criarBase("KORA", "PRINCIPAL");
        std::ofstream(dir / "fora" / "alvo.txt") << "intacto";
    }
    void TearDown() override { fs::remove_all(dir); }
    TExecutorBackup::Parametros parametros() const {
        TExecutorBackup::Parametros p;
        p.sigla = "KORA";
        p.bases = {"PRINCIPAL"};
        p.destino = dir / "D" / "BACKUP";
        p.raizSistemas = dir / "C" / "QZMARK";
        // The backup time is fixed to a known instant instead of being read from a clock.
        p.agora = DataHora{2026, 12, 16, 22, 0, 5}.segundos();
        return p;
    }
    std::string alvo() const {
        std::ifstream f(dir / "fora" / "alvo.txt");
        return std::string(std::istreambuf_iterator<char>(f), {});
    }
    // True when no logged text contains the fixture's real folder, so every message showed only
    // virtual paths.
    bool semCaminhoReal() const {
        for (auto& [t, s] : log)
            if (s.find(dir.string()) != std::string::npos) return false;
        return true;
    }
    fs::path dir;
    TUnidadesServidor un;
    std::vector<std::pair<int, std::string>> log;
    TResultadoTarefa::Registro registrar;
};

} // namespace

TEST_F(BackupArquivo, LinksPlantadosNoDestinoNaoSaoSeguidos) {
    auto p = parametros();
    // The old predictable temporary name and the final name both lead outside the drives.
    fs::create_symlink(dir / "fora" / "alvo.txt", p.destino / "BKP_KORA.zip.tmp");
    // Both links target alvo.txt; writing through either one would change its "intacto" content.
    fs::create_symlink(dir / "fora" / "alvo.txt", p.destino / "BKP_KORA.zip");
    auto r = TExecutorBackup::executar(p, registrar, &un);
    EXPECT_EQ(r.situacao, TResultadoTarefa::sucesso) << r.mensagem;
    EXPECT_EQ(alvo(), "intacto");
    // The link at the final name was replaced by a real file, and the archive in it holds the one
    // base.
    EXPECT_FALSE(fs::is_symlink(p.destino / "BKP_KORA.zip"));
    EXPECT_EQ(TArquivoZip::verificar(p.destino / "BKP_KORA.zip").size(), 1u);
    // The message must start with the virtual path D:\BACKUP\BKP_KORA.zip, not the real one.
    EXPECT_EQ(r.mensagem.find("Backup do sistema KORA gravado em 'D:\\BACKUP\\BKP_KORA.zip' ("), 0u)
        << r.mensagem;
    // Nothing temporary is left behind.
    for (auto& f : fs::directory_iterator(p.destino))
        EXPECT_TRUE(f.path().filename() == "BKP_KORA.zip" || f.path().filename() == "BKP_KORA.zip.tmp")
            << f.path();
}

TEST_F(BackupArquivo, DestinoQueLevaParaForaDasUnidadesERecusado) {
    auto p = parametros();
    // SAIDA lies inside drive D but is a folder link that leads to "fora".
    fs::create_directory_symlink(dir / "fora", dir / "D" / "SAIDA");
    p.destino = dir / "D" / "SAIDA";
    auto r = TExecutorBackup::executar(p, registrar, &un);
    EXPECT_EQ(r.situacao, TResultadoTarefa::erro);
    EXPECT_EQ(r.mensagem, "A pasta de destino do backup fica fora das unidades do servidor.");
    // "fora" still holds only alvo.txt, so nothing was written there.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "fora"), fs::directory_iterator()), 1);
    EXPECT_TRUE(semCaminhoReal());
    EXPECT_EQ(r.mensagem.find(dir.string()), std::string::npos);
}

TEST_F(BackupArquivo, FalhaNaoMostraCaminhoReal) {
    auto p = parametros();
    // A base file that cannot be read as a database.
    std::ofstream(TSistemasIrmaos(p.raizSistemas).arquivoBase("KORA", "PRINCIPAL"), std::ios::trunc)
        << "lixo";
    auto r = TExecutorBackup::executar(p, registrar, &un);
    EXPECT_EQ(r.situacao, TResultadoTarefa::erro);
    EXPECT_EQ(r.mensagem.find(dir.string()), std::string::npos) << r.mensagem;
    EXPECT_TRUE(semCaminhoReal());
}

TEST_F(BackupArquivo, Zip64PorQuantidadeDeEntradas) {
    // More than 65,535 entries need the ZIP64 end of central directory.
    const fs::path zip = dir / "D" / "muitas.zip";
    {
        TArquivoZip z(zip);
        // 70,000 entries exceed 65,535, the most a non-ZIP64 directory can count.
        for (int i = 0; i < 70000; ++i)
            z.adicionarTexto("e/" + std::to_string(i) + ".txt", std::to_string(i));
        z.fechar();
    }
    auto entradas = TArquivoZip::verificar(zip);
    ASSERT_EQ(entradas.size(), 70000u);
    EXPECT_EQ(entradas[69999].nome, "e/69999.txt");
    // Entry 65536 lies beyond that 16-bit count, so reading it needs the ZIP64 record.
    EXPECT_EQ(TArquivoZip::ler(zip, "e/65536.txt"), "65536");
    // The ZIP64 end-of-directory record is there.
    std::ifstream f(zip, std::ios::binary);
    std::string tudo((std::istreambuf_iterator<char>(f)), {});
    EXPECT_NE(tudo.rfind(std::string("PK\x06\x06", 4)), std::string::npos);
    // An existing name (a planted file or link) is never opened for writing.
    EXPECT_THROW(TArquivoZip{zip}, std::runtime_error);
}

TEST_F(BackupArquivo, Zip64MembroAcimaDe4GB) {
    // A sparse file: 4 GiB + 1 MiB of zeros, no disk space, compressed to a few MB.
    const fs::path grande = dir / "grande.bin", zip = dir / "D" / "grande.zip";
    // 4,294,967,296 + 1,048,576 = 4,296,015,872 bytes, above the 32-bit maximum of 4,294,967,295.
    const uint64_t tamanho = (4ull << 30) + (1u << 20);
    {
        std::ofstream(grande) << "inicio";
        // resize_file pads the file with zeros after "inicio". It is sparse on disk, as the
        // comment above says.
        fs::resize_file(grande, tamanho);
    }
    {
        TArquivoZip z(zip);
        z.adicionarArquivo("grande.bin", grande);
        z.adicionarTexto("depois.txt", "ainda legível");
        z.fechar();
        // 64u << 20 is 64 MiB; the zeros compress far below that.
        EXPECT_LT(z.tamanho(), 64u << 20);
    }
    auto entradas = TArquivoZip::verificar(zip);
    ASSERT_EQ(entradas.size(), 2u);
    // The size recorded for the member is exact, even though it needs more than 32 bits.
    EXPECT_EQ(entradas[0].tamanho, tamanho);
    EXPECT_EQ(TArquivoZip::ler(zip, "depois.txt"), "ainda legível");
}

TEST_F(BackupArquivo, ConteudoCorrompidoEDetectado) {
    const fs::path zip = dir / "D" / "um.zip";
    {
        TArquivoZip z(zip);
        // The long run of 'x' compresses. The .jpg name is judged already compressed, so its text
        // is stored as is and can be found in the raw file below.
        z.adicionarTexto("a.txt", std::string(100000, 'x') + "fim");
        z.adicionarTexto("foto.jpg", "ja comprimido");
        z.fechar();
    }
    ASSERT_EQ(TArquivoZip::verificar(zip).size(), 2u);
    // The checks expect jaComprimido() to ignore case ("FOTO.JPG") and to reject ".sqlite".
    EXPECT_TRUE(TArquivoZip::jaComprimido("FOTO.JPG"));
    EXPECT_FALSE(TArquivoZip::jaComprimido("base.sqlite"));
    // Flip one byte of the stored entry's data.
    std::fstream f(zip, std::ios::in | std::ios::out | std::ios::binary);
    std::string tudo((std::istreambuf_iterator<char>(f)), {});
    auto pos = tudo.find("ja comprimido");
    ASSERT_NE(pos, std::string::npos);
    f.seekp(static_cast<std::streamoff>(pos));
    // This overwrites the first byte of the stored text in place, turning 'j' into 'J'.
    f.put('J');
    f.close();
    // Reading the archive back must notice the changed content and throw.
    EXPECT_THROW(TArquivoZip::verificar(zip), std::runtime_error);
}
