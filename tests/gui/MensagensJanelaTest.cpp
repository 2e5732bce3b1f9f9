// The messages window against the reference server.
#include "client/messages/TfrmMensagens.h"
#include "model/TDateTime.h"

#include <QFile>
#include <gtest/gtest.h>

#ifdef VORA_COM_SERVIDOR
#include "tests/gui/MensagensAmbiente.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QToolButton>

#include <algorithm>

#include <vector>

namespace {

// Fixture that opens the messages window against the server and reads the grid back. `janela` is a
// QPointer, so TearDown can delete a window that was never opened or is already gone.
class MensagensJanelaServidor : public MensagensAmbiente {
protected:
    void TearDown() override {
        // The hook is static, and PaginaVaziaEImpressao installs a lambda that captures a local by
        // reference. It must be cleared before the next test runs.
        TfrmMensagens::abrirArquivo = nullptr;
        delete janela.data();
        MensagensAmbiente::TearDown();
    }
    // `n` unread messages "Mensagem 1" .. "Mensagem n"; ids in creation order.
    std::vector<int64_t> criar(int n, int32_t tipo = 10004) {
        std::vector<int64_t> ids;
        for (int i = 1; i <= n; ++i)
            ids.push_back(novaMensagem("Mensagem " + std::to_string(i), tipo));
        return ids;
    }
    TfrmMensagens* abrir() {
        janela = new TfrmMensagens;
        janela->show();
        return janela.data();
    }
    // Returns an empty string when the cell has no item, so callers need not check for null.
    static QString celula(TfrmMensagens* j, int linhaGrade, int coluna) {
        const QTableWidgetItem* item = j->grid->item(linhaGrade, coluna);
        return item ? item->text() : QString();
    }
    // Ids shown in the grid, top to bottom.
    static std::vector<int64_t> idsNaGrade(TfrmMensagens* j) {
        std::vector<int64_t> ids;
        for (int r = 0; r < j->grid->rowCount(); ++r)
            if (!celula(j, r, 1).isEmpty()) ids.push_back(celula(j, r, 1).toLongLong());
        return ids;
    }
    QPointer<TfrmMensagens> janela;
};

} // namespace

// Seven messages at five per page give pages "1" of "2" and five rows. Opening the window shows
// the newest message and marks only that one as viewed. Bold titles mark unread rows: row 0 was
// just viewed and row 1 was not.
TEST_F(MensagensJanelaServidor, AbrirMostraEMarcaSoAPrimeira) {
    const auto ids = criar(7);
    TfrmMensagens* j = abrir();
    // The streamed `erros()[0]` is evaluated only when the assertion fails, and then the list is
    // not empty.
    ASSERT_TRUE(prompts.erros().empty()) << prompts.erros()[0];
    EXPECT_EQ(j->stPaginaAtual->text(), "1");
    EXPECT_EQ(j->stTotalPaginas->text(), "2");
    EXPECT_EQ(j->grid->rowCount(), 5);
    EXPECT_EQ(j->grid->horizontalHeaderItem(4)->text(), QString::fromUtf8("Título"));
    // Newest first: the first row is the last one created, and only it is viewed.
    EXPECT_EQ(idsNaGrade(j).front(), ids.back());
    EXPECT_EQ(visualizada(ids.back()), 1);
    for (std::size_t i = 0; i + 1 < ids.size(); ++i)
        EXPECT_EQ(visualizada(ids[i]), 0) << i;
    EXPECT_TRUE(j->reMensagem->isVisibleTo(j));
    EXPECT_TRUE(j->reMensagem->toPlainText().contains("Mensagem 7"));
    EXPECT_FALSE(j->grid->item(0, 4)->font().bold());
    EXPECT_TRUE(j->grid->item(1, 4)->font().bold());
    // Column 0 is the fixed-width mark column. The remaining widths are capped, with the last
    // column taking the slack.
    EXPECT_EQ(j->grid->columnWidth(0), 20);
    // The last column takes the room left.
    for (int c = 1; c < 7; ++c)
        EXPECT_LE(j->grid->columnWidth(c), 274);

    // Clicking another row shows and marks exactly that message.
    j->grid->setCurrentCell(2, 1);
    j->gridClick();
    EXPECT_EQ(visualizada(ids[ids.size() - 3]), 1);
    EXPECT_EQ(visualizada(ids[ids.size() - 2]), 0);
    EXPECT_TRUE(j->reMensagem->toPlainText().contains("Mensagem 5"));
}

