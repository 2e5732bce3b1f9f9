// Screenshot of the run history: "Executar" on a demo schedule that already ran on its own for
// a few weeks, then "Histórico", written into docs/screenshots (or the folder VORA_CAPTURAS
// names): `scripts/test -L capturas`.
#ifdef VORA_COM_SERVIDOR
#include "backend/agenda/TAgendador.h"
#include "backend/agenda/TRepositorioExecucoes.h"
#include "backend/tarefas/TAreaTarefas.h"
#include "client/tasks/TfrmHistoricoAgendamento.h"
#include "tests/gui/AgendaAmbiente.h"
#include "tests/gui/capturas/PastaCapturas.h"
#include "tests/gui/capturas/PrincipalCaptura.h"

#include <QDir>
#include <QPixmap>

#include <cstdio>

TEST_F(AgendaAmbiente, CapturaHistorico) {
    const QString destino = pastaCapturas();
    ASSERT_TRUE(QDir().mkpath(destino)) << destino.toStdString();
    // Four weeks of mornings: a few seconds each, one slow day, two failures, one retry.
    {
        Transacao t(servidor->ctx().banco());
        TRepositorioExecucoes r(t.conexao());
        for (int d = 1; d <= 28; ++d) {
            const int segundos = d == 17 ? 38 : 9 + (d * 7) % 6;
            const bool falha = d == 9 || d == 22;
            char inicio[32], meio[32], fim[32];
            std::snprintf(inicio, sizeof inicio, "2026-11-%02dT07:30:00", d);
            std::snprintf(meio, sizeof meio, "2026-11-%02dT07:30:%02d", d, segundos / 3);
            std::snprintf(fim, sizeof fim, "2026-11-%02dT07:30:%02d", d, segundos);
            const int64_t id = r.abrirAgendamento(idRotinasSemanais, "timer", 0, inicio);
            r.fecharTarefa(r.abrirTarefa(id, 10102, inicio), "ok", "1 comando(s)", meio);
            r.fecharTarefa(r.abrirTarefa(id, 10104, meio), falha ? "error" : "ok",
                           falha ? "Portal SAT/SC indisponível (HTTP 503)." : "5 empresa(s), 12 documento(s)",
                           fim);
            r.fecharAgendamento(id, falha ? "error" : "ok", fim);
        }
        t.confirmar();
    }
    PrincipalCaptura principal;
    TfrmAgendamento* j = principal.mostrar(new TfrmAgendamento);
    selecionar(j, idRotinasSemanais);
    prompts.proximaResposta(Prompts::Sim);
    j->btnExecutar->click();
    TAreaTarefas::de(servidor->ctx()).agendador().aguardarOcioso();
    j->btnHistorico->click();
    TfrmHistoricoAgendamento* h = frmHistoricoAgendamento;
    ASSERT_TRUE(h);
    QApplication::processEvents();
    EXPECT_TRUE(h->grab().save(QDir(destino).filePath("historico.png")));
    EXPECT_TRUE(prompts.erros().empty()) << prompts.erros()[0];
}
#endif
