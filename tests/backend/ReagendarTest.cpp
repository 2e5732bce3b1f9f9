// A one-off time set with reagendar runs once, at that very date and time; the regular
// occurrences go on afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ServidorTeste.h"
#include "backend/Consulta.h"
#include "backend/DataHora.h"
#include "backend/agenda/TAgendador.h"
#include "backend/tarefas/TAreaTarefas.h"

namespace fs = std::filesystem;
using nlohmann::ordered_json;

namespace {
// Counts the schedule's recorded runs; returns -1 if the query yields no row.
int execucoes(ServidorTeste& s, int agenda) {
    auto con = s.ctx().banco().ler();
    Consulta q(*con, "SELECT count(*) FROM schedule_runs WHERE schedule_id = ?", agenda);
    return q.proxima() ? q.inteiro(0) : -1;
}
} // namespace

TEST(Reagendar, RunsOnceAtTheGivenDateAndTime) {
    ServidorTeste s;
    auto& relogio = s.ctx().relogio();
    // "Now" is 14:00 on 16/12/2026, which decides which times reagendar refuses below.
    relogio.fixar(DataHora{2026, 12, 16, 14, 0, 0}.paraPonto());
    const std::string C = "TTarefaMetodos";
    // The script lives under the test directory's drives/C/SCRIPTS, where the command task's C:
    // path points.
    fs::create_directories(s.dir() / "drives" / "C" / "SCRIPTS");
    std::ofstream(s.dir() / "drives" / "C" / "SCRIPTS" / "ok.bat") << "echo ok\n";
    auto t = s.get(C, "inicializarNovaTarefaPorTipo", {"10010"}).resultado();
    t["descricao"] = "Comando";
    t["campos"][0]["valores"] = {"C:\\\\SCRIPTS\\\\ok.bat"};
    const int tarefa = s.post(C, "inserirTarefa", t).resultado()["resultado"];
    ordered_json a = {{"descricao", "Diária"}, {"tipoPeriodicidade", 10001}, {"hora", "22:00:00"},
                      {"data", "16/12/2026"},  {"numeroTentativas", 0},      {"tarefas", {{{"id", tarefa}}}}};
    const int agenda = s.post(C, "inserirAgendamento", a).resultado()["resultado"];

    struct Caso {
        std::string data, hora;
        bool aceito;
    };
    // Earlier today, and the past, are refused; the next morning is accepted.
    for (const auto& c : {Caso{"16/12/2026", "13:59:59", false}, Caso{"15/12/2026", "18:00:00", false},
                          Caso{"17/12/2026", "10:00:00", true}}) {
        auto r = s.post(C, "reagendar", {{"idAgendamento", agenda}, {"data", c.data}, {"hora", c.hora}});
        EXPECT_EQ(r.status, c.aceito ? 200 : 500) << c.data << " " << c.hora << ": " << r.corpo;
    }

    auto& agendador = TAreaTarefas::de(s.ctx()).agendador();
    // Sets the clock, runs whatever is due, then waits until the scheduler is idle, so each run is
    // recorded before counting.
    auto rodarEm = [&](DataHora quando) {
        relogio.fixar(quando.paraPonto());
        agendador.processarVencidos();
        agendador.aguardarOcioso();
        return execucoes(s, agenda);
    };
    // One second before 22:00, nothing has run yet.
    EXPECT_EQ(rodarEm({2026, 12, 16, 21, 59, 59}), 0);
    EXPECT_EQ(rodarEm({2026, 12, 16, 22, 0, 0}), 1); // the regular run
    EXPECT_EQ(rodarEm({2026, 12, 17, 9, 59, 59}), 1);
    // At 10:00 on the 17th the one-off time adds one run; the checks before and after show it runs
    // once.
    EXPECT_EQ(rodarEm({2026, 12, 17, 10, 0, 0}), 2); // the one-off run, once
    EXPECT_EQ(rodarEm({2026, 12, 17, 21, 59, 59}), 2);
    EXPECT_EQ(rodarEm({2026, 12, 17, 22, 0, 0}), 3); // and the regular ones go on
}
