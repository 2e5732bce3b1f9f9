/*
 * Drives the company synchronisation calls over HTTP against an in-process server whose C drive
 * holds a small set of bases. The fixture creates four bases and seeds them so that A is in KORA
 * and LUVE and B is in KORA, TANE P1 and TANE P2; KORA also holds a closed company, and TANE P2 a
 * malformed number. Each test selects bases, runs processarSincronizacao to build one row per
 * number, stores choices through inserirEmpresasSincronizacao and reads the rows back through
 * linhas. The later steps write the chosen values into the bases and check them directly in the
 * base files.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "ClasseTarefas.h"
#include "ServidorTeste.h"
#include "backend/Consulta.h"
#include "backend/agenda/TAgendador.h"
#include "backend/sistemas/TBaseEmpresas.h"
#include "backend/sistemas/TSistemasIrmaos.h"
#include "backend/tarefas/TAreaTarefas.h"

namespace fs = std::filesystem;
using nlohmann::ordered_json;

namespace {
const std::string A = "11444777000161"; // in KORA and LUVE
const std::string B = "52998224725";    // in KORA and twice in TANE

TRegistroEmpresa empresa(const std::string& n, const std::string& nome, const std::string& fone,
                         const std::string& quando) {
    TRegistroEmpresa r;
    r.setValor("inscricaoFederal", n);
    r.setValor("nome", nome);
    r.setValor("telefone", fone);
    r.atualizadoEm = quando;
    return r;
}

class SincHttp : public ::testing::Test {
protected:
    void SetUp() override {
        // The sibling-system root under the server's C drive folder; the bases created here are
        // the ones the server's calls see.
        irmaos = std::make_unique<TSistemasIrmaos>(s.dir() / "drives" / "C" / "QZMARK");
        for (auto [sis, base] :
             {std::pair{"KORA", "PRINCIPAL"}, {"LUVE", "PRINCIPAL"}, {"TANE", "P1"}, {"TANE", "P2"}})
            irmaos->criarBase(sis, base);
        // Each insert opens the base anew; codes follow insertion order, so in KORA A is 1 and B
        // is 2.
        TBaseEmpresas(irmaos->arquivoBase("KORA", "PRINCIPAL"))
            .inserir(empresa(A, "Alfa", "4811", "2026-01-01T10:00:00"));
        TBaseEmpresas(irmaos->arquivoBase("KORA", "PRINCIPAL"))
            .inserir(empresa(B, "Beto", "4812", "2026-01-01T10:00:00"));
        auto baixada = empresa("11222333000181", "Baixada", "", "2026-01-01T10:00:00");
        baixada.setValor("dataBaixa", "20250101");
        TBaseEmpresas(irmaos->arquivoBase("KORA", "PRINCIPAL")).inserir(baixada);
        TBaseEmpresas(irmaos->arquivoBase("LUVE", "PRINCIPAL"))
            .inserir(empresa(A, "Alfa", "4899", "2026-02-01T10:00:00"));
        TBaseEmpresas(irmaos->arquivoBase("TANE", "P1"))
            .inserir(empresa(B, "Beto", "4812", "2026-01-01T10:00:00"));
        // Goes in first, so B gets code 2 in P2.
        TBaseEmpresas(irmaos->arquivoBase("TANE", "P2")).inserir(empresa("123.456", "Ruim", "", ""));
        TBaseEmpresas(irmaos->arquivoBase("TANE", "P2"))
            .inserir(empresa(B, "Beto", "4812", "2026-01-01T10:00:00"));
    }
    // Rows come ordered by number: A ("114…") sorts before B ("529…"), so A is row 0 and B row 1.
    ordered_json linhas() { return s.post(C, "getEmpresasSincronizacao", {{"ordem", "cnpj"}}).resultado(); }
    TRegistroEmpresa registro(const std::string& sis, const std::string& base, int codigo) {
        // Reads a record straight from its base file, bypassing the server.
        return *TBaseEmpresas(irmaos->arquivoBase(sis, base)).empresa(codigo);
    }
    ServidorTeste s;
    std::unique_ptr<TSistemasIrmaos> irmaos;
};
} // namespace

// A company's "none" choice where it has occurrences offers "none" and each occurrence, after the
// choice is stored and after a new processing keeps it.
TEST_F(SincHttp, EscolhaDeNenhumaOfereceCadaOcorrencia) {
    ordered_json sel = ordered_json::array();
    for (auto [sis, base] :
         {std::pair{"KORA", "PRINCIPAL"}, {"LUVE", "PRINCIPAL"}, {"TANE", "P1"}, {"TANE", "P2"}})
        sel.push_back({{"sistema", sis}, {"base", base}, {"sincronizar", "true"}});
    ASSERT_FALSE(s.post(C, "inserirBasesSincronizacao", sel).resultado().contains("erro"));
    // After processing, B's TANE choice is open, because B sits in both P1 and P2.
    s.get(C, "processarSincronizacao");
    auto linhaB = linhas().at(1);
    ASSERT_EQ(linhaB["cnpj"], B);
    // "None" for TANE, with code 0.
    linhaB["baseTA"] = "NENHUM*RESULTADO";
    linhaB["codEmpresaTA"] = 0;
    ASSERT_FALSE(s.post(C, "inserirEmpresasSincronizacao", ordered_json::array({linhaB}))
                     .resultado()
                     .contains("erro"));
    // TANE now reports its options: none, P1 and P2.
    EXPECT_EQ(linhas().at(1)["quantidadeOpcoesTA"], 3);
    s.get(C, "processarSincronizacao");
    // Processing again keeps both the stored choice and the count.
    EXPECT_EQ(linhas().at(1)["baseTA"], "NENHUM*RESULTADO");
    EXPECT_EQ(linhas().at(1)["quantidadeOpcoesTA"], 3);
}

TEST_F(SincHttp, SelecaoProcessamentoEscolhasEPropagacao) {
    // Before any selection, nothing counts as selected and processing reports zero.
    EXPECT_FALSE(s.get(C, "basesJaForamSelecionadas").resultado().get<bool>());
    auto r = s.get(C, "processarSincronizacao").resultado();
    EXPECT_EQ(r["mensagem"], "Sincronização processada: 0 empresas em 0 bases.");
    EXPECT_EQ(s.post(C, "getBases", {{"id", 10004}, {"sigla", "VORA"}}).resultado(),
              ordered_json({"P1", "P2"}));

    ordered_json sel = ordered_json::array();
    for (auto [sis, base] :
         {std::pair{"KORA", "PRINCIPAL"}, {"LUVE", "PRINCIPAL"}, {"TANE", "P1"}, {"TANE", "P2"}})
        sel.push_back({{"sistema", sis}, {"base", base}, {"sincronizar", "true"}});
    auto ruim = sel;
    ruim.push_back({{"sistema", "WEXO"}, {"base", "NADA"}, {"sincronizar", "TRUE"}});
    // One unknown base makes the call fail with a message that names it.
    EXPECT_EQ(s.post(C, "inserirBasesSincronizacao", ruim).resultado()["erro"],
              "A base 'NADA' não existe no sistema WEXO.");
    EXPECT_FALSE(s.post(C, "inserirBasesSincronizacao", sel).resultado().contains("erro"));
    EXPECT_TRUE(s.get(C, "basesJaForamSelecionadas").resultado().get<bool>());
    EXPECT_EQ(s.get(C, "getBasesSelecionadasSinc").resultado().size(), 4u);

    r = s.get(C, "processarSincronizacao").resultado();
    EXPECT_EQ(r["mensagem"], "Sincronização processada: 2 empresas em 4 bases.");
    auto l = linhas();
    // Only A and B get rows; the closed company and the malformed number do not.
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0]["cnpj"], A);
    EXPECT_EQ(l[0]["baseKO"], "PRINCIPAL");
    EXPECT_EQ(l[0]["codEmpresaLU"], 1);
    // A has no TANE occurrence, so TANE shows none, and the row starts unmarked.
    EXPECT_EQ(l[0]["baseTA"], "NENHUM*RESULTADO");
    EXPECT_EQ(l[0]["sincronizar"], "FALSE");
    EXPECT_EQ(l[1]["cnpj"], B);
    // B sits in both P1 and P2, so TANE needs a choice.
    EXPECT_EQ(l[1]["baseTA"], "MAIS*DE*1*RESULTADO");
    // The documented members, and the option count of each system without a chosen base.
    EXPECT_EQ(l[1].size(), 16u + 3u);
    EXPECT_EQ(l[1]["quantidadeOpcoesLU"], 1);
    EXPECT_EQ(l[1]["quantidadeOpcoesWE"], 1);
    EXPECT_FALSE(l[1].contains("quantidadeOpcoesTA"));
    EXPECT_FALSE(l[1].contains("quantidadeOpcoesKO"));

    auto op = s.post(C, "getOpecoesEmpresasSincronizacao", {{"cnpj", B}, {"sistema", "TANE"}}).resultado();
    // B's options in TANE: none, P1 (code 1) and P2 (code 2, after the malformed number at 1).
    ASSERT_EQ(op.size(), 3u);
    EXPECT_EQ(op[0]["base"], "NENHUM*RESULTADO");
    EXPECT_EQ(op[2]["base"], "P2");
    EXPECT_EQ(op[2]["codEmpresa"], 2);

    auto linhaB = l[1];
    linhaB["baseTA"] = "P2";
    // Code 9 is not among the offered options, so the row is refused.
    linhaB["codEmpresaTA"] = 9;
    EXPECT_EQ(s.post(C, "inserirEmpresasSincronizacao", ordered_json::array({linhaB})).resultado()["erro"],
              "Opção inválida para o CNPJ " + B + " no sistema TANE: 'P2' / 9.");
    linhaB["codEmpresaTA"] = 2;
    linhaB["sincronizar"] = "TRUE";
    EXPECT_FALSE(s.post(C, "inserirEmpresasSincronizacao", ordered_json::array({linhaB}))
                     .resultado()
                     .contains("erro"));
    auto linhaA = l[0];
    linhaA["baseKO"] = "NENHUM*RESULTADO";
    // With KORA set to none, A is left only in LUVE, below the minimum of two.
    linhaA["codEmpresaKO"] = 0;
    linhaA["sincronizar"] = "TRUE";
    EXPECT_EQ(s.post(C, "inserirEmpresasSincronizacao", ordered_json::array({linhaA})).resultado()["erro"],
              "É necessário ter pelo menos 2 empresas selecionadas para realizar a sincronização. CNPJ: " +
                  A + ".");
    // All or nothing: B's earlier choice stays, A unchanged.
    l = linhas();
    // The failed call changed nothing, and B's earlier accepted choice remains.
    EXPECT_EQ(l[0]["baseKO"], "PRINCIPAL");
    EXPECT_EQ(l[1]["baseTA"], "P2");
    // The operator's choice survives a new processing.
    s.get(C, "processarSincronizacao");
    EXPECT_EQ(linhas()[1]["baseTA"], "P2");
    EXPECT_EQ(linhas()[1]["sincronizar"], "TRUE");

    // A's fields as LUVE holds them, one entry per base, with the code as text.
    auto campos = s.post(C, "getCampos", {{"sigla", "LUVE"}, {"cnpj", A}}).resultado();
    ASSERT_EQ(campos.size(), 1u);
    EXPECT_EQ(campos[0]["grupo"], "PRINCIPAL");
    EXPECT_EQ(campos[0]["codigoEmpresa"], "1");
    EXPECT_EQ(campos[0]["dataBaixa"], 0);
    EXPECT_EQ(campos[0]["telefone"], "4899");
    // A has no occurrence in TANE.
    EXPECT_TRUE(s.post(C, "getCampos", {{"sigla", "TANE"}, {"cnpj", A}}).resultado().empty());

    // Initial synchronisation of A with the final values.
    auto final = campos[0];
    final["nome"] = "Alfa Nova";
    final["estado"] = "SCX";
    // The state field allows at most 2 characters, so "SCX" is refused.
    EXPECT_EQ(s.post(C, "propagarSincInicialPorEmpresa", ordered_json::array({final})).resultado()["erro"],
              "No campo 'Estado' são permitidos no máximo '2' caracteres.");
    final["estado"] = "SC";
    r = s.post(C, "propagarSincInicialPorEmpresa", ordered_json::array({final})).resultado();
    // Two records written: A in KORA and A in LUVE.
    EXPECT_EQ(r["resultado"], 2) << r.dump();
    EXPECT_EQ(registro("KORA", "PRINCIPAL", 1).valor("nome"), "Alfa Nova");
    EXPECT_EQ(registro("LUVE", "PRINCIPAL", 1).valor("estado"), "SC");
    // The initial sync marks the row done and keeps it marked for synchronisation.
    EXPECT_EQ(linhas()[0]["sincronizacaoInicial"], "TRUE");
    EXPECT_EQ(linhas()[0]["sincronizar"], "TRUE");
    EXPECT_TRUE(s.get(C, "existeConjuntoMarcadoParaSincronizar").resultado().get<bool>());

    // Propagation by the synchronisation task: the newest record wins.
    {
        TBaseEmpresas luve(irmaos->arquivoBase("LUVE", "PRINCIPAL"));
        auto x = *luve.empresa(1);
        x.setValor("telefone", "4877");
        // A later stamp than KORA's 2026 one, so LUVE's record becomes the newest.
        luve.gravarCampos(x, "2099-01-01T00:00:00");
    }
    // Type 10013 is the synchronisation task.
    auto t = s.get(C, "inicializarNovaTarefaPorTipo", {"10013"}).resultado();
    t["descricao"] = "Sincronização";
    int id = s.post(C, "inserirTarefa", t).resultado()["resultado"];
    EXPECT_EQ(s.post(C, "executarTarefa", {{"id", id}}).status, 200);
    // The task runs on the scheduler; waiting for it to go idle makes its writes visible before
    // the checks.
    TAreaTarefas::de(s.ctx()).agendador().aguardarOcioso();
    EXPECT_EQ(registro("KORA", "PRINCIPAL", 1).valor("telefone"), "4877");
    // The newer stamp travels with the value.
    EXPECT_EQ(registro("KORA", "PRINCIPAL", 1).atualizadoEm, "2099-01-01T00:00:00");
    auto con = s.ctx().banco().ler();
    // The run leaves exactly one message with this title for user 10001.
    Consulta q(
        *con,
        "SELECT count(*) FROM messages WHERE title = 'Sincronização dos cadastros' AND user_id = 10001");
    ASSERT_TRUE(q.proxima());
    EXPECT_EQ(q.inteiro(0), 1);
}

TEST_F(SincHttp, SincronizacaoInicialAPartirDeUmSistema) {
    ordered_json sel = ordered_json::array();
    for (auto [sis, base] : {std::pair{"KORA", "PRINCIPAL"}, {"LUVE", "PRINCIPAL"}})
        sel.push_back({{"sistema", sis}, {"base", base}, {"sincronizar", "TRUE"}});
    s.post(C, "inserirBasesSincronizacao", sel);
    s.get(C, "processarSincronizacao");
    // An unknown system comes back as a top-level "error" instead of inside the result.
    EXPECT_EQ(s.post(C, "processarSincronizacaoInicial", {{"sigla", "MIRO"}}).json["error"],
              "Sistema base inválido: 'MIRO'.");
    EXPECT_TRUE(s.post(C, "processarSincronizacaoInicial", {{"sigla", "KORA"}}).resultado().get<bool>());
    // KORA is the source, so LUVE's telephone takes KORA's 4811.
    EXPECT_EQ(registro("LUVE", "PRINCIPAL", 1).valor("telefone"), "4811");
    EXPECT_EQ(linhas()[0]["sincronizacaoInicial"], "TRUE");
}
