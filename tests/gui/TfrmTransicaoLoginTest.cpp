#include "AmbienteShell.h"

#include "model/TUsuario.h"

#include <QLabel>
#include <QPushButton>
#include <QThread>
#include <QTimer>

#ifdef VORA_COM_SERVIDOR
#include "tests/backend/ServidorTeste.h"
#endif

namespace {
const char* textoConexao =
    "Não foi possível conectar ao Servidor. Certifique-se que o endereço do servidor e porta estão corretos.";
}

class TfrmTransicaoLoginTest : public AmbienteShell {};

TEST_F(TfrmTransicaoLoginTest, AServerThatNeverAnswersGivesTenStatusPairsThenTheConnectionText) {
    CM->DSRestConnection1().setHost("127.0.0.1");
    CM->DSRestConnection1().setPort(portaFechada());
    TfrmTransicaoLogin janela(nullptr, "ana", "x");
    EXPECT_EQ(janela.windowTitle(), "VORA");
    EXPECT_TRUE(janela.lbStatusTitulo->text().isEmpty());
    EXPECT_EQ(janela.SpeedButton1->text(), "Cancelar");
    janela.exec();

    ASSERT_EQ(janela.historicoStatus.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(janela.historicoStatus[i].first, "Tentando conectar a 127.0.0.1");
        EXPECT_EQ(janela.historicoStatus[i].second, QString("Tentativa %1 de 10").arg(i + 1));
    }
    EXPECT_EQ(janela.lbStatusDetalhe->text(), "Tentativa 10 de 10");
    EXPECT_EQ(prompts.erros(), std::vector<std::string>{textoConexao});
    EXPECT_EQ(recursos->usuarioCorrente(), nullptr);
    EXPECT_FALSE(janela.isVisible());
}

TEST_F(TfrmTransicaoLoginTest, TheFramesCycleOneToEighteen) {
    CM->DSRestConnection1().setHost("127.0.0.1");
    CM->DSRestConnection1().setPort(portaFechada());
    TThreadAutenticaUsuario::esperaTentativaMs = 30; // about 300 ms of waiting: 30 frames
    TfrmTransicaoLogin janela(nullptr, "ana", "x");
    janela.exec();
    ASSERT_GT(janela.historicoQuadros.size(), 19u);
    for (size_t i = 0; i < janela.historicoQuadros.size(); ++i)
        EXPECT_EQ(janela.historicoQuadros[i], static_cast<int>(i % 18) + 1);
    for (int i = 1; i <= 18; ++i) {
        auto* img = janela.findChild<QLabel*>(QString("Image%1").arg(i));
        ASSERT_NE(img, nullptr);
        EXPECT_FALSE(img->isVisibleTo(&janela));
        EXPECT_FALSE(img->pixmap().isNull());
    }
}

TEST_F(TfrmTransicaoLoginTest, CancelWhileWaitingEndsAfterTheCurrentAttemptWithoutAMessage) {
    CM->DSRestConnection1().setHost("127.0.0.1");
    CM->DSRestConnection1().setPort(portaFechada());
    TThreadAutenticaUsuario::esperaTentativaMs = 100;
    TfrmTransicaoLogin janela(nullptr, "ana", "x");
    QTimer::singleShot(250, &janela, [&] { janela.SpeedButton1->click(); });
    janela.exec();
    EXPECT_TRUE(janela.Cancelado);
    EXPECT_TRUE(prompts.textos().empty());
    EXPECT_LT(janela.historicoStatus.size(), 6u);
    EXPECT_FALSE(janela.autenticacao()->possuiErros());
    EXPECT_EQ(recursos->usuarioCorrente(), nullptr);
}

#ifdef VORA_COM_SERVIDOR

TEST_F(TfrmTransicaoLoginTest, WrongPasswordGivesItsText) {
    ServidorTeste servidor;
    CM->DSRestConnection1().setHost("127.0.0.1");
    CM->DSRestConnection1().setPort(servidor.porta());
    TfrmTransicaoLogin janela(nullptr, "admin", "errada");
    janela.exec();
    ASSERT_EQ(janela.historicoStatus.size(), 2u);
    EXPECT_EQ(janela.historicoStatus[0].second, "Tentativa 1 de 10");
    EXPECT_EQ(janela.historicoStatus[1].first, "Autenticando usuário.");
    EXPECT_EQ(janela.historicoStatus[1].second, "");
    EXPECT_EQ(prompts.erros(),
              std::vector<std::string>{"Não identificamos essa combinação de usuário e senha."});
    EXPECT_EQ(recursos->usuarioCorrente(), nullptr);
    EXPECT_FALSE(CM->DSRestConnection1().possuiCredenciais());
    desligarAntesDoServidor();
}

TEST_F(TfrmTransicaoLoginTest, SuccessSetsTheCurrentUserAndTheConnectionCarriesTheCredentials) {
    ServidorTeste servidor;
    CM->DSRestConnection1().setHost("127.0.0.1");
    CM->DSRestConnection1().setPort(servidor.porta());
    TfrmTransicaoLogin janela(nullptr, "admin", ServidorTeste::senhaAdmin);
    janela.exec();
    EXPECT_TRUE(prompts.textos().empty());
    ASSERT_NE(recursos->usuarioCorrente(), nullptr);
    EXPECT_EQ(recursos->usuarioCorrente()->usuario(), "admin");
    EXPECT_EQ(recursos->usuarioCorrente()->grupo().id(), 10001);
    EXPECT_TRUE(CM->DSRestConnection1().possuiCredenciais());
    EXPECT_EQ(CM->DSRestConnection1().usuario(), "admin");
    // A call that needs the credentials now passes.
    EXPECT_NO_THROW(CM->getCadastroMetodos()->getGrupos());
    desligarAntesDoServidor();
}

TEST_F(TfrmTransicaoLoginTest, TheWorkerHandsTheUserOverToTheInterfaceThread) {
    ServidorTeste servidor;
    CM->DSRestConnection1().setHost("127.0.0.1");
    CM->DSRestConnection1().setPort(servidor.porta());
    TThreadAutenticaUsuario trabalhador("admin", ServidorTeste::senhaAdmin, nullptr, nullptr);
    QObject receptor;
    std::shared_ptr<TUsuario> recebido;
    QThread* onde = nullptr;
    QObject::connect(&trabalhador, &TThreadAutenticaUsuario::usuarioLido, &receptor,
                     [&](std::shared_ptr<TUsuario> u) {
                         recebido = std::move(u);
                         onde = QThread::currentThread();
                     });
    trabalhador.start();
    ASSERT_TRUE(trabalhador.wait(20000));
    // The worker wrote no global: the user waits in the queue for the interface thread.
    EXPECT_EQ(recursos->usuarioCorrente(), nullptr);
    EXPECT_EQ(recebido, nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    ASSERT_NE(recebido, nullptr);
    EXPECT_EQ(onde, QThread::currentThread());
    EXPECT_EQ(recebido.use_count(), 1); // the receiver holds the only reference
    EXPECT_EQ(recebido->usuario(), "admin");
    desligarAntesDoServidor();
}

#endif
