// Prints ms per log row appended to TfrmLog and ms per page of TfrmMensagens (next page:
// request, grid rebuild, template fill and the viewed mark), offscreen, against the reference
// server in-process on 127.0.0.1.
#include "backend/Configuracao.h"
#include "backend/Consulta.h"
#include "backend/Transacao.h"
#include "bench/AmbienteBench.h"
#include "client/app/TdmRecursos.h"
#include "client/messages/TPastaPrograma.h"
#include "client/messages/TfrmLog.h"
#include "client/messages/TfrmMensagens.h"
#include "client/server/TCM.h"
#include "client/widgets/PromptsRoteirizados.h"
#include "model/TUsuario.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

namespace {
using relogio = std::chrono::steady_clock;

// Converts a steady_clock duration to fractional milliseconds, so per-row figures well under one
// millisecond keep their digits after the division by the row count.
double ms(relogio::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}
} // namespace

int main(int argc, char** argv) {
    // Set before QApplication is built, because the platform plugin is chosen when it is
    // constructed; offscreen lets the windows be shown and painted without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir pasta;
    // The message template is copied into a temporary folder, and definir then makes that folder
    // the program folder; QTemporaryDir removes it when main returns.
    QDir().mkpath(pasta.filePath("templates"));
    QFile::copy(QStringLiteral(VORA_PASTA_RECURSOS "/templates/mensagem.rtf"),
                pasta.filePath("templates/mensagem.rtf"));
    TPastaPrograma::definir(pasta.path());
    // Kept alive for the whole run; its erros() count is printed with the message figures.
    PromptsRoteirizados prompts;

    AmbienteBench ambiente("msg", false);
    ServidorVora& servidor = ambiente.servidor;

    // 1. 5 000 log rows, in refreshes of 100 as the timer brings them.
    {
        TfrmLog log;
        log.resize(1000, 600);
        // A fresh list is installed, and each batch below clears it and refills it with the next
        // 100 rows.
        log.listaLogs = std::make_unique<TListaLogs>();
        const int total = 5000, porLote = 100;
        relogio::duration gasto{};
        // total / porLote gives 50 batches of 100 rows each.
        for (int lote = 0; lote < total / porLote; ++lote) {
            auto& lista = log.listaLogs->mensagens();
            lista.Clear();
            for (int i = 0; i < porLote; ++i) {
                auto* e = new TLog;
                // Ids run on across batches: batch 3 with i = 0 gives 301, and the last row of the
                // last batch gives 5000.
                const int n = lote * porLote + i + 1;
                e->setId(n);
                // Every seventh row (7, 14, 21, …) gets type 10001, and all the others get 10005.
                e->setTipo(n % 7 == 0 ? 10001 : 10005);
                // n / 86400.0 is n seconds as a fraction of a day, so each row is one second after
                // the one before.
                e->setDataHora(46000.5 + n / 86400.0);
                // Every fifth message gets the long suffix, so some rows need more than one line
                // in the grid.
                e->setMensagem("Evolução da tarefa " + std::to_string(n) +
                               (n % 5 == 0
                                    ? ": um texto mais longo que precisa de mais de uma linha na coluna "
                                      "de mensagens para caber inteiro na grade do log do servidor"
                                    : ""));
                lista.Add(e);
            }
            // Only acrescentar is timed, so building the TLog rows is not in the figure.
            const auto t0 = relogio::now();
            log.acrescentar();
            gasto += relogio::now() - t0;
        }
        std::printf("log: %d rows appended, %.4f ms per row (%.1f ms total), last id %d\n", total,
                    ms(gasto) / total, ms(gasto), log.UltimoLog);
    }

    // 2. 200 pages of messages: 1 000 messages, next page 199 times after opening on page 1.
    {
        {
            // All 1,000 inserts run in one transaction and are committed before the window opens,
            // so its first page already counts them.
            Transacao t(servidor.contexto().banco());
            // The type cycles through 10001 to 10005 (i = 1 gives 10002), and each body holds
            // braces and a CRLF.
            for (int i = 1; i <= 1000; ++i)
                Consulta(t.conexao(),
                         "INSERT INTO messages (user_id, origin_system_id, target_system_id, msg_date, "
                         "msg_time, type, "
                         "title, body) VALUES (10001, 10007, 10007, '2026-12-01', '08:00:00', ?, ?, ?)",
                         10001 + i % 5, "Mensagem " + std::to_string(i),
                         "Corpo {" + std::to_string(i) + "}\r\nfim")
                    .executar();
            t.confirmar();
        }
        TfrmMensagens janela;
        janela.show();
        // The page count is read from the label the window filled when it opened; after page 1,
        // paginas - 1 clicks reach the last page.
        const int paginas = janela.stTotalPaginas->text().toInt();
        const auto t0 = relogio::now();
        // With a single page the loop does not run, and the std::max(1, ...) in the printf keeps
        // the per-page division from dividing by zero.
        for (int p = 1; p < paginas; ++p)
            janela.btnNextClick();
        const auto gasto = relogio::now() - t0;
        std::printf("messages: %d pages, %.3f ms per page (%.1f ms total), last page %s, errors %zu\n",
                    paginas, ms(gasto) / std::max(1, paginas - 1), ms(gasto),
                    janela.stPaginaAtual->text().toUtf8().constData(), prompts.erros().size());
    }

    return 0;
}
