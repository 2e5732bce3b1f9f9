// Record texts have limits, logins a safe alphabet and one form whatever their case or width, and
// the log shows control characters escaped.
#include <gtest/gtest.h>

#include "backend/Consulta.h"
#include "tests/backend/ServidorTeste.h"

using json = nlohmann::ordered_json;

// Each insert method is sent a text one character over its limit: 201 against 200, and 4001
// against 4000 for log messages. Each must answer its own field's message.
TEST(TextosELogins, TextosLongosDemaisRecusadosEmCadaRegistro) {
    ServidorTeste s;
    const std::string longo(201, 'x');
    json usuario = ServidorTeste::usuarioDoc("longo", "senha-longa-1", 10001);
    usuario["nome"] = longo;
    json tarefa = s.get("TTarefaMetodos", "inicializarNovaTarefaPorTipo", {"10010"}).resultado();
    tarefa["descricao"] = longo;
    json agenda = {{"id", 0},
                   {"descricao", longo},
                   {"tipoPeriodicidade", 10001},
                   {"hora", "10:00:00"},
                   {"numeroTentativas", 0},
                   {"tarefas", json::array()}};
    struct Caso {
        const char* classe;
        const char* metodo;
        json doc;
        std::string erro;
    };
    const Caso casos[] = {
        {"TCadastroMetodos", "inserirUsuario", usuario, "O campo 'Nome' permite no máximo 200 caracteres."},
        {"TCadastroMetodos",
         "inserirGrupo",
         {{"descricao", longo}},
         "O campo 'Descrição' permite no máximo 200 caracteres."},
        {"TCadastroMetodos",
         "inserirPermissao",
         {{"descricao", longo}},
         "O campo 'Descrição' permite no máximo 200 caracteres."},
        {"TTarefaMetodos", "inserirTarefa", tarefa, "O campo 'Descrição' permite no máximo 200 caracteres."},
        {"TTarefaMetodos", "inserirAgendamento", agenda,
         "O campo 'Descrição' permite no máximo 200 caracteres."},
        {"TMensagemMetodos",
         "inserirMensagem",
         {{"tipo", 10004}, {"titulo", longo}},
         "O campo 'Título' permite no máximo 200 caracteres."},
        {"TLogMetodos",
         "inserirLog",
         {{"mensagem", std::string(4001, 'x')}},
         "O campo 'Mensagem' permite no máximo 4000 caracteres."},
    };
    for (const auto& c : casos) {
        auto r = s.post(c.classe, c.metodo, c.doc);
        // Envelope methods answer 200 with the failure envelope, the others 500.
        const json erro =
            r.status == 200 ? r.resultado().value("erro", json()) : r.json.value("error", json());
        EXPECT_EQ(erro, c.erro) << c.metodo << ": " << r.corpo;
    }
    // None of the refused records may be stored. The sum counts them across the tables, and only
    // the existing group row remains, so any stored record raises it above 1.
    auto con = s.ctx().banco().ler();
    Consulta q(
        *con,
        "SELECT (SELECT count(*) FROM users WHERE login = 'longo') + (SELECT count(*) FROM groups) + "
        "(SELECT count(*) FROM permissions) + (SELECT count(*) FROM tasks WHERE id > 10100) + "
        "(SELECT count(*) FROM messages) + (SELECT count(*) FROM log_entries WHERE length(text) > 4000)");
    ASSERT_TRUE(q.proxima());
    EXPECT_EQ(q.inteiro(0), 1); // the administrators' group
}

// A login equal to an existing one after case and width folding is refused as a duplicate. Control
// or invisible characters are refused with their own message.
TEST(TextosELogins, LoginsSemSosiaNemCaracteresInvisiveis) {
    ServidorTeste s;
    const char* const existe = "Já existe um usuário com este login.";
    const char* const invisivel = "O usuário não pode conter caracteres de controle ou invisíveis.";
    const std::pair<std::string, std::string> casos[] = {
        {"ADMİN", existe},                       // dotted capital I
        {"\xEF\xBC\xA1\xEF\xBD\x84min", existe}, // full-width "Ad"
        {"Admin", existe},
        {"an\x01"
         "a",
         invisivel},
        {"ana\xE2\x80\xAEgnp", invisivel}, // right-to-left override
        {"ana\xE2\x80\x8B", invisivel},    // zero-width space
    };
    for (const auto& [login, erro] : casos)
        EXPECT_EQ(s.post("TCadastroMetodos", "inserirUsuario",
                         ServidorTeste::usuarioDoc(login, "senha-sosia-1", 10001))
                      .resultado()["erro"],
                  erro)
            << login;
    // Once josé exists, JOSE is refused as the same login, so the comparison also ignores the
    // accent.
    ASSERT_GT(s.criarUsuario("josé", "senha-do-jose", 10001), 0);
    EXPECT_EQ(s.post("TCadastroMetodos", "inserirUsuario",
                     ServidorTeste::usuarioDoc("JOSE", "senha-sosia-1", 10001))
                  .resultado()["erro"],
              existe);
    // One login whatever form it is typed in.
    EXPECT_EQ(
        s.get("TCadastroMetodos", "getSistemas", {}, "\xEF\xBC\xA1\xEF\xBD\x84min", ServidorTeste::senhaAdmin)
            .status,
        200);
}

TEST(TextosELogins, LogMostraCaracteresDeControleEscapados) {
    ServidorTeste s;
    const std::string texto = "linha\x1B[2Jlimpa\rvolta\xE2\x80\xAEinvertida\nsegunda";
    ASSERT_EQ(s.post("TLogMetodos", "inserirLog", {{"mensagem", texto}}).status, 200);
    auto con = s.ctx().banco().ler();
    Consulta q(*con, "SELECT text FROM log_entries ORDER BY id DESC LIMIT 1");
    ASSERT_TRUE(q.proxima());
    EXPECT_EQ(q.texto(0), "linha\\x1B[2Jlimpa\\x0Dvolta\\u202Einvertida\nsegunda");
}
