/*
 * Keeps one socket and a read buffer across calls: enviar connects on demand, pedir writes a
 * minimal request and reads through receber, which cuts each answer off the buffer by its
 * Content-Length so that several answers on one connection come out in turn. When the server
 * closes, the socket is dropped and the next enviar connects again from the same source address.
 */
#pragma once
// A raw HTTP/1.1 client over one TCP connection, for what a well-behaved client never sends and for
// requests from another loopback source address (127.0.0.2, ...), so that throttling by address
// can be tried from several "machines".
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

#include <nlohmann/json.hpp>

class ClienteBruto {
public:
    struct Resposta {
        int status = 0;
        std::string cabecalhos;
        std::string corpo;
        // Parsing without exceptions: a body that is not JSON yields a discarded value.
        nlohmann::ordered_json json() const { return nlohmann::ordered_json::parse(corpo, nullptr, false); }
    };

    explicit ClienteBruto(int porta, const char* origem = "127.0.0.1") : porta_(porta), origem_(origem) {}
    ~ClienteBruto() { fechar(); }
    ClienteBruto(const ClienteBruto&) = delete;
    ClienteBruto& operator=(const ClienteBruto&) = delete;

    // Sends the text as it is (opening the connection when needed); true when all of it went out.
    bool enviar(const std::string& s) {
        if (fd_ < 0 && !conectar()) return false;
        size_t feito = 0;
        while (feito < s.size()) {
            // Loops because send may write only part of the text; MSG_NOSIGNAL makes a closed peer
            // return an error instead of raising SIGPIPE.
            ssize_t n = ::send(fd_, s.data() + feito, s.size() - feito, MSG_NOSIGNAL);
            if (n <= 0) return false;
            feito += static_cast<size_t>(n);
        }
        return true;
    }

    // One answer (status 0 when none came within `segundos` or the connection closed first).
    Resposta receber(int segundos = 60) {
        Resposta r;
        for (;;) {
            const auto fim = lido_.find("\r\n\r\n");
            if (fim != std::string::npos) {
                size_t tamanho = 0;
                // The header name is matched in lowercase; lowering keeps every offset, so cl
                // indexes the original text too.
                const auto cl = minusculas(lido_.substr(0, fim)).find("content-length:");
                // 15 is the length of "content-length:"; stoul skips the spaces after it. Without
                // the header the body is taken as empty.
                if (cl != std::string::npos) tamanho = std::stoul(lido_.substr(cl + 15));
                if (lido_.size() >= fim + 4 + tamanho) {
                    // The headers keep the CRLF of their last line, so every header line ends with
                    // one.
                    r.cabecalhos = lido_.substr(0, fim + 2);
                    r.corpo = lido_.substr(fim + 4, tamanho);
                    if (r.cabecalhos.rfind("HTTP/1.1 ", 0) == 0)
                        r.status = std::stoi(r.cabecalhos.substr(9, 3));
                    // Bytes past this answer stay in lido_ for the next call.
                    lido_.erase(0, fim + 4 + tamanho);
                    return r;
                }
            }
            if (fd_ < 0) return r;
            pollfd p{fd_, POLLIN, 0};
            // The wait is per read, not for the whole answer: each arriving chunk restarts it.
            if (::poll(&p, 1, segundos * 1000) <= 0) return r;
            char buf[8192];
            const ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
            // A close is recorded, then the loop runs once more so an answer already buffered is
            // still returned.
            if (n <= 0) {
                fechadoPeloServidor_ = true;
                fechar();
                continue;
            }
            lido_.append(buf, static_cast<size_t>(n));
        }
    }

    Resposta pedir(const std::string& verbo, const std::string& caminho, const std::string& autorizacao = {},
                   const std::string& corpo = {}) {
        std::string r = verbo + " " + caminho + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
        if (!autorizacao.empty()) r += "Authorization: " + autorizacao + "\r\n";
        // Only POST announces a length; no Connection header is sent, so the connection stays open
        // between requests.
        if (verbo == "POST") r += "Content-Length: " + std::to_string(corpo.size()) + "\r\n";
        r += "\r\n" + corpo;
        if (!enviar(r)) return {};
        return receber();
    }

    bool fechadoPeloServidor() const { return fechadoPeloServidor_; }
    void fechar() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

private:
    static std::string minusculas(std::string s) {
        for (auto& c : s)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
        return s;
    }
    bool conectar() {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in o{};
        o.sin_family = AF_INET;
        inet_pton(AF_INET, origem_.c_str(), &o.sin_addr);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&o), sizeof o);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(static_cast<uint16_t>(porta_));
        inet_pton(AF_INET, "127.0.0.1", &a.sin_addr);
        if (::connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
            fechar();
            return false;
        }
        return true;
    }

    int porta_;
    std::string origem_;
    int fd_ = -1;
    std::string lido_;
    bool fechadoPeloServidor_ = false;
};
