/*
 * Tests over HTTP of how the server authenticates and classifies callers. They cover the
 * credentials every non-open method demands, what the login method answers, the lock after
 * repeated failures, the refusal of each access class, and how those refusals are logged. They
 * also check that a change to a user's password, group or existence takes effect on the next
 * request despite cached credentials. Each test builds its own ServidorTeste, whose default
 * credentials are the administrator's.
 */
#include <gtest/gtest.h>

#include "backend/Consulta.h"
#include "tests/backend/ServidorTeste.h"
#include "tests/backend/TextosRecusa.h"

using json = nlohmann::ordered_json;

namespace {} // namespace

TEST(Acesso, CredenciaisObrigatoriasForaDosMetodosAbertos) {
    ServidorTeste s;
    // Empty login and password give 401 with the no-credentials text and a Basic challenge for
    // realm "VORA".
    auto sem = s.get("TCadastroMetodos", "getSistemas", {}, "", "");
    EXPECT_EQ(sem.status, 401);
    EXPECT_EQ(sem.json["error"], semCredenciais);
    EXPECT_EQ(sem.cabecalho("WWW-Authenticate"), "Basic realm=\"VORA\"");
    EXPECT_EQ(s.get("TCadastroMetodos", "getSistemas", {}, "admin", "errada").status, 401);
    // The login is matched without regard to letter case: "ADMIN" works.
    EXPECT_EQ(s.get("TCadastroMetodos", "getSistemas", {}, "ADMIN", ServidorTeste::senhaAdmin).status, 200);
    // Users without a configured password cannot log in.
    EXPECT_EQ(s.get("TCadastroMetodos", "getSistemas", {}, "suporte", "").status, 401);
    // A raw request without any credentials is refused the same way.
    auto lixo = s.bruto("GET", "/datasnap/rest/TCadastroMetodos/getSistemas/");
    EXPECT_EQ(lixo.status, 401);
}

TEST(Acesso, AutenticaUsuarioDevolveUsuarioOuNulo) {
    ServidorTeste s;
    // "Admin" finds the stored login "admin", which is what the document returns.
    auto ok = s.get("TCadastroMetodos", "autenticaUsuario", {"Admin", ServidorTeste::senhaAdmin}, "", "");
    ASSERT_EQ(ok.status, 200) << ok.corpo;
    const json& u = ok.resultado();
    EXPECT_EQ(u["id"], 10001);
    EXPECT_EQ(u["usuario"], "admin");
    // Only the password this request carried comes back, never a stored one.
    EXPECT_EQ(u["senha"], ServidorTeste::senhaAdmin);
    EXPECT_EQ(u["grupo"]["id"], 10001);
    EXPECT_EQ(u["configuracao"]["tempoVerificacaoNotificacao"], 5);
    auto falha = s.get("TCadastroMetodos", "autenticaUsuario", {"admin", "outra"}, "", "");
    EXPECT_EQ(falha.status, 200);
    // A wrong password and an unknown login give identical bodies, so the answer does not reveal
    // which one failed.
    EXPECT_EQ(falha.corpo, R"({"result":[null]})");
    EXPECT_EQ(s.get("TCadastroMetodos", "autenticaUsuario", {"ninguem", "x"}, "", "").corpo,
              R"({"result":[null]})");
    // Every other user document has an empty password, and the store holds only hashes.
    auto todos = s.get("TCadastroMetodos", "getUsuarios");
    for (const auto& x : todos.resultado())
        EXPECT_EQ(x["senha"], "");
    auto con = s.ctx().banco().ler();
    Consulta q(*con, "SELECT password_hash FROM users WHERE id = 10001");
    ASSERT_TRUE(q.proxima());
    // rfind with position 0 tests for the "$argon2id$" prefix; the find checks that the plain
    // password appears nowhere in the hash.
    EXPECT_EQ(q.texto(0).rfind("$argon2id$", 0), 0u);
    EXPECT_EQ(q.texto(0).find(ServidorTeste::senhaAdmin), std::string::npos);
}

