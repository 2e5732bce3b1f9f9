// The notification poller, the pop-up and the menu summary against the reference server.
#include "client/messages/TThreadMensagensVisual.h"
#include "client/messages/TThreadNotificacoes.h"

#include <gtest/gtest.h>

#ifdef VORA_COM_SERVIDOR
#include "client/messages/TTocadorSom.h"
#include "client/messages/TfrmMensagens.h"
#include "client/messages/TfrmPopUp.h"
#include "tests/gui/MensagensAmbiente.h"
#include "tests/gui/PortaFechada.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QSystemTrayIcon>
#include <QTextEdit>
#include <QTimer>

namespace {

// `msPorPixel` is a static shared by every test. It is zeroed here and put back to 2 in TearDown.
// TearDown also deletes the poller, the pop-up and any messages window the test created.
class NotificacoesServidor : public MensagensAmbiente {
protected:
    void SetUp() override {
        MensagensAmbiente::SetUp();
        TfrmPopUp::msPorPixel = 0;
    }
    void TearDown() override {
        delete poller;
        delete frmPopUp.data();
        delete frmMensagens.data();
        TfrmPopUp::msPorPixel = 2;
        MensagensAmbiente::TearDown();
    }
    // Compares the tray icon's cache key with each entry of `listaImagens`. Returns the matching
    // index, or -1 when none matches.
    int figuraDaBandeja() const {
        for (int i = 0; i < static_cast<int>(recursos->listaImagens.size()); ++i)
            if (recursos->trayIcon->icon().cacheKey() ==
                recursos->listaImagens[static_cast<size_t>(i)].cacheKey())
                return i;
        return -1;
    }
    // A message the admin's default notification settings count: an error to a visible system.
    int64_t erroNotificavel(const std::string& titulo) {
        NovaMensagem m;
        m.titulo = titulo;
        m.tipo = 10002;
        m.sistemaDestino = 10007;
        return novaMensagem(m);
    }
    TThreadNotificacoes* poller = nullptr;
};

} // namespace

// An interval of 0 is replaced by 15000 ms. A set interval such as 5 × 60000 ms is kept. The
// poller drives the shared timer rather than its own.
TEST_F(NotificacoesServidor, IntervaloDoTimer) {
    recursos->Timer->setInterval(0);
    poller = new TThreadNotificacoes(recursos->trayIcon);
    EXPECT_EQ(recursos->Timer->interval(), 15000);
    delete poller;
    recursos->Timer->setInterval(5 * 60000);
    poller = new TThreadNotificacoes(recursos->trayIcon);
    EXPECT_EQ(recursos->Timer->interval(), 300000);
    EXPECT_EQ(poller->timerVerificaNotificacao, recursos->Timer);
}

// The icon is set to 2 first, so the thread's step must both enable the timer and switch to icon
// 0. `wait()` joins the thread before TearDown deletes it, because destroying a running QThread
// aborts.
TEST_F(NotificacoesServidor, PassoDaThreadHabilitaOTimerComFiguraZero) {
    recursos->definirIconeBandeja(2);
    poller = new TThreadNotificacoes(recursos->trayIcon);
    EXPECT_FALSE(recursos->Timer->isActive());
    poller->start();
    ASSERT_TRUE(aguardar([&] { return recursos->Timer->isActive(); }));
    EXPECT_EQ(figuraDaBandeja(), 0);
    poller->wait();
}

// Invoking `timeout` directly runs one poll synchronously on this thread. Two notifiable errors
// give "2 Erros". On the 800 × 800 screen the popup's frame is 274 × 229, so 516 = 800 − 274 − 10
// and 531 = 800 − 30 − 229 − 10. The starting top is 1029 = 800 + 229. The tray switches to icon
// 2.
TEST_F(NotificacoesServidor, ConsultaMostraPopUpETrocaAFigura) {
    erroNotificavel("Falha no backup");
    erroNotificavel("Falha na cópia");
    poller = new TThreadNotificacoes(recursos->trayIcon);
    QMetaObject::invokeMethod(recursos->Timer, "timeout", Qt::DirectConnection);
    ASSERT_TRUE(prompts.erros().empty()) << prompts.erros()[0];
    ASSERT_TRUE(frmPopUp);
    EXPECT_TRUE(frmPopUp->isVisible());
    EXPECT_TRUE(frmPopUp->visivel);
    EXPECT_FALSE(poller->notificar);
    EXPECT_EQ(frmPopUp->fNotificacao, "Você possui: 2 Erros.");
    EXPECT_EQ(frmPopUp->memoNotificacao->toPlainText().toStdString(), "Você possui: 2 Erros.");
    EXPECT_EQ(frmPopUp->windowTitle(), "VORA");
    // No bottom panel offscreen: the task bar counts 30 on the screen of 800 x 800 pixels.
    EXPECT_EQ(frmPopUp->frameGeometry(), QRect(516, 531, 274, 229));
    EXPECT_EQ(frmPopUp->getTopInicial(), 1029);
    EXPECT_EQ(figuraDaBandeja(), 2);
    EXPECT_TRUE(recursos->Timer->isActive());

    // The answer marked them notified: the next poll finds nothing and changes nothing.
    frmPopUp->close();
    QMetaObject::invokeMethod(recursos->Timer, "timeout", Qt::DirectConnection);
    EXPECT_FALSE(frmPopUp->isVisible());
    EXPECT_EQ(figuraDaBandeja(), 2);
    EXPECT_TRUE(recursos->Timer->isActive());
}

