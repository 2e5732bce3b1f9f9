// Screenshots of the schedules window showing a weekly schedule and of the task selection dialog,
// written into docs/screenshots (or the folder VORA_CAPTURAS names): `scripts/test -L capturas`.
#ifdef VORA_COM_SERVIDOR
#include "tests/gui/AgendaAmbiente.h"
#include "tests/gui/capturas/PastaCapturas.h"
#include "tests/gui/capturas/PrincipalCaptura.h"

#include <QDir>
#include <QPixmap>

TEST_F(AgendaAmbiente, CapturasAgendamento) {
    const QString destino = pastaCapturas();
    ASSERT_TRUE(QDir().mkpath(destino)) << destino.toStdString();
    auto gravar = [&](QWidget* w, const char* nome) {
        QApplication::processEvents();
        EXPECT_TRUE(w->grab().save(QDir(destino).filePath(nome))) << nome;
    };
    // A failed schedule waiting for its retry shows on yellow.
    sql("UPDATE schedules SET failed_attempts = 1 WHERE id = ?", idTesteFalha);
    PrincipalCaptura principal;
    TfrmAgendamento* j = principal.mostrar(new TfrmAgendamento);
    selecionar(j, idRotinasSemanais);
    gravar(j, "agendamento.png");

    TTarefa tarefa;
    TfrmSelecaoTarefa selecao(j, tarefa);
    selecao.show();
    const int i = selecao.cbTarefas->findText("10101 - ", Qt::MatchStartsWith);
    selecao.cbTarefas->setCurrentIndex(i);
    emit selecao.cbTarefas->activated(i);
    gravar(&selecao, "selecao-tarefa.png");
    selecao.btnCancelar->click();
    EXPECT_TRUE(prompts.erros().empty()) << prompts.erros()[0];
}
#endif
