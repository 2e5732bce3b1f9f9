// Every access rule tried from the wrong side over HTTP: each case asserts the status, the text and
// that the server's data did not change. The methods come from the server's own dispatch table.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "backend/Consulta.h"
#include "backend/Metodo.h"
#include "tests/backend/ServidorTeste.h"
#include "tests/backend/TextosRecusa.h"

using json = nlohmann::ordered_json;

namespace {

// The refusal texts are compared verbatim, so any change to the server's wording fails these
// tests.
const char* const negadoCadastro =
    "Acesso negado: um usuário só pode consultar ou alterar o próprio cadastro.";
const char* const negadoMensagens = "Acesso negado: as mensagens pertencem a outro usuário.";
const char* const negadoLog = "Acesso negado: você não possui permissão para visualizar o log do servidor.";
const char* const bloqueado = "Muitas tentativas de acesso sem sucesso. Tente novamente em alguns minutos.";
// Handed to the server as its "support_password" option when the fixture is built, so the built-in
// "suporte" user can log in.
const char* const senhaSuporte = "senha-do-suporte-1";
// The password shared by the demo users "operador" and "auditor".
const std::string demo = ServidorTeste::senhaDemo;

// Every row of every table, sorted. Warnings (type 10002) are left out of the log: refusals and
// failed logins are written there on purpose.
std::vector<std::string> estado(ServidorTeste& s) {
    // Reads through a read connection and first lists the tables, leaving out SQLite's internal
    // "sqlite_" ones.
    auto con = s.ctx().banco().ler();
    std::vector<std::string> tabelas;
    {
        Consulta q(*con, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'");
        while (q.proxima())
            tabelas.push_back(q.texto(0));
    }
    std::vector<std::string> linhas;
    for (const auto& t : tabelas) {
        std::string colunas;
        {
            Consulta q(*con, "SELECT name FROM pragma_table_info(?)", t);
            // Builds one text expression per table: the first column opens with "quote(" and each
            // later one adds "|| ',' || quote(". For columns id and name this gives quote(id) ||
            // ',' || quote(name), which keeps NULL apart from text.
            while (q.proxima())
                colunas += (colunas.empty() ? "quote(" : " || ',' || quote(") + q.texto(0) + ")";
        }
        // Each row becomes "table:values", so equal rows from different tables never compare
        // equal.
        Consulta q(*con, "SELECT '" + t + ":' || " + colunas + " FROM " + t +
                             (t == "log_entries" ? " WHERE type <> 10002" : ""));
        while (q.proxima())
            linhas.push_back(q.texto(0));
    }
    // Sorting makes the comparison ignore the order SQLite returns rows in, and gives verificar
    // the sorted ranges std::set_symmetric_difference needs.
    std::sort(linhas.begin(), linhas.end());
    return linhas;
}

// The text a refusal shows: the protocol error, else the failure envelope, else the whole body.
std::string texto(const ServidorTeste::Resposta& r) {
    // The order matters: a refusal (401 or 403) carries "error"; a 200 whose result holds exactly
    // one object with "erro" is a failure envelope; anything else, such as {"result":[]}, is
    // compared as the raw body.
    if (r.json.is_object() && r.json.contains("error")) return r.json["error"];
    if (r.status == 200 && r.json.is_object() && r.json["result"].size() == 1 &&
        r.json["result"][0].is_object() && r.json["result"][0].contains("erro"))
        return r.json["result"][0]["erro"];
    return r.corpo;
}

// One request to send, with the status and text it must produce.
struct Caso {
    std::string nome;
    std::string usuario, senha;
    std::string verbo, caminho, corpo;
    int status;
    std::string texto;
};

// Builds a case from a dispatch-table entry: a POST sends the body as JSON and puts no parameters
// in the path; a GET puts the parameters in the path and sends an empty body.
Caso chamar(std::string nome, const std::string& usuario, const std::string& senha, const Metodo& m,
            const std::vector<std::string>& params, const json& corpo, int status, std::string texto) {
    const bool post = m.verbo == Metodo::Verbo::Post;
    return {std::move(nome),
            usuario,
            senha,
            post ? "POST" : "GET",
            ServidorTeste::caminho(m.classe, m.nome, post ? std::vector<std::string>{} : params, post),
            post ? corpo.dump() : "",
            status,
            std::move(texto)};
}

// Runs each case and checks that it changed nothing.
void verificar(ServidorTeste& s, const std::vector<Caso>& casos) {
    // A snapshot is taken before and after every single request, so a failure is pinned to the
    // case named by SCOPED_TRACE.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const auto antes = estado(s);
        auto r = s.bruto(c.verbo, c.caminho, c.corpo, c.usuario, c.senha);
        EXPECT_EQ(r.status, c.status) << r.corpo;
        EXPECT_EQ(texto(r), c.texto);
        const auto depois = estado(s);
        if (depois != antes) {
            std::vector<std::string> diferenca;
            std::set_symmetric_difference(antes.begin(), antes.end(), depois.begin(), depois.end(),
                                          std::back_inserter(diferenca));
            // Whenever the two sorted vectors differ, their difference (duplicates counted) has at
            // least one row; only the first, added or removed, is reported.
            ADD_FAILURE() << "the server's data changed: " << diferenca.front();
        }
    }
}

// Filters the server's own dispatch table by access class and, when a class name is given, by
// class too. The lists expected in SomenteEstesMetodosNaoSaoDeAdministrador are in the order this
// iteration yields.
std::vector<const Metodo*> metodos(ServidorTeste& s, Metodo::Acesso acesso, const std::string& classe = {}) {
    std::vector<const Metodo*> r;
    for (const auto& [chave, m] : s.servidor().dispatcher().metodos())
        if (m.acesso == acesso && (classe.empty() || m.classe == classe)) r.push_back(&m);
    return r;
}

// Turns each entry into "Classe.nome" so whole lists compare as strings.
std::vector<std::string> nomes(const std::vector<const Metodo*>& ms) {
    std::vector<std::string> r;
    for (const Metodo* m : ms)
        r.push_back(m->classe + "." + m->nome);
    return r;
}

class AcessoRecusado : public ::testing::Test {
protected:
    // The demo data: users 10004 "operador" (messages of KORA and LUVE) and 10005 "auditor" (the
    // log), schedules, tasks and messages for 10001 and 10004, so that a call let through would
    // change something.
    ServidorTeste s{{{"support_password", senhaSuporte}}, true};
    static constexpr int operador = 10004;
    static constexpr int auditor = 10005;