// A closed port with a 2 s connect timeout makes the poll fail. Exactly one error must be shown,
// and the timer must stop so the failure is not repeated on every tick.
TEST_F(NotificacoesServidor, FalhaParaAConsulta) {
    poller = new TThreadNotificacoes(recursos->trayIcon);
    recursos->Timer->start();
    cm->DSRestConnection1().setPort(portaFechada());
    cm->DSRestConnection1().setConnectTimeout(2000);
    QMetaObject::invokeMethod(recursos->Timer, "timeout", Qt::DirectConnection);
    ASSERT_EQ(prompts.erros().size(), 1u);
    EXPECT_EQ(prompts.erros()[0].rfind("Erro na conexão com o servidor.", 0), 0u);
    EXPECT_FALSE(recursos->Timer->isActive());
}

TEST_F(NotificacoesServidor, CliqueAbreAsMensagensEFechaOPopUp) {
    novaMensagem("Para ler", 10004);
    frmPopUp = new TfrmPopUp;
    frmPopUp->fNotificacao = "Você possui: 1 Informação.";
    frmPopUp->deslizar();
    ASSERT_TRUE(frmPopUp->isVisible());
    frmPopUp->FormClick();
    EXPECT_FALSE(frmPopUp->isVisible());
    ASSERT_TRUE(frmMensagens);
    EXPECT_TRUE(frmMensagens->isVisible());
    EXPECT_TRUE(frmMensagens->reMensagem->toPlainText().contains("Para ler"));
    EXPECT_TRUE(prompts.erros().empty());
}

// Nothing plays when sound is off or the file is missing. With both conditions met, the file under
// the program folder's "sons" is played, and it lasts more than 300 ms.
TEST_F(NotificacoesServidor, SomSoQuandoOUsuarioQuerEOArquivoExiste) {
    frmPopUp = new TfrmPopUp;
    auto& conf = recursos->usuarioCorrente()->configuracao();
    conf.setArquivoSom("notificacao.wav");
    conf.setUtilizarSom(false);
    frmPopUp->tocarSom();
    EXPECT_TRUE(frmPopUp->mplayer->ultimoArquivo().isEmpty());

    conf.setUtilizarSom(true);
    conf.setArquivoSom("nao-existe.wav");
    frmPopUp->tocarSom();
    EXPECT_TRUE(frmPopUp->mplayer->ultimoArquivo().isEmpty());

    conf.setArquivoSom("notificacao.wav");
    frmPopUp->tocarSom();
    EXPECT_EQ(frmPopUp->mplayer->ultimoArquivo(), pasta.filePath("sons/notificacao.wav"));
    EXPECT_GT(TTocadorSom::duracaoMs(pasta.filePath("sons/notificacao.wav")), 300);
}

// The panel's widgets carry the object names that TThreadMensagensVisual fills, and they start
// hidden. The check date becoming visible marks the end of the run. One error and one success give
// "Erros = 1, Sucessos = 1". The latest body's literal backslash-n is shown as a space.
TEST_F(NotificacoesServidor, ResumoPreencheOPainelDoMenu) {
    novaMensagem("Antiga", 10002);
    NovaMensagem ultima;
    ultima.titulo = "Backup concluído";
    ultima.tipo = 10003;
    ultima.mensagem = "Tudo certo\\ncom o backup";
    novaMensagem(ultima);
    QWidget painel;
    auto* lbResumo = new QLabel(&painel);
    lbResumo->setObjectName("lbResumo");
    auto* mUltimaMensagem = new QPlainTextEdit(&painel);
    mUltimaMensagem->setObjectName("mUltimaMensagem");
    auto* lbTituloMsg = new QLabel(&painel);
    lbTituloMsg->setObjectName("lbTituloMsg");
    auto* lbDataVerificacao = new QLabel(&painel);
    lbDataVerificacao->setObjectName("lbDataVerificacao");
    for (QWidget* w : {static_cast<QWidget*>(lbResumo), static_cast<QWidget*>(mUltimaMensagem),
                       static_cast<QWidget*>(lbTituloMsg), static_cast<QWidget*>(lbDataVerificacao)})
        w->setVisible(false);
    painel.show();

    new TThreadMensagensVisual(10001, &painel);
    ASSERT_TRUE(aguardar([&] { return lbDataVerificacao->isVisibleTo(&painel); }));
    EXPECT_EQ(lbResumo->text(), "Erros = 1, Sucessos = 1");
    EXPECT_TRUE(lbResumo->isVisibleTo(&painel));
    EXPECT_EQ(lbTituloMsg->text(), QString::fromUtf8("Backup concluído"));
    EXPECT_EQ(mUltimaMensagem->toPlainText(), "Tudo certo com o backup");
    EXPECT_TRUE(lbDataVerificacao->text().startsWith("Verificado em: "));

    // A failing call leaves the panel alone and shows nothing.
    lbResumo->setText("intocado");
    cm->DSRestConnection1().setPort(portaFechada());
    auto* falha = new TThreadMensagensVisual(10001, &painel);
    // The thread is destroyed once it finishes. The QPointer becomes null at that point, which
    // tells the test the failing run is over before the label is checked.
    QPointer<QThread> vivo(falha);
    ASSERT_TRUE(aguardar([&] { return vivo.isNull(); }));
    EXPECT_EQ(lbResumo->text(), "intocado");
    EXPECT_TRUE(prompts.erros().empty());
}

#endif
