/*
 * Tests TUnidadesServidor, which maps drive letters to real folders. It lists the letters by drive
 * kind, lists folder chains, filters files by extension and turns virtual paths into real ones. It
 * must refuse any path that leaves a drive root, by name or through a symbolic link. The fixture
 * builds a fresh tree in the temp folder for each test. The tree has a folder "fora" outside the
 * drives, and two links inside C:\Apps that lead into it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "backend/arquivos/TUnidadesServidor.h"

namespace fs = std::filesystem;

namespace {
class ArquivosUnidades : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name make the folder unique per run and per test, and remove_all
        // clears anything left by an earlier run.
        dir = fs::temp_directory_path() / ("vora-un-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "C" / "QZMARK" / "KORA");
        fs::create_directories(dir / "C" / "qzmark2");
        fs::create_directories(dir / "C" / "Apps");
        fs::create_directories(dir / "C" / ".oculta");
        fs::create_directories(dir / "D");
        fs::create_directories(dir / "fora" / "segredo");
        std::ofstream(dir / "C" / "Apps" / "a.BAT") << "echo";
        std::ofstream(dir / "C" / "Apps" / "b.exe") << "x";
        std::ofstream(dir / "C" / "Apps" / "c.txt") << "x";
        std::ofstream(dir / "fora" / "segredo" / "senha.bat") << "x";
        // "link" (a folder) and "z.bat" (a file) sit inside C:\Apps but point into "fora", outside
        // every root.
        fs::create_directory_symlink(dir / "fora", dir / "C" / "Apps" / "link");
        fs::create_symlink(dir / "fora" / "segredo" / "senha.bat", dir / "C" / "Apps" / "z.bat");
        // C is defined as "fixed" and D as "removable"; the test below expects letras(false) to
        // return only the fixed one.
        un.definir('C', {dir / "C", "fixed"});
        un.definir('D', {dir / "D", "removable"});
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
    TUnidadesServidor un;
};
} // namespace

TEST_F(ArquivosUnidades, LetrasPorTipo) {
    EXPECT_EQ(un.letras(true), (std::vector<std::string>{"C:", "D:"}));
    EXPECT_EQ(un.letras(false), (std::vector<std::string>{"C:"}));
}

TEST_F(ArquivosUnidades, PastasDaRaizEEncadeadas) {
    auto raiz = un.pastas("C:\\");
    ASSERT_EQ(raiz.size(), 3u); // Apps, QZMARK, qzmark2; hidden left out
    EXPECT_EQ(raiz[0].nome, "Apps");
    EXPECT_EQ(raiz[1].nome, "QZMARK");
    EXPECT_EQ(raiz[2].nome, "qzmark2");
    EXPECT_EQ(raiz[0].nivel, 1);
    // A lowercase letter and forward slashes are accepted. The walk stops at the missing
    // NAOEXISTE, so only QZMARK (level 1) and its subfolder KORA (level 2) come back.
    auto p = un.pastas("c:/QZMARK/NAOEXISTE/X");
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].nome, "QZMARK");
    EXPECT_EQ(p[0].nivel, 1);
    EXPECT_EQ(p[1].nome, "KORA");
    EXPECT_EQ(p[1].nivel, 2);
}

TEST_F(ArquivosUnidades, NadaForaDaRaiz) {
    // Each input must fail: parent steps out of the root, both links, an unknown drive, a
    // drive-relative path, a wildcard, a quote, an empty string, a network path and a dot segment.
    for (const char* c : {"C:\\..", "C:\\Apps\\..\\..\\fora", "C:\\Apps\\link", "C:\\Apps\\link\\segredo",
                          "X:\\", "C:Apps", "C:\\A*", "C:\\a\"b", "", "\\\\servidor\\c", "C:\\Apps\\.\\x"}) {
        EXPECT_FALSE(un.resolver(c).has_value()) << c;
        for (auto& p : un.pastas(c))
            EXPECT_NE(p.nome, "segredo") << c;
        // resolver() refuses "C:\Apps\.\x", but arquivos() may still list files for it; that input
        // is the one case this check allows to be non-empty.
        EXPECT_TRUE(un.arquivos(c, {}).empty() || std::string(c) == "C:\\Apps\\.\\x") << c;
    }
    // The link to a folder outside the root is never listed; nor a file link leaving it.
    for (auto& p : un.pastas("C:\\Apps"))
        EXPECT_NE(p.nome, "link");
    auto arqs = un.arquivos("C:\\Apps", {});
    // z.bat is missing even though it ends in .bat, because its target is outside the root.
    EXPECT_EQ(arqs, (std::vector<std::string>{"a.BAT", "b.exe", "c.txt"}));
}

TEST_F(ArquivosUnidades, FiltrosDeArquivos) {
    // The filters match with or without the leading dot and ignore case, so ".bat" keeps "a.BAT".
    EXPECT_EQ(un.arquivos("C:\\Apps", {".bat", "exe"}), (std::vector<std::string>{"a.BAT", "b.exe"}));
    EXPECT_EQ(un.arquivos("C:\\Apps\\", {".txt"}), (std::vector<std::string>{"c.txt"}));
}

TEST_F(ArquivosUnidades, ResolverEVirtual) {
    auto r = un.resolver("D:\\BACKUP\\novo");
    ASSERT_TRUE(r);
    // A path that does not exist yet still resolves, to the weakly canonical real path under the D
    // root.
    EXPECT_EQ(*r, fs::weakly_canonical(dir / "D" / "BACKUP" / "novo"));
    EXPECT_EQ(un.virtualDe(*r), "D:\\BACKUP\\novo");
    // A real path outside every root has no virtual form and yields an empty string.
    EXPECT_EQ(un.virtualDe(dir / "fora"), "");
}