// Twelve messages at five per page split into 5, 5 and 2 rows, giving three pages. Prior on page 1
// and Next on page 3 leave the page unchanged. The last row of page 3 is the oldest message, and
// the first row of page 1 is the newest.
TEST_F(MensagensJanelaServidor, PaginacaoNasDuasPontas) {
    criar(12);
    TfrmMensagens* j = abrir();
    j->btnPriorClick();
    EXPECT_EQ(j->stPaginaAtual->text(), "1");
    j->btnNextClick();
    EXPECT_EQ(j->stPaginaAtual->text(), "2");
    j->btnLastClick();
    EXPECT_EQ(j->stPaginaAtual->text(), "3");
    EXPECT_EQ(j->grid->rowCount(), 2);
    j->btnNextClick();
    EXPECT_EQ(j->stPaginaAtual->text(), "3");
    EXPECT_EQ(celula(j, 1, 4), "Mensagem 1");
    j->btnFirstClick();
    EXPECT_EQ(j->stPaginaAtual->text(), "1");
    EXPECT_EQ(celula(j, 0, 4), "Mensagem 12");
    EXPECT_TRUE(prompts.erros().empty());
}

// The grid holds five messages: three of type 10004, one error (10002) and one success (10003)
// dated 2026-01-15. The type filter "Erro" keeps only the error. The date filter keeps only the
// dated one.
TEST_F(MensagensJanelaServidor, FiltrosDeTipoDataETituloETodosRedefine) {
    criar(3, 10004);
    const int64_t erro = novaMensagem("Falha na rotina", 10002);
    NovaMensagem antiga;
    antiga.titulo = "Backup concluído";
    antiga.tipo = 10003;
    antiga.data = "2026-01-15";
    antiga.hora = "10:00:00";
    const int64_t idAntiga = novaMensagem(antiga);
    TfrmMensagens* j = abrir();
    ASSERT_EQ(idsNaGrade(j).size(), 5u);

    j->cbTipoFiltro->setCurrentText("Erro");
    j->sSpeedButton1Click();
    EXPECT_TRUE(j->filtroAtivo);
    EXPECT_EQ(idsNaGrade(j), std::vector<int64_t>{erro});

    // Switching to "Data" resets the picker to today. Reading the date both before and after the
    // switch tolerates a midnight rollover between the two reads.
    const QDate antes = QDate::currentDate();
    j->cbFiltro->setCurrentText("Data");
    const QDate depois = QDate::currentDate(); // the day may turn in between
    EXPECT_FALSE(j->cbTipoFiltro->isVisibleTo(j));
    EXPECT_TRUE(j->dtFiltro->isVisibleTo(j));
    EXPECT_TRUE(j->dtFiltro->date() == antes || j->dtFiltro->date() == depois)
        << j->dtFiltro->date().toString().toStdString();
    j->dtFiltro->setDate(QDate(2026, 1, 15));
    j->sSpeedButton1Click();
    EXPECT_EQ(idsNaGrade(j), std::vector<int64_t>{idAntiga});
    EXPECT_EQ(celula(j, 0, 5), "15/01/2026");

    // "Todos" goes back to the unfiltered first page.
    j->cbFiltro->setCurrentText("Tipo");
    j->cbTipoFiltro->setCurrentText("Todos");
    j->sSpeedButton1Click();
    EXPECT_FALSE(j->filtroAtivo);
    EXPECT_EQ(idsNaGrade(j).size(), 5u);

    // The title goes with every request, filter or not.
    j->edtTitulo->setText("backup conc");
    j->btnAtualizarClick();
    EXPECT_EQ(idsNaGrade(j), std::vector<int64_t>{idAntiga});
    EXPECT_TRUE(prompts.erros().empty());
}

