/*
 * Tests TfrmTransicaoLogin, the window that waits while TThreadAutenticaUsuario logs in. It covers
 * retries against a closed port, the order of the animation frames, cancelling during an attempt,
 * wrong and right passwords against a test server, and the worker passing the user to the
 * interface thread through a queued signal. ServidorMudo accepts connections and never answers
 * them until a test's condition lets them go, so checks that depend on timing do not race the
 * clock. vigiar polls on the window's own event loop, the only loop running while exec() blocks.
 */
#include "AmbienteShell.h"

#include "model/TUsuario.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

#include <QLabel>
#include <QPushButton>
#include <QThread>
#include <QTimer>

#ifdef VORA_COM_SERVIDOR
#include "tests/backend/ServidorTeste.h"
#endif

namespace {
// Expected error prompt when the server cannot be reached.
const char* textoConexao =
    "Não foi possível conectar ao Servidor. Certifique-se que o endereço do servidor e porta estão corretos.";
}

namespace {

// A loopback server that takes connections and never answers them until `soltar` says so (asked
// from its own thread, since the window blocks its event loop while it waits for the worker).
class ServidorMudo {
public:
    // Binds port zero on loopback (e{} leaves sin_port zero) so the system picks a free port,
    // which getsockname reads back into e.
    explicit ServidorMudo(std::function<bool()> soltar) : fSoltar(std::move(soltar)) {
        fEscuta = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in e{};
        e.sin_family = AF_INET;
        e.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t n = sizeof e;
        if (fEscuta < 0 || ::bind(fEscuta, reinterpret_cast<sockaddr*>(&e), n) != 0 ||
            ::listen(fEscuta, 8) != 0 || ::getsockname(fEscuta, reinterpret_cast<sockaddr*>(&e), &n) != 0)
            ADD_FAILURE() << "no loopback socket";
        fPorta = ntohs(e.sin_port);
        // The listener thread polls every 5 ms so it notices fFim or fSoltar soon, and keeps every
        // accepted socket open and unanswered.
        fThread = std::thread([this] {
            std::vector<int> conexoes;
            // fSoltar is called on this thread, so the state it reads must be safe to share; the
            // tests use atomics.
            while (!fFim && !fSoltar()) {
                pollfd p{fEscuta, POLLIN, 0};
                if (::poll(&p, 1, 5) > 0) conexoes.push_back(::accept(fEscuta, nullptr, nullptr));
            }
            ::close(fEscuta); // later attempts are refused at once
            for (int c : conexoes)
                ::close(c);
        });
    }
    // Setting fFim ends the loop even if fSoltar never returns true, so the join cannot wait
    // forever.
    ~ServidorMudo() {
        fFim = true;
        fThread.join();
    }
    int porta() const { return fPorta; }

private:
    std::function<bool()> fSoltar;
    std::atomic<bool> fFim{false};
    int fEscuta = -1;
    int fPorta = 0;
    std::thread fThread;
};

} // namespace

class TfrmTransicaoLoginTest : public AmbienteShell {
protected:
    // Runs `passo` on the window's event loop every few milliseconds until it returns true.
    static void vigiar(QObject* dono, std::function<bool()> passo) {
        // The timer is a child of dono, so it is deleted with the window even if passo never
        // returns true.
        auto* t = new QTimer(dono);
        // Using dono as context runs the lambda on dono's thread, inside the dialog's modal loop.
        QObject::connect(t, &QTimer::timeout, dono, [t, passo] {
            if (passo()) t->stop();
        });
        t->start(5);
    }
};