    // Fetches the record with the helper's default credentials, which these tests use as the
    // administrator's, so any user can be read.
    json usuario(int id) {
        return s.get("TCadastroMetodos", "getUsuarioPorId", {std::to_string(id)}).resultado();
    }
    // Looks the method up by class and name in the same dispatch table the server answers from.
    const Metodo& metodo(const std::string& classe, const std::string& nome) {
        return *s.servidor().dispatcher().procurar(classe, nome);
    }
};

} // namespace

// What is not for administrators only is this short list; a method that slips out of the admin
// class shows up here.
TEST_F(AcessoRecusado, SomenteEstesMetodosNaoSaoDeAdministrador) {
    using A = Metodo::Acesso;
    // Only the login and the handshake are open to calls without credentials.
    EXPECT_EQ(nomes(metodos(s, A::Aberto)),
              (std::vector<std::string>{"TCadastroMetodos.autenticaUsuario", "TLogMetodos.handShake"}));
    EXPECT_EQ(nomes(metodos(s, A::Usuario)),
              (std::vector<std::string>{"TCadastroMetodos.getSistemas", "TCadastroMetodos.getTipoMensagens",
                                        "TTarefaMetodos.getConfiguracaoTarefa"}));
    EXPECT_EQ(nomes(metodos(s, A::Log)),
              (std::vector<std::string>{"TLogMetodos.getLogPorPeriodo", "TLogMetodos.getMensagensDoLog",
                                        "TTarefaMetodos.getExecucoesAgendamento",
                                        "TTarefaMetodos.getExecucoesAgendamentoFiltro"}));
    EXPECT_EQ(
        nomes(metodos(s, A::Proprio)),
        (std::vector<std::string>{
            "TCadastroMetodos.alterarUsuario", "TCadastroMetodos.getUsuarioPorId",
            "TMensagemMetodos.excluirMensagem", "TMensagemMetodos.excluirMensagensUsuarioFiltroData",
            "TMensagemMetodos.excluirMensagensUsuarioFiltroTipo",
            "TMensagemMetodos.excluirTodasMensagensPorUsuario", "TMensagemMetodos.getMensagensFiltroData",
            "TMensagemMetodos.getMensagensFiltroTipo", "TMensagemMetodos.getMensagensPaginadas",
            "TMensagemMetodos.getMensagensPorUsuario", "TMensagemMetodos.getNotificacao",
            "TMensagemMetodos.getNotificacaoAtualizacao", "TMensagemMetodos.getResumoMensagensPorUsuario",
            "TMensagemMetodos.marcarMensagemVisualizada"}));
}

