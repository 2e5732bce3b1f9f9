#pragma once
// The client side of TLS over an already connected socket, through GnuTLS, for tests that need to
// speak HTTPS byte by byte (the hostile-client cases) or check what the server accepts.
#include <gnutls/gnutls.h>
#include <gnutls/x509.h>
#include <poll.h>
#include <sys/socket.h>

#include <string>

class SessaoTls {
public:
    SessaoTls() = default;
    ~SessaoTls() { fechar(); }
    SessaoTls(const SessaoTls&) = delete;
    SessaoTls& operator=(const SessaoTls&) = delete;

    // The handshake on a blocking socket. With `ca` (PEM) the server's certificate must be signed by
    // it and name 127.0.0.1; without it anything is accepted. `prioridades`: GnuTLS priority string.
    bool abrir(int fd, const std::string& ca = {}, const char* prioridades = "NORMAL") {
        fechar();
        gnutls_certificate_allocate_credentials(&cred_);
        if (!ca.empty()) {
            gnutls_datum_t d{reinterpret_cast<unsigned char*>(const_cast<char*>(ca.data())),
                             static_cast<unsigned>(ca.size())};
            gnutls_certificate_set_x509_trust_mem(cred_, &d, GNUTLS_X509_FMT_PEM);
        }
        gnutls_init(&s_, GNUTLS_CLIENT);
        if (gnutls_priority_set_direct(s_, prioridades, nullptr) < 0) return false;
        gnutls_credentials_set(s_, GNUTLS_CRD_CERTIFICATE, cred_);
        if (!ca.empty()) gnutls_session_set_verify_cert(s_, "127.0.0.1", 0);
        gnutls_transport_set_int(s_, fd);
        gnutls_handshake_set_timeout(s_, 20000);
        int r;
        do {
            r = gnutls_handshake(s_);
        } while (r < 0 && !gnutls_error_is_fatal(r));
        aberta_ = r >= 0;
        return aberta_;
    }
    bool aberta() const { return aberta_; }
    std::string versao() const {
        return aberta_ ? gnutls_protocol_get_name(gnutls_protocol_get_version(s_)) : "";
    }

    bool enviar(const std::string& s) {
        size_t feito = 0;
        while (feito < s.size()) {
            ssize_t n = gnutls_record_send(s_, s.data() + feito, s.size() - feito);
            if (n == GNUTLS_E_AGAIN || n == GNUTLS_E_INTERRUPTED) continue;
            if (n <= 0) return false;
            feito += static_cast<size_t>(n);
        }
        return true;
    }
    // Waits up to `segundos` for data; > 0 bytes read, 0 the peer closed, -1 nothing came in time.
    ssize_t receber(int fd, char* buf, size_t tamanho, int segundos) {
        if (gnutls_record_check_pending(s_) == 0) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, segundos * 1000) <= 0) return -1;
        }
        for (;;) {
            ssize_t n = gnutls_record_recv(s_, buf, tamanho);
            if (n == GNUTLS_E_AGAIN || n == GNUTLS_E_INTERRUPTED) continue;
            return n < 0 ? 0 : n;
        }
    }
    void fechar() {
        if (s_) gnutls_deinit(s_);
        if (cred_) gnutls_certificate_free_credentials(cred_);
        s_ = nullptr;
        cred_ = nullptr;
        aberta_ = false;
    }

private:
    gnutls_session_t s_ = nullptr;
    gnutls_certificate_credentials_t cred_ = nullptr;
    bool aberta_ = false;
};