// A port with nothing listening gives ten failed attempts, each recorded as a title and detail
// pair, then the connection error, no current user and a hidden window.
TEST_F(TfrmTransicaoLoginTest, AServerThatNeverAnswersGivesTenStatusPairsThenTheConnectionText) {
    CM->DSRestConnection1().setHost("127.0.0.1");
    CM->DSRestConnection1().setPort(portaFechada());
    TfrmTransicaoLogin janela(nullptr, "ana", "x");
    EXPECT_EQ(janela.windowTitle(), "VORA");
    EXPECT_TRUE(janela.lbStatusTitulo->text().isEmpty());
    EXPECT_EQ(janela.SpeedButton1->text(), "Cancelar");
    // exec() returns only when the window has finished all attempts and closed.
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

// The frames run 1 to 18 and start again, e.g. the 19th frame (i = 18) gives 18 % 18 + 1 = 1.
TEST_F(TfrmTransicaoLoginTest, TheFramesCycleOneToEighteen) {
    // The hand-shake hangs until the window has shown 40 frames: no race with the clock.
    std::atomic<bool> soltar{false};
    ServidorMudo mudo([&] { return soltar.load(); });
    CM->DSRestConnection1().setHost("127.0.0.1");
    CM->DSRestConnection1().setPort(mudo.porta());
    TfrmTransicaoLogin janela(nullptr, "ana", "x");
    vigiar(&janela, [&] {
        if (janela.historicoQuadros.size() < 40) return false;
        // Cancel is clicked before the server lets the hand-shake go, so the frames stop with at
        // least 40 recorded.
        janela.SpeedButton1->click();
        soltar = true;
        return true;
    });
    janela.exec();
    ASSERT_GE(janela.historicoQuadros.size(), 40u);
    for (size_t i = 0; i < janela.historicoQuadros.size(); ++i)
        EXPECT_EQ(janela.historicoQuadros[i], static_cast<int>(i % 18) + 1);
    for (int i = 1; i <= 18; ++i) {
        // All 18 frame labels exist with an image loaded, and none is left showing after the
        // window closes.
        auto* img = janela.findChild<QLabel*>(QString("Image%1").arg(i));
        ASSERT_NE(img, nullptr);
        EXPECT_FALSE(img->isVisibleTo(&janela));
        EXPECT_FALSE(img->pixmap().isNull());
    }
}

// A cancel during the first hand-shake ends after that attempt, with no prompt, no error and no
// user.
TEST_F(TfrmTransicaoLoginTest, CancelWhileWaitingEndsAfterTheCurrentAttemptWithoutAMessage) {
    // Cancel while the first hand-shake hangs; it is let go only once the thread was told.
    std::atomic<TThreadAutenticaUsuario*> trabalho{nullptr};
    // The hand-shake is let go only once the worker reports it was cancelled, so the attempt
    // cannot end before the cancel reaches the thread.
    ServidorMudo mudo([&] {
        TThreadAutenticaUsuario* t = trabalho;
        return t && t->cancelado();
    });
    CM->DSRestConnection1().setHost("127.0.0.1");
    CM->DSRestConnection1().setPort(mudo.porta());
    TfrmTransicaoLogin janela(nullptr, "ana", "x");
    // Taken before exec() so the server's thread can read the worker while the window runs.
    trabalho = janela.autenticacao();
    vigiar(&janela, [&] {
        if (janela.historicoStatus.size() < 1) return false;
        janela.SpeedButton1->click();
        return true;
    });
    janela.exec();
    EXPECT_TRUE(janela.Cancelado);
    EXPECT_TRUE(prompts.textos().empty());
    // Only the first attempt was recorded, so no retry followed the cancel.
    EXPECT_EQ(janela.historicoStatus.size(), 1u);
    EXPECT_FALSE(janela.autenticacao()->possuiErros());
    EXPECT_EQ(recursos->usuarioCorrente(), nullptr);
}

#ifdef VORA_COM_SERVIDOR

// A reachable server with a wrong password gives one attempt, then the authentication step with an
// empty detail, then the failure text.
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
    // Called while the local server still exists, before it goes out of scope.
    desligarAntesDoServidor();
}

// A right password sets the current user and leaves the connection holding the credentials, which
// later calls use.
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

// The worker's usuarioLido signal crosses threads to a receiver living here, so the slot runs only
// when this thread delivers queued calls.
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
    // Waits up to 20 seconds for the worker to finish.
    ASSERT_TRUE(trabalhador.wait(20000));
    // The worker wrote no global: the user waits in the queue for the interface thread.
    EXPECT_EQ(recursos->usuarioCorrente(), nullptr);
    EXPECT_EQ(recebido, nullptr);
    // Delivering the queued meta-calls runs the slot on this thread, as the next checks confirm.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    ASSERT_NE(recebido, nullptr);
    EXPECT_EQ(onde, QThread::currentThread());
    EXPECT_EQ(recebido.use_count(), 1); // the receiver holds the only reference
    EXPECT_EQ(recebido->usuario(), "admin");
    desligarAntesDoServidor();
}

#endif
