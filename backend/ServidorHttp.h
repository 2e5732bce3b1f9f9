#pragma once
#include <sys/socket.h>

#include <any>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

struct MHD_Daemon;
struct MHD_Connection;

// One request as the endpoint hands it over: the raw target (not percent-decoded), the headers
// and, once read, the body.
struct RequisicaoHttp {
    std::string metodo;
    std::string alvo;
    std::string endereco;
    std::vector<std::pair<std::string, std::string>> cabecalhos;
    std::string corpo;
    // The largest body this request may carry; the screening lowers it to what its method needs
    // (0 keeps the endpoint's limit).
    size_t corpoMaximo = 0;
    // Whatever the screening step wants to hand to the answering step.
    std::any estado;

    // The first header of that name, ignoring case; "" when absent.
    std::string cabecalho(const std::string& nome) const;
};

struct RespostaHttp {
    int status = 200;
    std::string corpo;
    std::string tipo = "application/json; charset=utf-8";
    std::vector<std::pair<std::string, std::string>> cabecalhos;
};

// Event-driven HTTP/1.1 endpoint over libmicrohttpd. Sockets are watched by a few epoll threads,
// so idle and slow connections hold no worker; handlers run on a pool of workers while their
// connection is suspended. Each request is first screened from its headers alone (credentials,
// access) and its body is read only when the screening lets it through. Bodies are limited
// whatever their transfer encoding; per-address and total connection caps; deadlines for a
// complete header and for a complete body.
class ServidorHttp {
public:
    struct Opcoes {
        std::string endereco = "127.0.0.1";
        int porta = 0; // 0: any free port
        int trabalhadores = 8;
        // Threads of the password queue (see Senha below).
        int trabalhadoresSenha = 2;
        int threadsRede = 2;
        size_t corpoMaximo = 16u << 20;
        // Bodies of all requests in flight together (from the screening that lets one in to the
        // end of its answer); a body that does not fit is refused with Motivo::Ocupado.
        size_t memoriaCorpos = 32u << 20;
        size_t alvoMaximo = 8192;
        int conexoesPorEndereco = 64;
        int conexoesMaximas = 1000;
        // From the connection's opening, or the end of its previous answer, to a complete header.
        int segundosCabecalho = 10;
        // From the header to the end of the body.
        int segundosCorpo = 60;
        // No byte moved while answering.
        int segundosInativa = 60;
        // PEM texts: with both, the port speaks HTTPS only (libmicrohttpd's GnuTLS); a plain
        // request to it is closed unanswered.
        std::string certificadoPem;
        std::string chavePem;
    };
    // TLS 1.2 and 1.3 with forward-secret AEAD suites only.
    static constexpr const char* prioridadesTls =
        "NORMAL:-VERS-ALL:+VERS-TLS1.3:+VERS-TLS1.2:-CIPHER-ALL:+AES-128-GCM:+AES-256-GCM:+CHACHA20-POLY1305:"
        "-MAC-ALL:+AEAD:-KX-ALL:+ECDHE-ECDSA:+ECDHE-RSA:%SERVER_PRECEDENCE";
    // From the headers (corpo still empty). An answer refuses the request and its body is never read.
    using Triagem = std::function<std::optional<RespostaHttp>(RequisicaoHttp&)>;
    // The whole request.
    using Atendimento = std::function<RespostaHttp(RequisicaoHttp&)>;
    // The endpoint's own refusals.
    enum class Motivo {
        Malformada,  // 400: framing an intermediary could read otherwise (RFC 9112); the connection closes
        CorpoGrande, // 413
        AlvoLongo,   // 414
        Ocupado,     // 503: no room for the body now
        Encerrando,  // 503
        Interno,     // 500
    };
    using Recusa = std::function<RespostaHttp(Motivo)>;
    // A request without a body, on the network thread itself: its answer when it can be given at
    // once (nothing to wait for, nothing costly), saving the hand-over to a worker and back;
    // nullopt (or an exception) sends it to a worker as usual, to be screened and answered there.
    using Imediata = std::function<std::optional<RespostaHttp>(RequisicaoHttp&)>;
    // Whether the next step of a request (its screening; its answer once screened, with
    // RequisicaoHttp::estado set) computes a password hash. Those steps wait in a queue of their
    // own, served in turn per client address by a few threads, so a flood of wrong passwords
    // never holds the workers that answer verified callers.
    using Senha = std::function<bool(RequisicaoHttp&)>;

