// The log window against the reference server.
#include "client/messages/TfrmLog.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTimer>
#include <gtest/gtest.h>

#ifdef VORA_COM_SERVIDOR
#include "tests/gui/MensagensAmbiente.h"
#include "tests/gui/PortaFechada.h"

namespace {

// The window is created only on demand and held through a guarded pointer, so TearDown deletes it
// if it still exists and deletes nothing otherwise.
class LogJanelaServidor : public MensagensAmbiente {
protected:
    void TearDown() override {
        delete janela.data();
        MensagensAmbiente::TearDown();
    }
    TfrmLog* abrir() {
        janela = new TfrmLog;
        janela->resize(900, 500);
        janela->show();
        return janela.data();
    }
    // An empty string stands for a cell with no item.
    static QString texto(TfrmLog* j, int linha, int coluna) {
        const QTableWidgetItem* item = j->sgLog->item(linha, coluna);
        return item ? item->text() : QString();
    }
    QPointer<TfrmLog> janela;
};

} // namespace

// The window polls every 5000 ms from the moment it opens. After clearing, four entries are added,
// two of hidden types (10999 and 10008). They add no rows, yet UltimoLog still moves to the last
// id, so they are not fetched again.
TEST_F(LogJanelaServidor, OcultosAvancamUltimoLogETiposTemRotulo) {
    TfrmLog* j = abrir();
    ASSERT_TRUE(prompts.erros().empty());
    EXPECT_TRUE(j->Timer1->isActive());
    EXPECT_EQ(j->Timer1->interval(), 5000);
    j->btnLimpaLogClick();

    novoLog(10002, "aviso de teste");
    novoLog(10999, "depuração");
    novoLog(10001, "falha de teste");
    const int64_t ultimo = novoLog(10008, "oculto");
    j->Timer1Timer();

    EXPECT_EQ(j->UltimoLog, ultimo);
    ASSERT_EQ(j->sgLog->rowCount(), 2);
    // Type labels are padded with spaces to 21 characters.
    EXPECT_EQ(texto(j, 0, 1), "Aviso                ");
    EXPECT_EQ(texto(j, 0, 2), "aviso de teste");
    EXPECT_EQ(texto(j, 1, 1), "Erro                 ");
    EXPECT_EQ(texto(j, 1, 2), "falha de teste");
    // The selection follows the newest row.
    EXPECT_EQ(j->sgLog->currentRow(), 1);
    EXPECT_TRUE(j->Timer1->isActive());
}

TEST_F(LogJanelaServidor, PrimeiraEntradaOcupaALinhaZeroELimparMostraSoAsNovas) {
    // An entry created before opening sets UltimoLog, so the window starts after that entry and
    // never shows it.
    const int64_t inicial = novoLog(10006, "antes de abrir");
    TfrmLog* j = abrir();
    const int32_t antes = j->UltimoLog;
    EXPECT_EQ(antes, inicial);
    // Clearing leaves one empty row with PrimeiraLinhaLog set, and the next entry fills that row
    // instead of adding one.
    j->btnLimpaLogClick();
    EXPECT_TRUE(j->PrimeiraLinhaLog);
    EXPECT_EQ(j->sgLog->rowCount(), 1);
    EXPECT_EQ(j->UltimoLog, antes);

    novoLog(10003, "primeira");
    j->Timer1Timer();
    EXPECT_EQ(j->sgLog->rowCount(), 1);
    EXPECT_EQ(texto(j, 0, 2), "primeira");
    novoLog(10004, "segunda");
    j->Timer1Timer();
    ASSERT_EQ(j->sgLog->rowCount(), 2);
    EXPECT_EQ(texto(j, 1, 2), "segunda");

    // After a second clear, a poll with nothing new keeps the single empty row.
    j->btnLimpaLogClick();
    j->Timer1Timer();
    EXPECT_EQ(j->sgLog->rowCount(), 1);
    EXPECT_EQ(texto(j, 0, 2), ""); // nothing newer yet
    novoLog(10005, "terceira");
    j->Timer1Timer();
    EXPECT_EQ(j->sgLog->rowCount(), 1);
    EXPECT_EQ(texto(j, 0, 2), "terceira");
}

TEST_F(LogJanelaServidor, AcimaDe500LinhasLimpaAntesDeAcrescentar) {
    TfrmLog* j = abrir();
    // PrimeiraLinhaLog is cleared so the poll appends rather than filling row 0. With 501 rows the
    // grid is emptied first, leaving only the new entry.
    j->sgLog->setRowCount(501);
    j->PrimeiraLinhaLog = false;
    novoLog(10002, "depois da limpeza");
    j->Timer1Timer();
    ASSERT_EQ(j->sgLog->rowCount(), 1);
    EXPECT_EQ(texto(j, 0, 2), "depois da limpeza");

    // 500 rows are kept.
    j->sgLog->setRowCount(500);
    novoLog(10002, "mais uma");
    j->Timer1Timer();
    // At exactly 500 rows the entry is appended, giving 501.
    EXPECT_EQ(j->sgLog->rowCount(), 501);
}

