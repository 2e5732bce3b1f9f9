// Reading and writing the records against nlohmann alone on the same bytes: the ratio is what the
// property tables, the conversions and the dates cost on top of the JSON library.
#include "model/TListaLogs.h"
#include "model/TMensagensPaginadas.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using nlohmann::ordered_json;

namespace {

// This thread's CPU time, so other work on the machine weighs less on the figures.
double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    // Seconds and nanoseconds become milliseconds, e.g. 2 s and 500,000,000 ns give 2000 + 500 =
    // 2500 ms.
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Runs `f` the given number of times and keeps the smallest CPU time, the run least disturbed by
// other work; with zero runs it returns the 1e30 starting value.
double melhorDe(int vezes, const std::function<void()>& f) {
    double melhor = 1e30;
    for (int i = 0; i < vezes; ++i) {
        const double t0 = cpuMs();
        f();
        melhor = std::min(melhor, cpuMs() - t0);
    }
    return melhor;
}

// The ratio is records over nlohmann alone, e.g. 30 ms against 12 ms prints 2.50.
void linha(const char* oque, double registros, double json) {
    std::printf("%-44s %9.2f ms   nlohmann alone %9.2f ms   ratio %.2f\n", oque, registros, json,
                registros / json);
}

// 10,000 log entries with days cycling through 1 to 28 and hours through 0 to 23. Every 4th entry
// carries a request object, so 2,500 of them do. The dumped text is the single input both sides of
// the log lines read.
std::string documentoLogs() {
    TListaLogs logs;
    for (int i = 1; i <= 10000; ++i) {
        auto* l = new TLog;
        l->setId(i);
        l->setDataHora(vora::codificarData(2025, 12, 1 + i % 28) +
                       vora::codificarHora(i % 24, i % 60, i % 60));
        l->setMensagem("Tarefa " + std::to_string(i) + " concluída: cópia de segurança da base KORA gravada");
        l->setTipo(10001 + i % 7);
        l->setCodigoHistoricoAgendamento(i / 10);
        l->setCodigoHistoricoTarefa(i / 3);
        if (i % 4 == 0) l->setJsRequisicao(ordered_json{{"metodo", "executarAgenda"}, {"usuario", "admin"}});
        logs.mensagens().Add(l);
    }
    return logs.toJSON().dump();
}

// 2,000 pages of 5 messages each, 10,000 messages in all, with ids p*5+k. Each page is dumped to
// its own text, so reading parses 2,000 small documents rather than one large one.
std::vector<std::string> documentosPaginas() {
    std::vector<std::string> paginas;
    for (int p = 1; p <= 2000; ++p) {
        TMensagensPaginadas pagina;
        pagina.infoPaginacao().setPaginaAtual(p);
        pagina.infoPaginacao().setMaximoPaginas(2000);
        for (int k = 0; k < 5; ++k) {
            auto* m = new TMensagem;
            m->setId(p * 5 + k);
            m->sistemaOrigem().Setsigla("KORA");
            m->setCpfCnpj("11222333000181");
            m->setData(vora::codificarData(2025, 1 + p % 12, 1 + k));
            m->setHora(vora::codificarHora(k, p % 60, 30));
            m->setTipo(10001 + k);
            m->setTitulo("Importação de notas");
            m->setMensagem("Foram importadas 15 notas fiscais de entrada.\nVerifique o relatório.");
            m->setNomeEmpresa("Comércio de Alimentos Ltda");
            m->setVisualizada(k % 2);
            pagina.mensagens().Add(m);
        }
        paginas.push_back(pagina.toJSON().dump());
    }
    return paginas;
}

} // namespace

int main() {
    // Both inputs are built once, outside every timing.
    const std::string logs = documentoLogs();
    const std::vector<std::string> paginas = documentosPaginas();
    size_t bytesPaginas = 0;
    for (const auto& p : paginas)
        bytesPaginas += p.size();
    std::printf("TListaLogs: 10,000 entries, %zu bytes; TMensagensPaginadas: 2,000 pages, %zu bytes\n\n",
                logs.size(), bytesPaginas);

    const int vezes = 7;
    // Every timed lambda adds its result here so the work is used. The final return reads it.
    size_t sink = 0;

    linha("TListaLogs read (parse + fromJSON)",
          melhorDe(vezes,
                   [&] {
                       // A fresh list for each run, so every run parses and fills the same 10,000
                       // entries.
                       TListaLogs l;
                       l.fromJSON(ordered_json::parse(logs));
                       sink += l.mensagens().Count();
                   }),
          melhorDe(vezes, [&] { sink += ordered_json::parse(logs).size(); }));

    // The record and the parsed document are prepared before timing, so the write line compares
    // toJSON plus dump against dump alone on the same contents.
    TListaLogs lidos;
    lidos.fromJSON(ordered_json::parse(logs));
    const ordered_json docLogs = ordered_json::parse(logs);
    linha("TListaLogs write (toJSON + dump)", melhorDe(vezes, [&] { sink += lidos.toJSON().dump().size(); }),
          melhorDe(vezes, [&] { sink += docLogs.dump().size(); }));

    linha("2,000 pages read (parse + fromJSON)",
          melhorDe(vezes,
                   [&] {
                       // One record is read into for each page in turn across all 2,000 pages.
                       TMensagensPaginadas pagina;
                       for (const auto& p : paginas)
                           pagina.fromJSON(ordered_json::parse(p));
                       sink += pagina.mensagens().Count();
                   }),
          melhorDe(vezes, [&] {
              for (const auto& p : paginas)
                  sink += ordered_json::parse(p).size();
          }));

    // Each page is kept both as its own record and as its parsed document, so the write side
    // serialises identical contents either way.
    std::vector<std::unique_ptr<TMensagensPaginadas>> registros;
    std::vector<ordered_json> docs;
    for (const auto& p : paginas) {
        registros.push_back(std::make_unique<TMensagensPaginadas>());
        registros.back()->fromJSON(ordered_json::parse(p));
        docs.push_back(ordered_json::parse(p));
    }
    linha("2,000 pages write (toJSON + dump)",
          melhorDe(vezes,
                   [&] {
                       for (const auto& r : registros)
                           sink += r->toJSON().dump().size();
                   }),
          melhorDe(vezes, [&] {
              for (const auto& d : docs)
                  sink += d.dump().size();
          }));
    // The exit status is 1 only when nothing at all was counted, which keeps the accumulated
    // results in use.
    return sink == 0;
}