TEST(Acesso, BloqueioAposFalhasConsecutivas) {
    // The lock threshold is lowered to 3 for this test.
    ServidorTeste s(ServidorTeste::Opcoes{{"login_max_failures", "3"}});
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(s.get("TCadastroMetodos", "autenticaUsuario", {"admin", "x"}, "", "").corpo,
                  R"({"result":[null]})");
    // Locked: even the right password fails, by both doors.
    EXPECT_EQ(
        s.get("TCadastroMetodos", "autenticaUsuario", {"admin", ServidorTeste::senhaAdmin}, "", "").corpo,
        R"({"result":[null]})");
    auto r = s.get("TCadastroMetodos", "getSistemas");
    EXPECT_EQ(r.status, 401);
    EXPECT_EQ(r.json["error"], "Muitas tentativas de acesso sem sucesso. Tente novamente em alguns minutos.");
    // The test clock is moved forward, so six minutes pass without waiting, and that is enough to
    // lift the lock.
    s.ctx().relogio().avancar(std::chrono::minutes(6));
    EXPECT_EQ(s.get("TCadastroMetodos", "getSistemas").status, 200);
    // Failures are logged with login and address, never the password.
    auto log = s.get("TLogMetodos", "getMensagensDoLog", {"0"});
    bool achou = false;
    for (const auto& e : log.resultado()["mensagens"]) {
        std::string t = e["mensagem"];
        // An entry naming both the login and the loopback address counts as the failure record.
        // Every entry is also checked for the admin password and for the wrong one, "x", in
        // quotes.
        if (t.find("admin") != std::string::npos && t.find("127.0.0.1") != std::string::npos) achou = true;
        EXPECT_EQ(t.find(ServidorTeste::senhaAdmin), std::string::npos);
        EXPECT_EQ(t.find("'x'"), std::string::npos);
    }
    EXPECT_TRUE(achou);
}

TEST(Acesso, ClassesDeAcesso) {
    ServidorTeste s;
    // The pair (10007, 10003) grants "view" on the VORA system, which is what the log class
    // requires.
    int permLog = s.criarPermissao("Log", {{10007, 10003}});
    int grupoLog = s.criarGrupo("Auditoria", {permLog});
    int grupoSimples = s.criarGrupo("Operadores", {});
    int auditor = s.criarUsuario("auditor", "senha-auditor", grupoLog);
    int operador = s.criarUsuario("operador", "senha-operador", grupoSimples);
    ASSERT_GT(auditor, 0);
    ASSERT_GT(operador, 0);

    // User class.
    EXPECT_EQ(s.get("TCadastroMetodos", "getSistemas", {}, "operador", "senha-operador").status, 200);
    EXPECT_EQ(s.get("TCadastroMetodos", "getTipoMensagens", {}, "operador", "senha-operador").status, 200);
    // Admin class.
    auto adm = s.get("TCadastroMetodos", "getUsuarios", {}, "operador", "senha-operador");
    EXPECT_EQ(adm.status, 403);
    EXPECT_EQ(adm.json["error"], negadoAdmin);
    // Inserting messages is also for administrators only.
    EXPECT_EQ(s.post("TMensagemMetodos", "inserirMensagem", json{{"tipo", 10004}, {"titulo", "x"}},
                     "operador", "senha-operador")
                  .status,
              403);
    // Self class: own record yes, another's no; an admin may read anyone.
    EXPECT_EQ(
        s.get("TCadastroMetodos", "getUsuarioPorId", {std::to_string(operador)}, "operador", "senha-operador")
            .status,
        200);
    auto outro = s.get("TCadastroMetodos", "getUsuarioPorId", {"10001"}, "operador", "senha-operador");
    EXPECT_EQ(outro.status, 403);
    EXPECT_EQ(outro.json["error"],
              "Acesso negado: um usuário só pode consultar ou alterar o próprio cadastro.");
    EXPECT_EQ(s.get("TCadastroMetodos", "getUsuarioPorId", {std::to_string(operador)}).status, 200);
    // Messages: only one's own, admins included.
    auto msg = s.get("TMensagemMetodos", "getNotificacao", {std::to_string(operador)});
    EXPECT_EQ(msg.status, 403);
    EXPECT_EQ(msg.json["error"], "Acesso negado: as mensagens pertencem a outro usuário.");
    EXPECT_EQ(
        s.get("TMensagemMetodos", "getNotificacao", {std::to_string(operador)}, "operador", "senha-operador")
            .status,
        200);
    // Log class: the grant on VORA, or admin.
    EXPECT_EQ(s.get("TLogMetodos", "getMensagensDoLog", {"0"}, "auditor", "senha-auditor").status, 200);
    auto semLog = s.get("TLogMetodos", "getMensagensDoLog", {"0"}, "operador", "senha-operador");
    EXPECT_EQ(semLog.status, 403);
    EXPECT_EQ(semLog.json["error"],
              "Acesso negado: você não possui permissão para visualizar o log do servidor.");
    // Refusals are logged as warnings with the method and the user, never parameters.
    auto log = s.get("TLogMetodos", "getMensagensDoLog", {"0"});
    bool achou = false;
    for (const auto& e : log.resultado()["mensagens"])
        if (e["mensagem"] == negadoAdmin) {
            achou = true;
            EXPECT_EQ(e["tipo"], 10002);
            json req = json::parse(e["jsRequisicao"].get<std::string>());
            EXPECT_EQ(req["usuario"], "operador");
            // The logged request has exactly two keys, one of them the user, so no call parameter
            // is stored.
            EXPECT_EQ(req.size(), 2u);
        }
    EXPECT_TRUE(achou);
}

