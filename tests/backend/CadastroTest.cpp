/*
 * Drives the TCadastroMetodos calls through a fresh test server per test and checks their answers:
 * user validation and insertion, self-service and admin edits, deletion, groups and permissions,
 * and the read-only catalogues. Calls made without a login act as the built-in admin (id 10001),
 * which is why the admin's own-group edit below is refused like a user's. Outcomes are compared
 * through erroDe, where an empty string means success, so one EXPECT_EQ covers both the transport
 * and the business rule.
 */
#include <gtest/gtest.h>

#include "tests/backend/ServidorTeste.h"

using json = nlohmann::ordered_json;

namespace {
// Folds a failure into one string: a non-200 answer becomes "HTTP <status> <body>", a 200 gives
// the result's erro field, and a success without erro gives "", so a transport failure can never
// pass as success.
std::string erroDe(const ServidorTeste::Resposta& r) {
    if (r.status != 200) return "HTTP " + std::to_string(r.status) + " " + r.corpo;
    const json& v = r.json["result"][0];
    return v.contains("erro") ? v["erro"].get<std::string>() : "";
}
} // namespace

TEST(Cadastro, InserirUsuarioValidaEDevolveId) {
    ServidorTeste s;
    struct Caso {
        std::string nome, login, senha;
        int grupo;
        std::string erro;
    };
    // Each case breaks exactly one rule; the expected texts are the server's own messages. Group
    // 55555 fails like group 0, and "ADMIN" clashes with the built-in "admin", so the login check
    // ignores case.
    std::vector<Caso> casos = {
        {"", "x", "senha-boa-1", 10001, "Uma descrição deve ser informada."},
        {"Ana", "", "senha-boa-1", 10001, "Um usuário deve ser informado."},
        {"Ana", "ana", "curta", 10001, "A senha deve ter no mínimo 8 caracteres."},
        {"Ana", "ana", "senha-boa-1", 0, "Um Grupo deve ser selecionado."},
        {"Ana", "ana", "senha-boa-1", 55555, "Um Grupo deve ser selecionado."},
        {"Ana", "ADMIN", "senha-boa-1", 10001, "Já existe um usuário com este login."},
        {"Ana", "a:b", "senha-boa-1", 10001,
         "O usuário deve ter no máximo 60 caracteres e não pode conter ':'."},
    };
    for (const auto& c : casos) {
        // The document is built from login, password and group; the display name is set apart so
        // it can be left blank.
        auto doc = ServidorTeste::usuarioDoc(c.login, c.senha, c.grupo);
        doc["nome"] = c.nome;
        auto r = s.post("TCadastroMetodos", "inserirUsuario", doc);
        ASSERT_EQ(r.status, 200);
        const json& v = r.resultado();
        // One failure shape for every client check.
        EXPECT_EQ(v["erro"], c.erro);
        // The same text is expected under erro, validacao and mensagem, with resultado -1.
        EXPECT_EQ(v["validacao"], c.erro);
        EXPECT_EQ(v["resultado"], -1);
        EXPECT_EQ(v["mensagem"], c.erro);
    }
    auto ok =
        s.post("TCadastroMetodos", "inserirUsuario", ServidorTeste::usuarioDoc("ana", "senha-boa-1", 10001));
    // Success returns the new id in resultado and carries neither erro nor validacao.
    EXPECT_EQ(ok.resultado()["resultado"], 10004);
    EXPECT_FALSE(ok.resultado().contains("erro"));
    EXPECT_FALSE(ok.resultado().contains("validacao"));
    // A blank client-side configuration becomes the defaults.
    auto u = s.get("TCadastroMetodos", "getUsuarioPorId", {"10004"}).resultado();
    // The stored password is never sent back; senha comes back empty.
    EXPECT_EQ(u["senha"], "");
    EXPECT_EQ(u["configuracao"]["notificar"], true);
    EXPECT_EQ(u["configuracao"]["tempoVerificacaoNotificacao"], 5);
    EXPECT_EQ(u["configuracao"]["sistemasNotificacao"].size(), 6u);
    EXPECT_EQ(u["configuracao"]["sistemasNotificacao"][0]["tipo"], 10002);
    // The ordered JSON keeps the server's field order, so this checks that order as well as the
    // set of keys.
    std::vector<std::string> chaves;
    for (auto it = u.begin(); it != u.end(); ++it)
        chaves.push_back(it.key());
    EXPECT_EQ(chaves, (std::vector<std::string>{"nome", "usuario", "senha", "id", "grupo", "configuracao"}));
    // An unknown id answers with a top-level error rather than a result entry.
    EXPECT_EQ(s.get("TCadastroMetodos", "getUsuarioPorId", {"777"}).json["error"], "Usuário não encontrado.");
}

