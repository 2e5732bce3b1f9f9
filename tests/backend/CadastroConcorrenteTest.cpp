// A user's own edits, sent while an administrator changes the same user, never undo that change.
#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "backend/Consulta.h"
#include "backend/Transacao.h"
#include "tests/backend/ServidorTeste.h"

using json = nlohmann::ordered_json;

namespace {

struct Linha {
    int grupo = 0;
    std::string hash;
};

Linha linha(ServidorTeste& s, int id) {
    auto con = s.ctx().banco().ler();
    Consulta q(*con, "SELECT group_id, password_hash FROM users WHERE id = ?", id);
    if (!q.proxima()) return {};
    return {q.inteiro(0), q.texto(1)};
}

// A POST on a client of its own (the test server's client serves one call at a time).
json postar(int porta, const std::string& metodo, const json& corpo, const std::string& usuario,
            const std::string& senha) {
    httplib::Client c("127.0.0.1", porta);
    httplib::Headers h{{"Authorization", ServidorTeste::basic(usuario, senha)}};
    auto r = c.Post(ServidorTeste::caminho("TCadastroMetodos", metodo, {}, true).c_str(), h, corpo.dump(),
                    "text/plain;charset=UTF-8");
    return r ? json::parse(r->body, nullptr, false) : json();
}

bool entra(ServidorTeste& s, const std::string& usuario, const std::string& senha) {
    return s.get("TCadastroMetodos", "getSistemas", {}, usuario, senha).status == 200;
}

} // namespace

TEST(CadastroConcorrente, AutoEdicaoLidaAntesDaMudancaDoAdministradorNaoADesfaz) {
    ServidorTeste s;
    const int operacao = s.criarGrupo("Operação", {});
    const int ana = s.criarUsuario("ana", "senha-da-ana-1", 10001);
    ASSERT_GT(ana, 0);
    ASSERT_TRUE(entra(s, "ana", "senha-da-ana-1"));
    const std::string hashNovo = s.ctx().autenticador().hash().gerar("senha-nova-9");
    // Ana's settings window saves her record (it resends her login password) while an administrator's
    // demotion and password reset are being written: her request reads the row before that commit.
    std::future<json> edicao;
    {
        Transacao t(s.ctx().banco());
        edicao = std::async(std::launch::async, [&] {
            return postar(s.porta(), "alterarUsuario",
                          ServidorTeste::usuarioDoc("ana", "senha-da-ana-1", 10001, ana), "ana",
                          "senha-da-ana-1");
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        Consulta(t.conexao(),
                 "UPDATE users SET group_id = ?, password_hash = ?, password_version = password_version + 1 "
                 "WHERE id = ?",
                 operacao, hashNovo, ana)
            .executar();
        t.confirmar();
    }
    const json r = edicao.get();
    ASSERT_TRUE(r.is_object()) << r.dump();
    EXPECT_EQ(r["result"][0]["resultado"], -1) << r.dump();
    const Linha depois = linha(s, ana);
    EXPECT_EQ(depois.grupo, operacao);
    EXPECT_EQ(depois.hash, hashNovo);
}
