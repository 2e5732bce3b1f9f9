/*
 * Deletes old run history first, then archives log entries older than `dias` days and deletes
 * them. The entries are read on one connection, turned into one JSON object per line, and grouped
 * by the yyyy-mm prefix of their logged time. Each group is appended to log-archive/<month>.jsonl
 * under the data folder and fsynced. Only after every file succeeds does one transaction delete
 * the entries, bounded by the cutoff and the highest id archived. A write failure returns before
 * that transaction, leaving the log table untouched.
 */
#include "backend/agenda/TExecutorRetencaoLog.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "backend/Contexto.h"
#include "backend/DataHora.h"
#include "backend/RegistroLog.h"
#include "backend/Transacao.h"
#include "backend/agenda/TRepositorioExecucoes.h"
#include "backend/log/TRepositorioLog.h"

namespace fs = std::filesystem;

namespace {
// Finished runs older than run_history_days go (below 1: kept for ever); the text for the summary.
std::string excluirExecucoes(Contexto& ctx, int64_t agora, const TResultadoTarefa::Registro& registrar) {
    // Defaults to 90 days when unset; 90 puts the cutoff 7,776,000 seconds before agora.
    const int64_t dias = ctx.config().inteiro("run_history_days", 90);
    if (dias < 1) return "";
    // The counts deleted, schedule runs first and task runs second, as the log line below reports
    // them.
    std::pair<int, int> n;
    {
        Transacao t(ctx.banco());
        n = TRepositorioExecucoes(t.conexao())
                .excluirAnteriores(DataHora::deSegundos(agora - dias * 86400).iso());
        t.confirmar();
    }
    // When nothing was deleted, there is no log line and nothing is added to the summary.
    if (n.first == 0 && n.second == 0) return "";
    registrar(RegistroLog::evolucao, "Histórico de execuções: " + std::to_string(n.first) +
                                         " execução(ões) de agendamento e " + std::to_string(n.second) +
                                         " de tarefa anteriores a " + std::to_string(dias) +
                                         " dias excluída(s).");
    // Only the schedule-run count joins the summary, after a "; ", so it can follow the entry
    // count.
    return "; " + std::to_string(n.first) + " execuções";
}
} // namespace

TResultadoTarefa TExecutorRetencaoLog::executar(Contexto& ctx, int dias, int64_t agora,
                                                const TResultadoTarefa::Registro& registrar) {
    // Run history is pruned in its own transaction before archiving, so it is deleted even when
    // archiving the log fails later.
    const std::string execucoes = excluirExecucoes(ctx, agora, registrar);
    // Widening to int64_t before multiplying keeps large day counts from overflowing int.
    const std::string limite = DataHora::deSegundos(agora - int64_t{dias} * 86400).iso();
    std::map<std::string, std::string> porMes; // yyyy-mm -> lines
    int64_t maior = 0;
    int quantidade = 0;
    {
        auto con = ctx.banco().ler();
        for (const auto& e : TRepositorioLog(*con).anteriores(limite)) {
            nlohmann::ordered_json j;
            j["id"] = e.id;
            j["logged_at"] = e.registradoEm;
            j["type"] = e.tipo;
            j["text"] = e.texto;
            j["request_json"] =
                e.requisicao ? nlohmann::ordered_json(*e.requisicao) : nlohmann::ordered_json(nullptr);
            j["schedule_run_id"] = e.agendamento;
            j["task_run_id"] = e.tarefa;
            // The map keeps months in sorted key order, and within a month lines keep the order
            // the repository returned them.
            porMes[e.registradoEm.substr(0, 7)] += j.dump() + "\n";
            // The highest id read is passed with the cutoff to the delete step.
            maior = std::max(maior, e.id);
            ++quantidade;
        }
    }
    // With nothing to archive, no folder or file is touched and alterou is false.
    if (quantidade == 0) {
        registrar(RegistroLog::evolucao,
                  "Preservação dos logs: nenhuma entrada anterior a " + std::to_string(dias) + " dias.");
        TResultadoTarefa r;
        r.alterou = false;
        r.resumo = "0 entradas" + execucoes;
        return r;
    }
    fs::path pasta = fs::path(ctx.dataDir()) / "log-archive";
    std::error_code ec;
    // A failure here is not checked itself; it shows up as the open below failing.
    fs::create_directories(pasta, ec);
    for (auto& [mes, linhas] : porMes) {
        fs::path arq = pasta / (mes + ".jsonl");
        // Append mode adds to a month file written by an earlier run; new files are readable by
        // the owner only (0600).
        int fd = ::open(arq.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        bool ok = fd >= 0;
        size_t feito = 0;
        // write may write less than asked, so the loop resumes from where it stopped; a result of
        // zero or an error fails the month.
        while (ok && feito < linhas.size()) {
            ssize_t n = ::write(fd, linhas.data() + feito, linhas.size() - feito);
            if (n <= 0)
                ok = false;
            else
                feito += static_cast<size_t>(n);
        }
        // fsync puts the archive on disk before the delete can commit.
        ok = ok && ::fsync(fd) == 0;
        if (fd >= 0) ::close(fd);
        if (!ok) {
            // Nothing is deleted unless its archive is safely on disk.
            std::string f =
                "Falha ao arquivar o log em '" + arq.string() + "'; nenhuma entrada foi excluída.";
            registrar(RegistroLog::erro, f);
            return TResultadoTarefa::falha("Falha na preservação dos logs", f);
        }
    }
    {
        // Reached only when every month file has been written and synced.
        Transacao t(ctx.banco());
        TRepositorioLog(t.conexao()).excluirAnteriores(limite, maior);
        t.confirmar();
    }
    registrar(RegistroLog::evolucao, "Preservação dos logs: " + std::to_string(quantidade) +
                                         " entrada(s) arquivada(s) em " + std::to_string(porMes.size()) +
                                         " arquivo(s) e excluída(s).");
    TResultadoTarefa r;
    r.resumo = std::to_string(quantidade) + " entradas" + execucoes;
    return r;
}