// Eight messages put five rows on page 1. Double-clicking rows 0, 2 and 4 marks them. A second
// double-click on row 2 unmarks it, and a third marks it again. A "No" answer deletes nothing.
// "Yes" deletes exactly the three marked rows and clears every mark and the select-all box.
TEST_F(MensagensJanelaServidor, ExcluirMarcadasDeBaixoParaCima) {
    const auto ids = criar(8);
    TfrmMensagens* j = abrir();
    const auto naGrade = idsNaGrade(j);
    ASSERT_EQ(naGrade.size(), 5u);
    // `marcada` takes a 1-based row: grid row r is `marcada(r + 1)`, so row 0 is `marcada(1)`.
    for (int r : {0, 2, 4}) {
        j->grid->setCurrentCell(r, 1);
        j->gridDblClick();
    }
    EXPECT_TRUE(j->marcada(1));
    EXPECT_FALSE(j->marcada(2));
    j->grid->setCurrentCell(2, 1);
    j->gridDblClick(); // toggles back
    EXPECT_FALSE(j->marcada(3));
    j->grid->setCurrentCell(2, 1);
    j->gridDblClick();

    // Queues the answer for the next question the window asks.
    prompts.proximaResposta(Prompts::Nao);
    j->btnRemoverClick();
    EXPECT_EQ(quantidadeMensagens(), 8);
    ASSERT_EQ(prompts.registros().size(), 1u);
    EXPECT_EQ(prompts.registros()[0].texto, "Deseja excluir a(s) mensagem(ns) selecionada(s)?");
    EXPECT_EQ(prompts.registros()[0].titulo, "Atenção");

    prompts.proximaResposta(Prompts::Sim);
    j->btnRemoverClick();
    EXPECT_EQ(quantidadeMensagens(), 5);
    EXPECT_FALSE(existe(naGrade[0]));
    EXPECT_TRUE(existe(naGrade[1]));
    EXPECT_FALSE(existe(naGrade[2]));
    EXPECT_TRUE(existe(naGrade[3]));
    EXPECT_FALSE(existe(naGrade[4]));
    EXPECT_FALSE(j->cbSelecionarTodas->isChecked());
    for (int r = 1; r <= j->grid->rowCount(); ++r)
        EXPECT_FALSE(j->marcada(r));
    EXPECT_TRUE(prompts.erros().empty());
}

// All four messages fit on one page, so select-all has to mark rows 1 to 4 and clearing it has to
// unmark them.
TEST_F(MensagensJanelaServidor, SelecionarTodasMarcaEDesmarca) {
    criar(4);
    TfrmMensagens* j = abrir();
    j->cbSelecionarTodas->setChecked(true);
    for (int r = 1; r <= 4; ++r)
        EXPECT_TRUE(j->marcada(r));
    j->cbSelecionarTodas->setChecked(false);
    for (int r = 1; r <= 4; ++r)
        EXPECT_FALSE(j->marcada(r));
}

// There are five messages, two of them titled "Backup…". The question asked depends on whether a
// filter or a title is set. "Yes" to the filter question deletes only the title matches, leaving
// 3, and keeps the title text.
TEST_F(MensagensJanelaServidor, ExcluirTodasPerguntaPorFiltroOuTudo) {
    criar(3);
    novaMensagem("Backup concluído", 10003);
    novaMensagem("Backup concluído de novo", 10003);
    TfrmMensagens* j = abrir();

    // Without filter or title: the delete-everything question; No deletes nothing.
    prompts.proximaResposta(Prompts::Nao);
    j->lbExcluirTodasClick();
    ASSERT_EQ(prompts.registros().size(), 1u);
    EXPECT_EQ(prompts.registros()[0].texto, "Deseja realmente excluir todas as suas mensagens?");
    EXPECT_EQ(quantidadeMensagens(), 5);

    // A title alone asks the filter question; Yes deletes the title's matches.
    prompts.limpar();
    j->edtTitulo->setText("Backup");
    prompts.proximaResposta(Prompts::Sim);
    j->lbExcluirTodasClick();
    ASSERT_EQ(prompts.registros().size(), 1u);
    EXPECT_EQ(prompts.registros()[0].texto, "Deseja excluir todas as mensagens do filtro atual?");
    EXPECT_EQ(prompts.registros()[0].titulo, "Atenção");
    EXPECT_EQ(quantidadeMensagens(), 3);
    EXPECT_EQ(j->edtTitulo->text(), "Backup");

    // Declining the filter question still resets the filter.
    j->edtTitulo->clear();
    j->cbTipoFiltro->setCurrentText("Informação");
    j->sSpeedButton1Click();
    ASSERT_TRUE(j->filtroAtivo);
    prompts.limpar();
    prompts.proximaResposta(Prompts::Nao);
    j->lbExcluirTodasClick();
    EXPECT_EQ(prompts.registros()[0].texto, "Deseja excluir todas as mensagens do filtro atual?");
    EXPECT_FALSE(j->filtroAtivo);
    EXPECT_EQ(j->cbTipoFiltro->currentText(), "Todos");
    EXPECT_EQ(j->cbFiltro->currentText(), "Tipo");
    EXPECT_EQ(quantidadeMensagens(), 3);

    // Yes without filter or title deletes everything.
    prompts.proximaResposta(Prompts::Sim);
    j->lbExcluirTodasClick();
    EXPECT_EQ(quantidadeMensagens(), 0);
    EXPECT_EQ(j->grid->rowCount(), 1);
    EXPECT_FALSE(j->reMensagem->isVisibleTo(j));
    EXPECT_TRUE(prompts.erros().empty());
}

