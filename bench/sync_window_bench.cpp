// Prints milliseconds of the synchronisation window on 20,000 companies in 15 bases (reference
// server in-process over HTTP on 127.0.0.1, offscreen): the listing call alone, opening the window
// to a usable grid, and every page scrolled from top to bottom (painted synchronously).
#include "backend/Compressao.h"
#include "backend/EscritorJson.h"
#include "backend/sincronizacao/TSincronizacaoServidor.h"
#include "backend/sistemas/TBaseEmpresas.h"
#include "backend/sistemas/TInscricaoFederal.h"
#include "backend/sistemas/TSistemasIrmaos.h"
#include "backend/tarefas/TAreaTarefas.h"
#include "bench/AmbienteBench.h"
#include "client/app/TdmRecursos.h"
#include "client/server/TCM.h"
#include "client/sync/TLeitorEmpresasSinc.h"
#include "client/sync/TModeloSincronizacao.h"
#include "client/sync/TfrmSelecionarSistema.h"
#include "client/sync/TfrmTarefaSincronizacao.h"
#include "client/widgets/PromptsRoteirizados.h"
#include "model/TUsuario.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <vector>

namespace {
// Uses nanoseconds divided by 1e6, so sub-millisecond frames keep their fraction.
double ms(const QElapsedTimer& t) {
    return static_cast<double>(t.nsecsElapsed()) / 1e6;
}
} // namespace

