/*
 * Tests the client's notification pieces. It checks the tray summary and figure built from five
 * counters, the parsing of those counters from JSON, the menu summary, and the last-message text.
 * It also covers the pop-up form's sliding placement and the sound player. The counter checks are
 * plain tables. The pop-up test relies on the offscreen Qt screen and sets the static msPorPixel
 * to 0 while it runs. The player test writes a corrupt WAV into a temporary folder.
 */
#include "client/messages/TThreadMensagensVisual.h"
#include "client/messages/TThreadNotificacoes.h"
#include "model/ErroVORA.h"

#include <gtest/gtest.h>

using json = nlohmann::ordered_json;

TEST(Notificacoes, TextoDoResumoEFiguraDaBandeja) {
    // The five counters are, in order, erros, interrupcoes, informacoes, sucessos and
    // atualizacoes, as the expected texts show (the third counter reads as Informações).
    struct Caso {
        TThreadNotificacoes::Contagens c;
        const char* texto;
        int figura;
    };
    // Zero counters are left out. A count of 1 takes the singular and any other count the plural,
    // e.g. 12 Erros. Parts are joined by two spaces, a hyphen and two spaces. In these rows the
    // figure is 2 whenever there is an error, 1 for other nonzero counts and -1 when all are zero.
    const Caso casos[] = {
        {{1, 0, 3, 0, 0}, "Você possui: 1 Erro  -  3 Informações.", 2},
        {{0, 0, 0, 0, 2}, "Você possui: 2 Atualizações.", 1},
        {{0, 0, 0, 0, 0}, "", -1},
        {{0, 1, 1, 1, 1}, "Você possui: 1 Interrupção  -  1 Informação  -  1 Sucesso  -  1 Atualização.", 1},
        {{2, 2, 0, 5, 0}, "Você possui: 2 Erros  -  2 Interrupções  -  5 Sucessos.", 2},
        {{12, 0, 0, 0, 1}, "Você possui: 12 Erros  -  1 Atualização.", 2},
    };
    for (const auto& caso : casos) {
        const std::string resumo = TThreadNotificacoes::textoResumo(caso.c);
        // An empty summary is never passed to textoNotificacao, so only the all-zero row compares
        // against an empty text directly.
        EXPECT_EQ(resumo.empty() ? "" : TThreadNotificacoes::textoNotificacao(resumo), caso.texto);
        // Streaming the expected text labels which row failed.
        EXPECT_EQ(TThreadNotificacoes::imagemBandeja(caso.c), caso.figura) << caso.texto;
    }
}

TEST(Notificacoes, ContagensLidasDoTextoDoValor) {
    // A counter given as a numeric string such as "3" is read like the number 3.
    const auto c = TThreadNotificacoes::lerContagens(
        json{{"erros", "3"}, {"interrupcoes", 0}, {"informacoes", 2}, {"sucessos", 1}, {"atualizacoes", 0}});
    EXPECT_EQ(c.erros, 3);
    EXPECT_EQ(c.informacoes, 2);
    EXPECT_EQ(c.sucessos, 1);
    // Any missing key makes the whole read throw, here because four of the five keys are absent.
    EXPECT_THROW(TThreadNotificacoes::lerContagens(json{{"erros", 1}}), EConvertError);
    // A value that is not a number throws too, instead of counting as zero.
    EXPECT_THROW(
        TThreadNotificacoes::lerContagens(json{
            {"erros", "x"}, {"interrupcoes", 0}, {"informacoes", 0}, {"sucessos", 0}, {"atualizacoes", 0}}),
        EConvertError);
}