TEST(Acesso, MudancaDeSenhaInvalidaCredenciaisEmCache) {
    ServidorTeste s;
    int g = s.criarGrupo("Operadores", {});
    int id = s.criarUsuario("ana", "senha-antiga", g);
    EXPECT_EQ(s.get("TCadastroMetodos", "getSistemas", {}, "ana", "senha-antiga").status, 200);
    // The pollers' page is answered from the cached verification: it sees every change at once too.
    const std::vector<std::string> pagina = {std::to_string(id), "1", ""};
    EXPECT_EQ(s.get("TMensagemMetodos", "getMensagensPaginadas", pagina, "ana", "senha-antiga").status, 200);
    auto doc = ServidorTeste::usuarioDoc("ana", "senha-nova-1", g, id);
    // The user changes his own password while authenticated with the old one.
    auto r = s.post("TCadastroMetodos", "alterarUsuario", doc, "ana", "senha-antiga");
    ASSERT_EQ(r.status, 200) << r.corpo;
    EXPECT_FALSE(r.resultado().contains("erro")) << r.corpo;
    // The old password is refused at once, on both the plain path and the paged one.
    EXPECT_EQ(s.get("TCadastroMetodos", "getSistemas", {}, "ana", "senha-antiga").status, 401);
    EXPECT_EQ(s.get("TMensagemMetodos", "getMensagensPaginadas", pagina, "ana", "senha-antiga").status, 401);
    EXPECT_EQ(s.get("TCadastroMetodos", "getSistemas", {}, "ana", "senha-nova-1").status, 200);
    EXPECT_EQ(s.get("TMensagemMetodos", "getMensagensPaginadas", pagina, "ana", "senha-nova-1").status, 200);
    // Moving a user to the admin group takes effect at once.
    EXPECT_EQ(s.get("TCadastroMetodos", "getUsuarios", {}, "ana", "senha-nova-1").status, 403);
    // The administrator moves the user into group 10001; the very next call gets admin rights.
    s.post("TCadastroMetodos", "alterarUsuario", ServidorTeste::usuarioDoc("ana", "", 10001, id));
    EXPECT_EQ(s.get("TCadastroMetodos", "getUsuarios", {}, "ana", "senha-nova-1").status, 200);
    // Deleted: refused on the next request, however it is answered.
    ASSERT_EQ(s.post("TCadastroMetodos", "deletarUsuario", json{{"id", id}}).status, 200);
    EXPECT_EQ(s.get("TMensagemMetodos", "getMensagensPaginadas", pagina, "ana", "senha-nova-1").status, 401);
    EXPECT_EQ(s.get("TCadastroMetodos", "getSistemas", {}, "ana", "senha-nova-1").status, 401);
}