TEST(Cadastro, AlterarUsuarioRegrasDeAutoatendimento) {
    ServidorTeste s;
    int g = s.criarGrupo("Operadores", {});
    int id = s.criarUsuario("bia", "senha-da-bia", g);
    auto doc = ServidorTeste::usuarioDoc("bia", "senha-da-bia", g, id);
    // Own group: refused, for users and admins alike.
    doc["grupo"]["id"] = 10001;
    EXPECT_EQ(erroDe(s.post("TCadastroMetodos", "alterarUsuario", doc, "bia", "senha-da-bia")),
              "Não é permitido alterar o próprio grupo.");
    // Fetched without a login, that is, as the admin it describes, so the edit below targets the
    // caller's own record.
    auto adminDoc = s.get("TCadastroMetodos", "getUsuarioPorId", {"10001"}).resultado();
    adminDoc["grupo"]["id"] = g;
    EXPECT_EQ(erroDe(s.post("TCadastroMetodos", "alterarUsuario", adminDoc)),
              "Não é permitido alterar o próprio grupo.");
    // A non-admin keeps the login; the settings are replaced and checked.
    doc = ServidorTeste::usuarioDoc("outro-login", "", g, id);
    doc["configuracao"] = {{"id", id},
                           {"arquivoSom", "x.wav"},
                           {"tempoVerificacaoNotificacao", 3},
                           {"notificar", true},
                           {"utilizarSom", true},
                           {"atualizarSistemasQz", true},
                           {"sistemasNotificacao", json::array()}};
    // The settings are checked before they are saved: 3 minutes is under the minimum of 5.
    EXPECT_EQ(erroDe(s.post("TCadastroMetodos", "alterarUsuario", doc, "bia", "senha-da-bia")),
              "O 'tempo de verificação' deve ser preenchido com no mínimo 5 minutos.");
    doc["configuracao"]["tempoVerificacaoNotificacao"] = 10;
    // Four entries: KORA twice with the same id, then two LUVE spellings with id 0; only two
    // survive, the second reported with sigla "LUVE".
    doc["configuracao"]["sistemasNotificacao"] = json::array(
        {{{"tipo", 10003}, {"id", 10003}, {"sigla", "KORA"}, {"nome", ""}, {"visivel", true}},
         {{"tipo", 10003}, {"id", 10003}, {"sigla", "KORA"}, {"nome", ""}, {"visivel", true}},
         {{"tipo", 10002}, {"id", 0}, {"sigla", "LUVE-Folha de Pagamento"}, {"nome", ""}, {"visivel", true}},
         {{"tipo", 10002}, {"id", 0}, {"sigla", "luve"}, {"nome", ""}, {"visivel", true}}});
    EXPECT_EQ(erroDe(s.post("TCadastroMetodos", "alterarUsuario", doc, "bia", "senha-da-bia")), "");
    auto u =
        s.get("TCadastroMetodos", "getUsuarioPorId", {std::to_string(id)}, "bia", "senha-da-bia").resultado();
    // The login change from a non-admin was ignored while the settings were applied.
    EXPECT_EQ(u["usuario"], "bia");
    EXPECT_EQ(u["configuracao"]["tempoVerificacaoNotificacao"], 10);
    EXPECT_EQ(u["configuracao"]["arquivoSom"], "x.wav");
    ASSERT_EQ(u["configuracao"]["sistemasNotificacao"].size(), 2u); // duplicates and unknown systems dropped
    EXPECT_EQ(u["configuracao"]["sistemasNotificacao"][1]["sigla"], "LUVE");
    // Empty password kept the old one.
    EXPECT_EQ(s.get("TCadastroMetodos", "getSistemas", {}, "bia", "senha-da-bia").status, 200);
    // An admin renames and moves other users.
    doc = ServidorTeste::usuarioDoc("beatriz", "", 10001, id);
    // Run as the admin, so the rename and the move to group 10001 go through.
    EXPECT_EQ(erroDe(s.post("TCadastroMetodos", "alterarUsuario", doc)), "");
    // The renamed login opens with the old password, and getUsuarios now answers it with 200.
    EXPECT_EQ(s.get("TCadastroMetodos", "getUsuarios", {}, "beatriz", "senha-da-bia").status, 200);
    // Built-in users keep their configured password, and only they edit their own records.
    auto adm = s.get("TCadastroMetodos", "getUsuarioPorId", {"10001"}).resultado();
    // The admin's own record with a new password: refused for a built-in user.
    adm["senha"] = "uma-senha-nova";
    EXPECT_EQ(erroDe(s.post("TCadastroMetodos", "alterarUsuario", adm)),
              "Usuário padrão do sistema, senha não pode ser alterada.");
    auto sup = s.get("TCadastroMetodos", "getUsuarioPorId", {"10002"}).resultado();
    sup["senha"] = "uma-senha-nova";
    // The admin editing user 10002, another built-in user, is refused even though the caller is an
    // admin.
    EXPECT_EQ(erroDe(s.post("TCadastroMetodos", "alterarUsuario", sup)),
              "Usuário padrão do sistema, só pode ser alterado por ele mesmo.");
}

