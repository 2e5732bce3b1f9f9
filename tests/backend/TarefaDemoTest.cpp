/*
 * Runs the demo backup end to end through the HTTP methods of TTarefaMetodos on a server started
 * with demo data. It goes through the check-then-run exchange, waits for the scheduler, then
 * checks the zip on drive D and the message and per-base log line the run adds. It then checks
 * that the demo drives list the scripts and the bases while answering nothing for a path that
 * climbs above a drive root.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "ServidorTeste.h"
#include "backend/Consulta.h"
#include "backend/agenda/TAgendador.h"
#include "backend/agenda/TArquivoZip.h"
#include "backend/tarefas/TAreaTarefas.h"

namespace fs = std::filesystem;
using nlohmann::ordered_json;

TEST(TarefaDemo, BackupPeloExecutarAgoraGeraArquivoLogEMensagens) {
    ServidorTeste s({}, true);
    const std::string C = "TTarefaMetodos";
    auto agendas = s.get(C, "getAgendamentos").resultado();
    ASSERT_GE(agendas.size(), 7u);
    EXPECT_EQ(agendas[1]["descricao"], "Backup diário KORA");
    auto tarefas = s.get(C, "getTarefas").resultado();
    EXPECT_EQ(tarefas.size(), 9u);
    // Each call opens its own read connection; -1 marks a query that returned no row, which makes
    // the later comparisons fail.
    auto contar = [&](const char* sql) {
        auto con = s.ctx().banco().ler();
        Consulta q(*con, sql);
        return q.proxima() ? q.inteiro(0) : -1;
    };
    const char* mensagens =
        "SELECT count(*) FROM messages WHERE title = 'Backup concluído' AND user_id = 10001";
    const char* porBase =
        "SELECT count(*) FROM log_entries WHERE text LIKE 'Base PRINCIPAL: %' AND type = 10005";
    // Counted before the run, so the later checks measure exactly one new message and one new
    // per-base log line whatever the demo data already holds.
    const int antesMsg = contar(mensagens), antesLog = contar(porBase);
    // The demo backup (task 10101) runs from the run-now exchange.
    auto ask =
        s.post(C, "verificarAPossibilidadeDeExecutarEsteAgendamentoAgora", {{"id", 10002}}).resultado();
    ASSERT_EQ(ask["tipoMensagem"], 10006);
    // The check's answer is sent back with only idRetornoConfirmacao changed, so the run call
    // receives the document the check produced.
    ask["idRetornoConfirmacao"] = 6;
    EXPECT_EQ(s.post(C, "executarAgendamentoAgora", ask).resultado()["tipoMensagem"], 10004);
    // Without waiting for the scheduler to go idle, the backup may still be running and the
    // folder, message and log checks would race it.
    TAreaTarefas::de(s.ctx()).agendador().aguardarOcioso();
    fs::path pasta = s.dir() / "drives" / "D" / "BACKUP";
    std::vector<fs::path> zips;
    for (auto& e : fs::directory_iterator(pasta))
        zips.push_back(e.path());
    ASSERT_EQ(zips.size(), 1u);
    EXPECT_EQ(zips[0].filename().string().rfind("BKP_KORA_PRINCIPAL_", 0), 0u);
    auto entradas = TArquivoZip::verificar(zips[0]);
    bool base = false;
    for (auto& e : entradas)
        base |= e.nome == "KORA/PRINCIPAL/base.sqlite";
    EXPECT_TRUE(base);
    EXPECT_EQ(contar(mensagens), antesMsg + 1);
    EXPECT_EQ(contar(porBase), antesLog + 1);
    // Demo drives: nothing outside a root, the scripts are there.
    auto arq = s.post(C, "getArquivos", {{"caminho", "C:\\SCRIPTS\\"}, {"filtro", {{{"filtro", ".bat"}}}}})
                   .resultado();
    EXPECT_EQ(arq["arquivos"].size(), 2u);
    EXPECT_TRUE(s.post(C, "getPastas", {{"caminho", "C:\\..\\..\\"}}).resultado()["pastas"].empty());
    EXPECT_EQ(s.post(C, "getBases", {{"id", 10003}}).resultado(), ordered_json({"FILIAL", "PRINCIPAL"}));
}
