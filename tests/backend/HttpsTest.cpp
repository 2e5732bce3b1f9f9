// The endpoint over HTTPS: the certificate an installation makes for itself, what the TLS port
// accepts and what it closes unanswered.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/stat.h>

#include "backend/CertificadoTls.h"
#include "tests/backend/ClienteBruto.h"
#include "tests/backend/ServidorTeste.h"
#include "tests/backend/SessaoTls.h"

namespace fs = std::filesystem;

namespace {

// A folder under the system temp dir, named per process and per test name. It is emptied first,
// because CertificadoTls::gerar throws if it finds an existing pair.
fs::path pastaTemporaria(const char* nome) {
    auto p = fs::temp_directory_path() / ("vora-https-" + std::to_string(::getpid()) + "-" + nome);
    fs::remove_all(p);
    return p;
}

int conectar(int porta) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(porta));
    inet_pton(AF_INET, "127.0.0.1", &a.sin_addr);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

// Generates a pair, checks file modes and certificate details, reads it back, refuses to overwrite
// it, and rejects a key from another pair.
TEST(Https, CertificadoGeradoComChaveSoDoDono) {
    const auto dir = pastaTemporaria("gerado");
    const CertificadoTls c = CertificadoTls::gerar(dir.string(), {"vora.exemplo", "10.0.0.5"});
    struct stat sc {
    }, sk{};
    ASSERT_EQ(::stat((dir / CertificadoTls::arquivoChave).c_str(), &sk), 0);
    ASSERT_EQ(::stat((dir / CertificadoTls::arquivoCertificado).c_str(), &sc), 0);
    // The key is readable and writable only by its owner (0600); the certificate is world-readable
    // (0644).
    EXPECT_EQ(sk.st_mode & 0777, 0600u);
    EXPECT_EQ(sc.st_mode & 0777, 0644u);
    // 32 bytes at two characters each, plus 31 separators between them, give 95 characters.
    EXPECT_EQ(c.impressaoDigital().size(), 32u * 3 - 1);
    EXPECT_EQ(c.pin().rfind("sha256//", 0), 0u);
    // The certificate must stay valid for more than a year from now.
    EXPECT_GT(c.validoAte(), std::time(nullptr) + 365L * 86400);
    // Read back from the files: the same certificate.
    const CertificadoTls lido = CertificadoTls::carregar((dir / CertificadoTls::arquivoCertificado).string(),
                                                         (dir / CertificadoTls::arquivoChave).string());
    EXPECT_EQ(lido.impressaoDigital(), c.impressaoDigital());
    EXPECT_EQ(lido.pin(), c.pin());
    // Never replaced by a second run.
    EXPECT_THROW(CertificadoTls::gerar(dir.string(), {}), std::runtime_error);
    EXPECT_EQ(CertificadoTls::carregar((dir / CertificadoTls::arquivoCertificado).string(),
                                       (dir / CertificadoTls::arquivoChave).string())
                  .impressaoDigital(),
              c.impressaoDigital());

    // Another pair's key does not serve this certificate.
    const auto outra = pastaTemporaria("outra");
    // A second, independent pair in its own folder provides a key that does not match.
    CertificadoTls::gerar(outra.string(), {"127.0.0.1"});
    try {
        // Loading dir's certificate with outra's key must throw with exactly this message;
        // returning normally is recorded as a failure.
        CertificadoTls::carregar((dir / CertificadoTls::arquivoCertificado).string(),
                                 (outra / CertificadoTls::arquivoChave).string());
        ADD_FAILURE() << "chave de outro certificado aceita";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "A chave TLS não corresponde ao certificado.");
    }
    fs::remove_all(dir);
    fs::remove_all(outra);
}

