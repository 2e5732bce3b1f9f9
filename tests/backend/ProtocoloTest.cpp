/*
 * Tests the HTTP layer of the server through ServidorTeste. It covers how paths under
 * /datasnap/rest are split into class, method and parameters, which verbs and names are accepted,
 * how bodies and segments are checked, and which status and JSON error each refusal returns. bruto
 * sends exact paths and bodies, including forms that get and post would not produce. Several tests
 * confirm the server keeps answering after a bad request. The last test shows a large reply's
 * room, once back in ReservaCorpos, is reused without leaking earlier text.
 */
#include <gtest/gtest.h>

#include "backend/Chamada.h"
#include "backend/ReservaCorpos.h"
#include "backend/Transacao.h"
#include "backend/mensagens/TRepositorioMensagens.h"
#include "tests/backend/ServidorTeste.h"

#include <chrono>
#include <thread>

using json = nlohmann::ordered_json;

namespace {
// A message for the administrator, stored as a task would store it.
void entregar(ServidorTeste& s, NovaMensagem m) {
    // Fixes the date, time and system so that only the type and title vary. The message is taken
    // by value, so the caller's copy stays as built.
    m.data = "2025-12-16";
    m.hora = "08:30:00";
    m.sistemaDestino = 10003;
    Transacao t(s.ctx().banco());
    TRepositorioMensagens(t.conexao()).entregar(s.ctx().relogio(), 10001, m);
    t.confirmar();
}
} // namespace

TEST(Protocolo, HandShakeSemCredenciais) {
    ServidorTeste s;
    // No user or password is sent; the handshake answers without them.
    auto r = s.bruto("GET", "/datasnap/rest/TLogMetodos/handShake/");
    ASSERT_EQ(r.status, 200) << r.corpo;
    EXPECT_EQ(r.resultado()["servidor"], "VORA");
    EXPECT_EQ(r.resultado()["formatoDataCurta"], "dd/mm/yyyy");
    EXPECT_EQ(r.cabecalho("Cache-Control"), "no-store");
    EXPECT_NE(r.cabecalho("Content-Type").find("application/json"), std::string::npos);
    // Context segments ignore letter case; the trailing slash is optional.
    EXPECT_EQ(s.bruto("GET", "/DataSnap/REST/TLogMetodos/handShake").status, 200);
}

TEST(Protocolo, NomesEntreAspasCorpoEParametros) {
    ServidorTeste s;
    json g{{"id", 0}, {"descricao", "Fiscal"}, {"permissoes", json::array()}};
    // %22 is a URL-encoded double quote, so the method name arrives in quotes and is still found.
    // The new group gets 10002, after the one group a fresh server holds.
    auto com = s.bruto("POST", "/datasnap/rest/TCadastroMetodos/%22inserirGrupo%22/", g.dump(), "admin",
                       ServidorTeste::senhaAdmin);
    ASSERT_EQ(com.status, 200) << com.corpo;
    EXPECT_EQ(com.resultado()["resultado"], 10002);
    EXPECT_FALSE(com.resultado().contains("erro"));
    // The "_parameters" wrapper of several-parameter calls is accepted too.
    json embrulho{{"_parameters", json::array({json{{"descricao", "Folha"}}})}};
    auto emb = s.bruto("POST", "/datasnap/rest/TCadastroMetodos/%22inserirGrupo%22/", embrulho.dump(),
                       "admin", ServidorTeste::senhaAdmin);
    EXPECT_EQ(emb.resultado()["resultado"], 10003);
    // A GET method called by POST, and PUT: 405.
    EXPECT_EQ(s.bruto("POST", "/datasnap/rest/TCadastroMetodos/%22getGrupos%22/", "{}", "admin",
                      ServidorTeste::senhaAdmin)
                  .status,
              405);
    // This PUT carries no credentials and still gets 405.
    EXPECT_EQ(s.bruto("PUT", "/datasnap/rest/TCadastroMetodos/getGrupos/", "{}").status, 405);
}

TEST(Protocolo, DesconhecidosENaoImplementados) {
    ServidorTeste s;
    auto r = s.get("TCadastroMetodos", "naoExiste");
    EXPECT_EQ(r.status, 404);
    EXPECT_EQ(r.json["error"], "Método remoto desconhecido: TCadastroMetodos.naoExiste.");
    EXPECT_EQ(s.get("TOutraClasse", "handShake").status, 404);
    // Names are case-sensitive.
    EXPECT_EQ(s.get("TLogMetodos", "HandShake").status, 404);
    // Paths under /datasnap/cache answer 501, while paths outside /datasnap answer 404.
    EXPECT_EQ(s.bruto("GET", "/datasnap/cache/x").status, 501);
    EXPECT_EQ(s.bruto("GET", "/outra/coisa").status, 404);
    auto p = s.bruto("GET", "/datasnap/rest/DSAdmin/GetPlatformName/");
    EXPECT_EQ(p.corpo, R"({"result":["Linux"]})");
}