TEST(Notificacoes, ResumoDoMenu) {
    // Unlike lerContagens, montarResumo skips zero counters and joins "Name = n" parts with a
    // comma and a space.
    EXPECT_EQ(
        TThreadMensagensVisual::montarResumo(json{
            {"erros", 0}, {"interrupcoes", 2}, {"informacoes", 0}, {"sucessos", 1}, {"atualizacoes", 0}}),
        "Interrupções = 2, Sucessos = 1");
    EXPECT_EQ(TThreadMensagensVisual::montarResumo(json{{"erros", 0}, {"sucessos", 0}}), "");
    // Missing keys and unreadable values such as "x" are dropped here instead of throwing, while
    // "4" as a string still counts.
    EXPECT_EQ(
        TThreadMensagensVisual::montarResumo(json{{"erros", "4"}, {"informacoes", "x"}, {"atualizacoes", 1}}),
        "Erros = 4, Atualizações = 1");
    EXPECT_EQ(
        TThreadMensagensVisual::montarResumo(json{{"erros", 1}, {"interrupcoes", 1}, {"informacoes", 1}}),
        "Erros = 1, Interrupções = 1, Informações = 1");
    // The two-character sequence backslash-n becomes a space, so "linha\noutra\n" turns into
    // "linha outra ".
    EXPECT_EQ(TThreadMensagensVisual::textoUltimaMensagem("linha\\noutra\\n"), "linha outra ");
    // A real newline character is left as it is.
    EXPECT_EQ(TThreadMensagensVisual::textoUltimaMensagem("real\nquebra"), "real\nquebra");
}

#include "client/messages/TfrmPopUp.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTextEdit>

TEST(Notificacoes, SegundaNotificacaoFechaEDeslizaDeNovo) {
    // With 0 ms per pixel the slide has reached its end by the time deslizar returns, which the
    // geometry checks below rely on.
    TfrmPopUp::msPorPixel = 0;
    TfrmPopUp popup;
    EXPECT_EQ(popup.windowTitle(), QString::fromUtf8("Notificação"));
    EXPECT_EQ(popup.size(), QSize(270, 225));
    popup.fNotificacao = "Você possui: 1 Erro.";
    popup.deslizar();
    // On the offscreen screen of 800 x 800 pixels, whose window frame is 2 pixels wide: the
    // 270 x 225 form (274 x 229 with its frame) starts wholly below the screen and ends 10 pixels
    // above a 30-pixel taskbar (none here), 10 pixels from the right.
    ASSERT_EQ(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 800, 800));
    // The start is the screen height plus the framed height: 800 + 229 = 1029.
    EXPECT_EQ(popup.getTopInicial(), 1029);
    // Left is 800 - 10 - 274 = 516 and top is 800 - 30 - 10 - 229 = 531. The client area sits 2
    // pixels inside the frame on each side.
    EXPECT_EQ(popup.frameGeometry(), QRect(516, 531, 274, 229));
    EXPECT_EQ(popup.geometry(), QRect(518, 533, 270, 225));
    const int fim = 531;

    // Clearing visivel marks the first notification as closed, so the second call must show and
    // slide the form again.
    popup.visivel = false;
    popup.fNotificacao = "Você possui: 2 Erros.";
    popup.deslizar();
    EXPECT_TRUE(popup.visivel); // shown again from below the screen
    EXPECT_TRUE(popup.isVisible());
    EXPECT_EQ(popup.frameGeometry().top(), fim);
    // The memo holds only the latest notification text.
    EXPECT_EQ(popup.memoNotificacao->toPlainText().toStdString(), "Você possui: 2 Erros.");
    // msPorPixel is static and shared by the whole test process, so it is set back to a nonzero
    // speed.
    TfrmPopUp::msPorPixel = 2;
}

#include "client/messages/TTocadorSom.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// tocar returns true only when the file was loaded and playback started.
TEST(Notificacoes, TocadorSoDizQueTocouOQueCarregou) {
    QTemporaryDir pasta;
    const QString valido = QStringLiteral(VORA_PASTA_RECURSOS "/sons/notificacao.wav");
    const QString invalido = QDir(pasta.path()).filePath("quebrado.wav");
    {
        QFile f(invalido);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The file is given a .wav name but contains text that no decoder accepts.
        f.write("isto não é um arquivo de som");
    }
    TTocadorSom tocador;
    // A player that has not been enabled refuses even a valid file.
    EXPECT_FALSE(tocador.tocar(valido)); // disabled
    tocador.setEnabled(true);
    EXPECT_FALSE(tocador.tocar(QDir(pasta.path()).filePath("nao-existe.wav")));
    EXPECT_FALSE(tocador.tocar(invalido));
    EXPECT_TRUE(tocador.tocar(valido));
    // duracaoMs reports 0 for a file it cannot decode.
    EXPECT_EQ(TTocadorSom::duracaoMs(invalido), 0);
}