// Only tls_certificate is configured, with no key path, so iniciar must throw.
TEST(Https, CertificadoSemChaveNaoInicia) {
    const auto dir = pastaTemporaria("sem-chave");
    CertificadoTls::gerar((dir / "tls").string(), {"127.0.0.1"});
    Configuracao cfg;
    cfg.definir("data_dir", (dir / "dados").string());
    cfg.definir("port", "0");
    cfg.definir("admin_password", ServidorTeste::senhaAdmin);
    cfg.definir("password_hash_memory_kib", "8");
    cfg.definir("password_hash_passes", "1");
    cfg.definir("tls_certificate", (dir / "tls" / CertificadoTls::arquivoCertificado).string());
    {
        // The server lives in its own scope, so it is destroyed before the folder is removed.
        ServidorVora s(cfg);
        EXPECT_THROW(s.iniciar(), std::runtime_error);
    }
    fs::remove_all(dir);
}

// With HTTPS on, the TLS port serves normal requests, keeps rejecting bad credentials, drops plain
// HTTP without a reply, and keeps serving afterwards.
TEST(Https, PortaTlsServeSoHttps) {
    ServidorTeste s(ServidorTeste::Opcoes{{"https", "true"}}, true);
    // Verified against the server's own certificate, for the name 127.0.0.1.
    auto h = s.get("TLogMetodos", "handShake");
    ASSERT_EQ(h.status, 200) << h.corpo;
    EXPECT_EQ(h.resultado()["servidor"], "VORA");
    EXPECT_EQ(s.get("TMensagemMetodos", "getMensagensPaginadas", {"10004", "1", ""}, "operador",
                    ServidorTeste::senhaDemo)
                  .status,
              200);
    // A wrong password still gets 401 over TLS, so authentication works there as it does over
    // plain HTTP.
    EXPECT_EQ(s.get("TCadastroMetodos", "getSistemas", {}, "operador", "errada").status, 401);

    // Plain HTTP to the TLS port: no answer, the connection closed.
    ClienteBruto simples(s.porta());
    // ClienteBruto sends plain HTTP. Status 0 with no headers and no body means nothing came back
    // before the server closed the connection.
    auto r = simples.pedir("GET", "/datasnap/rest/TLogMetodos/handShake/");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.cabecalhos.empty() && r.corpo.empty());
    EXPECT_TRUE(simples.fechadoPeloServidor());
    // And the server goes on serving.
    EXPECT_EQ(s.get("TLogMetodos", "handShake").status, 200);
}

// Each case restricts the client to one protocol version or cipher set using GnuTLS priority
// strings. Only TLS 1.2 and 1.3 with forward-secret key exchange and AEAD-capable ciphers may
// succeed.
TEST(Https, SoTls12E13) {
    ServidorTeste s(ServidorTeste::Opcoes{{"https", "true"}});
    struct Caso {
        const char* prioridades;
        bool aceita;
        const char* versao;
    };
    const Caso casos[] = {
        {"NORMAL:-VERS-ALL:+VERS-TLS1.3", true, "TLS1.3"},
        {"NORMAL:-VERS-ALL:+VERS-TLS1.2", true, "TLS1.2"},
        {"NORMAL:-VERS-ALL:+VERS-TLS1.1", false, ""},
        {"NORMAL:-VERS-ALL:+VERS-TLS1.0", false, ""},
        // No forward secrecy: refused even over TLS 1.2.
        {"NORMAL:-VERS-ALL:+VERS-TLS1.2:-KX-ALL:+RSA", false, ""},
        {"NORMAL:-VERS-ALL:+VERS-TLS1.2:-CIPHER-ALL:+AES-128-CBC:-MAC-ALL:+SHA1", false, ""},
    };
    // Each case uses a fresh TCP connection and TLS session, so a refused handshake cannot affect
    // the next case.
    for (const Caso& c : casos) {
        const int fd = conectar(s.porta());
        ASSERT_GE(fd, 0);
        SessaoTls t;
        EXPECT_EQ(t.abrir(fd, s.certificado(), c.prioridades), c.aceita) << c.prioridades;
        // versao is the negotiated version, and it is empty when the handshake was refused.
        EXPECT_EQ(t.versao(), c.versao) << c.prioridades;
        // The TLS session is shut down before its socket is closed.
        t.fechar();
        ::close(fd);
    }
}
