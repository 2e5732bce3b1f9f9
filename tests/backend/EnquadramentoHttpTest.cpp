// Request framing another reader could take differently (RFC 9112 6.1, 6.3) is refused with 400 and
// the connection closed, so nothing hidden behind it is ever served.
#include <gtest/gtest.h>

#include "tests/backend/ClienteBruto.h"
#include "tests/backend/ServidorTeste.h"

TEST(EnquadramentoHttp, FormasDeContrabandoRecusadasEConexaoFechada) {
    ServidorTeste s;
    const std::string auth =
        "Authorization: " + ServidorTeste::basic("admin", ServidorTeste::senhaAdmin) + "\r\n";
    const std::string grupo = R"({"descricao":"Contrabando"})";
    const std::string tamanho = std::to_string(grupo.size());
    // What would be read as a second request by a reader that takes the other framing.
    const std::string escondido = "GET /datasnap/rest/TLogMetodos/handShake/ HTTP/1.1\r\nHost: x\r\n\r\n";
    struct Caso {
        const char* nome;
        std::string cabecalhos;
        std::string versao = "HTTP/1.1";
    };
    const Caso casos[] = {
        {"dois Content-Length diferentes", "Content-Length: " + tamanho + "\r\nContent-Length: 5\r\n"},
        {"dois Content-Length iguais",
         "Content-Length: " + tamanho + "\r\nContent-Length: " + tamanho + "\r\n"},
        {"lista em Content-Length", "Content-Length: " + tamanho + ", " + tamanho + "\r\n"},
        {"Content-Length com sinal", "Content-Length: +" + tamanho + "\r\n"},
        {"Content-Length com letras", "Content-Length: " + tamanho + "x\r\n"},
        {"Content-Length e Transfer-Encoding",
         "Content-Length: " + tamanho + "\r\nTransfer-Encoding: chunked\r\n"},
        {"Transfer-Encoding e Content-Length",
         "Transfer-Encoding: chunked\r\nContent-Length: " + tamanho + "\r\n"},
        {"Transfer-Encoding repetido", "Transfer-Encoding: chunked\r\nTransfer-Encoding: chunked\r\n"},
        {"codificação além de chunked", "Transfer-Encoding: gzip, chunked\r\n"},
        {"chunked com enfeite", "Transfer-Encoding: xchunked\r\n"},
        {"chunked em HTTP/1.0", "Transfer-Encoding: chunked\r\n", "HTTP/1.0"},
        {"espaço antes dos dois pontos", "Content-Length : " + tamanho + "\r\n"},
        {"CR sozinho dentro de um valor",
         "X-Vora: a\rContent-Length: 5\r\nContent-Length: " + tamanho + "\r\n"},
    };
    for (const auto& c : casos) {
        ClienteBruto x(s.porta());
        const std::string pedido = "POST /datasnap/rest/TCadastroMetodos/%22inserirGrupo%22/ " + c.versao +
                                   "\r\nHost: 127.0.0.1\r\n" + auth + c.cabecalhos + "\r\n" + grupo +
                                   escondido;
        ASSERT_TRUE(x.enviar(pedido)) << c.nome;
        auto r = x.receber(20);
        EXPECT_EQ(r.status, 400) << c.nome << "\n" << r.cabecalhos << r.corpo;
        // Nothing after it is read as a request: the server closes the connection.
        auto depois = x.receber(20);
        EXPECT_EQ(depois.status, 0) << c.nome << "\n" << depois.cabecalhos;
        EXPECT_TRUE(x.fechadoPeloServidor()) << c.nome;
    }
    // None of them stored anything; plain framing still works on a kept connection.
    EXPECT_EQ(s.get("TCadastroMetodos", "getGrupos").resultado().size(), 1u);
    ClienteBruto x(s.porta());
    auto ok = x.pedir("POST", "/datasnap/rest/TCadastroMetodos/%22inserirGrupo%22/",
                      ServidorTeste::basic("admin", ServidorTeste::senhaAdmin), grupo);
    EXPECT_EQ(ok.status, 200) << ok.corpo;
    EXPECT_EQ(x.pedir("GET", "/datasnap/rest/TLogMetodos/handShake/").status, 200);
}