TEST_F(LogJanelaServidor, TextoLongoQuebraEmTresLinhas) {
    TfrmLog* j = abrir();
    // The text grows word by word while one more word still fits in fewer than three memo lines,
    // so adding that word gives exactly three.
    std::string longo;
    while (j->linhasDoMemo(QString::fromStdString(longo + " palavra")).size() < 3)
        longo += " palavra";
    longo += " palavra";
    ASSERT_EQ(j->linhasDoMemo(QString::fromStdString(longo)).size(), 3);
    novoLog(10005, longo);
    j->Timer1Timer();
    const int linha = j->sgLog->rowCount() - 1;
    EXPECT_EQ(texto(j, linha, 2), QString::fromStdString(longo));
    EXPECT_EQ(j->sgLog->rowHeight(linha), 66); // three lines of 22 pixels
}

TEST_F(LogJanelaServidor, UmaEntradaQuebradaNovaApareceInteiraNoFim) {
    TfrmLog* j = abrir();
    // Forty entries first make the grid scroll, so the checks below show that the new four-line
    // row was scrolled fully into view.
    for (int i = 0; i < 40; ++i)
        novoLog(10003, "linha " + std::to_string(i));
    j->Timer1Timer();
    std::string longo;
    // Grows the text until it needs at least four memo lines.
    while (j->linhasDoMemo(QString::fromStdString(longo)).size() < 4)
        longo += " palavra";
    novoLog(10005, longo);
    j->Timer1Timer();
    const int linha = j->sgLog->rowCount() - 1;
    const QRect r = j->sgLog->visualRect(j->sgLog->model()->index(linha, 2));
    ASSERT_EQ(j->sgLog->rowHeight(linha), 88); // four lines of 22 pixels
    EXPECT_GE(r.top(), 0);
    EXPECT_LE(r.bottom(), j->sgLog->viewport()->height());
}

TEST_F(LogJanelaServidor, AColunaDoTipoCabeOMaiorRotulo) {
    TfrmLog* j = abrir();
    const QFontMetrics m = j->sgLog->fontMetrics();
    // Each of the long type labels must fit inside the type column.
    for (const char* rotulo : {"Início de Agendamento", "------- DEBUG -------", "Não Identificado"})
        EXPECT_LT(m.horizontalAdvance(QString::fromUtf8(rotulo)), j->sgLog->columnWidth(1)) << rotulo;
    // The message column gives up what the type column took, so nothing scrolls sideways.
    j->sgLog->resize(1000, 400);
    j->FormResize();
    // With a grid 1000 pixels wide, the three columns must add up to 960, which is 1000 minus 40.
    EXPECT_EQ(j->sgLog->columnWidth(0) + j->sgLog->columnWidth(1) + j->sgLog->columnWidth(2), 1000 - 40);
}

TEST_F(LogJanelaServidor, CaixaParaERetomaAtualizacaoEFalhaParaOTimer) {
    TfrmLog* j = abrir();
    // Unchecking the box stops polling, and checking it again resumes polling.
    j->cbExibirMensagens->setChecked(false);
    EXPECT_FALSE(j->Timer1->isActive());
    j->cbExibirMensagens->setChecked(true);
    EXPECT_TRUE(j->Timer1->isActive());

    // Pointing the connection at a closed port with a 2 s connect timeout makes the next poll
    // fail. Emitting timeout directly runs the poll synchronously; it must report one connection
    // error and stop the timer.
    cm->DSRestConnection1().setPort(portaFechada());
    cm->DSRestConnection1().setConnectTimeout(2000);
    QMetaObject::invokeMethod(j->Timer1, "timeout", Qt::DirectConnection);
    ASSERT_EQ(prompts.erros().size(), 1u);
    EXPECT_EQ(prompts.erros()[0].rfind("Erro na conexão com o servidor.", 0), 0u);
    EXPECT_FALSE(j->Timer1->isActive());
}

TEST_F(LogJanelaServidor, LarguraDaMensagemSegueAGrade) {
    {
        // Before the first show: from the window's width of 900.
        TfrmLog nova;
        ASSERT_EQ(nova.width(), 900);
        EXPECT_EQ(nova.sgLog->columnWidth(0), 140);
        EXPECT_EQ(nova.sgLog->columnWidth(2), 140);
        // The type column is wider than 140 when the font needs it for the longest label.
        EXPECT_EQ(nova.sgLog->columnWidth(1), 158);
        // 900 minus 140 minus 158 gives 602, and the memo is 5 pixels narrower at 597.
        EXPECT_EQ(nova.LarguraDaMensagem, 602);
        EXPECT_EQ(nova.MemoLog->width(), 597);
    }
    TfrmLog* j = abrir();
    j->sgLog->resize(1000, 400);
    j->FormResize();
    EXPECT_EQ(j->sgLog->columnWidth(1), 158);
    // After the resize, the message column takes 1000 − 40 − 140 − 158 = 662, and the memo 657.
    EXPECT_EQ(j->LarguraDaMensagem, 662);
    EXPECT_EQ(j->sgLog->columnWidth(2), 662);
    EXPECT_EQ(j->MemoLog->width(), 657);
    // The memo stays hidden even with the window shown.
    EXPECT_FALSE(j->MemoLog->isVisible());
}

#endif
