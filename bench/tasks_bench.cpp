// Prints ms to open the generic task editor (first load, show and first paint) on a type with
// 1,000 tasks whose first task works on a base of 2,000 companies, and ms per base change (the
// company list read again), offscreen, against the reference server in-process on 127.0.0.1.
#include "backend/Configuracao.h"
#include "backend/Contexto.h"
#include "backend/sistemas/TBaseEmpresas.h"
#include "backend/sistemas/TSistemasIrmaos.h"
#include "bench/AmbienteBench.h"
#include "client/app/TdmRecursos.h"
#include "client/server/TCM.h"
#include "client/tasks/TfrmTarefaGenerica.h"
#include "client/widgets/PromptsRoteirizados.h"
#include "client/widgets/TControleEdicao.h"
#include "model/TTarefa.h"
#include "model/TUsuario.h"

#include <QApplication>
#include <QComboBox>
#include <QListWidget>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace {
using relogio = std::chrono::steady_clock;

// Converts a steady_clock duration to milliseconds as a double.
double ms(relogio::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// Collects the samples of one figure; mediana sorts v in place and takes the upper middle for an
// even count (10 samples give index 5), and every figure is 0 when there are no samples.
struct Figuras {
    std::vector<double> v;
    void add(double x) { v.push_back(x); }
    double mediana() {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0 : v[v.size() / 2];
    }
    double minimo() { return v.empty() ? 0 : *std::min_element(v.begin(), v.end()); }
    double maximo() { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); }
};

