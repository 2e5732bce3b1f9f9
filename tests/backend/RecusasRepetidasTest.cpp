// A caller repeating a refused call gets the same answer every time, but the log gets one entry
// per caller and method and interval, and then the count of the others.
#include <gtest/gtest.h>

#include <thread>

#include "backend/Consulta.h"
#include "tests/backend/ServidorTeste.h"

namespace {

int64_t contar(ServidorTeste& s, const std::string& sql, const std::string& arg = "%") {
    auto con = s.ctx().banco().ler();
    Consulta q(*con, sql, arg);
    return q.proxima() ? q.inteiro(0) : -1;
}

const char* const textoAdmin = "Acesso negado: esta operação é restrita aos administradores do VORA.";

} // namespace

TEST(RecusasRepetidas, UmaEntradaPorIntervaloComAContagem) {
    ServidorTeste s(ServidorTeste::Opcoes{{"log_refusal_interval_seconds", "60"}});
    s.ctx().relogio().fixar(std::chrono::system_clock::now());
    const int grupo = s.criarGrupo("Operadores", {});
    ASSERT_GT(s.criarUsuario("operador", "senha-operador", grupo), 0);
    const std::string avisos = "SELECT count(*) FROM log_entries WHERE type = 10002 AND text LIKE ?";
    const int64_t antes = contar(s, avisos);

    for (int i = 0; i < 2000; ++i) {
        auto r = s.get("TCadastroMetodos", "getUsuarios", {}, "operador", "senha-operador");
        ASSERT_EQ(r.status, 403);
        ASSERT_EQ(r.json["error"], textoAdmin);
    }
    // Failures in the handler (here a bad argument) are counted per method as well.
    for (int i = 0; i < 50; ++i)
        ASSERT_EQ(
            s.get("TMensagemMetodos", "getMensagensPaginadas", {"x", "1", ""}, "operador", "senha-operador")
                .status,
            400);
    // The first of each method at once, nothing for the repeats yet.
    EXPECT_EQ(contar(s, avisos) - antes, 2);
    EXPECT_EQ(contar(s, avisos, std::string(textoAdmin)), 1);

    // Once the interval is over the count is written, with the caller and the method.
    s.ctx().relogio().avancar(std::chrono::seconds(61));
    EXPECT_EQ(s.get("TCadastroMetodos", "getUsuarios", {}, "operador", "senha-operador").status, 403);
    EXPECT_EQ(contar(s, avisos, "Recusa repetida mais 1999 vez(es) desde % Acesso negado: esta operação%"),
              1);
    EXPECT_EQ(contar(s, avisos, std::string(textoAdmin)), 2);
    {
        auto con = s.ctx().banco().ler();
        Consulta q(*con, "SELECT request_json FROM log_entries WHERE text LIKE 'Recusa repetida mais 1999%'");
        ASSERT_TRUE(q.proxima());
        EXPECT_EQ(q.texto(0), R"({"metodo":"TCadastroMetodos.getUsuarios","usuario":"operador"})");
    }
    // The handler's count is written by the server on its own, without a further request.
    for (int i = 0; i < 600 && contar(s, avisos, "Recusa repetida mais 49 vez(es)%") == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(contar(s, avisos, "Recusa repetida mais 49 vez(es)%Parâmetro inválido%"), 1);
    EXPECT_LE(contar(s, avisos) - antes, 5);

    // A stopping server writes the counts still open.
    EXPECT_EQ(s.get("TCadastroMetodos", "getUsuarios", {}, "operador", "senha-operador").status, 403);
    s.servidor().parar();
    EXPECT_EQ(contar(s, avisos, "Recusa repetida mais 1 vez(es)%"), 1);
}
