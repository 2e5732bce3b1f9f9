// The external task editor against the reference server with the demo data: the command chosen
// through the server file picker, multi-line commands kept line by line, and its checks.
#include "client/tasks/TCamposTarefa.h"
#include "client/tasks/TfrmTarefaExterna.h"

#include <gtest/gtest.h>

// separarLinhas splits on "\n" and drops a "\r" before it. It drops the empty piece after a final
// newline but keeps inner empty lines, and empty text gives no lines. juntarLinhas joins with
// "\n", so it undoes the split for these cases.
TEST(CamposTarefa, LinhasDoMemo) {
    const struct {
        const char* texto;
        std::vector<std::string> linhas;
    } casos[] = {
        {"", {}},
        {"C:\\A\\run.bat", {"C:\\A\\run.bat"}},
        {"a\nb", {"a", "b"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\n\nb", {"a", "", "b"}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TCamposTarefa::separarLinhas(c.texto), c.linhas) << c.texto;
    EXPECT_EQ(TCamposTarefa::juntarLinhas({"a", "", "b"}), "a\n\nb");
}

#ifdef VORA_COM_SERVIDOR
#include "client/tasks/TfrmSelecaoArquivoServidor.h"
#include "client/widgets/TControleEdicao.h"
#include "client/widgets/TRotuloLink.h"
#include "tests/gui/TarefasAmbiente.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {

// Two batch files in C:\SCRIPTS give the file picker something to list. The rest of the fixture
// mirrors the backup fixture.
class TarefaExternaServidor : public TarefasAmbiente {
protected:
    void SetUp() override {
        TarefasAmbiente::SetUp();
        criarArquivo("C:\\SCRIPTS\\copia.bat");
        criarArquivo("C:\\SCRIPTS\\limpa.bat");
    }
    void TearDown() override {
        fechar();
        TarefasAmbiente::TearDown();
    }
    // Closes any previous window first, so each call reads the server's current tasks afresh.
    TfrmTarefaExterna* abrir() {
        fechar();
        janela = TfrmTarefaGenerica::criar<TfrmTarefaExterna>(nullptr);
        janela->resize(900, 640);
        janela->show();
        return janela.data();
    }
    void fechar() {
        if (janela) {
            janela->edicao()->concluir();
            delete janela.data();
        }
    }
    // The raw JSON of every task of type 10010 as the server returns it.
    nlohmann::ordered_json tarefas() {
        return servidor->get("TTarefaMetodos", "getTarefasPorTipo", {"10010"}).resultado();
    }
    static nlohmann::ordered_json porDescricao(const nlohmann::ordered_json& lista, const std::string& d) {
        for (const auto& t : lista)
            if (t["descricao"] == d) return t;
        return nullptr;
    }
    // The command lines as the client reads them (the wire form doubles backslashes).
    static nlohmann::ordered_json comando(const nlohmann::ordered_json& json) {
        // The memo's field is read back as a list of lines, one entry per command line.
        TTarefa t;
        t.fromJSON(json);
        return TCamposTarefa::linhas(t, "editComandoExecutavel");
    }
    static bool editando(const TfrmTarefaGenerica* j) {
        return j->btnSalvar->isEnabled() && j->btnCancelar->isEnabled();
    }
    static void selecionarLinha(TfrmTarefaGenerica* j, const QString& descricao) {
        for (int i = 0; i < j->gridTarefas->rowCount(); ++i)
            if (j->gridTarefas->item(i, 1) && j->gridTarefas->item(i, 1)->text() == descricao) {
                j->gridTarefas->setCurrentCell(i, 0);
                return;
            }
        ADD_FAILURE() << "no row " << descricao.toStdString();
    }
    // "Editar", then `acao` on the file dialog.
    void escolher(TfrmTarefaExterna* j, const std::function<void(TfrmSelecaoArquivoServidor*)>& acao) {
        // acao runs on the dialog once it is shown. The second lambda opens the dialog by emitting
        // clicado on the "Editar" link.
        comDialogo<TfrmSelecaoArquivoServidor, int>(frmSelecaoArquivoServidor, acao, [&] {
            emit j->lbEditarCaminho->clicado();
            return 0;
        });
    }
    // Picks the drive, then enters the folder by double-clicking its first exact match.
    static void abrirPasta(TfrmSelecaoArquivoServidor* d, const QString& unidade, const QString& pasta) {
        d->cbUnidades->setCurrentText(unidade);
        d->cbUnidadesChange();
        const auto achados = d->lbPastas->findItems(pasta, Qt::MatchExactly);
        ASSERT_FALSE(achados.isEmpty()) << pasta.toStdString();
        d->lbPastas->setCurrentItem(achados.first());
        d->lbPastasDblClick();
    }
    // Only selects the file. The caller decides between Ok and Cancel.
    static void escolherArquivo(TfrmSelecaoArquivoServidor* d, const QString& nome) {
        const auto achados = d->lbArquivo->findItems(nome, Qt::MatchExactly);
        ASSERT_FALSE(achados.isEmpty()) << nome.toStdString();
        d->lbArquivo->setCurrentItem(achados.first());
    }

    QPointer<TfrmTarefaExterna> janela;
};

} // namespace

// The demo data's first external task is shown without editing. Its command starts in C:\SCRIPTS\.
TEST_F(TarefaExternaServidor, JanelaEPrimeiraTarefa) {
    TfrmTarefaExterna* j = abrir();
    EXPECT_EQ(j->windowTitle(), "Tarefas - Tarefa Externa");
    EXPECT_EQ(j->contextoAjuda(), 100606);
    EXPECT_EQ(j->objectName(), "frmTarefaExterna");
    EXPECT_EQ(j->tipoTarefa(), 10010);
    EXPECT_TRUE(j->cbBases->isHidden());
    EXPECT_TRUE(j->Base->isHidden());
    EXPECT_TRUE(j->PainelEmpresas->isHidden());
    EXPECT_EQ(j->lbComando->text(), "Comando a ser executado");
    EXPECT_EQ(j->lbEditarCaminho->text(), "Editar");
    EXPECT_FALSE(j->lbEditarCaminho->accessibleName().isEmpty());
    ASSERT_NE(j->tarefaCorrente(), nullptr);
    EXPECT_EQ(j->edDescricao->text(), QString::fromStdString(j->tarefaCorrente()->descricao()));
    EXPECT_TRUE(j->mComando->toPlainText().startsWith("C:\\SCRIPTS\\"));
    EXPECT_FALSE(editando(j));
    EXPECT_TRUE(prompts.textos().empty());
}

TEST_F(TarefaExternaServidor, IdaEVoltaComOSeletorEVariasLinhas) {
    TfrmTarefaExterna* j = abrir();
    j->btnAdicionar->click();
    EXPECT_TRUE(j->tarefaInserida());
    EXPECT_EQ(j->edDescricao->text(), "Tarefa externa - ");
    EXPECT_EQ(j->mComando->toPlainText(), "");
    EXPECT_TRUE(editando(j));

    // Saving asks for the command first, then for the description.
    j->btnSalvar->click();
    // Prompts is never cleared in this test, so errors accumulate. The later count of two shows
    // that each of these failed saves added exactly one message.
    EXPECT_EQ(prompts.erros(), std::vector<std::string>{"O campo 'Comando Executável' deve possuir valor."});
    j->edDescricao->clear();
    j->btnSalvar->click();
    EXPECT_EQ(prompts.erros().back(), "O campo 'Descrição' deve possuir valor.");
    j->edDescricao->setText("Cópia e limpeza");

    // The picker: the chosen program goes into the command.
    escolher(j, [&](TfrmSelecaoArquivoServidor* d) {
        abrirPasta(d, "C:", "SCRIPTS");
        escolherArquivo(d, "copia.bat");
        d->btnOk->click();
    });
    EXPECT_EQ(j->mComando->toPlainText(), "C:\\SCRIPTS\\copia.bat");
    // Cancelling the picker leaves the command as it was.
    escolher(j, [&](TfrmSelecaoArquivoServidor* d) {
        abrirPasta(d, "C:", "SCRIPTS");
        escolherArquivo(d, "limpa.bat");
        d->btnCancelar->click();
    });
    EXPECT_EQ(j->mComando->toPlainText(), "C:\\SCRIPTS\\copia.bat");
    // Appends the second command on a new line after the picked one.
    j->mComando->appendPlainText("C:\\SCRIPTS\\limpa.bat /s");
    j->btnSalvar->click();
    // Still two errors, so this Save added none and the task was written.
    ASSERT_EQ(prompts.erros().size(), 2u) << prompts.erros().back();

    auto t = porDescricao(tarefas(), "Cópia e limpeza");
    ASSERT_TRUE(t.is_object());
    EXPECT_EQ(comando(t), nlohmann::ordered_json({"C:\\SCRIPTS\\copia.bat", "C:\\SCRIPTS\\limpa.bat /s"}));
    // This type keeps no base and no companies.
    EXPECT_EQ(t["base"], "");
    EXPECT_EQ(t["listaCodigosEmpresas"], nlohmann::ordered_json::array());
    EXPECT_FALSE(editando(j));
    EXPECT_FALSE(j->tarefaInserida());

    // Reopened: the same two lines.
    j = abrir();
    selecionarLinha(j, "Cópia e limpeza");
    EXPECT_EQ(j->edDescricao->text(), "Cópia e limpeza");
    EXPECT_EQ(j->mComando->toPlainText(), "C:\\SCRIPTS\\copia.bat\nC:\\SCRIPTS\\limpa.bat /s");
    EXPECT_FALSE(editando(j));

    // Edit: typing is an edit; the picker starts from the whole memo and replaces it.
    j->mComando->setFocus();
    // selectAll followed by insertPlainText replaces the whole memo, and the editor counts it as
    // an edit.
    j->mComando->selectAll();
    j->mComando->insertPlainText("C:\\SCRIPTS\\limpa.bat");
    EXPECT_TRUE(editando(j));
    j->btnSalvar->click();
    t = porDescricao(tarefas(), "Cópia e limpeza");
    EXPECT_EQ(comando(t), nlohmann::ordered_json({"C:\\SCRIPTS\\limpa.bat"}));

    // A command the server refuses stays on screen with the edit open.
    j->mComando->setPlainText("C:\\SCRIPTS\\nao-existe.bat");
    // The server refuses a command file that does not exist. One more error is added and the edit
    // stays open, so Cancel can bring back the last saved command.
    j->btnSalvar->click();
    ASSERT_EQ(prompts.erros().size(), 3u);
    EXPECT_TRUE(editando(j));
    j->btnCancelar->click();
    EXPECT_EQ(j->mComando->toPlainText(), "C:\\SCRIPTS\\limpa.bat");

    // "-" removes it.
    selecionarLinha(j, "Cópia e limpeza");
    // The row is selected again before removal, and afterwards the task is gone from the server.
    j->btnRemover->click();
    EXPECT_TRUE(porDescricao(tarefas(), "Cópia e limpeza").is_null());
}
#endif