// Creates a KORA base with the codes 1 to empresas; every twentieth company gets a dataBaixa and
// the others get "0", so 2,000 companies give 100 with a date and 1,900 without.
void base(const std::filesystem::path& raiz, const std::string& nome, int empresas) {
    TSistemasIrmaos irmaos(raiz);
    irmaos.criarBase("KORA", nome);
    TBaseEmpresas b(irmaos.arquivoBase("KORA", nome));
    b.iniciar();
    for (int i = 1; i <= empresas; ++i) {
        TRegistroEmpresa r;
        r.codigo = i;
        r.setValor("nome", "Empresa " + nome + " " + std::to_string(i) + " Comércio e Serviços Ltda");
        // A 14-digit number counting up from 10000000000001, one per company code.
        r.setValor("inscricaoFederal", std::to_string(10000000000000LL + i));
        r.setValor("dataBaixa", i % 20 == 0 ? "20240131" : "0");
        b.inserir(r);
    }
    b.confirmar();
}
} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    PromptsRoteirizados prompts;

    AmbienteBench ambiente("tarefas", false);
    ServidorVora& servidor = ambiente.servidor;
    TCM& cm = ambiente.cm;

    // Two bases of 2,000 companies (one in twenty closed); 1,000 tasks of one type on them.
    const std::filesystem::path raiz = servidor.contexto().raizSistemas();
    base(raiz, "GRANDE", 2000);
    base(raiz, "OUTRA", 2000);
    // The one task type every task below is created with and opened on.
    const TipoTarefa tipo = 10009;
    {
        const auto t0 = relogio::now();
        // One template from the server, copied for each task and then changed.
        auto modelo = cm.getTarefaMetodos()->inicializarNovaTarefaPorTipo(tipo);
        for (int i = 1; i <= 1000; ++i) {
            auto t = modelo;
            t["descricao"] = "Distribuição SAT-SC NFe " + std::to_string(i);
            // Odd i goes to GRANDE, so task 1, the first task, works on GRANDE.
            t["base"] = i % 2 ? "GRANDE" : "OUTRA";
            t["listaCodigosEmpresas"] = nlohmann::ordered_json::array();
            // The step is 1 + i % 7 and multiples of 20 are skipped: i = 1 steps by 2 over odd
            // codes only, giving 200 codes, and i = 7 steps by 1, giving 400 - 20 = 380.
            for (int c = 1; c <= 400; c += 1 + i % 7)
                if (c % 20) t["listaCodigosEmpresas"].push_back(std::to_string(c));
            cm.getTarefaMetodos()->inserirTarefa(t);
        }
        std::printf("set-up: 1000 tasks stored in %.0f ms\n", ms(relogio::now() - t0));
    }

    // The list alone: the request (server and transfer), then the reading into records.
    {
        // Ten runs each; only the medians are printed.
        Figuras pedido, leitura;
        size_t bytes = 0;
        long long naRede = 0;
        for (int i = 0; i < 10; ++i) {
            const long long antes = ambiente.bytesNaRede();
            const auto t0 = relogio::now();
            const auto r = cm.getTarefaMetodos()->getTarefasPorTipo(tipo);
            const auto t1 = relogio::now();
            TListaGenerica<TTarefa> lista;
            for (const auto& e : r) {
                auto* t = new TTarefa;
                lista.Add(t);
                t->fromJSON(e);
            }
            pedido.add(ms(t1 - t0));
            leitura.add(ms(relogio::now() - t1));
            // bytes is the size of the answer dumped again here, while naRede is what the counter
            // saw on the wire.
            bytes = r.dump().size();
            naRede = ambiente.bytesNaRede() - antes;
        }
        std::printf(
            "getTarefasPorTipo (1000 tasks, %zu bytes, %lld on the wire): request median %.1f ms, reading "
            "into records median %.1f ms; the request at 100 Mbit/s: %.0f ms\n",
            bytes, naRede, pedido.mediana(), leitura.mediana(),
            pedido.mediana() + AmbienteBench::msA100Mbit(naRede));
        // The editor's way: the answer's text read straight into records.
        Figuras direto;
        for (int i = 0; i < 10; ++i) {
            const auto t0 = relogio::now();
            // This time covers the request as well as the reading into records.
            const auto lista = cm.getTarefaMetodos()->getTarefasPorTipoRegistros(tipo);
            direto.add(ms(relogio::now() - t0));
        }
        std::printf("getTarefasPorTipo straight into records (request included): median %.1f ms\n",
                    direto.mediana());
    }

    // Opening: first load, show, first paint.
    Figuras abrir;
    int empresas = 0;
    // Fifteen openings, each of a new window that its unique_ptr destroys at the end of the
    // iteration.
    for (int i = 0; i < 15; ++i) {
        const auto t0 = relogio::now();
        std::unique_ptr<TfrmTarefaGenerica> j(TfrmTarefaGenerica::criar<TfrmTarefaGenerica>(
            nullptr, QStringLiteral("Tarefas - bench"), tipo, 100610));
        j->resize(1000, 700);
        j->show();
        QApplication::processEvents();
        j->repaint();
        abrir.add(ms(relogio::now() - t0));
        empresas = j->clbEmpresas->count();
        // Any other count of tasks or companies listed ends the run with 1 and prints no timing
        // figures.
        if (j->listaTarefas().Count() != 1000 || empresas != 1900) {
            std::printf("unexpected: %d tasks, %d companies listed\n", j->listaTarefas().Count(), empresas);
            return 1;
        }
    }
    std::printf("open (1000 tasks, 1900 active of 2000 companies): median %.1f ms, min %.1f ms, max %.1f ms "
                "(aim: < 150 ms)\n",
                abrir.mediana(), abrir.minimo(), abrir.maximo());

    // Base changes while inserting (companies read again, automatic description).
    {
        std::unique_ptr<TfrmTarefaGenerica> j(TfrmTarefaGenerica::criar<TfrmTarefaGenerica>(
            nullptr, QStringLiteral("Tarefas - bench"), tipo, 100610));
        j->resize(1000, 700);
        j->show();
        QApplication::processEvents();
        // Starts an insertion, so each base change below happens while a new task is being edited.
        j->btnAdicionarClick();
        Figuras troca;
        for (int i = 0; i < 40; ++i) {
            // The index is looked up before the clock starts; i = 0 picks OUTRA, and the two bases
            // alternate from then on.
            const int indice = j->cbBases->findText(i % 2 ? "GRANDE" : "OUTRA");
            const auto t0 = relogio::now();
            j->cbBases->setCurrentIndex(indice);
            // setCurrentIndex does not emit activated, which Qt emits only for user choices, so
            // the signal is emitted by hand to run the editor's handler.
            emit j->cbBases->activated(indice);
            QApplication::processEvents();
            j->repaint();
            troca.add(ms(relogio::now() - t0));
        }
        std::printf("base change (1900 active companies listed): median %.1f ms, min %.1f ms, max %.1f ms "
                    "(aim: < 100 ms)\n",
                    troca.mediana(), troca.minimo(), troca.maximo());
        j->edicao()->concluir();
    }
    // The count of texts the scripted prompts collected over the run.
    std::printf("messages shown: %zu\n", prompts.textos().size());

    return 0;
}
