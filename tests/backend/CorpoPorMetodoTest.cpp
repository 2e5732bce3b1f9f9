// Bodies fit their method's documents, and bodies in flight share one memory budget, so a logged-in
// user cannot make the server hold gigabytes of requests.
#include <gtest/gtest.h>

#include <thread>

#include "tests/backend/ClienteBruto.h"
#include "tests/backend/ServidorTeste.h"

namespace {

const std::string inserirGrupo = "/datasnap/rest/TCadastroMetodos/%22inserirGrupo%22/";
const std::string sincronizacao = "/datasnap/rest/TTarefaMetodos/%22inserirEmpresasSincronizacao%22/";

std::string cabecalho(const std::string& caminho, size_t tamanho) {
    return "POST " + caminho + " HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: " +
           ServidorTeste::basic("admin", ServidorTeste::senhaAdmin) +
           "\r\nContent-Length: " + std::to_string(tamanho) + "\r\n\r\n";
}

// A JSON array of the given size: a synchronisation table's worth of bytes.
std::string tabela(size_t tamanho) {
    std::string r = "[\"";
    r.append(tamanho - 4, 'a');
    return r + "\"]";
}

} // namespace

TEST(CorpoPorMetodo, RegistroNaoRecebeCorpoDeMegabytes) {
    ServidorTeste s;
    ASSERT_EQ(s.get("TCadastroMetodos", "getGrupos").status, 200);
    // A group record announced at 2 MiB: refused before a byte of it is read.
    {
        ClienteBruto x(s.porta());
        ASSERT_TRUE(x.enviar(cabecalho(inserirGrupo, 2u << 20)));
        auto r = x.receber(20);
        EXPECT_EQ(r.status, 413) << r.corpo;
    }
    // The same through chunks: dropped once past the record's limit.
    {
        ClienteBruto x(s.porta());
        ASSERT_TRUE(x.enviar("POST " + inserirGrupo + " HTTP/1.1\r\nHost: x\r\nAuthorization: " +
                             ServidorTeste::basic("admin", ServidorTeste::senhaAdmin) +
                             "\r\nTransfer-Encoding: chunked\r\n\r\n"));
        const std::string bloco = "4000\r\n" + std::string(0x4000, 'a') + "\r\n";
        for (int i = 0; i < 128 && x.enviar(bloco); ++i) {
        }
        EXPECT_NE(x.receber(20).status, 200);
        EXPECT_TRUE(x.fechadoPeloServidor());
    }
    EXPECT_EQ(s.get("TCadastroMetodos", "getGrupos").resultado().size(), 1u);
    // The synchronisation table may be large: read and answered.
    ClienteBruto x(s.porta());
    const std::string corpo = tabela(2u << 20);
    ASSERT_TRUE(x.enviar(cabecalho(sincronizacao, corpo.size()) + corpo));
    EXPECT_EQ(x.receber(60).status, 200);
}

TEST(CorpoPorMetodo, CorposEmVooDividemUmOrcamento) {
    ServidorTeste s(ServidorTeste::Opcoes{{"http_body_memory_bytes", "3000000"}});
    ASSERT_EQ(s.get("TCadastroMetodos", "getGrupos").status, 200);
    const std::string grande = tabela(2000000);
    // One large body on its way, held half sent.
    ClienteBruto a(s.porta());
    ASSERT_TRUE(a.enviar(cabecalho(sincronizacao, grande.size()) + grande.substr(0, 1000)));
    for (int i = 0; i < 600 && s.servidor().http()->memoriaCorposEmUso() < grande.size(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_EQ(s.servidor().http()->memoriaCorposEmUso(), grande.size());
    // A second one does not fit now: refused before its body is read...
    {
        ClienteBruto b(s.porta());
        ASSERT_TRUE(b.enviar(cabecalho(sincronizacao, grande.size())));
        auto r = b.receber(20);
        EXPECT_EQ(r.status, 503);
        EXPECT_EQ(r.json()["error"], "O Servidor VORA está ocupado; tente novamente em instantes.");
    }
    // ...while small calls go on as usual.
    EXPECT_EQ(s.get("TCadastroMetodos", "getUsuarios").status, 200);
    EXPECT_EQ(ServidorTeste::idDe(s.post("TCadastroMetodos", "inserirGrupo", {{"descricao", "Pequeno"}})),
              10002);
    // Once the first is answered its room is free again.
    ASSERT_TRUE(a.enviar(grande.substr(1000)));
    EXPECT_EQ(a.receber(60).status, 200);
    for (int i = 0; i < 600 && s.servidor().http()->memoriaCorposEmUso() > 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(s.servidor().http()->memoriaCorposEmUso(), 0u);
    ClienteBruto c(s.porta());
    ASSERT_TRUE(c.enviar(cabecalho(sincronizacao, grande.size()) + grande));
    EXPECT_EQ(c.receber(60).status, 200);
}
