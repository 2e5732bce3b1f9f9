// The login over HTTPS: "Conexão segura (HTTPS)" stored with server and port, the question before
// trusting an unknown certificate, the refusal of a changed one, and the warning for a plain
// connection to another machine.
#include "AmbienteShell.h"

#include "client/app/TConfiancaServidor.h"
#include "client/app/TfrmLogin.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#ifdef VORA_COM_SERVIDOR
#include "backend/CertificadoTls.h"
#include "tests/backend/ServidorTeste.h"
#endif

// Helpers that write the login settings for an HTTPS server on the loopback address and read back
// the key pinned for a port.
class LoginSeguroTest : public AmbienteShell {
protected:
    // Stores server, port, administrator credentials and the automatic flag, then sets https to 1
    // under the same settings key.
    static void gravarSeguro(int porta, bool automatico) {
        gravar("127.0.0.1", QString::number(porta), "admin", "senha-do-admin-1", automatico);
        TdmRecursos::abrirChave()->setValue("https", 1);
    }
    // An empty result means no key is pinned for that server and port.
    static QString pinoGuardado(int porta) {
        return TConfiancaServidor::pinoGuardado(*TdmRecursos::abrirChave(), "127.0.0.1", porta);
    }
};

TEST_F(LoginSeguroTest, AvisoDeConexaoNaoCriptografadaEHttpsGuardado) {
    struct Caso {
        const char* servidor;
        bool https, aviso;
    } casos[] = {
        {"10.0.0.5", false, true},   {"servidor.escritorio", false, true}, {"10.0.0.5", true, false},
        {"127.0.0.1", false, false}, {"localhost", false, false},          {"::1", false, false},
        {"", false, false},
    };
    TfrmLogin login;
    login.show();
    // The automatic login timer is stopped so it cannot fire during the checks.
    login.TimerEntrarAutomaticamente->stop();
    login.btnMaisConfClick();
    for (const Caso& c : casos) {
        login.edServidor->setText(QString::fromLatin1(c.servidor));
        login.chbHttps->setChecked(c.https);
        EXPECT_EQ(login.lbSemCriptografia->isVisible(), c.aviso) << c.servidor << ' ' << c.https;
    }
    EXPECT_EQ(login.chbHttps->text(), "Conexão segura (HTTPS)");
    // Stored with server and port on every attempt, and read back.
    login.edServidor->setText("10.0.0.5");
    login.chbHttps->setChecked(true);
    login.edUsuario->setText("ana");
    // Although validation throws, HTTPS is already stored and the connection already uses it. A
    // new dialog reads the box back as checked.
    EXPECT_THROW(login.btnEntrarClick(), ErroVORA); // no password: stops at validation
    EXPECT_EQ(lido("https").toInt(), 1);
    EXPECT_TRUE(CM->DSRestConnection1().https());
    TfrmLogin outra;
    EXPECT_TRUE(outra.chbHttps->isChecked());
}

#ifdef VORA_COM_SERVIDOR

// The server uses HTTPS and no key is pinned. The first attempt asks once, naming server and port,
// the certificate's fingerprint and its validity.
TEST_F(LoginSeguroTest, PrimeiraEntradaPerguntaEGuardaAChave) {
    ServidorTeste servidor(ServidorTeste::Opcoes{{"https", "true"}});
    gravarSeguro(servidor.porta(), false);
    TfrmLogin login;
    login.edUsuario->setText("admin");
    login.edSenha->setText(ServidorTeste::senhaAdmin);
    // Declined: nothing kept, no login, nothing else said.
    prompts.proximaResposta(Prompts::Nao);
    login.btnEntrarClick();
    ASSERT_EQ(prompts.textos().size(), 1u);
    const std::string pergunta = prompts.textos()[0];
    EXPECT_EQ(prompts.registros()[0].tipo, PromptsRoteirizados::tpConfirmacao);
    EXPECT_NE(pergunta.find("O servidor 127.0.0.1:" + std::to_string(servidor.porta()) +
                            " apresentou um certificado que este computador não conhece."),
              std::string::npos)
        << pergunta;
    EXPECT_NE(pergunta.find(servidor.servidor().certificado()->impressaoDigital()), std::string::npos)
        << pergunta;
    EXPECT_NE(pergunta.find("Válido de "), std::string::npos) << pergunta;
    EXPECT_FALSE(login.autenticado());
    EXPECT_TRUE(pinoGuardado(servidor.porta()).isEmpty());

    // Accepted: the key is pinned for that server and port, and the login goes on.
    prompts.limpar();
    // With Yes, the server's pin is stored for that port and given to the connection, and the
    // forget button appears.
    prompts.proximaResposta(Prompts::Sim);
    login.btnEntrarClick();
    EXPECT_EQ(prompts.textos().size(), 1u);
    EXPECT_TRUE(login.autenticado());
    EXPECT_EQ(pinoGuardado(servidor.porta()).toStdString(), servidor.servidor().certificado()->pin());
    EXPECT_EQ(CM->DSRestConnection1().pinoChave(), servidor.servidor().certificado()->pin());
    EXPECT_FALSE(login.btnEsquecerCertificado->isHidden());
    // Called while the local server still exists, since the server is destroyed when the test's
    // scope ends.
    desligarAntesDoServidor();
}

