#include "tests/client/TExecucaoCli.h"
#include "tests/client/TServidorFalhas.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

TExecucaoCli rodar(const std::string& argumentos, const std::string& ambiente = "") {
    return TExecucaoCli::rodar(argumentos, ambiente);
}

} // namespace

TEST(VoraCli, PortaFechadaMostraMensagemDeConexao) {
    const auto s =
        rodar("--port " + std::to_string(TServidorFalhas::portaFechada()) + " TCadastroMetodos.getUsuarios");
    EXPECT_EQ(s.codigo, 1);
    EXPECT_EQ(s.out, "");
    EXPECT_EQ(s.err,
              "Erro na conexão com o servidor.\nCertifique-se de que o Servidor VORA está rodando e que "
              "este Host possui conectividade.\n");
}

TEST(VoraCli, ResultadosECredenciais) {
    TServidorFalhas servidor;
    const std::string porta = "--port " + std::to_string(servidor.porta()) + " ";

    servidor.responder(200, R"({"result":[{"resultado":10005,"mensagem":"Usu\u00e1rio inserido."}]})");
    auto s = rodar(porta + "--user admin TCadastroMetodos.inserirUsuario '{\"nome\":\"Zé\"}'",
                   "VORA_PASSWORD=segredo1");
    EXPECT_EQ(s.codigo, 0) << s.err;
    EXPECT_EQ(s.out, "10005\n");
    auto r = servidor.ultima();
    EXPECT_EQ(r.caminho, "/datasnap/rest/TCadastroMetodos/%22inserirUsuario%22/");
    EXPECT_EQ(r.corpo, "{\"nome\":\"Zé\"}");
    EXPECT_EQ(r.cabecalhos["authorization"], "Basic YWRtaW46c2VncmVkbzE=");

    servidor.responder(200, R"({"result":[[{"id":10001,"sigla":"WEXO"}]]})");
    s = rodar(porta + "TCadastroMetodos.getSistemas");
    EXPECT_EQ(s.codigo, 0);
    EXPECT_EQ(s.out, "[{\"id\":10001,\"sigla\":\"WEXO\"}]\n");
    EXPECT_EQ(servidor.ultima().cabecalhos.count("authorization"), 0u);

    // Title preparation applies, and a method without a result prints nothing.
    servidor.responder(200, R"({"result":[]})");
    s = rodar(porta + "TMensagemMetodos.excluirTodasMensagensPorUsuario 10001 'Backup diário'");
    EXPECT_EQ(s.codigo, 0);
    EXPECT_EQ(s.out, "");
    EXPECT_EQ(servidor.ultima().caminho, "/datasnap/rest/TMensagemMetodos/excluirTodasMensagensPorUsuario/"
                                         "10001/Backup%23espaco%23di%C3%A1rio/");

    // A method only the proxy has.
    servidor.responder(200, R"({"result":[true]})");
    s = rodar(porta + "TMensagemMetodos.inserirMensagem '{\"titulo\":\"x\"}'");
    EXPECT_EQ(s.out, "true\n");

    // Envelope failures: the operator's text on standard error.
    servidor.responder(200,
                       R"({"result":[{"validacao":"O campo 'Descri\u00e7\u00e3o' deve possuir valor."}]})");
    s = rodar(porta + "TTarefaMetodos.inserirTarefa '{}'");
    EXPECT_EQ(s.codigo, 1);
    EXPECT_EQ(s.err, "O campo 'Descrição' deve possuir valor.\n");
}

TEST(VoraCli, UsoIncorreto) {
    EXPECT_EQ(rodar("").codigo, 2);
    EXPECT_EQ(rodar("TCadastroMetodos.naoExiste").codigo, 2);
    EXPECT_EQ(rodar("TCadastroMetodos.getUsuarioPorId").codigo, 2);
    EXPECT_EQ(rodar("TCadastroMetodos.getUsuarioPorId abc").codigo, 2);
    EXPECT_EQ(rodar("TCadastroMetodos.inserirUsuario '{x'").codigo, 2);
    EXPECT_EQ(rodar("--password x TCadastroMetodos.getUsuarios").codigo, 2);
    const auto s = rodar("--help");
    EXPECT_EQ(s.codigo, 0);
    EXPECT_NE(s.out.find("TMensagemMetodos.getMensagensFiltroData <id_usuario:Integer> <pagina:Integer> "
                         "<data:String> <titulo:String>"),
              std::string::npos);
    EXPECT_NE(s.out.find("TTarefaMetodos.getExecucoesAgendamento <idAgendamento:Integer> <pagina:Integer>"),
              std::string::npos);
    // All 80 remote methods are listed.
    size_t n = 0;
    for (size_t p = 0; (p = s.out.find("\n  T", p)) != std::string::npos; ++p)
        ++n;
    EXPECT_EQ(n, 80u);
}

TEST(VoraCli, ServiceHandlingComesFromTheCatalogue) {
    TServidorFalhas servidor;
    const std::string porta = "--port " + std::to_string(servidor.porta()) + " ";

    // Check E: the envelope's "erro" is the failure.
    servidor.responder(200, R"({"result":[{"erro":"Usu\u00e1rio em uso."}]})");
    auto s = rodar(porta + "TCadastroMetodos.alterarUsuario '{}'");
    EXPECT_EQ(s.codigo, 1);
    EXPECT_EQ(s.err, "Usuário em uso.\n");

    // A boolean result, and only `titulo` prepared (the date keeps its blank).
    servidor.responder(200, R"({"result":[{"mensagens":[]}]})");
    s = rodar(porta + "TMensagemMetodos.getMensagensFiltroData 7 1 '01/02/2026 x' 'a b'");
    EXPECT_EQ(s.codigo, 0) << s.err;
    EXPECT_EQ(
        servidor.ultima().caminho,
        "/datasnap/rest/TMensagemMetodos/getMensagensFiltroData/7/1/01%2F02%2F2026%20x/a%23espaco%23b/");

    // The hand-shake's failure is the transport's own text, not the connection message.
    s = rodar("--port " + std::to_string(TServidorFalhas::portaFechada()) + " TLogMetodos.handShake");
    EXPECT_EQ(s.codigo, 1);
    EXPECT_EQ(s.err.find("Erro na conexão com o servidor."), std::string::npos) << s.err;
    EXPECT_FALSE(s.err.empty());
}
