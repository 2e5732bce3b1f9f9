// The task list of the schedule editor leaves out what only the server's own schedules run.
#include <gtest/gtest.h>

#include "ServidorTeste.h"

using nlohmann::ordered_json;

namespace {
std::vector<int> ids(const ordered_json& lista) {
    std::vector<int> r;
    for (auto& t : lista)
        r.push_back(t["id"].get<int>());
    return r;
}
} // namespace

TEST(TarefasNaoContinuas, LeaveOutTasksOfInternalSchedules) {
    ServidorTeste s({}, true);
    const std::string C = "TTarefaMetodos";
    auto sinc = s.get(C, "inicializarNovaTarefaPorTipo", {"10013"}).resultado();
    sinc["descricao"] = "Sincronização";
    auto r = s.post(C, "inserirTarefa", sinc);
    ASSERT_FALSE(r.resultado().contains("erro")) << r.corpo;
    const int idSinc = r.resultado()["resultado"].get<int>();

    // 10001 is the log retention task of the internal schedule; the synchronisation task is in
    // the continuous one. Tasks of operators' schedules (10002, 10004 included) stay.
    const std::vector<int> esperado = {10002, 10004, 10101, 10102, 10103, 10104, 10105, 10106};
    EXPECT_EQ(ids(s.get(C, "getTarefasNaoContinuas").resultado()), esperado);
    auto todas = ids(s.get(C, "getTarefas").resultado());
    EXPECT_EQ(todas.front(), 10001);
    EXPECT_EQ(todas.back(), idSinc);
    EXPECT_EQ(todas.size(), esperado.size() + 2);
}
