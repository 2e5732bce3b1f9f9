// Task types a server holds one of stay single when many saves arrive at once.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "backend/Consulta.h"
#include "tests/backend/ServidorTeste.h"

using json = nlohmann::ordered_json;

// Sixteen threads post the same synchronisation task. Each opens its client and counts itself
// ready, then spins on ja. The main thread sets ja only once all sixteen are ready, so the posts
// start together.
TEST(TarefaUnicaConcorrente, DezesseisInsercoesSimultaneasDeixamUmaSo) {
    ServidorTeste s;
    json doc = s.get("TTarefaMetodos", "inicializarNovaTarefaPorTipo", {"10013"}).resultado();
    doc["descricao"] = "Sincronização";
    const std::string corpo = doc.dump();
    const std::string caminho = ServidorTeste::caminho("TTarefaMetodos", "inserirTarefa", {}, true);
    // Credentials verified once, so every thread's save starts at the same moment.
    ASSERT_EQ(s.get("TCadastroMetodos", "getSistemas").status, 200);
    std::atomic<int> prontos{0}, aceitas{0};
    std::atomic<bool> ja{false};
    std::vector<std::thread> ts;
    for (int i = 0; i < 16; ++i)
        ts.emplace_back([&] {
            httplib::Client c("127.0.0.1", s.porta());
            httplib::Headers h{{"Authorization", ServidorTeste::basic("admin", ServidorTeste::senhaAdmin)}};
            ++prontos;
            while (!ja)
                std::this_thread::yield();
            auto r = c.Post(caminho.c_str(), h, corpo, "text/plain;charset=UTF-8");
            // A save counts as accepted only when the envelope's resultado is a positive id. A
            // failed connection counts as refused, and parsing is done without exceptions.
            if (r && json::parse(r->body, nullptr, false)["result"][0].value("resultado", -1) > 0) ++aceitas;
        });
    while (prontos < 16)
        std::this_thread::yield();
    ja = true;
    for (auto& t : ts)
        t.join();
    // Exactly one save may win. The database must then hold one task of type 10013 and one
    // schedule of kind 10004, so the schedule is created once along with the task.
    EXPECT_EQ(aceitas.load(), 1);
    auto con = s.ctx().banco().ler();
    Consulta tarefas(*con, "SELECT count(*) FROM tasks WHERE task_type = 10013");
    ASSERT_TRUE(tarefas.proxima());
    EXPECT_EQ(tarefas.inteiro(0), 1);
    Consulta continuas(*con, "SELECT count(*) FROM schedules WHERE kind = 10004");
    ASSERT_TRUE(continuas.proxima());
    EXPECT_EQ(continuas.inteiro(0), 1);
}