    ServidorHttp(Opcoes opcoes, Triagem triagem, Atendimento atendimento, Recusa recusa,
                 Imediata imediata = nullptr, Senha senha = nullptr);
    ~ServidorHttp();
    ServidorHttp(const ServidorHttp&) = delete;
    ServidorHttp& operator=(const ServidorHttp&) = delete;

    // Binds (never sharing the port with another process) and starts serving. Returns the port.
    // Throws std::runtime_error with the operator's text when the address cannot be used.
    int iniciar();
    // Stops accepting, lets running handlers finish, closes every connection. Idempotent.
    void parar();

    bool tls() const { return !op_.certificadoPem.empty(); }

    // Connections open now (tests and benchmarks).
    unsigned conexoesAbertas() const;
    // Bytes of the body budget held by requests in flight now (tests).
    size_t memoriaCorposEmUso() const { return memoriaCorpos_.load(); }

    struct Conexao;
    struct Pedido;

private:
    friend struct PonteMhd;

    bool aoAcessar(MHD_Connection* c, const char* url, const char* metodo, const char* versao,
                   const char* dados, size_t* tamanho, Pedido*& p);
    // Reads the body's framing from the headers; false when it is ambiguous or not allowed.
    static bool enquadramento(Pedido& p, const char* versao);
    bool enviar(MHD_Connection* c, RespostaHttp&& r);
    void agendar(MHD_Connection* c, Pedido* p);
    // Queues the request's next step (mFila_ held), on the password queue when it computes a hash;
    // false when that queue no longer takes work because the server is stopping.
    bool enfileirarTravado(MHD_Connection* c, Pedido* p, bool senha);
    void passo(MHD_Connection* c, Pedido* p, bool emSenhas);
    void trabalhar();
    void trabalharSenhas();
    // Room for n more bytes of this request's body within memoriaCorpos.
    bool reservar(Pedido* p, size_t n);
    void vigiar();
    void abrirSocket();
    void aceitar();
    void entregar(int fd, const sockaddr_storage& endereco, socklen_t tamanho);
    void descontar(const std::string& endereco, MHD_Daemon* daemon);
    // The same, with mConexoes_ already held.
    void descontarTravado(const std::string& endereco, MHD_Daemon* daemon);

    Opcoes op_;
    Triagem triagem_;
    Atendimento atendimento_;
    Recusa recusa_;
    Imediata imediata_;
    Senha senha_;
    // One event loop per network thread; connections are handed to the least busy by our own
    // acceptor (a shared listening socket let one loop take a whole burst of connections).
    std::vector<MHD_Daemon*> daemons_;
    int socket_ = -1;
    int despertador_ = -1; // wakes the acceptor to stop
    std::thread aceitador_;

    std::mutex mFila_;
    std::condition_variable cvFila_;
    std::deque<std::function<void()>> fila_;
    // The password queue: one line per client address, served in turn.
    std::condition_variable cvSenhas_;
    std::map<std::string, std::deque<std::function<void()>>> filaSenhas_;
    std::deque<std::string> vezSenhas_;
    // No new request is taken; then, once the password threads are done, the workers end too.
    bool parando_ = false;
    bool senhasEncerradas_ = false;
    std::vector<std::thread> trabalhadores_;
    std::vector<std::thread> trabalhadoresSenha_;

    std::mutex mConexoes_;
    std::condition_variable cvVigia_;
    std::vector<Conexao*> conexoes_;
    // Connections handed to each loop and opened per address, counted from the accept to the close.
    std::vector<int> porDaemon_;
    std::map<std::string, int> porEndereco_;
    int abertas_ = 0;
    bool vigiaAtiva_ = false;
    std::thread vigia_;
    std::atomic<bool> parado_{false};
    std::atomic<size_t> memoriaCorpos_{0};
};
