#pragma once
#include <ctime>
#include <string>
#include <vector>

// The server's TLS certificate and key (PEM), read and checked through GnuTLS, and the
// self-signed pair an installation makes for itself. The fingerprint is what an administrator
// reads to the operators; the pin is what clients given no certificate file can check.
class CertificadoTls {
public:
    // Reads both files and checks that the key belongs to the certificate. Throws
    // std::runtime_error with the administrator's text.
    static CertificadoTls carregar(const std::string& arquivoCertificado, const std::string& arquivoChave);

    // Writes "<pasta>/vora-server.crt" and "<pasta>/vora-server.key" (the key readable by the owner
    // only): a new ECDSA P-256 key and a certificate signed by it, valid for the names given
    // (host names or IP addresses; the machine's name, localhost and the loopback addresses when
    // none). Refuses to replace existing files. Throws std::runtime_error.
    static CertificadoTls gerar(const std::string& pasta, const std::vector<std::string>& nomes,
                                int dias = 3650);

    const std::string& certificadoPem() const { return certificado_; }
    const std::string& chavePem() const { return chave_; }
    // SHA-256 of the certificate, "AB:CD:..." as browsers and curl show it.
    const std::string& impressaoDigital() const { return impressao_; }
    // "sha256//<base64>" of the public key: libcurl's pinned public key.
    const std::string& pin() const { return pin_; }
    std::time_t validoAte() const { return validoAte_; }

    static constexpr const char* arquivoCertificado = "vora-server.crt";
    static constexpr const char* arquivoChave = "vora-server.key";

private:
    static CertificadoTls deTextos(std::string certificado, std::string chave);

    std::string certificado_;
    std::string chave_;
    std::string impressao_;
    std::string pin_;
    std::time_t validoAte_ = 0;
};