int main(int argc, char** argv) {
    // Must come before QApplication so the offscreen platform is the one loaded.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    PromptsRoteirizados prompts;
    const int empresas = 20000;

    AmbienteBench ambiente("sinc", false);
    ServidorVora& servidor = ambiente.servidor;
    const auto& dados = ambiente.dados;
    TCM& cm = ambiente.cm;
    // Set before the long calls below, which move a listing of 20,000 companies.
    cm.DSRestConnection1().setCommunicationTimeout(120000);

    // 15 bases, 3 per system; each company in two or three systems, some twice in one system.
    {
        // The bases go under the data folder of the bench environment, the same one its in-process
        // server uses.
        TSistemasIrmaos irmaos(dados / "drives" / "C" / "QZMARK");
        std::mt19937 g(7);
        std::vector<std::unique_ptr<TBaseEmpresas>> bases;
        for (auto& sis : TSistemasIrmaos::siglas())
            for (int b = 1; b <= 3; ++b) {
                const std::string nome = "BASE" + std::to_string(b);
                irmaos.criarBase(sis, nome);
                bases.push_back(std::make_unique<TBaseEmpresas>(irmaos.arquivoBase(sis, nome)));
                bases.back()->iniciar();
            }
        for (int i = 0; i < empresas; ++i) {
            char base12[13];
            std::snprintf(base12, sizeof base12, "%08d0001", 10000000 + i);
            TRegistroEmpresa r;
            r.setValor("inscricaoFederal", TInscricaoFederal::completarCnpj(base12));
            r.setValor("nome", "Empresa " + std::to_string(i));
            const int primeiro = static_cast<int>(g() % 5), n = 2 + static_cast<int>(g() % 2);
            for (int k = 0; k < n; ++k) {
                const int sis = (primeiro + k) % 5;
                bases[static_cast<size_t>(sis * 3 + static_cast<int>(g() % 3))]->inserir(r);
                // About one draw in twenty inserts the same company again into a random base of
                // the same system; this may be the same base.
                if (g() % 20 == 0)
                    bases[static_cast<size_t>(sis * 3 + static_cast<int>(g() % 3))]->inserir(r);
            }
        }
        // Confirmed inside the block, so the TBaseEmpresas objects are destroyed before the server
        // processes the bases.
        for (auto& b : bases)
            b->confirmar();
    }

    // The selection lists the same 15 system and base pairs the loop above created.
    nlohmann::ordered_json sel = nlohmann::ordered_json::array();
    for (auto& sis : TSistemasIrmaos::siglas())
        for (int b = 1; b <= 3; ++b)
            sel.push_back({{"sistema", sis}, {"base", "BASE" + std::to_string(b)}, {"sincronizar", "TRUE"}});
    CM->getTarefaMetodos()->inserirBasesSincronizacao(sel);
    QElapsedTimer t;
    t.start();
    CM->getTarefaMetodos()->processarSincronizacao();
    std::printf("processarSincronizacao: %.0f ms\n", ms(t));

    // Rounds 0 to 4 repeat the plain listing; rounds 5 and 6 store the selection first.
    for (int i = 0; i < 7; ++i) {
        // The last two calls follow a write (the same bases stored again): the kept answer is gone.
        const bool depoisDeEscrita = i >= 5;
        if (depoisDeEscrita) CM->getTarefaMetodos()->inserirBasesSincronizacao(sel);
        // The difference in the counter around the call gives the bytes this listing sent over the
        // wire.
        const long long antes = ambiente.bytesNaRede();
        t.restart();
        std::string resposta =
            CM->getTarefaMetodos()->getEmpresasSincronizacaoTexto(nlohmann::ordered_json{{"ordem", "cnpj"}});
        const double chamada = ms(t);
        const double megabytes = static_cast<double>(resposta.size()) / 1e6;
        t.restart();
        // As the window does: the answer handed over whole.
        auto linhas =
            TfrmTarefaSincronizacao::lerEmpresas(std::move(resposta), [](const std::string&, const char*) {
                std::fprintf(stderr, "option count missing\n");
                return 0;
            });
        const double leitura = ms(t);
        TModeloSincronizacao modelo;
        t.restart();
        modelo.carregar(std::move(linhas));
        const double carga = ms(t);
        const long long naRede = ambiente.bytesNaRede() - antes;
        // The total is call plus reading plus model load, and the last figure adds to it the time
        // the measured wire bytes would take at 100 Mbit/s.
        std::printf(
            "getEmpresasSincronizacao%s até as linhas no modelo: %.0f ms (chamada %.0f ms, %.1f MB, %.2f MB "
            "na rede; leitura das linhas %.0f ms; modelo %.1f ms; %d linhas); a 100 Mbit/s: %.0f ms\n",
            depoisDeEscrita ? " depois de uma escrita" : "", chamada + leitura + carga, chamada, megabytes,
            static_cast<double>(naRede) / 1e6, leitura, carga, modelo.quantidadeEmpresas(),
            chamada + leitura + carga + AmbienteBench::msA100Mbit(naRede));
    }

    for (int i = 0; i < 3; ++i) {
        // Where the listing's time goes: the server's answer text (query and writing), reading it
        // into rows, and the document reader it replaced.
        t.restart();
        // The writer's output is wrapped as {"result":[…]}, so both readers below parse a whole
        // answer.
        std::string texto = "{\"result\":[";
        {
            EscritorJson escritor(texto);
            TAreaTarefas::de(servidor.contexto()).sincronizacao().escreverEmpresas("cnpj", escritor);
        }
        texto += "]}";
        const double servidorMs = ms(t);
        // Each compressor gets its own copy, and the sizes printed are of those copies, while
        // texto stays plain for the readers.
        std::string comprimido = texto, gzip = texto;
        t.restart();
        Compressao::comprimir(comprimido, Compressao::Codificacao::Zstd);
        const double zstdMs = ms(t);
        t.restart();
        Compressao::comprimir(gzip, Compressao::Codificacao::Gzip);
        const double gzipMs = ms(t);
        std::printf("  servidor: compressão zstd %.1f ms (%.2f MB), gzip %.1f ms (%.2f MB)\n", zstdMs,
                    static_cast<double>(comprimido.size()) / 1e6, gzipMs,
                    static_cast<double>(gzip.size()) / 1e6);
        t.restart();
        // The row reader and the full JSON document parse the same text, one after the other, as
        // the two times to compare.
        const auto linhas = TLeitorEmpresasSinc::ler(texto);
        const double leitor = ms(t);
        t.restart();
        const auto lido = nlohmann::ordered_json::parse(texto);
        std::printf("  servidor: texto da resposta %.0f ms (%.1f MB); cliente: leitor de linhas %.0f ms (%zu "
                    "linhas), "
                    "documento JSON %.0f ms\n",
                    servidorMs, static_cast<double>(texto.size()) / 1e6, leitor, linhas.size(), ms(t));
    }

    // Open: the first load ends with the base-system question, answered at once.
    QTimer responder;
    // Every 1 ms the timer looks for a modal TfrmSelecionarSistema and clicks its KORA button,
    // answering the question asked at the end of the first load.
    responder.setInterval(1);
    QObject::connect(&responder, &QTimer::timeout, [] {
        if (auto* d = qobject_cast<TfrmSelecionarSistema*>(QApplication::activeModalWidget()))
            d->btnKORA->click();
    });
    responder.start();
    t.restart();
    // Created on the heap and deleted at the end, after scrolling.
    auto* janela = new TfrmTarefaSincronizacao;
    janela->resize(1200, 800);
    janela->show();
    // Events are pumped, up to 5 ms at a time, until lbSisBase shows a text, which marks the end
    // of the load.
    while (janela->lbSisBase->text().isEmpty())
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    // A synchronous repaint puts the first grid's painting into the opening time.
    janela->GridSincronizacao->viewport()->repaint();
    const double aberta = ms(t);
    std::printf("janela aberta até a grade utilizável (%d empresas, %d chamadas de opções): %.0f ms\n",
                janela->modelo()->quantidadeEmpresas(), janela->consultasOpcoesNaCarga(), aberta);
    responder.stop();

    // Scroll page by page, painting each page now.
    QScrollBar* barra = janela->GridSincronizacao->verticalScrollBar();
    std::vector<double> quadros;
    // Scrolling starts from the top, with pending events handled first so that the first step is
    // not timed with them.
    barra->setValue(0);
    QApplication::processEvents();
    // Each step moves at most one page, never past maximum(); a grid that fits in one page has a
    // maximum of 0, takes no steps, and prints nothing.
    while (barra->value() < barra->maximum()) {
        t.restart();
        barra->setValue(std::min(barra->maximum(), barra->value() + barra->pageStep()));
        janela->GridSincronizacao->viewport()->repaint();
        quadros.push_back(ms(t));
    }
    // Sorted for the median and p99: 500 pages put the p99 at index 495.
    std::sort(quadros.begin(), quadros.end());
    double soma = 0;
    for (double q : quadros)
        soma += q;
    if (!quadros.empty())
        std::printf(
            "rolagem: %zu páginas, média %.2f ms, mediana %.2f ms, p99 %.2f ms, máximo %.2f ms por página\n",
            quadros.size(), soma / static_cast<double>(quadros.size()), quadros[quadros.size() / 2],
            quadros[quadros.size() * 99 / 100], quadros.back());
    delete janela;
    return 0;
}
