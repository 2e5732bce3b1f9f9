// The built-in users and the built-in log retention task are the server's own: no other
// administrator edits those users, the task cannot be deleted, and restarts keep one schedule.
#include <gtest/gtest.h>

#include "backend/Consulta.h"
#include "tests/backend/ServidorTeste.h"

using json = nlohmann::ordered_json;

TEST(EmbutidosProtegidos, OutroAdministradorNaoEditaUsuarioEmbutido) {
    ServidorTeste s(ServidorTeste::Opcoes{{"support_password", "senha-do-suporte-1"}});
    ASSERT_GT(s.criarUsuario("maria", "senha-da-maria", 10001), 0);
    // Guessing the support user's password through its record: every guess gets the same answer,
    // the right one included, and nothing changes.
    std::vector<std::string> respostas;
    for (const char* chute : {"chute-errado-1", "senha-do-suporte-1", ""}) {
        json doc = ServidorTeste::usuarioDoc("suporte", chute, 10001, 10002);
        doc["nome"] = "Suporte alterado";
        auto r = s.post("TCadastroMetodos", "alterarUsuario", doc, "maria", "senha-da-maria").resultado();
        respostas.push_back(r.dump());
        EXPECT_EQ(r["erro"], "Usuário padrão do sistema, só pode ser alterado por ele mesmo.");
    }
    EXPECT_EQ(respostas[0], respostas[1]);
    // The built-in administrator is another user for it too.
    EXPECT_EQ(
        s.post("TCadastroMetodos", "alterarUsuario", ServidorTeste::usuarioDoc("suporte", "", 10001, 10002))
            .resultado()["erro"],
        "Usuário padrão do sistema, só pode ser alterado por ele mesmo.");
    EXPECT_EQ(s.get("TCadastroMetodos", "getUsuarioPorId", {"10002"}).resultado()["nome"], "Suporte");
    // Each still edits itself.
    json proprio = ServidorTeste::usuarioDoc("suporte", "", 10001, 10002);
    proprio["nome"] = "Equipe de suporte";
    EXPECT_EQ(s.post("TCadastroMetodos", "alterarUsuario", proprio, "suporte", "senha-do-suporte-1")
                  .resultado()["resultado"],
              10002);
}

namespace {

int internasDeRetencao(const std::filesystem::path& dados) {
    Configuracao cfg;
    cfg.definir("data_dir", dados.string());
    cfg.definir("admin_password", ServidorTeste::senhaAdmin);
    cfg.definir("password_hash_memory_kib", "8");
    cfg.definir("password_hash_passes", "1");
    ServidorVora servidor(cfg);
    auto con = servidor.contexto().banco().ler();
    Consulta q(*con,
               "SELECT count(*), sum(EXISTS (SELECT 1 FROM schedule_tasks st WHERE st.schedule_id = s.id AND "
               "st.task_id = 10001)) FROM schedules s WHERE kind = 10002 AND description = ?",
               std::string("Preservação dos Logs LGPD"));
    if (!q.proxima()) return -1;
    // Only counted when the one schedule runs the task.
    return q.inteiro(1) == q.inteiro(0) ? q.inteiro(0) : -1;
}

} // namespace

TEST(EmbutidosProtegidos, TarefaDeRetencaoNaoEExcluida) {
    ServidorTeste s;
    auto r = s.post("TTarefaMetodos", "excluirTarefa", {{"id", 10001}});
    EXPECT_EQ(r.status, 500);
    EXPECT_EQ(r.json["error"], "Tarefa padrão do sistema, não pode ser excluída.");
    auto con = s.ctx().banco().ler();
    Consulta q(*con, "SELECT count(*) FROM tasks WHERE id = 10001");
    ASSERT_TRUE(q.proxima());
    EXPECT_EQ(q.inteiro(0), 1);
}

TEST(EmbutidosProtegidos, RestartDepoisDaTarefaApagadaMantemUmaAgendaInterna) {
    const auto dados =
        std::filesystem::temp_directory_path() / ("vora-embutidos-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dados);
    ASSERT_EQ(internasDeRetencao(dados), 1);
    {
        // What an older server allowed: the task deleted, its schedule left without it.
        Configuracao cfg;
        cfg.definir("data_dir", dados.string());
        cfg.definir("admin_password", ServidorTeste::senhaAdmin);
        cfg.definir("password_hash_memory_kib", "8");
        cfg.definir("password_hash_passes", "1");
        ServidorVora servidor(cfg);
        auto con = servidor.contexto().banco().ler();
        con->executar("DELETE FROM schedule_tasks WHERE task_id = 10001; DELETE FROM tasks WHERE id = 10001");
    }
    EXPECT_EQ(internasDeRetencao(dados), 1);
    EXPECT_EQ(internasDeRetencao(dados), 1);
    std::filesystem::remove_all(dados);
}
