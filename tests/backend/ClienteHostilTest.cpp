// Requests a hostile or careless client sends: each must be refused cleanly while the server keeps
// serving everyone else.
#include <gtest/gtest.h>

#include "backend/LeitorJson.h"
#include "tests/backend/ServidorTeste.h"

using json = nlohmann::ordered_json;

namespace {

const std::string grupos = "/datasnap/rest/TCadastroMetodos/%22inserirGrupo%22/";

int mensagensDoAdmin(ServidorTeste& s) {
    return s.get("TMensagemMetodos", "getMensagensPaginadas", {"10001", "1", ""})
        .resultado()["quantidadeElementos"];
}

} // namespace

TEST(ClienteHostil, JsonProfundoRecusadoAoLer) {
    ServidorTeste s;
    auto aninhado = [](int n) {
        return "{\"descricao\":\"Fundo\",\"permissoes\":[]," + std::string("\"x\":") + std::string(n, '[') +
               std::string(n, ']') + "}";
    };
    auto objetos = [](int n) {
        std::string r;
        for (int i = 0; i < n; ++i)
            r += "{\"a\":";
        return r;
    };
    struct Caso {
        std::string corpo;
        int status;
    };
    std::vector<Caso> casos = {
        {aninhado(60), 200},
        {aninhado(200), 400},
        {"{\"_parameters\":[" + std::string(70000, '['), 400},
        {"{\"_parameters\":[" + std::string(70000, '[') + std::string(70000, ']') + "]}", 400},
        {objetos(70000), 400},
    };
    for (const auto& c : casos) {
        auto r = s.bruto("POST", grupos, c.corpo, "admin", ServidorTeste::senhaAdmin);
        EXPECT_EQ(r.status, c.status) << c.corpo.substr(0, 60) << " -> " << r.corpo;
        if (c.status == 400) {
            EXPECT_EQ(r.json["error"], "Parâmetro inválido 'JSONGrupo': JSON aninhado em mais de 64 níveis.");
        }
        ASSERT_EQ(s.get("TLogMetodos", "handShake").status, 200);
    }
}

TEST(ClienteHostil, CaractereNuloEmTextoRecusado) {
    ServidorTeste s;
    json m{{"tipo", 10004}, {"titulo", "Aviso"}, {"sistemaDestino", {{"id", 10003}}}};
    ASSERT_EQ(s.post("TMensagemMetodos", "inserirMensagem", m).corpo, R"({"result":[true]})");
    ASSERT_EQ(s.post("TMensagemMetodos", "inserirMensagem", m).corpo, R"({"result":[true]})");
    // Cut at the NUL, the filter "\0" would be empty and delete every message.
    for (const std::string& titulo : {std::string(1, '\0'), std::string("Av\0iso", 6)}) {
        auto r = s.get("TMensagemMetodos", "excluirTodasMensagensPorUsuario", {"10001", titulo});
        EXPECT_EQ(r.status, 400) << r.corpo;
        EXPECT_EQ(r.json["error"], "Parâmetro inválido 'titulo': o texto contém o caractere nulo.");
    }
    EXPECT_EQ(mensagensDoAdmin(s), 2);
    // In a JSON body too, as a value or as a key.
    for (const char* corpo :
         {R"({"descricao":"a\u0000b","permissoes":[]})", R"({"descricao":"a","x\u0000":1})"}) {
        auto r = s.bruto("POST", grupos, corpo, "admin", ServidorTeste::senhaAdmin);
        EXPECT_EQ(r.status, 400) << r.corpo;
    }
    EXPECT_EQ(s.get("TCadastroMetodos", "getGrupos").resultado().size(), 1u);
}

TEST(ClienteHostil, UsuarioRecriadoNaoHerdaCredenciaisEmCache) {
    ServidorTeste s;
    int g = s.criarGrupo("Operadores", {});
    int id = s.criarUsuario("temp", "senha-antiga-1", g);
    ASSERT_EQ(s.get("TCadastroMetodos", "getSistemas", {}, "temp", "senha-antiga-1").status, 200);
    auto del = s.post("TCadastroMetodos", "deletarUsuario", ServidorTeste::usuarioDoc("temp", "", g, id));
    ASSERT_FALSE(del.resultado().contains("erro")) << del.corpo;
    EXPECT_EQ(s.get("TCadastroMetodos", "getSistemas", {}, "temp", "senha-antiga-1").status, 401);
    // Same login, same id, password version 1 again: only the new password opens it.
    ASSERT_EQ(s.criarUsuario("temp", "senha-nova-12", g), id);
    EXPECT_EQ(s.get("TCadastroMetodos", "getSistemas", {}, "temp", "senha-antiga-1").status, 401);
    EXPECT_EQ(s.get("TCadastroMetodos", "getSistemas", {}, "temp", "senha-nova-12").status, 200);
}

TEST(ClienteHostil, InteirosForaDoIntervaloNaoDaoVolta) {
    struct Caso {
        std::string doc;
        std::optional<int32_t> esperado;
    };
    std::vector<Caso> casos = {
        {R"({"id":10001})", 10001},
        {R"({"id":-5})", -5},
        {R"({"id":2147483648})", std::nullopt},
        {R"({"id":9223372036854775807})", std::nullopt},
        {R"({"id":9223372036854775808})", std::nullopt},
        {R"({"id":18446744073709551615})", std::nullopt},
        {R"({"id":18446744073709541612})", std::nullopt},
        {R"({"id":1e300})", std::nullopt},
        {R"({"id":-1e300})", std::nullopt},
        {R"({"id":"99999999999999999999"})", std::nullopt},
    };
    for (const auto& c : casos)
        EXPECT_EQ(LeitorJson::inteiro(json::parse(c.doc), "id"), c.esperado) << c.doc;
    EXPECT_EQ(LeitorJson::texto(json::parse(R"({"t":1e300})"), "t"), "1e+300");
    ServidorTeste s;
    EXPECT_EQ(s.get("TCadastroMetodos", "getGrupoPorId", {"9223372036854775808"}).status, 400);
    EXPECT_EQ(s.get("TCadastroMetodos", "getGrupoPorId", {"18446744073709551615"}).status, 400);
}

TEST(ClienteHostil, LoginEmUtf8InvalidoRegistradoEscapado) {
    ServidorTeste s;
    const std::string login = std::string("an\xC3\x28") + "a\x01" + "\xFF";
    EXPECT_EQ(s.get("TCadastroMetodos", "getSistemas", {}, login, "qualquer-senha").status, 401);
    auto log = s.get("TLogMetodos", "getMensagensDoLog", {"0"}).resultado()["mensagens"];
    bool achou = false;
    for (const auto& e : log) {
        std::string t = e["mensagem"];
        if (t.find("Falha de autenticação") == std::string::npos) continue;
        achou = true;
        EXPECT_EQ(t,
                  "Falha de autenticação do usuário 'an\\xC3(a\\x01\\xFF' a partir do endereço 127.0.0.1.");
        EXPECT_TRUE(LeitorJson::utf8Valido(t));
    }
    EXPECT_TRUE(achou);
}