TEST(Protocolo, EntradaInvalidaNaoDerrubaOServidor) {
    // The 4096-byte body limit is what the 5000-blank body below exceeds.
    ServidorTeste s(ServidorTeste::Opcoes{{"max_body_bytes", "4096"}});
    const std::string a = "admin", pw = ServidorTeste::senhaAdmin;
    const std::string post = "/datasnap/rest/TCadastroMetodos/%22inserirGrupo%22/";
    struct Caso {
        std::string verbo, caminho, corpo;
        int status;
    };
    // In order: truncated JSON, an empty body, an array instead of an object, bytes that are not
    // valid UTF-8, an oversized body; then a non-numeric id, one too big for int, an empty id, a
    // bad percent escape, a title decoding to invalid UTF-8, and an over-long path.
    std::vector<Caso> casos = {
        {"POST", post, "{\"descricao\": ", 400},
        {"POST", post, "", 400},
        {"POST", post, "[1,2]", 400},
        {"POST", post, "{\"descricao\": \"\xC3\x28\"}", 400},
        {"POST", post, std::string(5000, ' ') + "{}", 413},
        {"GET", "/datasnap/rest/TCadastroMetodos/getGrupoPorId/abc/", "", 400},
        {"GET", "/datasnap/rest/TCadastroMetodos/getGrupoPorId/99999999999/", "", 400},
        {"GET", "/datasnap/rest/TCadastroMetodos/getGrupoPorId//", "", 400},
        {"GET", "/datasnap/rest/TCadastroMetodos/getGrupoPorId/%ZZ/", "", 400},
        {"GET", "/datasnap/rest/TMensagemMetodos/getMensagensPaginadas/10001/1/%C3%28/", "", 400},
        {"GET", "/datasnap/rest/TCadastroMetodos/getGrupoPorId/" + std::string(9000, '1') + "/", "", 414},
    };
    for (const auto& c : casos) {
        auto r = s.bruto(c.verbo, c.caminho, c.corpo, a, pw);
        EXPECT_EQ(r.status, c.status)
            << c.caminho.substr(0, 80) << " " << c.corpo.substr(0, 40) << " -> " << r.corpo;
        // Every refusal is a JSON object with "error", and a handshake after each one shows the
        // server still serves.
        EXPECT_TRUE(r.json.is_object() && r.json.contains("error")) << r.corpo;
        EXPECT_EQ(s.get("TLogMetodos", "handShake").status, 200);
    }
    auto r = s.get("TCadastroMetodos", "getGrupoPorId", {"abc"});
    EXPECT_EQ(r.json["error"], "Parâmetro inválido 'id': número inteiro esperado.");
    // Nothing was written by the refused calls.
    EXPECT_EQ(s.get("TCadastroMetodos", "getGrupos").resultado().size(), 1u);
}

TEST(Protocolo, SegmentosVaziosNuloEBarrasNaoCodificadas) {
    ServidorTeste s;
    {
        NovaMensagem m;
        m.tipo = 10003;
        m.titulo = "Backup concluído";
        entregar(s, m);
    }
    auto titulos = [&](const std::string& caminho) {
        auto r = s.bruto("GET", "/datasnap/rest/TMensagemMetodos/" + caminho, "", "admin",
                         ServidorTeste::senhaAdmin);
        EXPECT_EQ(r.status, 200) << caminho << " " << r.corpo;
        std::vector<std::string> t;
        if (r.status == 200)
            for (const auto& m : r.resultado()["mensagens"])
                t.push_back(m["titulo"]);
        return t;
    };
    const std::vector<std::string> achada{"Backup concluído"}, nenhuma;
    // Empty trailing text, "null" and a missing title all mean "any title".
    EXPECT_EQ(titulos("getMensagensPaginadas/10001/1//"), achada);
    EXPECT_EQ(titulos("getMensagensPaginadas/10001/1/null/"), achada);
    EXPECT_EQ(titulos("getMensagensPaginadas/10001/1/"), achada);
    // A title with a blank as the client sends it.
    const std::string titulo = "Backup%23espaco%23conclu%C3%ADdo";
    EXPECT_EQ(titulos("getMensagensPaginadas/10001/1/" + titulo + "/"), achada);
    EXPECT_EQ(titulos("getMensagensPaginadas/10001/1/Backup%23espaco%23x/"), nenhuma);
    // A date split by unencoded slashes is re-joined.
    EXPECT_EQ(titulos("getMensagensFiltroData/10001/1/16/12/2025/" + titulo + "/"), achada);
    EXPECT_EQ(titulos("getMensagensFiltroData/10001/1/15/12/2025/" + titulo + "/"), nenhuma);
    auto ruim = s.bruto("GET", "/datasnap/rest/TMensagemMetodos/getMensagensFiltroData/10001/1/31-13-2025/x/",
                        "", "admin", ServidorTeste::senhaAdmin);
    EXPECT_EQ(ruim.status, 400);
    // A date not in dd/mm/aaaa form is refused with 400 and this text.
    EXPECT_EQ(ruim.json["error"], "Data inválida: '31-13-2025'. Use o formato dd/mm/aaaa.");
    // Deleting by a split date and a title removes that message.
    EXPECT_EQ(s.bruto("GET",
                      "/datasnap/rest/TMensagemMetodos/excluirMensagensUsuarioFiltroData/10001/16/12/2025/" +
                          titulo + "/",
                      "", "admin", ServidorTeste::senhaAdmin)
                  .status,
              200);
    EXPECT_EQ(titulos("getMensagensPaginadas/10001/1/"), nenhuma);
}

