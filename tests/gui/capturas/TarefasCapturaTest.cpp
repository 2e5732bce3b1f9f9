// Screenshots of the task catalogue, the task editors and both server pickers, written into
// docs/screenshots (or the folder VORA_CAPTURAS names): `scripts/test -L capturas`.
#include "client/tasks/TfrmListaTarefas.h"
#include "client/tasks/TfrmSelecaoArquivoServidor.h"
#include "client/tasks/TfrmSelecaoPastaServidor.h"
#include "client/tasks/TfrmTarefaBackup.h"
#include "client/tasks/TfrmTarefaExterna.h"
#include "client/tasks/TfrmTarefaGenerica.h"
#include "client/tasks/TfrmTarefaInterligacao.h"
#include "client/widgets/TControleEdicao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

#ifdef VORA_COM_SERVIDOR
#include "backend/sistemas/TBaseEmpresas.h"
#include "backend/sistemas/TSistemasIrmaos.h"
#include "tests/gui/TarefasAmbiente.h"
#include "tests/gui/capturas/PastaCapturas.h"
#include "tests/gui/capturas/PrincipalCaptura.h"

namespace {

// The window as it is drawn (the shell's captures also leave every button unhovered).
void salvarTarefa(QWidget* w, const char* nome) {
    // Processes events so pending layout and painting are done before grab(). The ASSERT only
    // leaves this helper, but it still fails the test.
    QCoreApplication::processEvents();
    const QString arquivo = QDir(pastaCapturas()).filePath(QLatin1String(nome));
    ASSERT_TRUE(w->grab().save(arquivo)) << arquivo.toStdString();
}

// Makes the screenshot folder before TarefasAmbiente starts. If the folder can't be made, the
// ASSERT ends SetUp and the test body doesn't run.
class CapturasTarefas : public TarefasAmbiente {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath(pastaCapturas())) << pastaCapturas().toStdString();
        TarefasAmbiente::SetUp();
    }
};

} // namespace

TEST_F(CapturasTarefas, Catalogo) {
    PrincipalCaptura principal;
    // mostrar hands the window to the main window, so PrincipalCaptura's destructor also destroys
    // it.
    auto* c = principal.mostrar(new TfrmListaTarefas);
    c->sbtnKora->click();
    salvarTarefa(c, "tarefas-catalogo.png");
}

TEST_F(CapturasTarefas, EditorGenericoComEmpresas) {
    PrincipalCaptura principal;
    auto* j = principal.mostrar(TfrmTarefaGenerica::criar<TfrmTarefaGenerica>(
        nullptr, QStringLiteral("Tarefas - Download Distribuição SAT-SC - NF-e"), 10009, 100610));
    // Three more tasks, so the grid shows a list.
    for (const char* d : {"NF-e filial", "NF-e escritório", "NF-e mensal"}) {
        // Each pass adds a task, picks the base by its text, marks every company, sets the
        // description and saves. setCurrentIndex doesn't emit activated, so the signal is emitted
        // by hand for the window to react to the new base.
        j->btnAdicionar->click();
        j->cbBases->setCurrentIndex(j->cbBases->findText("FILIAL"));
        emit j->cbBases->activated(j->cbBases->currentIndex());
        j->btnMarcarTodasEmpresasClick();
        j->edDescricao->setText(QString::fromUtf8(d));
        j->btnSalvar->click();
    }
    // Back on the first row before editing, so the checked boxes below belong to that row's task.
    j->gridTarefas->setCurrentCell(0, 0);
    // An edit under way: some companies checked, "Salvar" enabled.
    for (int i = 0; i < j->clbEmpresas->count(); i += 3)
        j->clbEmpresas->item(i)->setCheckState(Qt::Checked);
    salvarTarefa(j, "tarefas-editor-generico.png");
    // Ends the pending edit while the window is still alive; the main window only destroys it when
    // principal goes out of scope.
    j->edicao()->concluir();
}

TEST_F(CapturasTarefas, SeletorDePasta) {
    // Four folders on the server side. The picker opens at D:\BACKUP\DIARIO\, whose listing holds
    // KORA and LUVE.
    criarPasta("D:\\BACKUP\\DIARIO\\KORA");
    criarPasta("D:\\BACKUP\\DIARIO\\LUVE");
    criarPasta("D:\\BACKUP\\SEMANAL");
    criarPasta("D:\\ARQUIVO");
    // The second lambda makes the call that opens the picker and yields its std::string. The first
    // lambda works on the open picker, reached through frmSelecaoPastaServidor: it selects row 1,
    // calls the double-click handler and takes the picture.
    comDialogo<TfrmSelecaoPastaServidor, std::string>(
        frmSelecaoPastaServidor,
        [](TfrmSelecaoPastaServidor* d) {
            d->lbPastas->setCurrentRow(1);
            d->lbPastasDblClick();
            salvarTarefa(d, "tarefas-seletor-pasta.png");
        },
        [] { return selecionarPastaServidor("D:\\BACKUP\\DIARIO\\", true); });
}

TEST_F(CapturasTarefas, SeletorDeArquivo) {
    // One file in a subfolder and one at the top of C:\SCRIPTS. The starting path names teste.bat,
    // which isn't created here.
    criarArquivo("C:\\SCRIPTS\\diario\\limpeza.bat");
    criarArquivo("C:\\SCRIPTS\\relatorio.exe");
    comDialogo<TfrmSelecaoArquivoServidor, std::string>(
        frmSelecaoArquivoServidor,
        [](TfrmSelecaoArquivoServidor* d) { salvarTarefa(d, "tarefas-seletor-arquivo.png"); },
        [] { return selecionarArquivoServidor("C:\\SCRIPTS\\teste.bat", true); });
}

TEST_F(CapturasTarefas, EditorBackup) {
    PrincipalCaptura principal;
    auto* j = principal.mostrar(TfrmTarefaGenerica::criar<TfrmTarefaBackup>(nullptr));
    // The demo's KORA backup, with its companies and the optional folders of the server.
    salvarTarefa(j, "tarefas-editor-backup.png");
    j->edicao()->concluir();
}

TEST_F(CapturasTarefas, EditorTarefaExterna) {
    PrincipalCaptura principal;
    auto* j = principal.mostrar(TfrmTarefaGenerica::criar<TfrmTarefaExterna>(nullptr));
    // Two command lines, the second with an argument, so the editor shows more than one line.
    j->mComando->setPlainText(QStringLiteral("C:\\SCRIPTS\\teste.bat\nC:\\SCRIPTS\\limpeza.bat /s"));
    salvarTarefa(j, "tarefas-editor-externa.png");
    j->edicao()->concluir();
}

TEST_F(CapturasTarefas, EditorInterligacao) {
    PrincipalCaptura principal;
    auto* j = principal.mostrar(TfrmTarefaGenerica::criar<TfrmTarefaInterligacao>(nullptr));
    salvarTarefa(j, "tarefas-editor-interligacao.png");
    j->edicao()->concluir();
}
#endif
