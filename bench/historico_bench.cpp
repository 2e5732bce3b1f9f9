// Prints the run history's cost over 100,000 schedule runs of 2 tasks each: a page of 50 as the
// server builds it (count, page, tasks and document) and as the client gets it over HTTP on
// 127.0.0.1 (read into its records), for the first, a middle and the last page, for every
// schedule and for one with 10,000 runs, with and without the outcome filter; the query plans;
// then the history window opened offscreen on the schedule with 10,000 runs until its grid and
// chart are painted, and its next page.
#include "backend/Consulta.h"
#include "backend/Leitura.h"
#include "backend/Transacao.h"
#include "backend/agenda/THistoricoExecucoes.h"
#include "bench/AmbienteBench.h"
#include "client/server/TCM.h"
#include "client/tasks/TGraficoDuracoes.h"
#include "client/tasks/TfrmHistoricoAgendamento.h"
#include "client/widgets/PromptsRoteirizados.h"
#include "model/TExecucoesPaginadas.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTableWidget>
#include <QToolButton>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {
double ms(const QElapsedTimer& t) {
    return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

// Median of `n` timings of `f`, in ms.
double mediana(int n, const std::function<void()>& f) {
    std::vector<double> v;
    for (int i = 0; i < n; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        v.push_back(ms(t));
    }
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

std::string iso(int64_t segundos) {
    // 2026-01-01T00:00:00 plus `segundos`, days of 86,400 s, months of 28 days (enough to be valid).
    const int64_t dias = segundos / 86400, resto = segundos % 86400;
    char b[32];
    std::snprintf(b, sizeof b, "%04d-%02d-%02dT%02d:%02d:%02d", static_cast<int>(2020 + dias / 336),
                  static_cast<int>(1 + dias % 336 / 28), static_cast<int>(1 + dias % 28),
                  static_cast<int>(resto / 3600), static_cast<int>(resto / 60 % 60),
                  static_cast<int>(resto % 60));
    return b;
}
} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    PromptsRoteirizados prompts;
    AmbienteBench ambiente("historico", true);
    Contexto& ctx = ambiente.servidor.contexto();

    // 100,000 runs: every 10th of schedule 10002 (10,000 runs), the others over nine schedule ids;
    // every 7th an error, 2 tasks each.
    const int total = 100000;
    const int32_t agendaGrande = 10002;
    {
        QElapsedTimer t;
        t.start();
        Transacao tr(ctx.banco());
        for (int i = 0; i < total; ++i) {
            const int32_t agenda = i % 10 == 0 ? agendaGrande : 20000 + i % 10;
            const int64_t inicio = int64_t{i} * 600;
            const int duracao = 5 + i % 50;
            const char* status = i % 7 == 0 ? "error" : "ok";
            Consulta(tr.conexao(),
                     "INSERT INTO schedule_runs (schedule_id, origin, user_id, started_at, ended_at, status) "
                     "VALUES (?, 'timer', 0, ?, ?, ?)",
                     agenda, iso(inicio), iso(inicio + duracao), status)
                .executar();
            const int64_t id = tr.conexao().ultimoId();
            for (int k = 0; k < 2; ++k)
                Consulta(
                    tr.conexao(),
                    "INSERT INTO task_runs (schedule_run_id, task_id, started_at, ended_at, status, summary) "
                    "VALUES (?, ?, ?, ?, ?, ?)",
                    id, 10101 + k, iso(inicio + k * duracao / 2), iso(inicio + (k + 1) * duracao / 2),
                    k == 1 ? status : "ok", k == 1 && i % 7 == 0 ? "Falha ao gravar o arquivo." : "ok")
                    .executar();
        }
        tr.confirmar();
        std::printf("carga: %d execuções de agendamento e %d de tarefa em %.0f ms\n", total, 2 * total,
                    ms(t));
    }

    {
        Leitura l(ctx.banco());
        for (const char* sql :
             {"SELECT r.id FROM schedule_runs r WHERE 1 AND r.schedule_id = ?1 ORDER BY r.id DESC LIMIT 50 "
              "OFFSET 9950",
              "SELECT r.id FROM schedule_runs r WHERE 1 ORDER BY r.id DESC LIMIT 50 OFFSET 99950",
              "SELECT count(*) FROM schedule_runs r WHERE 1 AND (CASE WHEN ended_at IS NULL THEN 10004 WHEN "
              "status = 'ok' THEN 10001 WHEN status = 'interrupted' THEN 10003 ELSE 10002 END) = ?2",
              "SELECT r.id FROM schedule_runs r WHERE 1 AND r.schedule_id = ?1 AND (CASE WHEN ended_at IS "
              "NULL "
              "THEN 10004 WHEN status = 'ok' THEN 10001 WHEN status = 'interrupted' THEN 10003 ELSE 10002 "
              "END) = ?2 "
              "ORDER BY r.id DESC LIMIT 50",
              "SELECT t.id FROM task_runs t WHERE t.schedule_run_id IN (?, ?) ORDER BY t.schedule_run_id, "
              "t.id"}) {
            Consulta q(l.conexao(), std::string("EXPLAIN QUERY PLAN ") + sql);
            std::printf("plano:");
            while (q.proxima())
                std::printf(" [%s]", q.texto(3).c_str());
            std::printf("\n");
        }
    }

    struct Caso {
        const char* nome;
        int32_t agenda, pagina, resultado;
    };
    const Caso casos[] = {
        {"todas, página 1", 0, 1, 0},
        {"todas, página 1000", 0, 1000, 0},
        {"todas, última página (2000)", 0, 2000, 0},
        {"todas, só erros, página 1", 0, 1, reErro},
        {"todas, só erros, última página", 0, 286, reErro},
        {"agendamento com 10.000, página 1", agendaGrande, 1, 0},
        {"agendamento com 10.000, última página (200)", agendaGrande, 200, 0},
        {"agendamento com 10.000, só sucessos, página 100", agendaGrande, 100, reSucesso},
    };
    auto* tarefas = CM->getTarefaMetodos();
    std::printf("página de 50 execuções (mediana de 21): servidor | pela rede, lida nos registros\n");
    for (const auto& c : casos) {
        size_t bytes = 0;
        const double servidor = mediana(21, [&] {
            bytes = THistoricoExecucoes::pagina(ctx, c.agenda, c.pagina, c.resultado).dump().size();
        });
        const double rede = mediana(21, [&] {
            TExecucoesPaginadas p;
            p.fromJSON(c.resultado ? tarefas->getExecucoesAgendamentoFiltro(c.agenda, c.pagina, c.resultado)
                                   : tarefas->getExecucoesAgendamento(c.agenda, c.pagina));
        });
        std::printf("  %-50s %6.2f ms | %6.2f ms  (%.1f KB)\n", c.nome, servidor, rede,
                    static_cast<double>(bytes) / 1024);
    }

    // The window on the schedule with 10,000 runs: opened (first page and chart read, grid filled,
    // painted), and its next page.
    std::vector<double> aberturas, proximas;
    for (int i = 0; i < 7; ++i) {
        QElapsedTimer t;
        t.start();
        auto* h =
            TfrmHistoricoAgendamento::abrirHistorico(agendaGrande, QStringLiteral("Backup diário KORA"));
        h->resize(1000, 680);
        QApplication::processEvents();
        h->gridExecucoes->viewport()->repaint();
        h->graficoDuracoes->repaint();
        aberturas.push_back(ms(t));
        if (h->gridExecucoes->rowCount() != 50 || h->graficoDuracoes->barras().size() != 30 ||
            !prompts.erros().empty())
            std::fprintf(stderr, "janela incompleta: %d linhas\n", h->gridExecucoes->rowCount());
        t.restart();
        h->btnNext->click();
        h->gridExecucoes->viewport()->repaint();
        proximas.push_back(ms(t));
        delete h;
        QApplication::processEvents();
    }
    std::sort(aberturas.begin(), aberturas.end());
    std::sort(proximas.begin(), proximas.end());
    std::printf(
        "janela Histórico, agendamento com 10.000 execuções: aberta e pintada em %.1f ms (mediana de 7; "
        "mínimo %.1f, máximo %.1f); próxima página %.1f ms\n",
        aberturas[3], aberturas.front(), aberturas.back(), proximas[3]);
    return 0;
}