TEST(Protocolo, SaidaSomenteAsciiNaOrdemDosRegistros) {
    ServidorTeste s;
    auto r = s.get("TCadastroMetodos", "getSistemas");
    ASSERT_EQ(r.status, 200);
    for (unsigned char c : r.corpo)
        ASSERT_LT(c, 0x80);
    EXPECT_NE(r.corpo.find("\\u00e7"), std::string::npos); // "Correção"
    std::vector<std::string> chaves;
    for (auto it = r.resultado()[0].begin(); it != r.resultado()[0].end(); ++it)
        chaves.push_back(it.key());
    // The keys follow the record's column order, not alphabetical order.
    EXPECT_EQ(chaves, (std::vector<std::string>{"id", "sigla", "nome", "visivel"}));
}

TEST(Protocolo, StatusDeErroForcadoEm500) {
    ServidorTeste s(ServidorTeste::Opcoes{{"error_status", "500"}});
    // With error_status set to 500, the authentication refusal for empty credentials comes back as
    // 500.
    auto r = s.get("TCadastroMetodos", "getGrupos", {}, "", "");
    EXPECT_EQ(r.status, 500);
    EXPECT_EQ(r.json["error"], "Autenticação necessária: informe usuário e senha válidos.");
}

TEST(Protocolo, ErroInternoRespondeComOcorrenciaDoLog) {
    ServidorTeste s;
    // A handler that fails unexpectedly; registered before any call of it is made.
    s.servidor().dispatcher().registrar(
        {"TLogMetodos",
         "falhaDeTeste",
         Metodo::Verbo::Get,
         {},
         Metodo::Acesso::Usuario,
         Metodo::Retorno::Valor,
         [](Chamada&) -> json { throw std::runtime_error("banco indisponível"); }});
    auto r = s.get("TLogMetodos", "falhaDeTeste");
    ASSERT_EQ(r.status, 500);
    std::string texto = r.json["error"];
    // rfind at position 0 returning 0 means the text starts with this prefix.
    EXPECT_EQ(texto.rfind("Erro interno no Servidor VORA (ocorrência ", 0), 0u) << texto;
    EXPECT_NE(texto.find("). Consulte o log do servidor."), std::string::npos);
    // Reads the log from "0". The entry of type 10001 holding the exception text must have the id
    // quoted as the occurrence in the reply.
    auto log = s.get("TLogMetodos", "getMensagensDoLog", {"0"}).resultado()["mensagens"];
    bool achou = false;
    for (const auto& e : log)
        if (e["tipo"] == 10001 &&
            e["mensagem"].get<std::string>().find("banco indisponível") != std::string::npos) {
            achou = true;
            EXPECT_NE(texto.find("ocorrência " + std::to_string(e["id"].get<int>()) + ")"),
                      std::string::npos);
        }
    EXPECT_TRUE(achou);
    EXPECT_EQ(s.get("TLogMetodos", "handShake").status, 200);
}

// Large answers are sent from where they were written and their room reused by the next answer:
// a smaller answer written into that room carries nothing of the earlier text.
TEST(Protocolo, RespostaGrandeReusadaSemSobras) {
    ServidorTeste s;
    NovaMensagem m;
    m.tipo = 10001;
    m.titulo = "Relatório";
    // About 400 KiB plus "fim", far larger than the small reply that follows.
    m.mensagem = std::string(400 * 1024, 'x') + "fim";
    entregar(s, m);
    // The second round's large reply is written into the room returned after the first round.
    for (int volta = 0; volta < 2; ++volta) {
        auto grande = s.get("TMensagemMetodos", "getMensagensPaginadas", {"10001", "1", ""});
        ASSERT_EQ(grande.status, 200);
        EXPECT_EQ(grande.resultado()["mensagens"][0]["mensagem"], m.mensagem);
        // The room comes back once the library is done with the answer, just after the client has it.
        const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        // Polls every 5 ms, for up to 60 s, until at least one room has been returned.
        while (ReservaCorpos::guardados() == 0 && std::chrono::steady_clock::now() < limite)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        EXPECT_GE(ReservaCorpos::guardados(), 1u) << "the answer's room never came back";
        // "Nada" matches no title; the reply stays under 1000 bytes, with no leftover of the 400
        // KiB text.
        auto pequena = s.get("TMensagemMetodos", "getMensagensPaginadas", {"10001", "1", "Nada"});
        ASSERT_EQ(pequena.status, 200);
        EXPECT_LT(pequena.corpo.size(), 1000u);
        EXPECT_EQ(pequena.resultado()["quantidadeElementos"], 0);
    }
}