TEST_F(AcessoRecusado, MetodosDeAdministradorPorOperadorEPorLeitorDoLog) {
    // Arguments that name real records: schedule, group, permission and task 10002 exist.
    auto argumentos = [](const Metodo& m) {
        // Every integer parameter gets 10002, which names an existing record; every other
        // parameter gets "PRINCIPAL".
        std::vector<std::string> r;
        for (const auto& p : m.parametros)
            r.push_back(p.tipo == Metodo::Tipo::Inteiro ? "10002" : "PRINCIPAL");
        return r;
    };
    std::vector<Caso> casos;
    const auto admin = metodos(s, Metodo::Acesso::Admin);
    // Guards against the loop passing with nothing to check if the admin methods were not found.
    ASSERT_GT(admin.size(), 50u);
    for (const Metodo* m : admin) {
        // A method whose only parameter is a vector gets a one-element array; any other method
        // gets a single object with id 10002.
        const json corpo = m->parametros.size() == 1 && m->parametros[0].tipo == Metodo::Tipo::Vetor
                               ? json::array({{{"id", 10002}, {"sistema", "KORA"}, {"base", "PRINCIPAL"}}})
                               : json{{"id", 10002}, {"descricao", "x"}, {"sistema", "KORA"}};
        // Each admin method is tried by both non-admin demo users, and each try must give 403 with
        // the admin refusal.
        for (const char* login : {"operador", "auditor"})
            casos.push_back(chamar(std::string(login) + " " + m->classe + "." + m->nome, login, demo, *m,
                                   argumentos(*m), corpo, 403, negadoAdmin));
    }
    verificar(s, casos);
}

TEST_F(AcessoRecusado, MensagensDeOutroUsuario) {
    // The newest message of each user, and its date as the client writes it.
    auto ultima = [&](int usuario) {
        auto con = s.ctx().banco().ler();
        Consulta q(*con, "SELECT id, msg_date FROM messages WHERE user_id = ? ORDER BY id DESC LIMIT 1",
                   usuario);
        EXPECT_TRUE(q.proxima()) << usuario;
        // The stored date is ISO text, and its pieces are reordered the way the client writes
        // them: "yyyy-mm-dd..." becomes "dd/mm/yyyy".
        const std::string iso = q.texto(1);
        return std::pair{std::to_string(q.inteiro(0)),
                         iso.substr(8, 2) + "/" + iso.substr(5, 2) + "/" + iso.substr(0, 4)};
    };
    const auto [doAdmin, dataAdmin] = ultima(10001);
    const auto [doOperador, dataOperador] = ultima(operador);
    // Arguments of a call about `dono`'s messages, by parameter name.
    auto argumentos = [](const Metodo& m, const std::string& dono, const std::string& mensagem,
                         const std::string& data) {
        std::vector<std::string> r;
        // Parameters are filled by name; any name not listed gets an empty string, a page is "1"
        // and a type is "0".
        for (const auto& p : m.parametros)
            r.push_back(p.nome == "id_usuario"    ? dono
                        : p.nome == "id_mensagem" ? mensagem
                        : p.nome == "data"        ? data
                        : p.nome == "pagina"      ? "1"
                        : p.nome == "tipo"        ? "0"
                                                  : "");
        return r;
    };
    const auto deMensagens = metodos(s, Metodo::Acesso::Proprio, "TMensagemMetodos");
    // These 12 are the TMensagemMetodos entries in the Proprio list of the first test; the other
    // two entries there belong to TCadastroMetodos.
    ASSERT_EQ(deMensagens.size(), 12u);
    std::vector<Caso> casos;
    // Three cases per method: the operator on the admin's messages, the admin on the operator's
    // (admins are refused too), and the log viewer on the operator's.
    for (const Metodo* m : deMensagens) {
        // Another user's id, admins included.
        casos.push_back(chamar("operador on the admin's: " + m->nome, "operador", demo, *m,
                               argumentos(*m, "10001", doAdmin, dataAdmin), {}, 403, negadoMensagens));
        casos.push_back(chamar("admin on the operator's: " + m->nome, "admin", ServidorTeste::senhaAdmin, *m,
                               argumentos(*m, std::to_string(operador), doOperador, dataOperador), {}, 403,
                               negadoMensagens));
        casos.push_back(chamar("log viewer on the operator's: " + m->nome, "auditor", demo, *m,
                               argumentos(*m, std::to_string(operador), doOperador, dataOperador), {}, 403,
                               negadoMensagens));
    }
    // One's own id with another user's message: no effect.
    for (const char* nome : {"marcarMensagemVisualizada", "excluirMensagem"})
        casos.push_back(chamar(std::string("operador's id, the admin's message: ") + nome, "operador", demo,
                               metodo("TMensagemMetodos", nome), {doAdmin, std::to_string(operador)}, {}, 200,
                               R"({"result":[]})"));
    // The two no-effect cases pass the arguments as message id and then user id. They pass only if
    // estado finds no row changed, so the admin's message stays unread and undeleted.
    verificar(s, casos);
}