// The body's CRLF pairs come out as " \n" (a space, then the break) because escaparCorpo turns
// them into " \par ". The title is not escaped, so its braces vanish as an RTF group. The loop
// checks that "segunda linha" is a paragraph of its own.
TEST_F(MensagensJanelaServidor, CorpoComChavesBarrasEQuebrasMostradoLiteralmente) {
    NovaMensagem m;
    m.titulo = "Título {com} chave";
    m.tipo = 10002;
    m.mensagem = "caminho C:\\dados\\{x}\r\nsegunda linha\r\nterceira";
    novaMensagem(m);
    TfrmMensagens* j = abrir();
    const QString texto = j->reMensagem->toPlainText();
    EXPECT_TRUE(texto.contains(QString::fromUtf8("caminho C:\\dados\\{x} \nsegunda linha \nterceira")))
        << texto.toStdString();
    // Only the body is escaped: the title's braces are read as a group.
    EXPECT_TRUE(texto.contains(QString::fromUtf8("Título com chave"))) << texto.toStdString();
    bool paragrafo = false;
    for (QTextBlock b = j->reMensagem->document()->begin(); b.isValid(); b = b.next())
        paragrafo = paragrafo || b.text().trimmed() == "segunda linha";
    EXPECT_TRUE(paragrafo);
}

// An empty table shows one grid row and a hidden viewer, and delete asks no question. For
// printing, the hook records the URL instead of launching a program. The file msg.txt in the
// program folder must hold the viewer's plain text, and that same file must be the one passed to
// the hook.
TEST_F(MensagensJanelaServidor, PaginaVaziaEImpressao) {
    TfrmMensagens* j = abrir();
    EXPECT_EQ(j->grid->rowCount(), 1);
    EXPECT_FALSE(j->reMensagem->isVisibleTo(j));
    j->btnRemoverClick(); // nothing to delete: no question
    EXPECT_TRUE(prompts.registros().empty());

    novaMensagem("Para imprimir", 10004);
    QUrl aberto;
    TfrmMensagens::abrirArquivo = [&](const QUrl& u) {
        aberto = u;
        return true;
    };
    j->btnAtualizarClick();
    ASSERT_TRUE(j->reMensagem->isVisibleTo(j));
    j->btnImprimirClick();
    QFile arquivo(pasta.filePath("msg.txt"));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(arquivo.readAll()), j->reMensagem->toPlainText());
    EXPECT_EQ(aberto, QUrl::fromLocalFile(pasta.filePath("msg.txt")));
}

// The server's own messages end their lines with a bare line feed: lines in the viewer and in
// "msg.txt" alike.
TEST_F(MensagensJanelaServidor, QuebraSoComLFViraLinhaNoVisualizadorENoArquivo) {
    NovaMensagem m;
    m.titulo = "Agendamento";
    m.tipo = 10004;
    m.mensagem = "primeira linha\nsegunda linha\nterceira";
    novaMensagem(m);
    TfrmMensagens* j = abrir();
    std::vector<QString> blocos;
    for (QTextBlock b = j->reMensagem->document()->begin(); b.isValid(); b = b.next())
        blocos.push_back(b.text().trimmed());
    for (const char* linha : {"primeira linha", "segunda linha", "terceira"})
        EXPECT_NE(std::find(blocos.begin(), blocos.end(), QString::fromUtf8(linha)), blocos.end()) << linha;
    // The hook reports success, so printing raises no prompt.
    TfrmMensagens::abrirArquivo = [](const QUrl&) { return true; };
    j->btnImprimirClick();
    QFile arquivo(pasta.filePath("msg.txt"));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    // Splitting on '\n' accepts the line with or without the space left by " \par ".
    const QStringList linhas = QString::fromUtf8(arquivo.readAll()).split(QLatin1Char('\n'));
    EXPECT_TRUE(linhas.contains("segunda linha ") || linhas.contains("segunda linha"))
        << linhas.join('|').toStdString();
}

