/*
 * Exercises the two task executors against a throwaway directory tree mapped as server drives. The
 * fixture creates C and D folders under a temp path unique to the process and test, registers them
 * as drives, and collects each log call into a vector that logou searches for exact lines. The
 * TExecutorExterno tests write shell scripts under C:\SCRIPTS and check exit codes, timeouts,
 * output capture and truncation. The backup test builds a base with companies and files, then
 * checks the zip entries and that the stored snapshot opens with the same rows.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

#include <signal.h>
#include <unistd.h>

#include "backend/DataHora.h"
#include "backend/agenda/TArquivoZip.h"
#include "backend/agenda/TExecutorBackup.h"
#include "backend/agenda/TExecutorExterno.h"
#include "backend/arquivos/TUnidadesServidor.h"
#include "backend/sistemas/TBaseEmpresas.h"
#include "backend/sistemas/TSistemasIrmaos.h"

namespace fs = std::filesystem;

namespace {
class AgendaExecutor : public ::testing::Test {
protected:
    void SetUp() override {
        // The pid and test name keep concurrent runs and separate tests out of each other's
        // folders, and remove_all clears anything left by an aborted earlier run.
        dir = fs::temp_directory_path() / ("vora-exec-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "C" / "SCRIPTS");
        fs::create_directories(dir / "D");
        // Windows-style paths in commands and destinations resolve through these letters, so
        // "C:\SCRIPTS\x.bat" lands under dir/C/SCRIPTS.
        un.definir('C', {dir / "C", "fixed"});
        un.definir('D', {dir / "D", "fixed"});
        // Each call is kept as (type, text), so tests can match exact lines and count them.
        registrar = [this](int tipo, const std::string& t) { log.push_back({tipo, t}); };
    }
    void TearDown() override { fs::remove_all(dir); }
    void script(const std::string& nome, const std::string& conteudo) {
        std::ofstream(dir / "C" / "SCRIPTS" / nome) << conteudo;
        // The scripts are run directly, so they need the execute bit despite their .bat name.
        fs::permissions(dir / "C" / "SCRIPTS" / nome, fs::perms::owner_exec, fs::perm_options::add);
    }
    bool logou(const std::string& texto) const {
        for (auto& [t, s] : log)
            if (s == texto) return true;
        return false;
    }
    fs::path dir;
    TUnidadesServidor un;
    std::vector<std::pair<int, std::string>> log;
    TResultadoTarefa::Registro registrar;
};
} // namespace

TEST_F(AgendaExecutor, ComandoComSucessoEmSaidaNoLog) {
    // The script prints an environment variable and its working directory. The test then checks
    // that the variable's value never reaches the log, and that pwd reports the scripts folder
    // (canonical, because the temp path may pass through symlinks).
    script("teste.bat", "echo Tarefa de teste executada\necho \"$VORA_SEGREDO\"\npwd\nexit 0\n");
    ::setenv("VORA_SEGREDO", "nao-deve-aparecer", 1);
    auto r = TExecutorExterno::executar({"C:\\SCRIPTS\\teste.bat"}, un, 10, registrar);
    ::unsetenv("VORA_SEGREDO");
    EXPECT_EQ(r.situacao, TResultadoTarefa::sucesso);
    EXPECT_EQ(r.titulo, "Tarefa externa concluída");
    // Each line of the command's output is logged with the "[saída] " prefix.
    EXPECT_TRUE(logou("[saída] Tarefa de teste executada"));
    EXPECT_TRUE(logou("[saída] " + fs::canonical(dir / "C" / "SCRIPTS").string()));
    for (auto& [t, s] : log)
        EXPECT_EQ(s.find("nao-deve-aparecer"), std::string::npos);
    // The result message also carries the captured output.
    EXPECT_NE(r.mensagem.find("Tarefa de teste executada"), std::string::npos);
}

TEST_F(AgendaExecutor, ComandoComFalhaParaNaPrimeira) {
    script("falha.bat", "echo falhou\nexit 3\n");
    script("teste.bat", "echo nao roda\n");
    // The command text holds several lines with a blank one between them. The first failing line
    // stops the rest, and the error message quotes that line with its arguments.
    auto r = TExecutorExterno::executar({"C:\\SCRIPTS\\falha.bat arg1\n\nC:\\SCRIPTS\\teste.bat"}, un, 10,
                                        registrar);
    EXPECT_EQ(r.situacao, TResultadoTarefa::erro);
    EXPECT_EQ(r.mensagem, "O comando 'C:\\SCRIPTS\\falha.bat arg1' terminou com o código 3.");
    EXPECT_FALSE(logou("[saída] nao roda"));
}

TEST_F(AgendaExecutor, ComandoComTempoEsgotadoMataOGrupo) {
    // A child left in the background dies with the command, not when its own sleep ends.
    script("lento.bat", "echo inicio\nsleep 300 &\necho $! > filho.pid\nsleep 300\n");
    auto r = TExecutorExterno::executar({"C:\\SCRIPTS\\lento.bat"}, un, 1, registrar);
    EXPECT_EQ(r.situacao, TResultadoTarefa::erro);
    EXPECT_EQ(r.mensagem, "Tempo limite de 1 segundos excedido.");
    EXPECT_TRUE(logou("[saída] inicio"));
    pid_t filho = 0;
    std::ifstream(dir / "C" / "SCRIPTS" / "filho.pid") >> filho;
    ASSERT_GT(filho, 0);
    // Gone, or a zombie nobody has reaped yet.
    auto vivo = [filho] {
        std::ifstream stat("/proc/" + std::to_string(filho) + "/stat");
        std::string pid, nome, estado;
        return stat >> pid >> nome >> estado && estado != "Z";
    };
    // Polls for up to 60 s so that slow reaping does not fail the test, and the final kill keeps a
    // failed run from leaving the sleep behind.
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (vivo() && std::chrono::steady_clock::now() < limite)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(vivo());
    if (vivo()) ::kill(filho, SIGKILL);
}

TEST_F(AgendaExecutor, ProgramaForaDasUnidades) {
    // The ".." segments would climb out of the C folder. Such a path is reported as not found in
    // the server drives rather than run.
    auto r = TExecutorExterno::executar({"C:\\..\\..\\bin\\sh"}, un, 1, registrar);
    EXPECT_EQ(r.mensagem, "O programa 'C:\\..\\..\\bin\\sh' não foi encontrado nas unidades do servidor.");
    // separar splits on spaces, keeps a quoted span as one argument without its quotes, and yields
    // no empty argument for the double space.
    EXPECT_EQ(TExecutorExterno::separar("\"C:\\A B\\x.exe\" -a  \"b c\""),
              (std::vector<std::string>{"C:\\A B\\x.exe", "-a", "b c"}));
}

TEST_F(AgendaExecutor, SaidaTruncada) {
    script("muito.bat", "i=0\nwhile [ $i -lt 250 ]; do echo linha $i; i=$((i+1)); done\n");
    auto r = TExecutorExterno::executar({"C:\\SCRIPTS\\muito.bat"}, un, 10, registrar);
    EXPECT_EQ(r.situacao, TResultadoTarefa::sucesso);
    // The 250 output lines end in 201 log entries in all, and the last one is the truncation
    // marker.
    EXPECT_EQ(log.size(), 201u);
    EXPECT_EQ(log.back().second, "[saída truncada]");
}

TEST_F(AgendaExecutor, BackupVerificadoComSnapshotEFiltros) {
    fs::path sis = dir / "C" / "QZMARK";
    TSistemasIrmaos irmaos(sis);
    irmaos.criarBase("KORA", "PRINCIPAL");
    {
        // The scope closes the base before the backup reads it.
        TBaseEmpresas b(irmaos.arquivoBase("KORA", "PRINCIPAL"));
        for (int i = 0; i < 3; ++i) {
            TRegistroEmpresa r;
            r.setValor("inscricaoFederal", "1144477700016" + std::to_string(i));
            r.setValor("nome", "Empresa " + std::to_string(i));
            b.inserir(r);
        }
    }
    fs::path base = irmaos.pastaBase("KORA", "PRINCIPAL");
    fs::create_directories(base / "XML" / "REINF");
    fs::create_directories(base / "XML" / "ESOCIAL");
    std::ofstream(base / "XML" / "REINF" / "r.xml") << "<r/>";
    std::ofstream(base / "XML" / "ESOCIAL" / "e.xml") << "<e/>";
    std::ofstream(base / "dados.dat") << "conteudo";
    // temp.TMP must be dropped by the "*.tmp" filter regardless of case. The ESOCIAL folder is
    // expected to stay out of the archive, because only xmlReinf is set.
    std::ofstream(base / "temp.TMP") << "lixo";
    fs::create_directories(sis / "DADOSGERAIS" / "RUPA");
    std::ofstream(sis / "DADOSGERAIS" / "CONFINT.PD") << "C";
    std::ofstream(sis / "DADOSGERAIS" / "RUPA" / "x.dat") << "R";

    TExecutorBackup::Parametros p;
    p.sigla = "KORA";
    p.bases = {"PRINCIPAL", "NAOEXISTE"};
    p.destino = dir / "D" / "BACKUP";
    p.nomeComposto = true;
    // Patterns are separated by ";" with the spaces around them ignored. "nada?.x" matches none of
    // these files.
    p.filtros = "*.tmp; nada?.x";
    p.xmlReinf = true;
    p.copiarRupa = true;
    p.raizSistemas = sis;
    // A fixed time makes the file name predictable. With nomeComposto and two bases, it becomes
    // BKP_KORA_VARIAS_20261216_220005.zip.
    p.agora = DataHora{2026, 12, 16, 22, 0, 5}.segundos();
    auto r = TExecutorBackup::executar(p, registrar, &un);
    // A missing base fails the task; the other one is archived all the same.
    EXPECT_EQ(r.situacao, TResultadoTarefa::erro);
    EXPECT_TRUE(logou("A base 'NAOEXISTE' não existe no sistema KORA."));
    fs::path zip = p.destino / "BKP_KORA_VARIAS_20261216_220005.zip";
    ASSERT_TRUE(fs::exists(zip));
    auto entradas = TArquivoZip::verificar(zip);
    std::set<std::string> nomes;
    for (auto& e : entradas)
        nomes.insert(e.nome);
    EXPECT_EQ(nomes, (std::set<std::string>{"KORA/PRINCIPAL/base.sqlite", "KORA/PRINCIPAL/dados.dat",
                                            "KORA/PRINCIPAL/XML/REINF/r.xml", "DADOSGERAIS/CONFINT.PD",
                                            "DADOSGERAIS/RUPA/x.dat"}));
    EXPECT_EQ(TArquivoZip::ler(zip, "KORA/PRINCIPAL/dados.dat"), "conteudo");
    // The snapshot is a working database with the same rows.
    std::ofstream(dir / "snap.sqlite", std::ios::binary)
        << TArquivoZip::ler(zip, "KORA/PRINCIPAL/base.sqlite");
    EXPECT_EQ(TBaseEmpresas(dir / "snap.sqlite").empresas().size(), 3u);
    bool porBase = false;
    for (auto& [t, txt] : log)
        porBase |= t == 10005 && txt.starts_with("Base PRINCIPAL: 3 arquivo(s), ");
    EXPECT_TRUE(porBase);
    // Only zip files remain in the destination, so no intermediate files are left behind.
    for (auto& f : fs::directory_iterator(p.destino))
        EXPECT_EQ(f.path().extension(), ".zip");

    // One base, companies left out, fixed name.
    p.bases = {"PRINCIPAL"};
    p.nomeComposto = false;
    // With company code 2 excluded, the snapshot keeps two rows, and the second of them has code
    // 3.
    p.empresasExcluir = {2};
    log.clear();
    r = TExecutorBackup::executar(p, registrar, &un);
    EXPECT_EQ(r.situacao, TResultadoTarefa::sucesso) << r.mensagem;
    EXPECT_EQ(r.titulo, "Backup concluído");
    // The message reports the destination as a drive path, not as the host folder.
    EXPECT_EQ(r.mensagem.find("Backup do sistema KORA gravado em 'D:\\BACKUP\\BKP_KORA.zip' ("), 0u)
        << r.mensagem;
    std::ofstream(dir / "snap2.sqlite", std::ios::binary)
        << TArquivoZip::ler(p.destino / "BKP_KORA.zip", "KORA/PRINCIPAL/base.sqlite");
    auto emp = TBaseEmpresas(dir / "snap2.sqlite").empresas();
    ASSERT_EQ(emp.size(), 2u);
    EXPECT_EQ(emp[1].codigo, 3);
}

TEST(AgendaExecutorUtil, FiltrosETamanhos) {
    // Matching ignores case, and "?" stands for exactly one character, so LOG1.TXT fails against
    // two of them.
    EXPECT_TRUE(TExecutorBackup::casaFiltro("*.TMP", "a.tmp"));
    EXPECT_TRUE(TExecutorBackup::casaFiltro("log??.txt", "LOG12.TXT"));
    EXPECT_FALSE(TExecutorBackup::casaFiltro("log??.txt", "LOG1.TXT"));
    EXPECT_EQ(TExecutorBackup::formatarTamanho(500), "500 bytes");
    // 1536 / 1024 = 1.5, printed with a comma as the decimal separator.
    EXPECT_EQ(TExecutorBackup::formatarTamanho(1536), "1,5 KB");
}
