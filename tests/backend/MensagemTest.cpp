/*
 * Exercises the message calls of TMensagemMetodos end to end through a ServidorTeste. Messages are
 * written straight into the store with TRepositorioMensagens inside a committed Transacao, then
 * read, filtered, counted, marked and deleted through the server's GET and POST calls. Each test
 * starts a fresh server, and the deletion and viewing steps rely on ids following delivery order
 * from 1. Titles are what most assertions compare, gathered in page order by titulos. The
 * notification calls mark what they count, so the order of polls within a test matters.
 */
#include <gtest/gtest.h>

#include "backend/Consulta.h"
#include "backend/Transacao.h"
#include "backend/mensagens/TRepositorioMensagens.h"
#include "tests/backend/ServidorTeste.h"

using json = nlohmann::ordered_json;

namespace {

// Stores one message for a user the way a task would. Its body mixes a line break, braces and a
// backslash so that PaginacaoEFiltros can show they come back unchanged. The date is given in ISO
// form and is read back as dd/mm/yyyy.
void entregar(ServidorTeste& s, int usuario, int tipo, const std::string& titulo,
              const std::string& data = "2025-12-16", int sistema = 10003, bool visualizada = false) {
    NovaMensagem m;
    m.tipo = tipo;
    m.titulo = titulo;
    m.mensagem = "Linha 1\nLinha {2} C:\\PASTA";
    m.data = data;
    m.hora = "08:30:00";
    m.sistemaDestino = sistema;
    m.visualizada = visualizada;
    Transacao t(s.ctx().banco());
    TRepositorioMensagens(t.conexao()).entregar(s.ctx().relogio(), usuario, m);
    // Only the commit makes the message visible to the server's calls;
    // RespostasLembradasSoAteAProximaEscrita shows that remembered answers are dropped by a
    // committed write.
    t.confirmar();
}

// Keeps the server's order, so tests can check order as well as content.
std::vector<std::string> titulos(const json& pagina) {
    std::vector<std::string> r;
    for (const auto& m : pagina["mensagens"])
        r.push_back(m["titulo"]);
    return r;
}

} // namespace