TEST(Cadastro, DeletarUsuario) {
    ServidorTeste s;
    int id = s.criarUsuario("caio", "senha-do-caio", 10001);
    auto del = [&](int alvo, const std::string& u, const std::string& p) {
        return erroDe(s.post("TCadastroMetodos", "deletarUsuario", json{{"id", alvo}}, u, p));
    };
    EXPECT_EQ(del(10002, "admin", ServidorTeste::senhaAdmin),
              "Usuário padrão do sistema, não pode ser excluído.");
    // A user, even one in group 10001, cannot delete itself.
    EXPECT_EQ(del(id, "caio", "senha-do-caio"), "Não é possível excluir o próprio usuário.");
    EXPECT_EQ(del(4242, "admin", ServidorTeste::senhaAdmin), "Usuário não encontrado.");
    EXPECT_EQ(del(id, "admin", ServidorTeste::senhaAdmin), "");
    // The deleted login no longer authenticates.
    EXPECT_EQ(s.get("TCadastroMetodos", "getSistemas", {}, "caio", "senha-do-caio").status, 401);
}

TEST(Cadastro, GruposEPermissoes) {
    ServidorTeste s;
    // The pair {10003, 10002} is given twice; the stored permission keeps two systems, and its id
    // is 10001 because this is the first one.
    int p1 = s.criarPermissao("Fiscal", {{10003, 10002}, {10002, 10002}, {10003, 10002}});
    EXPECT_EQ(p1, 10001);
    auto perms = s.get("TCadastroMetodos", "getPermissoes").resultado();
    ASSERT_EQ(perms.size(), 1u);
    EXPECT_EQ(perms[0]["sistemas"].size(), 2u);
    EXPECT_EQ(perms[0]["sistemas"][0]["descricaoAtributo"], "Receber Mensagens");
    EXPECT_EQ(perms[0]["sistemas"][0]["sigla"], "KORA");
    // A new grant from the permissions dialog carries only the id; the sigla left at "VORA" is ignored.
    json alt{
        {"descricao", "Fiscal 2"},
        {"id", p1},
        {"sistemas",
         json::array({{{"descricaoAtributo", ""}, {"id", 10001}, {"sigla", "VORA"}, {"atributo", 10003}}})}};
    EXPECT_EQ(erroDe(s.post("TCadastroMetodos", "alterarPermissao", alt)), "");
    EXPECT_EQ(s.get("TCadastroMetodos", "getPermissoes").resultado()[0]["sistemas"][0]["sigla"], "WEXO");
    // An attribute outside the catalogue is refused.
    alt["sistemas"][0]["atributo"] = 9;
    EXPECT_EQ(erroDe(s.post("TCadastroMetodos", "alterarPermissao", alt)), "Atributo inválido.");

    // p1 listed twice is stored once; the group gets 10002 because 10001 is the built-in group.
    int g = s.criarGrupo("Fiscal", {p1, p1});
    EXPECT_EQ(g, 10002);
    auto grupo = s.get("TCadastroMetodos", "getGrupoPorId", {"10002"}).resultado();
    EXPECT_EQ(grupo["permissoes"].size(), 1u);
    EXPECT_EQ(s.get("TCadastroMetodos", "getGrupoPorId", {"9"}).json["error"], "Grupo não encontrado.");
    json semDescricao{{"id", 0}, {"descricao", ""}};
    auto r = s.post("TCadastroMetodos", "inserirGrupo", semDescricao);
    EXPECT_EQ(r.resultado()["resultado"], -1);
    EXPECT_EQ(r.resultado()["mensagem"], "Uma descrição deve ser informada.");
    // Every permission id in a group is checked to exist.
    json ruim{{"id", g}, {"descricao", "X"}, {"permissoes", json::array({{{"id", 777}}})}};
    EXPECT_EQ(erroDe(s.post("TCadastroMetodos", "alterarGrupo", ruim)), "Permissão 777 não encontrada.");
    // Deletion order matters: the permission is held by the group, the group by dora, so each
    // removal fails until its dependant is gone.
    EXPECT_EQ(erroDe(s.post("TCadastroMetodos", "deletarPermissao", json{{"id", p1}})),
              "Esta permissão está vinculada a um ou mais grupos; ela não pode ser excluída.");
    EXPECT_EQ(erroDe(s.post("TCadastroMetodos", "deletarGrupo", json{{"id", 10001}})),
              "O grupo padrão do sistema não pode ser excluído.");
    int u = s.criarUsuario("dora", "senha-da-dora", g);
    ASSERT_GT(u, 0);
    EXPECT_EQ(erroDe(s.post("TCadastroMetodos", "deletarGrupo", json{{"id", g}})),
              "Existem usuários vinculados a este grupo; ele não pode ser excluído.");
    EXPECT_EQ(erroDe(s.post("TCadastroMetodos", "deletarUsuario", json{{"id", u}})), "");
    EXPECT_EQ(erroDe(s.post("TCadastroMetodos", "deletarGrupo", json{{"id", g}})), "");
    EXPECT_EQ(erroDe(s.post("TCadastroMetodos", "deletarPermissao", json{{"id", p1}})), "");
}