TEST_F(AcessoRecusado, CadastroDeOutroUsuarioEGrupoProprio) {
    const Metodo& alterar = metodo("TCadastroMetodos", "alterarUsuario");
    const Metodo& ler = metodo("TCadastroMetodos", "getUsuarioPorId");
    // Each document is a real user record read by the administrator and then edited, so only the
    // field under test differs.
    json admin = usuario(10001);
    admin["senha"] = "senha-do-invasor-1";
    admin["nome"] = "Invadido";
    json auditorNoGrupoAdmin = usuario(auditor);
    auditorNoGrupoAdmin["grupo"]["id"] = 10001;
    json operadorRenomeado = usuario(operador);
    operadorRenomeado["nome"] = "Outro nome";
    operadorRenomeado["senha"] = "senha-trocada-1";
    json proprioGrupo = usuario(operador);
    // Group 10001 is the administrators' group; both "raise" cases move a user into it.
    proprioGrupo["grupo"]["id"] = 10001;
    json suporte = usuario(10002);
    // The built-in support user, moved out of the administrators' group.
    suporte["grupo"]["id"] = 10002;
    // Changing another user's record gives 403. Changing one's own group gets through the access
    // check but fails inside the method, as a 200 carrying the failure envelope. This holds even
    // for the built-in support user acting on himself.
    const std::vector<Caso> casos = {
        chamar("operator changes the administrator's password", "operador", demo, alterar, {}, admin, 403,
               negadoCadastro),
        chamar("log viewer changes the administrator's password", "auditor", demo, alterar, {}, admin, 403,
               negadoCadastro),
        chamar("operator puts the log viewer in the admin group", "operador", demo, alterar, {},
               auditorNoGrupoAdmin, 403, negadoCadastro),
        chamar("log viewer renames the operator", "auditor", demo, alterar, {}, operadorRenomeado, 403,
               negadoCadastro),
        chamar("operator reads the administrator", "operador", demo, ler, {"10001"}, {}, 403, negadoCadastro),
        chamar("operator raises his own group", "operador", demo, alterar, {}, proprioGrupo, 200,
               "Não é permitido alterar o próprio grupo."),
        chamar("built-in user leaves the admin group", "suporte", senhaSuporte, alterar, {}, suporte, 200,
               "Não é permitido alterar o próprio grupo."),
        chamar("operator moves a built-in user", "operador", demo, alterar, {}, suporte, 403, negadoCadastro),
    };
    verificar(s, casos);
    // The administrator keeps the built-in users in their group.
    auto r = s.post("TCadastroMetodos", "alterarUsuario", suporte);
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(usuario(10002)["grupo"]["id"], 10001);
}

TEST_F(AcessoRecusado, LogPeloAtributoEPeloSistema) {
    // Each grant lists its (system, attribute) pairs and says whether the log should be visible.
    struct Concessao {
        const char* nome;
        std::vector<std::pair<int, int>> sistemas;
        bool ve;
    };
    // The log is seen only with "view" (10003) or "everything" (10001) on system 10007.
    // Messages-only on 10007, any grant on another system, or no grant at all refuse it.
    const Concessao concessoes[] = {
        {"view log on VORA", {{10007, 10003}}, true},    {"everything on VORA", {{10007, 10001}}, true},
        {"messages on VORA", {{10007, 10002}}, false},   {"view log on KORA", {{10003, 10003}}, false},
        {"everything on KORA", {{10003, 10001}}, false}, {"no grant", {}, false},
    };
    const auto doLog = metodos(s, Metodo::Acesso::Log);
    ASSERT_FALSE(doLog.empty());
    std::vector<Caso> casos;
    int n = 0;
    for (const auto& c : concessoes) {
        // Each grant gets its own login, password and group, so the cases do not share rights.
        const std::string login = "leitor" + std::to_string(++n), senha = "senha-leitor-" + std::to_string(n);
        ASSERT_GT(s.criarUsuario(login, senha, s.criarGrupo(c.nome, {s.criarPermissao(c.nome, c.sistemas)})),
                  0);
        for (const Metodo* m : doLog) {
            std::vector<std::string> params;
            for (const auto& p : m->parametros)
                params.push_back(p.tipo == Metodo::Tipo::Inteiro ? "0" : "01/01/2020");
            // Allowed reads are sent at once and checked only for 200. Refused ones go through
            // verificar, which also checks that nothing changed.
            if (c.ve) {
                const auto r =
                    s.bruto("GET", ServidorTeste::caminho(m->classe, m->nome, params), {}, login, senha);
                EXPECT_EQ(r.status, 200) << c.nome << ": " << m->nome << " " << r.corpo;
            } else
                casos.push_back(chamar(std::string(c.nome) + ": " + m->nome, login, senha, *m, params, {},
                                       403, negadoLog));
        }
    }
    verificar(s, casos);
}