TEST(Mensagem, PaginacaoEFiltros) {
    ServidorTeste s;
    for (int i = 1; i <= 12; ++i)
        entregar(s, 10001, 10001 + (i % 3), "Aviso " + std::to_string(i));
    entregar(s, 10001, 10004, "Backup concluído", "2025-12-15");
    entregar(s, 10001, 10004, "CONCLUÍDO 100%_", "2025-12-15");
    entregar(s, 10002, 10004, "De outro usuário");

    // An empty third parameter means any title. Five per page gives ceil(14 / 5) = 3 pages.
    auto p1 = s.get("TMensagemMetodos", "getMensagensPaginadas", {"10001", "1", ""}).resultado();
    EXPECT_EQ(p1["infoPaginacao"]["maximoPaginas"], 3);
    EXPECT_EQ(p1["infoPaginacao"]["paginaAtual"], 1);
    EXPECT_EQ(p1["limiteMensagensPorPagina"], 5);
    EXPECT_EQ(p1["quantidadeElementos"], 14);
    // The last delivery comes first although its date is a day older, so the order follows
    // delivery, not the stored date.
    EXPECT_EQ(titulos(p1)[0], "CONCLUÍDO 100%_"); // newest first
    // ordered_json keeps keys in the order they were read, so this checks the key order of the
    // server's reply.
    std::vector<std::string> chaves;
    for (auto it = p1.begin(); it != p1.end(); ++it)
        chaves.push_back(it.key());
    EXPECT_EQ(chaves, (std::vector<std::string>{"infoPaginacao", "limiteMensagensPorPagina",
                                                "quantidadeElementos", "mensagens"}));
    // Element 1 is "Backup concluído", delivered just before. Its stored 2025-12-15 comes back as
    // 15/12/2025, and system 10003 carries the sigla KORA.
    const json& m = p1["mensagens"][1];
    EXPECT_EQ(m["data"], "15/12/2025");
    EXPECT_EQ(m["hora"], "08:30:00");
    EXPECT_EQ(m["mensagem"], "Linha 1\nLinha {2} C:\\PASTA");
    EXPECT_EQ(m["sistemaDestino"]["sigla"], "KORA");
    EXPECT_EQ(m["operacao"], 10007);
    // Beyond the last page: the last page and its number. Page 0 or less: the first.
    auto p9 = s.get("TMensagemMetodos", "getMensagensPaginadas", {"10001", "9", ""}).resultado();
    // Page 9 of 3 clamps to 3, which holds 14 - 2 * 5 = 4 messages.
    EXPECT_EQ(p9["infoPaginacao"]["paginaAtual"], 3);
    EXPECT_EQ(p9["mensagens"].size(), 4u);
    EXPECT_EQ(s.get("TMensagemMetodos", "getMensagensPaginadas", {"10001", "-2", ""})
                  .resultado()["infoPaginacao"]["paginaAtual"],
              1);
    // Title: blanks as "#espaco#", letter case folded for ASCII and Latin-1, "%" and "_" literal.
    auto t = s.get("TMensagemMetodos", "getMensagensPaginadas", {"10001", "1", "backup#espaco#CONCLUÍDO"})
                 .resultado();
    // Only one title matches: "#espaco#" becomes a blank, and the upper-case Í folds to í.
    EXPECT_EQ(titulos(t), (std::vector<std::string>{"Backup concluído"}));
    t = s.get("TMensagemMetodos", "getMensagensPaginadas", {"10001", "1", "concluído"}).resultado();
    // The lower-case filter finds both "Backup concluído" and "CONCLUÍDO 100%_".
    EXPECT_EQ(titulos(t).size(), 2u);
    t = s.get("TMensagemMetodos", "getMensagensPaginadas", {"10001", "1", "concluido"}).resultado();
    // Accents are not dropped, so the unaccented text matches nothing. An empty result still
    // reports one page and page 1.
    EXPECT_TRUE(titulos(t).empty());
    EXPECT_EQ(t["infoPaginacao"]["maximoPaginas"], 1);
    EXPECT_EQ(t["infoPaginacao"]["paginaAtual"], 1);
    t = s.get("TMensagemMetodos", "getMensagensPaginadas", {"10001", "1", "%_"}).resultado();
    // If "%" and "_" worked as wildcards, every title would match; here only the literal one does.
    EXPECT_EQ(titulos(t), (std::vector<std::string>{"CONCLUÍDO 100%_"}));
    // Type and date filters.
    auto tipo = s.get("TMensagemMetodos", "getMensagensFiltroTipo", {"10001", "1", "10004", ""}).resultado();
    // Type 10004 alone selects the two messages delivered with the 15th.
    EXPECT_EQ(tipo["quantidadeElementos"], 2);
    auto todos =
        s.get("TMensagemMetodos", "getMensagensFiltroTipo", {"10001", "1", "0", "aviso"}).resultado();
    // Type 0 drops the type filter, and the lower-case "aviso" matches the twelve "Aviso N" across
    // all three types.
    EXPECT_EQ(todos["quantidadeElementos"], 12);
    auto data =
        s.get("TMensagemMetodos", "getMensagensFiltroData", {"10001", "1", "15/12/2025", ""}).resultado();
    EXPECT_EQ(data["quantidadeElementos"], 2);
    data = s.get("TMensagemMetodos", "getMensagensFiltroData", {"10001", "1", "5/1/2025", ""}).resultado();
    // An unpadded date that matches no stored message gives an empty result.
    EXPECT_EQ(data["quantidadeElementos"], 0);
}

