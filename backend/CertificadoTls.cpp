/*
 * Loads or creates the server's PEM certificate and key with GnuTLS and derives the values shown
 * to people and to clients. carregar reads both files and hands the texts to deTextos. deTextos
 * parses the certificate, checks the key against it through short-lived credentials, and computes
 * the colon-separated SHA-256 fingerprint, the libcurl-style public-key pin and the expiry time.
 * gerar makes a P-256 key and a self-signed certificate, writes the key and then the certificate
 * with create-only opens, and runs the written texts back through deTextos, so both paths yield
 * the same checked object. GnuTLS failures become std::runtime_error through exigir.
 */
#include "backend/CertificadoTls.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <gnutls/crypto.h>
#include <gnutls/gnutls.h>
#include <gnutls/x509.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>

namespace {

// Reads the whole file as bytes; papel only names the file's role in the error text.
std::string lerArquivo(const std::string& caminho, const char* papel) {
    std::ifstream in(caminho, std::ios::binary);
    if (!in)
        throw std::runtime_error("Não foi possível ler o " + std::string(papel) + " TLS '" + caminho + "'.");
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// GnuTLS reports failure as a negative code, so zero and positive results pass and anything below
// zero throws oQue followed by the library's text for that code.
void exigir(int codigo, const std::string& oQue) {
    if (codigo < 0) throw std::runtime_error(oQue + ": " + gnutls_strerror(codigo) + ".");
}

// Wraps the string's bytes without copying them, so the datum is valid only while s is alive and
// unchanged; the const_cast just fits the datum's field type.
gnutls_datum_t datum(const std::string& s) {
    return {reinterpret_cast<unsigned char*>(const_cast<char*>(s.data())), static_cast<unsigned>(s.size())};
}

// Copies a datum that GnuTLS allocated into a string and frees it, and nulls data so the same
// datum can take the next export2 result, as gerar does with d.
std::string texto(gnutls_datum_t& d) {
    std::string r(reinterpret_cast<const char*>(d.data), d.size);
    gnutls_free(d.data);
    d.data = nullptr;
    return r;
}

// Owns one certificate handle: a failed init throws from the constructor, and the destructor
// releases the handle on every exit path, including exceptions thrown later in gerar or deTextos.
struct Crt {
    gnutls_x509_crt_t p = nullptr;
    Crt() { exigir(gnutls_x509_crt_init(&p), "Certificado TLS"); }
    ~Crt() { gnutls_x509_crt_deinit(p); }
};

// Same ownership pattern as Crt, for a private key handle.
struct Chave {
    gnutls_x509_privkey_t p = nullptr;
    Chave() { exigir(gnutls_x509_privkey_init(&p), "Chave TLS"); }
    ~Chave() { gnutls_x509_privkey_deinit(p); }
};

// Creates the file for writing only when it does not exist, with the given mode whatever the umask.
void escreverNovo(const std::filesystem::path& caminho, const std::string& conteudo, mode_t modo) {
    // O_EXCL makes the open fail when the path already exists, so a file that appears after
    // gerar's existence check is never overwritten.
    const int fd = ::open(caminho.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, modo);
    if (fd < 0)
        throw std::runtime_error("Não foi possível criar '" + caminho.string() +
                                 "': " + std::strerror(errno) + ".");
    // The mode given to open is masked by the umask; fchmod sets it exactly, e.g. a umask of 077
    // would otherwise turn 0644 into 0600.
    bool ok = ::fchmod(fd, modo) == 0;
    size_t feito = 0;
    // write may store fewer bytes than asked, so the loop advances by n until all is written; a
    // zero or negative return ends it as a failure.
    while (ok && feito < conteudo.size()) {
        const ssize_t n = ::write(fd, conteudo.data() + feito, conteudo.size() - feito);
        ok = n > 0;
        if (ok) feito += static_cast<size_t>(n);
    }
    // fsync runs even after a failed write, and both results are combined, so either failure
    // counts.
    ok = ::fsync(fd) == 0 && ok;
    ::close(fd);
    // The partial file is removed so a later gerar is not refused by its existence check.
    if (!ok) {
        std::filesystem::remove(caminho);
        throw std::runtime_error("Não foi possível gravar '" + caminho.string() + "'.");
    }
}

std::vector<std::string> nomesPadrao() {
    std::vector<std::string> r;
    char maquina[256] = {};
    // Passing the size minus one into a zeroed buffer keeps a terminating NUL even if gethostname
    // truncates without writing one.
    if (::gethostname(maquina, sizeof maquina - 1) == 0 && maquina[0] && std::string(maquina) != "localhost")
        r.emplace_back(maquina);
    for (const char* n : {"localhost", "127.0.0.1", "::1"})
        r.emplace_back(n);
    return r;
}

} // namespace

CertificadoTls CertificadoTls::deTextos(std::string certificado, std::string chave) {
    CertificadoTls c;
    Crt crt;
    const gnutls_datum_t dc = datum(certificado);
    exigir(gnutls_x509_crt_import(crt.p, &dc, GNUTLS_X509_FMT_PEM), "Certificado TLS inválido");
    // The same check the endpoint makes when it loads them: the key must be the certificate's.
    gnutls_certificate_credentials_t cred = nullptr;
    exigir(gnutls_certificate_allocate_credentials(&cred), "Credenciais TLS");
    const gnutls_datum_t dk = datum(chave);
    // Loading the pair into credentials is the key check; only the result code is kept, and the
    // credentials are freed before any throw.
    const int r = gnutls_certificate_set_x509_key_mem2(cred, &dc, &dk, GNUTLS_X509_FMT_PEM, nullptr, 0);
    gnutls_certificate_free_credentials(cred);
    // A mismatch gets its own message; every other negative code falls through to exigir.
    if (r == GNUTLS_E_CERTIFICATE_KEY_MISMATCH)
        throw std::runtime_error("A chave TLS não corresponde ao certificado.");
    exigir(r, "Chave TLS inválida");

    unsigned char hash[32];
    size_t tamanho = sizeof hash;
    exigir(gnutls_x509_crt_get_fingerprint(crt.p, GNUTLS_DIG_SHA256, hash, &tamanho), "Certificado TLS");
    static const char* hex = "0123456789ABCDEF";
    // Uppercase hex pairs joined by colons: bytes 0xAB and 0x0C give "AB:0C", so 32 bytes make 95
    // characters.
    for (size_t i = 0; i < tamanho; ++i) {
        if (i) c.impressao_ += ':';
        c.impressao_ += hex[hash[i] >> 4];
        c.impressao_ += hex[hash[i] & 15];
    }
    // SHA-256 of the SubjectPublicKeyInfo.
    tamanho = sizeof hash;
    // tamanho was overwritten by the fingerprint call, so it is reset to the buffer size before
    // this one.
    exigir(gnutls_x509_crt_get_key_id(crt.p, GNUTLS_KEYID_USE_SHA256, hash, &tamanho), "Certificado TLS");
    // The encoded length counts the NUL that sodium writes; building the pin from c_str() below
    // drops that trailing NUL.
    std::string b64(sodium_base64_ENCODED_LEN(tamanho, sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(b64.data(), b64.size(), hash, tamanho, sodium_base64_VARIANT_ORIGINAL);
    c.pin_ = "sha256//" + std::string(b64.c_str());
    c.validoAte_ = gnutls_x509_crt_get_expiration_time(crt.p);
    c.certificado_ = std::move(certificado);
    c.chave_ = std::move(chave);
    return c;
}

CertificadoTls CertificadoTls::carregar(const std::string& arquivoCert, const std::string& arquivoKey) {
    return deTextos(lerArquivo(arquivoCert, "certificado"), lerArquivo(arquivoKey, "arquivo de chave"));
}

CertificadoTls CertificadoTls::gerar(const std::string& pasta, const std::vector<std::string>& nomesDados,
                                     int dias) {
    // An empty list selects nomesPadrao, which is never empty, so nomes.front() below always has a
    // name.
    const std::vector<std::string> nomes = nomesDados.empty() ? nomesPadrao() : nomesDados;
    const std::filesystem::path dir(pasta);
    const auto cert = dir / arquivoCertificado;
    const auto key = dir / arquivoChave;
    // Either file alone is enough to refuse, so a half pair is never completed.
    if (std::filesystem::exists(cert) || std::filesystem::exists(key))
        throw std::runtime_error("Já existe um certificado em '" + pasta + "'; apague " + arquivoCertificado +
                                 " e " + arquivoChave + " para gerar outro.");
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) throw std::runtime_error("Não foi possível criar a pasta '" + pasta + "': " + ec.message() + ".");

    Chave chave;
    exigir(gnutls_x509_privkey_generate(chave.p, GNUTLS_PK_ECDSA,
                                        GNUTLS_CURVE_TO_BITS(GNUTLS_ECC_CURVE_SECP256R1), 0),
           "Geração da chave TLS");
    Crt crt;
    exigir(gnutls_x509_crt_set_version(crt.p, 3), "Certificado TLS");
    // A 16-byte random serial.
    unsigned char serie[16];
    exigir(gnutls_rnd(GNUTLS_RND_NONCE, serie, sizeof serie), "Certificado TLS");
    serie[0] &= 0x7f; // a positive serial number
    exigir(gnutls_x509_crt_set_serial(crt.p, serie, sizeof serie), "Certificado TLS");
    const std::time_t agora = std::time(nullptr);
    // An hour back, for clients whose clock runs a little behind.
    exigir(gnutls_x509_crt_set_activation_time(crt.p, agora - 3600), "Certificado TLS");
    // dias is widened to time_t before multiplying, so 3650 days give 315,360,000 seconds in the
    // wider type.
    exigir(gnutls_x509_crt_set_expiration_time(crt.p, agora + static_cast<std::time_t>(dias) * 86400),
           "Certificado TLS");
    const std::string& cn = nomes.front();
    exigir(gnutls_x509_crt_set_dn_by_oid(crt.p, GNUTLS_OID_X520_COMMON_NAME, 0, cn.data(),
                                         static_cast<unsigned>(cn.size())),
           "Nome do certificado");
    const std::string org = "Servidor VORA";
    exigir(gnutls_x509_crt_set_dn_by_oid(crt.p, GNUTLS_OID_X520_ORGANIZATION_NAME, 0, org.data(),
                                         static_cast<unsigned>(org.size())),
           "Nome do certificado");
    // Each name becomes one subject alternative name: an IPv4 literal as 4 address bytes, an IPv6
    // literal as 16, anything else as a DNS name; "::1" fails the IPv4 parse and passes the IPv6
    // one.
    for (const std::string& n : nomes) {
        unsigned char ip[16];
        int r;
        if (inet_pton(AF_INET, n.c_str(), ip) == 1)
            r = gnutls_x509_crt_set_subject_alt_name(crt.p, GNUTLS_SAN_IPADDRESS, ip, 4, GNUTLS_FSAN_APPEND);
        else if (inet_pton(AF_INET6, n.c_str(), ip) == 1)
            r = gnutls_x509_crt_set_subject_alt_name(crt.p, GNUTLS_SAN_IPADDRESS, ip, 16, GNUTLS_FSAN_APPEND);
        else
            r = gnutls_x509_crt_set_subject_alt_name(crt.p, GNUTLS_SAN_DNSNAME, n.data(),
                                                     static_cast<unsigned>(n.size()), GNUTLS_FSAN_APPEND);
        exigir(r, "Nome inválido para o certificado '" + n + "'");
    }
    exigir(gnutls_x509_crt_set_key(crt.p, chave.p), "Certificado TLS");
    // Its own authority, so that "curl --cacert" and other clients accept it as a trust anchor.
    exigir(gnutls_x509_crt_set_basic_constraints(crt.p, 1, 0), "Certificado TLS");
    // Certificate signing goes with the CA flag set above; digital signature serves the TLS
    // handshake with an ECDSA key.
    exigir(gnutls_x509_crt_set_key_usage(crt.p, GNUTLS_KEY_DIGITAL_SIGNATURE | GNUTLS_KEY_KEY_CERT_SIGN),
           "Certificado TLS");
    exigir(gnutls_x509_crt_set_key_purpose_oid(crt.p, GNUTLS_KP_TLS_WWW_SERVER, 0), "Certificado TLS");
    unsigned char id[32];
    size_t tamanhoId = sizeof id;
    // The subject key identifier is derived from the public key, so this follows set_key.
    exigir(gnutls_x509_crt_get_key_id(crt.p, GNUTLS_KEYID_USE_SHA1, id, &tamanhoId), "Certificado TLS");
    exigir(gnutls_x509_crt_set_subject_key_id(crt.p, id, tamanhoId), "Certificado TLS");
    // Signed with its own key and itself as issuer: the self-signed certificate.
    exigir(gnutls_x509_crt_sign2(crt.p, crt.p, chave.p, GNUTLS_DIG_SHA256, 0), "Assinatura do certificado");

    gnutls_datum_t d{};
    exigir(gnutls_x509_crt_export2(crt.p, GNUTLS_X509_FMT_PEM, &d), "Certificado TLS");
    std::string certPem = texto(d);
    // Unencrypted PKCS#8 PEM; d is reused because texto nulled it.
    exigir(gnutls_x509_privkey_export2_pkcs8(chave.p, GNUTLS_X509_FMT_PEM, nullptr, GNUTLS_PKCS_PLAIN, &d),
           "Chave TLS");
    std::string keyPem = texto(d);
    // The key is written first, owner-only; if the certificate then fails, the key is removed with
    // the non-throwing overload, so the original exception is rethrown and the folder allows
    // another try.
    escreverNovo(key, keyPem, 0600);
    try {
        escreverNovo(cert, certPem, 0644);
    } catch (...) {
        std::filesystem::remove(key, ec);
        throw;
    }
    // Both texts go through deTextos, so fingerprint, pin and expiry come out exactly as carregar
    // would compute them.
    return deTextos(std::move(certPem), std::move(keyPem));
}