TEST(Cadastro, Catalogos) {
    ServidorTeste s;
    // Twelve systems are known, six of them visible, in this order.
    auto sis = s.get("TCadastroMetodos", "getSistemas").resultado();
    ASSERT_EQ(sis.size(), 12u);
    std::vector<std::string> visiveis;
    for (const auto& x : sis)
        if (x["visivel"]) visiveis.push_back(x["sigla"]);
    EXPECT_EQ(visiveis, (std::vector<std::string>{"WEXO", "LUVE", "KORA", "TANE", "MIRO", "VORA"}));
    // Compared byte for byte, so key names, key order and numeric types are all fixed.
    EXPECT_EQ(
        s.get("TCadastroMetodos", "getAtributos").corpo,
        R"({"result":[[{"id_atributo":10002,"descricao":"Receber Mensagens"},{"id_atributo":10003,"descricao":"Visualizar Log"}]]})");
    auto tipos = s.get("TCadastroMetodos", "getTipoMensagens").resultado();
    ASSERT_EQ(tipos.size(), 6u);
    // Message types come as pairs of strings, the id included as text.
    EXPECT_EQ(tipos[0][0], "10001");
    EXPECT_EQ(tipos[5][1], "Erro no Certificado");
    auto emp = s.post("TCadastroMetodos", "getEmpresasDoGrupo",
                      json{{"grupo", "NAOEXISTE"}, {"sistema", "KORA"}, {"tipo_tarefa", "10009"}});
    // An unknown base is a server error (500) with the message under error, not a failed result.
    EXPECT_EQ(emp.status, 500);
    EXPECT_EQ(emp.json["error"], "A base 'NAOEXISTE' não existe no sistema KORA.");
}