TEST(Mensagem, ExclusoesSoDoProprioUsuario) {
    ServidorTeste s;
    // Ids 1 to 4 follow these deliveries; id 4 belongs to user 10002.
    entregar(s, 10001, 10002, "Erro A", "2025-12-15");
    entregar(s, 10001, 10003, "Sucesso B", "2025-12-16");
    entregar(s, 10001, 10003, "Sucesso C", "2025-12-16");
    entregar(s, 10002, 10003, "Sucesso de outro");
    auto total = [&] {
        return s.get("TMensagemMetodos", "getMensagensPaginadas", {"10001", "1", ""})
            .resultado()["quantidadeElementos"];
    };
    // Deleting id 4 on behalf of user 10001 answers with an empty result array and removes
    // nothing.
    EXPECT_EQ(s.get("TMensagemMetodos", "excluirMensagem", {"4", "10001"}).corpo, R"({"result":[]})");
    EXPECT_EQ(total(), 3); // another user's message is untouched
    // Type 10003 with the title " C" matches only "Sucesso C"; "Sucesso B" has no blank followed
    // by C.
    s.get("TMensagemMetodos", "excluirMensagensUsuarioFiltroTipo", {"10001", "10003", "#espaco#C"});
    EXPECT_EQ(total(), 2);
    // A raw path sends the date with its slashes unencoded, followed by an empty title segment. It
    // removes "Erro A", the only message of that date.
    s.bruto("GET", "/datasnap/rest/TMensagemMetodos/excluirMensagensUsuarioFiltroData/10001/15/12/2025//", "",
            "admin", ServidorTeste::senhaAdmin);
    EXPECT_EQ(total(), 1);
    // The empty second parameter means any title, so every remaining message goes.
    s.get("TMensagemMetodos", "excluirTodasMensagensPorUsuario", {"10001", ""});
    EXPECT_EQ(total(), 0);
    // Reads the database directly to confirm that user 10002's message survived every deletion.
    auto outro = s.ctx().banco().ler();
    Consulta q(*outro, "SELECT count(*) FROM messages WHERE user_id = 10002");
    ASSERT_TRUE(q.proxima());
    EXPECT_EQ(q.inteiro(0), 1);
}

TEST(Mensagem, NotificacaoMarcaSomenteOQueFoiContado) {
    ServidorTeste s;
    // Default settings: errors (10002) of every visible system; certificate errors count as errors.
    entregar(s, 10001, 10002, "Erro KORA");
    // Type 10007 counts towards erros under the default settings.
    entregar(s, 10001, 10007, "Certificado");
    entregar(s, 10001, 10003, "Sucesso KORA");                   // no pair: stays unmarked
    entregar(s, 10001, 10002, "Erro PAXI", "2025-12-16", 10006); // invisible system: no pair
    // Delivered already viewed, so it is left out of the count.
    entregar(s, 10001, 10002, "Lida", "2025-12-16", 10003, true);
    auto n = s.get("TMensagemMetodos", "getNotificacao", {"10001"}).resultado();
    // dump() compares values and key order exactly. The 2 errors are "Erro KORA" and
    // "Certificado".
    EXPECT_EQ(n.dump(), R"({"erros":2,"interrupcoes":0,"informacoes":0,"sucessos":0,"atualizacoes":0})");
    // Already notified: the next poll is quiet.
    EXPECT_EQ(s.get("TMensagemMetodos", "getNotificacao", {"10001"}).resultado()["erros"], 0);
    // All five messages fit on page 1, so the map sees every title's notificada flag.
    auto pag = s.get("TMensagemMetodos", "getMensagensPaginadas", {"10001", "1", ""}).resultado();
    std::map<std::string, bool> notificada;
    for (const auto& m : pag["mensagens"])
        notificada[m["titulo"]] = m["notificada"];
    EXPECT_TRUE(notificada["Erro KORA"]);
    EXPECT_TRUE(notificada["Certificado"]);
    EXPECT_FALSE(notificada["Sucesso KORA"]);
    EXPECT_FALSE(notificada["Erro PAXI"]);
    // Summary: unread per bucket, settings ignored; the newest message.
    auto r = s.get("TMensagemMetodos", "getResumoMensagensPorUsuario", {"10001"}).resultado();
    // These counts take unread messages and ignore the settings: "Erro KORA", "Certificado" and
    // "Erro PAXI" make 3, while "Lida" is viewed.
    EXPECT_EQ(r["erros"], 3);
    EXPECT_EQ(r["sucessos"], 1);
    // "Lida" was delivered last, so it is the newest even though it is already viewed.
    EXPECT_EQ(r["ultimaMensagem"]["titulo"], "Lida");
    EXPECT_EQ(r["ultimaMensagem"]["data"], "16/12/2025");
    // Viewing marks both flags.
    s.get("TMensagemMetodos", "marcarMensagemVisualizada", {"3", "10001"});
    r = s.get("TMensagemMetodos", "getResumoMensagensPorUsuario", {"10001"}).resultado();
    EXPECT_EQ(r["sucessos"], 0);
    // With "notificar" off everything is zero and nothing is marked.
    auto eu = s.get("TCadastroMetodos", "getUsuarioPorId", {"10001"}).resultado();
    eu["configuracao"]["notificar"] = false;
    ASSERT_FALSE(s.post("TCadastroMetodos", "alterarUsuario", eu).resultado().contains("erro"));
    entregar(s, 10001, 10002, "Erro silencioso");
    EXPECT_EQ(s.get("TMensagemMetodos", "getNotificacao", {"10001"}).resultado()["erros"], 0);
    auto ultima =
        s.get("TMensagemMetodos", "getMensagensPaginadas", {"10001", "1", "silencioso"}).resultado();
    // The silent error stays unmarked, so it would still be counted once notificar is back on.
    EXPECT_EQ(ultima["mensagens"][0]["notificada"], false);
}

