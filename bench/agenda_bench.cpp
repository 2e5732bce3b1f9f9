// Prints ms to open TfrmAgendamento (periodicities, 500 schedules of 5 tasks read over HTTP, the
// grid with each next run) and ms per selection while moving through every schedule (fields,
// task grid, protected rules, next-run preview), offscreen, against the reference server
// in-process on 127.0.0.1 with its demo tasks. A first line splits the listing's cost: the
// server writing its text, parsing it, the whole call over HTTP and the records built from it.
#include "backend/BancoDados.h"
#include "backend/Configuracao.h"
#include "backend/EscritorJson.h"
#include "backend/agenda/TRepositorioAgendas.h"
#include "bench/AmbienteBench.h"
#include "client/app/TdmRecursos.h"
#include "client/server/TCM.h"
#include "client/tasks/TfrmAgendamento.h"
#include "client/widgets/PromptsRoteirizados.h"
#include "model/TAgenda.h"
#include "model/TListagens.h"
#include "model/TUsuario.h"

#include <QApplication>
#include <QTableWidget>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace {
using relogio = std::chrono::steady_clock;

double ms(relogio::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}
} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    PromptsRoteirizados prompts;

    AmbienteBench ambiente("agenda", true);
    ServidorVora& servidor = ambiente.servidor;

    // 500 schedules of 5 demo tasks each, every periodicity, through the server's API.
    const int total = 500;
    const auto antes = CM->getTarefaMetodos()->getAgendamentos().size();
    for (int i = 0; i < total; ++i) {
        nlohmann::ordered_json a{{"id", 0},
                                 {"descricao", "Agendamento de carga " + std::to_string(i + 1)},
                                 {"tarefas", nlohmann::ordered_json::array()},
                                 {"tipoPeriodicidade", 10001 + i % 4},
                                 {"hora", "03:33:00"},
                                 {"data", "15/0" + std::to_string(1 + i % 9) + "/2026"},
                                 {"numeroTentativas", i % 3},
                                 {"tipoAgendamento", 10001}};
        for (int t : {10101, 10102, 10103, 10104, 10105})
            a["tarefas"].push_back({{"id", t}});
        CM->getTarefaMetodos()->inserirAgendamento(a);
    }

    // Where opening spends its time: the listing over HTTP and the records built from it.
    {
        const long long antes = ambiente.bytesNaRede();
        const auto a0 = relogio::now();
        auto json = CM->getTarefaMetodos()->getAgendamentos();
        const auto a1 = relogio::now();
        TListaGenerica<TAgenda> l;
        for (const auto& e : json) {
            auto* x = new TAgenda;
            x->fromJSON(e);
            l.Add(x);
        }
        const auto a2 = relogio::now();
        const auto b0 = relogio::now();
        std::string texto;
        {
            auto con = servidor.contexto().banco().ler();
            EscritorJson escritor(texto);
            TRepositorioAgendas(*con).escreverLista(servidor.contexto().relogio().local(), escritor);
        }
        const auto b1 = relogio::now();
        const auto lido = nlohmann::ordered_json::parse(texto);
        const auto b2 = relogio::now();
        std::string resposta = "{\"result\":[" + texto + "]}";
        const auto b3 = relogio::now();
        const auto registros = TListagens::agendas(resposta);
        const auto b4 = relogio::now();
        std::printf("listing: server text %.1f ms, document parse %.1f ms (%zu schedules), straight into "
                    "records %.1f ms (%d); ",
                    ms(b1 - b0), ms(b2 - b1), lido.size(), ms(b4 - b3), registros->Count());
        const long long naRede = ambiente.bytesNaRede() - antes;
        std::printf("call %.1f ms (%zu bytes, %lld on the wire; at 100 Mbit/s %.0f ms), records %.1f ms\n",
                    ms(a1 - a0), json.dump().size(), naRede, ms(a1 - a0) + AmbienteBench::msA100Mbit(naRede),
                    ms(a2 - a1));
        // The window's way: the call's text read straight into records.
        for (int i = 0; i < 3; ++i) {
            const auto c0 = relogio::now();
            const auto direto = CM->getTarefaMetodos()->getAgendamentosRegistros();
            std::printf("call straight into records: %.1f ms (%d schedules)\n", ms(relogio::now() - c0),
                        direto->Count());
        }
    }
    std::vector<double> aberturas;
    double porSelecao = 0;
    int linhas = 0;
    for (int rodada = 0; rodada < 5; ++rodada) {
        const auto t0 = relogio::now();
        auto* janela = new TfrmAgendamento;
        janela->resize(1000, 700);
        janela->show();
        QApplication::processEvents();
        aberturas.push_back(ms(relogio::now() - t0));
        linhas = janela->gridAgendamentos->rowCount();
        if (rodada == 0) {
            const auto t1 = relogio::now();
            for (int r = 0; r < linhas; ++r) {
                janela->gridAgendamentos->setCurrentCell(r, 1);
                QApplication::processEvents();
            }
            porSelecao = ms(relogio::now() - t1) / std::max(1, linhas);
        }
        delete janela;
    }
    std::sort(aberturas.begin(), aberturas.end());
    std::printf("schedules: %d listed (%zu before the load), %zu errors\n", linhas, antes,
                prompts.erros().size());
    std::printf("open: median %.1f ms, best %.1f ms, worst %.1f ms (5 opens)\n", aberturas[2], aberturas[0],
                aberturas[4]);
    std::printf("selection: %.3f ms per schedule over %d schedules\n", porSelecao, linhas);

    return 0;
}
