// The remote layer over HTTPS against the reference server: trust by the system, by a certificate
// file or by a pinned key, and each refusal with its own reason.
#include "backend/CertificadoTls.h"
#include "client/server/ErroCertificado.h"
#include "client/server/TCM.h"
#include "tests/backend/ServidorTeste.h"
#include "tests/client/TExecucaoCli.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using Motivo = ErroCertificado::Motivo;

namespace {

struct Falha {
    std::optional<Motivo> motivo;
    std::string texto;
};

// How a call fails: the reason of a refused secure connection, or only the text.
Falha comoFalhou(const std::function<void()>& chamada) {
    try {
        chamada();
    } catch (const ErroCertificado& e) {
        return {e.motivo(), e.what()};
    } catch (const std::exception& e) {
        return {std::nullopt, e.what()};
    }
    return {std::nullopt, "sem falha"};
}

void apontar(TCM& cm, int porta, bool https) {
    cm.DSRestConnection1().setPort(porta);
    cm.DSRestConnection1().setHttps(https);
    cm.DSRestConnection1().setCommunicationTimeout(30000);
}

std::string arquivoCertificado(const ServidorTeste& s) {
    return (s.dir() / "tls" / CertificadoTls::arquivoCertificado).string();
}

} // namespace

TEST(ConexaoSegura, ChaveFixadaAceitaEChaveTrocadaRecusada) {
    ServidorTeste s(ServidorTeste::Opcoes{{"https", "true"}});
    const std::string pino = s.servidor().certificado()->pin();
    TCM cm;
    apontar(cm, s.porta(), true);
    // Nobody this computer trusts signed it.
    auto f = comoFalhou([&] { cm.getLogMetodos()->handShake(); });
    EXPECT_EQ(f.motivo, Motivo::Desconhecido) << f.texto;
    EXPECT_EQ(f.texto, "O certificado do servidor 127.0.0.1:" + std::to_string(s.porta()) +
                           " não é reconhecido por este computador. A conexão segura foi recusada.");

    // What the operator is shown before trusting it: read without a request.
    const TCertificadoServidor c = cm.DSRestConnection1().certificadoApresentado();
    EXPECT_EQ(c.pem.rfind("-----BEGIN CERTIFICATE-----", 0), 0u);
    EXPECT_EQ(c.fim, s.servidor().certificado()->validoAte());
    EXPECT_LT(c.inicio, std::time(nullptr));

    cm.DSRestConnection1().setPinoChave(pino);
    EXPECT_EQ(cm.getLogMetodos()->handShake().value("servidor", ""), "VORA");
    cm.DSRestConnection1().setCredenciais("admin", ServidorTeste::senhaAdmin);
    EXPECT_EQ(cm.getCadastroMetodos()->getSistemas().size(), 12u);

    // Another key under the same server and port: refused, also through the services, whose
    // translation would otherwise say only that the server cannot be reached.
    const auto outra = s.dir() / "outra";
    const std::string outroPino = CertificadoTls::gerar(outra.string(), {"127.0.0.1"}).pin();
    TCM trocado;
    apontar(trocado, s.porta(), true);
    trocado.DSRestConnection1().setPinoChave(outroPino);
    trocado.DSRestConnection1().setCredenciais("admin", ServidorTeste::senhaAdmin);
    for (const auto& chamada :
         std::vector<std::function<void()>>{[&] { trocado.getLogMetodos()->handShake(); },
                                            [&] { trocado.getCadastroMetodos()->getSistemas(); }}) {
        f = comoFalhou(chamada);
        EXPECT_EQ(f.motivo, Motivo::Alterado) << f.texto;
        EXPECT_EQ(f.texto.rfind("ATENÇÃO: o certificado do servidor 127.0.0.1:" + std::to_string(s.porta()) +
                                    " mudou desde que foi aceito neste computador.",
                                0),
                  0u)
            << f.texto;
    }
}

TEST(ConexaoSegura, ArquivoDaAutoridadeENomeDoCertificado) {
    ServidorTeste s(ServidorTeste::Opcoes{{"https", "true"}});
    TCM cm;
    apontar(cm, s.porta(), true);
    cm.DSRestConnection1().setArquivoCA(arquivoCertificado(s));
    EXPECT_EQ(cm.getLogMetodos()->handShake().value("servidor", ""), "VORA");
    // The certificate names 127.0.0.1 only.
    TCM outroNome;
    apontar(outroNome, s.porta(), true);
    outroNome.DSRestConnection1().setHost("localhost");
    outroNome.DSRestConnection1().setArquivoCA(arquivoCertificado(s));
    auto f = comoFalhou([&] { outroNome.getLogMetodos()->handShake(); });
    EXPECT_EQ(f.motivo, Motivo::NomeErrado) << f.texto;
    EXPECT_EQ(f.texto,
              "O certificado do servidor não vale para o nome \"localhost\". A conexão foi recusada; "
              "use o nome que consta no certificado ou peça ao administrador um certificado para este "
              "nome.");
}