TEST(Mensagem, InserirMensagemEntregaAosDestinatarios) {
    ServidorTeste s;
    // Group "Folha" holds this permission, and group "Nada" holds none.
    int p = s.criarPermissao("Folha", {{10002, 10002}});
    int g = s.criarGrupo("Folha", {p});
    int outro = s.criarGrupo("Nada", {});
    int u1 = s.criarUsuario("folha1", "senha-folha-1", g);
    int u2 = s.criarUsuario("nada1", "senha-nada-1", outro);
    // Sent with a meaningless hora and with visualizada set to true.
    json m{{"tipo", 10004},
           {"titulo", "Atualização disponível"},
           {"sistemaDestino", {{"id", 10002}, {"sigla", "LUVE"}}},
           {"data", "01/12/2025"},
           {"hora", "lixo"},
           {"visualizada", true}};
    auto r = s.post("TMensagemMetodos", "inserirMensagem", m);
    EXPECT_EQ(r.corpo, R"({"result":[true]})");
    auto ver = [&](int u, const std::string& login, const std::string& senha) {
        return s.get("TMensagemMetodos", "getMensagensPaginadas", {std::to_string(u), "1", ""}, login, senha)
            .resultado();
    };
    auto a = ver(u1, "folha1", "senha-folha-1");
    ASSERT_EQ(a["mensagens"].size(), 1u);
    EXPECT_EQ(a["mensagens"][0]["data"], "01/12/2025");
    // The visualizada sent is not kept; the delivered copy starts unread.
    EXPECT_EQ(a["mensagens"][0]["visualizada"], false);
    // u2's group lacks the permission and receives nothing, while the administrator, 10001,
    // receives the message.
    EXPECT_EQ(ver(u2, "nada1", "senha-nada-1")["mensagens"].size(), 0u);
    EXPECT_EQ(ver(10001, "admin", ServidorTeste::senhaAdmin)["mensagens"].size(), 1u);
    // Type 3 is refused with status 500 and this text.
    auto ruim = s.post("TMensagemMetodos", "inserirMensagem", json{{"tipo", 3}, {"titulo", "x"}});
    EXPECT_EQ(ruim.status, 500);
    EXPECT_EQ(ruim.json["error"], "Mensagem inválida.");
}