// With no program to open "msg.txt", the operator is told where it was written.
TEST_F(MensagensJanelaServidor, ImprimirSemProgramaDizOndeGravou) {
    novaMensagem("Para imprimir", 10004);
    TfrmMensagens* j = abrir();
    // The hook reports failure, so the window must show one message giving the file's native path.
    TfrmMensagens::abrirArquivo = [](const QUrl&) { return false; };
    j->btnImprimirClick();
    EXPECT_TRUE(QFile::exists(pasta.filePath("msg.txt")));
    ASSERT_EQ(prompts.textos().size(), 1u);
    EXPECT_EQ(prompts.textos()[0],
              "Não há um programa para abrir o arquivo da mensagem. Ele foi gravado em \"" +
                  QDir::toNativeSeparators(pasta.filePath("msg.txt")).toStdString() + "\".");
    EXPECT_TRUE(prompts.erros().empty());
}

// The date picker writes dates as the grid does.
TEST_F(MensagensJanelaServidor, SeletorDeDataNoFormatoRegional) {
    TfrmMensagens* j = abrir();
    j->dtFiltro->setDate(QDate(2026, 12, 16));
    EXPECT_EQ(j->dtFiltro->displayFormat(), "dd/MM/yyyy");
    EXPECT_EQ(j->dtFiltro->text(), "16/12/2026");
    EXPECT_EQ(j->dtFiltro->text().toStdString(), vora::formatarData(vora::codificarData(2026, 12, 16)));
}

// Marking and select-all from the keyboard: Space on the current row toggles its mark, Tab
// reaches select-all and leaves the grid.
TEST_F(MensagensJanelaServidor, MarcarESelecionarTodasPeloTeclado) {
    criar(3);
    TfrmMensagens* j = abrir();
    j->grid->setFocus();
    j->grid->setCurrentCell(1, 1);
    QTest::keyClick(j->grid, Qt::Key_Space);
    EXPECT_FALSE(j->marcada(1));
    EXPECT_TRUE(j->marcada(2));
    QTest::keyClick(j->grid, Qt::Key_Down);
    QTest::keyClick(j->grid, Qt::Key_Space);
    EXPECT_TRUE(j->marcada(3));
    QTest::keyClick(j->grid, Qt::Key_Up);
    QTest::keyClick(j->grid, Qt::Key_Space);
    EXPECT_FALSE(j->marcada(2));

    std::vector<QString> ordem;
    QWidget* w = j->btnAtualizar;
    do {
        if (w->isVisibleTo(j) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
            ordem.push_back(w->objectName());
        w = w->nextInFocusChain();
    } while (w != j->btnAtualizar && j->isAncestorOf(w));
    // Yields `ordem.size()` for a name not found, so the first check proves that cbSelecionarTodas
    // is in the chain.
    const auto pos = [&](const char* nome) {
        return std::find(ordem.begin(), ordem.end(), QLatin1String(nome)) - ordem.begin();
    };
    EXPECT_LT(pos("cbSelecionarTodas"), static_cast<long>(ordem.size()));
    EXPECT_EQ(pos("cbSelecionarTodas") + 1, pos("grid"));
    EXPECT_LT(pos("edtTitulo"), pos("cbSelecionarTodas"));
    EXPECT_FALSE(j->grid->tabKeyNavigation());
}

// Removing the template from the fixture's program folder makes opening report one error that
// names mensagem.rtf.
TEST_F(MensagensJanelaServidor, TemplateAusenteFalhaAoAbrir) {
    criar(1);
    QFile::remove(pasta.filePath("templates/mensagem.rtf"));
    abrir();
    ASSERT_EQ(prompts.erros().size(), 1u);
    EXPECT_NE(prompts.erros()[0].find("mensagem.rtf"), std::string::npos);
}

#endif