TEST(ConexaoSegura, CertificadoExpiradoRecusado) {
    const auto dir = fs::temp_directory_path() / ("vora-expirado-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const CertificadoTls vencido = CertificadoTls::gerar(dir.string(), {"127.0.0.1"}, -1);
    ServidorTeste s(
        ServidorTeste::Opcoes{{"tls_certificate", (dir / CertificadoTls::arquivoCertificado).string()},
                              {"tls_key", (dir / CertificadoTls::arquivoChave).string()}});
    // Pinned (no authority checks the dates then) and through its own file alike.
    TCM fixado;
    apontar(fixado, s.porta(), true);
    fixado.DSRestConnection1().setPinoChave(vencido.pin());
    TCM autoridade;
    apontar(autoridade, s.porta(), true);
    autoridade.DSRestConnection1().setArquivoCA((dir / CertificadoTls::arquivoCertificado).string());
    for (TCM* cm : {&fixado, &autoridade}) {
        auto f = comoFalhou([&] { cm->getLogMetodos()->handShake(); });
        EXPECT_EQ(f.motivo, Motivo::Expirado) << f.texto;
        EXPECT_EQ(f.texto, "O certificado do servidor 127.0.0.1:" + std::to_string(s.porta()) +
                               " expirou. A conexão foi recusada; peça ao administrador do Servidor VORA que "
                               "renove o certificado.");
    }
    fs::remove_all(dir);
}

TEST(ConexaoSegura, HttpSimplesEHttpsTrocados) {
    ServidorTeste tls(ServidorTeste::Opcoes{{"https", "true"}});
    ServidorTeste simples;
    TCM cm;
    // Plain HTTP to the TLS port: closed unanswered, told apart from a server that is down.
    apontar(cm, tls.porta(), false);
    cm.DSRestConnection1().setCredenciais("admin", ServidorTeste::senhaAdmin);
    const std::string soHttps =
        "O servidor 127.0.0.1:" + std::to_string(tls.porta()) +
        " aceita só conexão segura. Marque \"Conexão segura (HTTPS)\" nas configurações "
        "do servidor.";
    for (const auto& chamada : std::vector<std::function<void()>>{
             [&] { cm.getLogMetodos()->handShake(); }, [&] { cm.getCadastroMetodos()->getSistemas(); }}) {
        auto f = comoFalhou(chamada);
        EXPECT_EQ(f.motivo, Motivo::SoHttps) << f.texto;
        EXPECT_EQ(f.texto, soHttps);
    }
    // HTTPS to a plain server.
    TCM seguro;
    apontar(seguro, simples.porta(), true);
    auto f = comoFalhou([&] { seguro.getLogMetodos()->handShake(); });
    EXPECT_EQ(f.motivo, Motivo::SoHttp) << f.texto;
    EXPECT_EQ(f.texto, "O servidor 127.0.0.1:" + std::to_string(simples.porta()) +
                           " não fala HTTPS, só HTTP simples, sem criptografia. Para conectar assim mesmo, "
                           "desmarque \"Conexão segura (HTTPS)\" nas configurações do servidor.");
    // A server that is down is still only down.
    TCM parado;
    apontar(parado, tls.porta(), false);
    tls.servidor().parar();
    f = comoFalhou([&] { parado.getCadastroMetodos()->getSistemas(); });
    EXPECT_FALSE(f.motivo);
    EXPECT_EQ(f.texto,
              "Erro na conexão com o servidor.\nCertifique-se de que o Servidor VORA está rodando e que "
              "este Host possui conectividade.");
}

TEST(ConexaoSegura, VoraCliHttps) {
    ServidorTeste s(ServidorTeste::Opcoes{{"https", "true"}});
    const std::string porta = " --port " + std::to_string(s.porta());
    auto r = TExecucaoCli::rodar("--https --cacert '" + arquivoCertificado(s) + "'" + porta +
                                 " TLogMetodos.handShake");
    EXPECT_EQ(r.codigo, 0) << r.err;
    EXPECT_NE(r.out.find("\"servidor\":\"VORA\""), std::string::npos) << r.out;
    r = TExecucaoCli::rodar("--https --pin '" + s.servidor().certificado()->pin() + "'" + porta +
                                " --user admin TCadastroMetodos.getGrupos",
                            std::string("VORA_PASSWORD='") + ServidorTeste::senhaAdmin + "'");
    EXPECT_EQ(r.codigo, 0) << r.err;
    // Without trust, and plain HTTP to the TLS port: exit code 1 with the reason.
    r = TExecucaoCli::rodar("--https" + porta + " TLogMetodos.handShake");
    EXPECT_EQ(r.codigo, 1);
    EXPECT_NE(r.err.find("não é reconhecido por este computador"), std::string::npos) << r.err;
    r = TExecucaoCli::rodar(porta.substr(1) + " TLogMetodos.handShake");
    EXPECT_EQ(r.codigo, 1);
    EXPECT_NE(r.err.find("aceita só conexão segura"), std::string::npos) << r.err;
    // Usage.
    EXPECT_EQ(TExecucaoCli::rodar("--pin sha256//x" + porta + " TLogMetodos.handShake").codigo, 2);
    EXPECT_EQ(TExecucaoCli::rodar("--https --pin nada" + porta + " TLogMetodos.handShake").codigo, 2);
}