TEST(Mensagem, NotificacaoDeAtualizacaoEListaCompleta) {
    ServidorTeste s;
    entregar(s, 10001, 10005, "Atualização disponível");
    entregar(s, 10001, 10005, "Versão nova");
    entregar(s, 10001, 10002, "Erro qualquer");
    // "atualizarSistemasQz" off by default: nothing listed, nothing marked.
    EXPECT_EQ(s.get("TMensagemMetodos", "getNotificacaoAtualizacao", {"10001"}).resultado().dump(),
              R"({"listaDescricao":[],"tipo":10001})");
    auto eu = s.get("TCadastroMetodos", "getUsuarioPorId", {"10001"}).resultado();
    eu["configuracao"]["atualizarSistemasQz"] = true;
    ASSERT_FALSE(s.post("TCadastroMetodos", "alterarUsuario", eu).resultado().contains("erro"));
    auto n = s.get("TMensagemMetodos", "getNotificacaoAtualizacao", {"10001"}).resultado();
    // With the option on, the list holds the titles of the type 10005 messages in delivery order;
    // the error is not listed.
    EXPECT_EQ(n["tipo"], 10002);
    EXPECT_EQ(n["listaDescricao"], json::array({"Atualização disponível", "Versão nova"}));
    // Listed messages were marked, so a repeat poll lists nothing.
    EXPECT_TRUE(s.get("TMensagemMetodos", "getNotificacaoAtualizacao", {"10001"})
                    .resultado()["listaDescricao"]
                    .empty());
    // The full list is newest first. Element 1 is "Versão nova", now marked by the update poll.
    auto todas = s.get("TMensagemMetodos", "getMensagensPorUsuario", {"10001"}).resultado()["mensagens"];
    ASSERT_EQ(todas.size(), 3u);
    EXPECT_EQ(todas[0]["titulo"], "Erro qualquer");
    EXPECT_EQ(todas[1]["notificada"], true);
}

// A quiet poll and a plain page are remembered only until the next committed write: a message
// delivered, viewed or a setting changed afterwards is in the next answer.
TEST(Mensagem, RespostasLembradasSoAteAProximaEscrita) {
    ServidorTeste s;
    auto erros = [&] { return s.get("TMensagemMetodos", "getNotificacao", {"10001"}).resultado()["erros"]; };
    EXPECT_EQ(erros(), 0);
    // Two quiet polls in a row, where the second may be a remembered answer.
    EXPECT_EQ(erros(), 0);
    entregar(s, 10001, 10002, "Erro KORA");
    // The delivery is a committed write, so the remembered quiet answer is dropped. The next poll
    // is quiet again because the counted message was marked.
    EXPECT_EQ(erros(), 1);
    EXPECT_EQ(erros(), 0);
    auto eu = s.get("TCadastroMetodos", "getUsuarioPorId", {"10001"}).resultado();
    eu["configuracao"]["notificar"] = false;
    ASSERT_FALSE(s.post("TCadastroMetodos", "alterarUsuario", eu).resultado().contains("erro"));
    entregar(s, 10001, 10002, "Erro silencioso");
    EXPECT_EQ(erros(), 0);
    eu["configuracao"]["notificar"] = true;
    ASSERT_FALSE(s.post("TCadastroMetodos", "alterarUsuario", eu).resultado().contains("erro"));
    // A settings change is also a write. The silent error was never marked, so it is counted now.
    EXPECT_EQ(erros(), 1);

    auto pagina = [&](const std::string& n) {
        return s.get("TMensagemMetodos", "getMensagensPaginadas", {"10001", n, ""}).resultado();
    };
    // With the two errors there are seven messages: page 1 holds "Sucesso 4" down to "Sucesso 0",
    // and page 2 starts with "Erro silencioso".
    for (int i = 0; i < 5; ++i)
        entregar(s, 10001, 10003, "Sucesso " + std::to_string(i));
    EXPECT_EQ(titulos(pagina("1")).front(), "Sucesso 4");
    EXPECT_EQ(titulos(pagina("2")).front(), "Erro silencioso");
    EXPECT_EQ(titulos(pagina("1")).front(), "Sucesso 4");
    entregar(s, 10001, 10003, "Sucesso 5");
    // The new delivery replaces the remembered page 1.
    EXPECT_EQ(titulos(pagina("1")).front(), "Sucesso 5");
    const int id = pagina("1")["mensagens"][0]["id"];
    EXPECT_EQ(pagina("1")["mensagens"][0]["visualizada"], false);
    s.get("TMensagemMetodos", "marcarMensagemVisualizada", {std::to_string(id), "10001"});
    // Viewing is a write too, so the page shows the changed flag.
    EXPECT_EQ(pagina("1")["mensagens"][0]["visualizada"], true);
}