TEST_F(AcessoRecusado, CredenciaisEmCacheDeUsuarioExcluidoOuRebaixado) {
    // Group 10002 is an ordinary group; the second user starts in the administrators' group 10001.
    const int excluido = s.criarUsuario("efemero", "senha-efemera-1", 10002);
    const int rebaixado = s.criarUsuario("chefe", "senha-do-chefe-1", 10001);
    // Both verified once, so their credentials are cached.
    ASSERT_EQ(s.get("TCadastroMetodos", "getSistemas", {}, "efemero", "senha-efemera-1").status, 200);
    ASSERT_EQ(s.get("TCadastroMetodos", "getUsuarios", {}, "chefe", "senha-do-chefe-1").status, 200);
    // The administrator deletes one user and moves the other out of the administrators' group,
    // after both logins were cached.
    ASSERT_FALSE(
        s.post("TCadastroMetodos", "deletarUsuario", json{{"id", excluido}}).resultado().contains("erro"));
    ASSERT_FALSE(
        s.post("TCadastroMetodos", "alterarUsuario", ServidorTeste::usuarioDoc("chefe", "", 10002, rebaixado))
            .resultado()
            .contains("erro"));
    // Id 0 asks inserirGrupo for a new group.
    json grupo{{"id", 0}, {"descricao", "Novo"}, {"permissoes", json::array()}};
    // Neither the cached password nor the cached rights survive: the deleted user gets 401 even on
    // his old record, and the demoted one gets 403 on admin methods.
    const std::vector<Caso> casos = {
        chamar("deleted user reads", "efemero", "senha-efemera-1", metodo("TCadastroMetodos", "getSistemas"),
               {}, {}, 401, semCredenciais),
        chamar("deleted user edits his old record", "efemero", "senha-efemera-1",
               metodo("TCadastroMetodos", "alterarUsuario"), {},
               ServidorTeste::usuarioDoc("efemero", "", 10001, excluido), 401, semCredenciais),
        chamar("demoted user adds a group", "chefe", "senha-do-chefe-1",
               metodo("TCadastroMetodos", "inserirGrupo"), {}, grupo, 403, negadoAdmin),
        chamar("demoted user deletes the operator", "chefe", "senha-do-chefe-1",
               metodo("TCadastroMetodos", "deletarUsuario"), {}, json{{"id", operador}}, 403, negadoAdmin),
    };
    verificar(s, casos);
}

TEST_F(AcessoRecusado, FalhasDeUmEnderecoBloqueiamOLoginNesseEndereco) {
    const int alvo = s.criarUsuario("alvo", "senha-do-alvo-1", 10002);
    ASSERT_GT(alvo, 0);
    // Wrong passwords from this address until the lock.
    for (int i = 0; i < 5; ++i)
        ASSERT_EQ(s.get("TCadastroMetodos", "autenticaUsuario", {"alvo", "errada"}, "", "").corpo,
                  R"({"result":[null]})");
    // By now five wrong passwords from this address have hit the lock.
    json proprio = usuario(alvo);
    proprio["nome"] = "Alterado durante o bloqueio";
    // While the lock holds, the right password at the login method gives the same null answer as a
    // wrong one. On any other call it gives 401 with the lock text, and the write changes nothing.
    const std::vector<Caso> casos = {
        chamar("the right password at the login", "", "", metodo("TCadastroMetodos", "autenticaUsuario"),
               {"alvo", "senha-do-alvo-1"}, {}, 200, R"({"result":[null]})"),
        chamar("the right password on a call", "alvo", "senha-do-alvo-1",
               metodo("TCadastroMetodos", "getSistemas"), {}, {}, 401, bloqueado),
        chamar("the right password on a write", "alvo", "senha-do-alvo-1",
               metodo("TCadastroMetodos", "alterarUsuario"), {}, proprio, 401, bloqueado),
    };
    verificar(s, casos);
}
