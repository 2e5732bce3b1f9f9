/*
 * Checks the federal tax number routines, the demo base generator and field writes on a company
 * base. The generator test builds demo bases in a temporary folder with seed 1 and walks every
 * company in every system's bases through TSistemasIrmaos and TBaseEmpresas. It then builds them
 * again in a second folder and compares record by record. The last test creates one base, inserts
 * a company, rewrites it and reads it back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "backend/sistemas/TBaseEmpresas.h"
#include "backend/sistemas/TGeradorDemo.h"
#include "backend/sistemas/TInscricaoFederal.h"
#include "backend/sistemas/TSistemasIrmaos.h"

namespace fs = std::filesystem;

TEST(SincBases, DigitosVerificadores) {
    EXPECT_TRUE(TInscricaoFederal::cnpjValido("11444777000161"));
    // Only the last check digit changed, and the number fails.
    EXPECT_FALSE(TInscricaoFederal::cnpjValido("11444777000162"));
    EXPECT_TRUE(TInscricaoFederal::cpfValido("52998224725"));
    EXPECT_FALSE(TInscricaoFederal::cpfValido("52998224724"));
    // The digit arithmetic passes, yet a run of one repeated digit is rejected.
    EXPECT_FALSE(TInscricaoFederal::cpfValido("11111111111"));
    // The two check digits are computed from the 12 base digits, so "114447770001" gains "61".
    EXPECT_EQ(TInscricaoFederal::completarCnpj("114447770001"), "11444777000161");
    // Dots, slash and dash are dropped.
    EXPECT_EQ(TInscricaoFederal::somenteDigitos("11.444.777/0001-61"), "11444777000161");
}

TEST(SincBases, GeradorDemoDeterministicoEValido) {
    fs::path dir = fs::temp_directory_path() / ("vora-demo-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    auto r = TGeradorDemo::gerarBases(dir, 1);
    // Seed 1 yields exactly 320 distinct numbers.
    EXPECT_EQ(r.inscricoes, 320);
    EXPECT_GT(r.registros, 800);
    EXPECT_LT(r.registros, 1100);
    TSistemasIrmaos irmaos(dir);
    EXPECT_EQ(irmaos.bases("KORA"), (std::vector<std::string>{"FILIAL", "PRINCIPAL"}));
    EXPECT_EQ(irmaos.bases("luve"), (std::vector<std::string>{"DEPARTAMENTO_PESSOAL", "PRINCIPAL"}));
    EXPECT_TRUE(irmaos.bases("VORA").empty());
    EXPECT_TRUE(fs::exists(dir / "DADOSGERAIS" / "CONFINT.PD"));

    std::map<std::string, std::set<std::string>> sistemasPorNumero;
    int invalidos = 0, baixadas = 0, ambiguas = 0;
    for (auto& s : TSistemasIrmaos::siglas()) {
        std::map<std::string, int> porSistema;
        for (auto& b : irmaos.bases(s)) {
            TBaseEmpresas base(irmaos.arquivoBase(s, b));
            int32_t anterior = 0;
            for (auto& e : base.empresas()) {
                // In each base, codes start at 1 and rise by one with no gaps.
                EXPECT_EQ(e.codigo, anterior + 1); // sequential codes
                anterior = e.codigo;
                auto n = e.inscricaoFederal();
                // Numbers that fail both checks are counted and skipped; exactly 3 are expected.
                if (!TInscricaoFederal::cnpjValido(n) && !TInscricaoFederal::cpfValido(n)) {
                    ++invalidos;
                    continue;
                }
                if (e.dataBaixa() != 0) ++baixadas;
                EXPECT_LE(e.valor("estado").size(), 2u);
                EXPECT_LE(e.valor("nome").size(), 70u);
                sistemasPorNumero[n].insert(s);
                // Counts a number once, when it shows up for the second time in the same system.
                if (++porSistema[n] == 2) ++ambiguas;
            }
        }
    }
    EXPECT_EQ(invalidos, 3);
    EXPECT_EQ(sistemasPorNumero.size(), 320u);
    EXPECT_GT(baixadas, 10);
    EXPECT_GT(ambiguas, 3);
    int varios = 0;
    for (auto& [n, s] : sistemasPorNumero)
        varios += s.size() > 1;
    // Most numbers, more than 200 of the 320, appear in more than one system.
    EXPECT_GT(varios, 200);

    // Same seed, same data.
    fs::path dir2 = dir.string() + "-b";
    fs::remove_all(dir2);
    TGeradorDemo::gerarBases(dir2, 1);
    TBaseEmpresas a(TSistemasIrmaos(dir).arquivoBase("TANE", "PRINCIPAL"));
    TBaseEmpresas b(TSistemasIrmaos(dir2).arquivoBase("TANE", "PRINCIPAL"));
    auto ea = a.empresas(), eb = b.empresas();
    ASSERT_EQ(ea.size(), eb.size());
    for (size_t i = 0; i < ea.size(); ++i)
        EXPECT_EQ(ea[i].valores, eb[i].valores);
    fs::remove_all(dir);
    fs::remove_all(dir2);
}

TEST(SincBases, GravarCamposAtualizaData) {
    fs::path dir = fs::temp_directory_path() / ("vora-base-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    TSistemasIrmaos irmaos(dir);
    irmaos.criarBase("KORA", "X1");
    TBaseEmpresas b(irmaos.arquivoBase("KORA", "X1"));
    TRegistroEmpresa r;
    r.setValor("inscricaoFederal", "11444777000161");
    r.setValor("nome", "Um");
    int32_t c = b.inserir(r);
    // The first insert into an empty base gets code 1.
    EXPECT_EQ(c, 1);
    r.codigo = c;
    r.setValor("nome", "Dois");
    r.setValor("dataBaixa", "20250102");
    // Writes the changed fields and sets the update stamp to the given text.
    EXPECT_TRUE(b.gravarCampos(r, "2026-12-16T10:00:00"));
    auto lido = b.empresa(1);
    ASSERT_TRUE(lido);
    EXPECT_EQ(lido->valor("nome"), "Dois");
    EXPECT_EQ(lido->dataBaixa(), 20250102);
    EXPECT_EQ(lido->atualizadoEm, "2026-12-16T10:00:00");
    r.codigo = 99;
    // An unknown code writes nothing and returns false.
    EXPECT_FALSE(b.gravarCampos(r, "x"));
    // A base file in a folder that was never created cannot be opened.
    EXPECT_THROW(TBaseEmpresas(irmaos.pastaBase("KORA", "NADA") / "base.sqlite"), std::exception);
    fs::remove_all(dir);
}
