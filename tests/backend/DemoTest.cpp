/*
 * Checks three startup behaviours. A demo server holds the seeded messages, log entries, users and
 * groups. A second start on the same folder keeps everything and takes the newly configured admin
 * password. A too-short admin password stops startup before a database file exists. The latter two
 * tests build ServidorVora directly from configuracao() in a per-process temporary folder.
 */
#include <gtest/gtest.h>

#include "backend/Consulta.h"
#include "backend/Transacao.h"
#include "model/ErroVORA.h"
#include "tests/backend/ServidorTeste.h"

using json = nlohmann::ordered_json;

namespace {

// Integer in the first column of the first row, or -1 when the query returns no row.
int contar(Contexto& ctx, const std::string& sql) {
    auto con = ctx.banco().ler();
    Consulta q(*con, sql);
    return q.proxima() ? q.inteiro(0) : -1;
}

// Settings for a demo server on an OS-chosen port, with small password-hash memory and passes and
// a one-second shutdown grace.
Configuracao configuracao(const std::filesystem::path& dir) {
    Configuracao c;
    c.definir("data_dir", dir.string());
    c.definir("port", "0");
    c.definir("admin_password", ServidorTeste::senhaAdmin);
    c.definir("demo_password", ServidorTeste::senhaDemo);
    c.definir("password_hash_memory_kib", "8");
    c.definir("password_hash_passes", "1");
    c.definir("demo", "true");
    // No scheduled run may start during the test: it only checks the stored data.
    c.definir("missed_run_grace_minutes", "0");
    c.definir("shutdown_grace_seconds", "1");
    return c;
}

} // namespace

TEST(Demo, DadosDeDemonstracao) {
    ServidorTeste s({}, true);
    auto& ctx = s.ctx();
    // User 10004's 36 messages span 8 types and 12 are already viewed. With this test's page size,
    // those counts are what getMensagensPaginadas below reports as 8 pages.
    EXPECT_EQ(contar(ctx, "SELECT count(*) FROM messages WHERE user_id = 10001"), 36);
    EXPECT_EQ(contar(ctx, "SELECT count(*) FROM messages WHERE user_id = 10004"), 36);
    EXPECT_EQ(contar(ctx, "SELECT count(DISTINCT type) FROM messages WHERE user_id = 10004"), 8);
    EXPECT_EQ(contar(ctx, "SELECT count(*) FROM messages WHERE user_id = 10004 AND viewed = 1"), 12);
    EXPECT_EQ(contar(ctx, "SELECT count(*) FROM log_entries WHERE type = 10999"), 2);
    EXPECT_GE(contar(ctx, "SELECT count(*) FROM log_entries"), 83);
    // The demo users log in with the demo password; the auditor reads the log, the operator does not.
    auto op = s.get("TCadastroMetodos", "autenticaUsuario", {"operador", ServidorTeste::senhaDemo}, "", "");
    EXPECT_EQ(op.resultado()["grupo"]["descricao"], "Operadores");
    EXPECT_EQ(op.resultado()["grupo"]["permissoes"][0]["descricao"], "Mensagens Fiscal e Folha");
    EXPECT_EQ(s.get("TLogMetodos", "getMensagensDoLog", {"0"}, "auditor", ServidorTeste::senhaDemo).status,
              200);
    EXPECT_EQ(s.get("TLogMetodos", "getMensagensDoLog", {"0"}, "operador", ServidorTeste::senhaDemo).status,
              403);
    auto pag = s.get("TMensagemMetodos", "getMensagensPaginadas", {"10004", "1", ""}, "operador",
                     ServidorTeste::senhaDemo);
    EXPECT_EQ(pag.resultado()["infoPaginacao"]["maximoPaginas"], 8);
    auto grupos = s.get("TCadastroMetodos", "getGrupos").resultado();
    ASSERT_EQ(grupos.size(), 3u);
    // The third group carries two permissions.
    EXPECT_EQ(grupos[2]["permissoes"].size(), 2u);
}

TEST(Demo, SegundoInicioMantemTudo) {
    // The process id in the folder name keeps concurrent test runs from sharing a database.
    auto dir = std::filesystem::temp_directory_path() / ("vora-reinicio-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    {
        ServidorVora s(configuracao(dir));
        // Group 10050 is written straight to the database in a confirmed transaction, outside the
        // demo seeding.
        Transacao t(s.contexto().banco());
        Consulta(t.conexao(), "INSERT INTO groups (id, description) VALUES (10050, 'Criado depois')")
            .executar();
        t.confirmar();
    }
    {
        // --demo again on a folder with a database: nothing is added or lost; a new configured
        // admin password replaces the old one.
        Configuracao c = configuracao(dir);
        c.definir("admin_password", "outra-senha-do-admin");
        ServidorVora s(c);
        Chamador quem;
        // The old admin password must fail after the restart, showing that the configured password
        // replaced the stored one.
        EXPECT_EQ(s.contexto().autenticador().verificar("admin", ServidorTeste::senhaAdmin, "t", quem),
                  Autenticador::Resultado::Falhou);
        EXPECT_EQ(s.contexto().autenticador().verificar("admin", "outra-senha-do-admin", "t", quem),
                  Autenticador::Resultado::Ok);
        EXPECT_EQ(contar(s.contexto(), "SELECT count(*) FROM messages WHERE user_id = 10001"), 36);
        // Four groups: the three seeded ones plus 10050. If seeding had run again, this count or
        // the message count would differ.
        EXPECT_EQ(contar(s.contexto(), "SELECT count(*) FROM groups"), 4);
        EXPECT_EQ(contar(s.contexto(), "SELECT count(*) FROM users"), 5);
    }
    std::filesystem::remove_all(dir);
}

TEST(Demo, SemSenhaDoAdministradorNaoInicia) {
    auto dir = std::filesystem::temp_directory_path() / ("vora-semsenha-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    Configuracao c = configuracao(dir);
    // A password this short is rejected as if none were configured.
    c.definir("admin_password", "curta");
    try {
        ServidorVora s(c);
        // Only reached if the constructor did not throw.
        FAIL() << "started without an admin password";
    } catch (const ErroVORA& e) {
        EXPECT_STREQ(e.what(), "Senha do administrador não configurada ou curta demais (admin_password).");
    }
    // Nothing was written: the next start with a password still gets the demo data.
    EXPECT_FALSE(std::filesystem::exists(dir / "vora.sqlite"));
    std::filesystem::remove_all(dir);
}