TEST_F(LoginSeguroTest, ChaveTrocadaRecusadaSemPerguntarEEsquecida) {
    ServidorTeste servidor(ServidorTeste::Opcoes{{"https", "true"}});
    gravarSeguro(servidor.porta(), false);
    // A key from another certificate, generated for the same address, is pinned, so the server's
    // real key no longer matches.
    const std::string outra = CertificadoTls::gerar((servidor.dir() / "outra").string(), {"127.0.0.1"}).pin();
    TConfiancaServidor::guardar(*TdmRecursos::abrirChave(), "127.0.0.1", servidor.porta(),
                                QString::fromStdString(outra));
    TfrmLogin login;
    EXPECT_FALSE(login.btnEsquecerCertificado->isHidden());
    login.edUsuario->setText("admin");
    login.edSenha->setText(ServidorTeste::senhaAdmin);
    login.btnEntrarClick();
    ASSERT_EQ(prompts.erros().size(), 1u);
    // The only text shown is the error itself: a changed key is refused without a question, and
    // the stored pin stays as it was.
    EXPECT_EQ(prompts.textos().size(), 1u); // never asked
    EXPECT_EQ(
        prompts.erros()[0].rfind(
            "ATENÇÃO: o certificado do servidor 127.0.0.1:" + std::to_string(servidor.porta()) + " mudou", 0),
        0u)
        << prompts.erros()[0];
    EXPECT_FALSE(login.autenticado());
    EXPECT_EQ(pinoGuardado(servidor.porta()).toStdString(), outra);

    // Forgotten from the server panel: the next login asks again.
    prompts.limpar();
    prompts.proximaResposta(Prompts::Sim);
    // With Yes as the answer, forgetting removes the pin and hides the button, and the next
    // attempt asks the first-time question again.
    login.btnEsquecerCertificadoClick();
    EXPECT_TRUE(pinoGuardado(servidor.porta()).isEmpty());
    EXPECT_TRUE(login.btnEsquecerCertificado->isHidden());
    prompts.limpar();
    prompts.proximaResposta(Prompts::Nao);
    login.btnEntrarClick();
    ASSERT_EQ(prompts.registros().size(), 1u);
    EXPECT_EQ(prompts.registros()[0].tipo, PromptsRoteirizados::tpConfirmacao);
    desligarAntesDoServidor();
}

TEST_F(LoginSeguroTest, EntradaAutomaticaNaoPerguntaEParaComOMotivo) {
    ServidorTeste servidor(ServidorTeste::Opcoes{{"https", "true"}});
    // With automatic login on, no question is asked: the attempt stops with one error naming
    // server and port, and nothing is pinned.
    gravarSeguro(servidor.porta(), true);
    TfrmLogin login;
    login.show();
    login.TimerEntrarAutomaticamente->stop();
    // The timer is stopped and its handler called directly, so the automatic attempt runs exactly
    // once, now.
    login.TimerEntrarAutomaticamenteTimer();
    EXPECT_EQ(prompts.erros(), std::vector<std::string>{
                                   "O certificado do servidor 127.0.0.1:" + std::to_string(servidor.porta()) +
                                   " não é reconhecido por este computador. A conexão "
                                   "segura foi recusada."});
    EXPECT_EQ(prompts.textos().size(), 1u);
    EXPECT_FALSE(login.autenticado());
    EXPECT_TRUE(pinoGuardado(servidor.porta()).isEmpty());
    desligarAntesDoServidor();
}

#endif
