#include "backend/ServidorHttp.h"

#include "backend/Compressao.h"
#include "backend/ReservaCorpos.h"

#include <arpa/inet.h>
#include <microhttpd.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstring>
#include <stdexcept>
#include <strings.h>
#include <thread>

using RelogioMonotono = std::chrono::steady_clock;

// The state of one TCP connection, watched for the header and body deadlines.
struct ServidorHttp::Conexao {
    enum class Fase { Cabecalho, Corpo, Ocupada };
    int fd = -1;
    Fase fase = Fase::Cabecalho;
    RelogioMonotono::time_point desde = RelogioMonotono::now();
    bool cortada = false;
    std::string endereco;
    MHD_Daemon* daemon = nullptr;
};

// One request in flight.
struct ServidorHttp::Pedido {
    enum class Etapa { Fim, Triagem, Corpo, Atendimento, Pronto };
    RequisicaoHttp req;
    Etapa etapa = Etapa::Triagem;
    bool temCorpo = false;
    // Chunked (no declared length), or the declared Content-Length.
    bool emPartes = false;
    uint64_t declarado = 0;
    // The body limit once screened, and the bytes of the shared budget this request holds.
    size_t limite = 0;
    size_t reservado = 0;
    // After the screening the connection is resumed still before its body: the next call carries
    // no data and only lets libmicrohttpd go on to read the body.
    bool reentrada = false;
    RespostaHttp resposta;
    Conexao* conexao = nullptr;
};

std::string RequisicaoHttp::cabecalho(const std::string& nome) const {
    for (const auto& [k, v] : cabecalhos)
        if (strcasecmp(k.c_str(), nome.c_str()) == 0) return v;
    return {};
}

namespace {

// The client's address as text; an IPv4 address mapped into IPv6 is written as IPv4.
std::string textoDoEndereco(const sockaddr* a) {
    if (!a) return {};
    char buf[INET6_ADDRSTRLEN] = {};
    if (a->sa_family == AF_INET) {
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(a)->sin_addr, buf, sizeof buf);
        return buf;
    }
    if (a->sa_family == AF_INET6) {
        const auto* a6 = reinterpret_cast<const sockaddr_in6*>(a);
        inet_ntop(AF_INET6, &a6->sin6_addr, buf, sizeof buf);
        std::string r = buf;
        if (r.rfind("::ffff:", 0) == 0 && r.find('.') != std::string::npos) r.erase(0, 7);
        return r;
    }
    return {};
}

// A large answer compressed when the client accepts it, on the thread that made it (megabytes
// would hold up every connection of an event loop).
void codificar(const RequisicaoHttp& req, RespostaHttp& r) {
    if (r.corpo.size() < Compressao::tamanhoMinimo || r.status == 204 || r.status == 304) return;
    // Archives and other binary answers are compressed already.
    if (r.tipo.rfind("application/json", 0) != 0 && r.tipo.rfind("text/", 0) != 0) return;
    r.cabecalhos.emplace_back("Vary", "Accept-Encoding");
    const auto c = Compressao::escolher(req.cabecalho("Accept-Encoding"));
    if (c != Compressao::Codificacao::Identidade && Compressao::comprimir(r.corpo, c))
        r.cabecalhos.emplace_back("Content-Encoding", Compressao::nome(c));
}

std::string enderecoDe(MHD_Connection* c) {
    const MHD_ConnectionInfo* i = MHD_get_connection_info(c, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
    return i ? textoDoEndereco(i->client_addr) : std::string();
}

} // namespace

// libmicrohttpd's C callbacks, forwarded to the endpoint.
struct PonteMhd {
    static MHD_Result acessar(void* cls, MHD_Connection* c, const char* url, const char* metodo,
                              const char* versao, const char* dados, size_t* tamanho, void** estado) {
        auto* s = static_cast<ServidorHttp*>(cls);
        auto*& p = reinterpret_cast<ServidorHttp::Pedido*&>(*estado);
        return s->aoAcessar(c, url, metodo, versao, dados, tamanho, p) ? MHD_YES : MHD_NO;
    }

    static void concluir(void* cls, MHD_Connection*, void** estado, MHD_RequestTerminationCode) {
        auto* s = static_cast<ServidorHttp*>(cls);
        auto* p = static_cast<ServidorHttp::Pedido*>(*estado);
        *estado = nullptr;
        if (!p) return;
        if (p->reservado) s->memoriaCorpos_.fetch_sub(p->reservado);
        if (p->conexao) {
            std::lock_guard<std::mutex> g(s->mConexoes_);
            p->conexao->fase = ServidorHttp::Conexao::Fase::Cabecalho;
            p->conexao->desde = RelogioMonotono::now();
        }
        delete p;
    }

    static void notificar(void* cls, MHD_Connection* c, void** contexto,
                          MHD_ConnectionNotificationCode evento) {
        auto* s = static_cast<ServidorHttp*>(cls);
        std::lock_guard<std::mutex> g(s->mConexoes_);
        if (evento == MHD_CONNECTION_NOTIFY_STARTED) {
            auto* x = new ServidorHttp::Conexao;
            if (const MHD_ConnectionInfo* i = MHD_get_connection_info(c, MHD_CONNECTION_INFO_CONNECTION_FD))
                x->fd = i->connect_fd;
            if (const MHD_ConnectionInfo* i = MHD_get_connection_info(c, MHD_CONNECTION_INFO_DAEMON))
                x->daemon = i->daemon;
            x->endereco = enderecoDe(c);
            s->conexoes_.push_back(x);
            *contexto = x;
        } else {
            // Called before the socket is closed, so the watchdog never touches a reused descriptor.
            auto* x = static_cast<ServidorHttp::Conexao*>(*contexto);
            *contexto = nullptr;
            if (!x) return;
            s->descontarTravado(x->endereco, x->daemon);
            std::erase(s->conexoes_, x);
            delete x;
        }
    }

    static void devolverCorpo(void* corpo) {
        auto* s = static_cast<std::string*>(corpo);
        ReservaCorpos::devolver(std::move(*s));
        delete s;
    }

    // Targets are handed over raw: the path is split before its segments are decoded.
    static size_t semDecodificar(void*, MHD_Connection*, char* s) { return std::strlen(s); }

    static MHD_Result copiarCabecalho(void* cls, MHD_ValueKind, const char* chave, const char* valor) {
        static_cast<RequisicaoHttp*>(cls)->cabecalhos.emplace_back(chave ? chave : "", valor ? valor : "");
        return MHD_YES;
    }
};

ServidorHttp::ServidorHttp(Opcoes opcoes, Triagem triagem, Atendimento atendimento, Recusa recusa,
                           Imediata imediata, Senha senha)
    : op_(std::move(opcoes)), triagem_(std::move(triagem)), atendimento_(std::move(atendimento)),
      recusa_(std::move(recusa)), imediata_(std::move(imediata)), senha_(std::move(senha)) {}

ServidorHttp::~ServidorHttp() {
    parar();
}

void ServidorHttp::abrirSocket() {
    addrinfo dicas{};
    dicas.ai_family = AF_UNSPEC;
    dicas.ai_socktype = SOCK_STREAM;
    dicas.ai_flags = AI_PASSIVE;
    addrinfo* lista = nullptr;
    const std::string porta = std::to_string(op_.porta);
    if (getaddrinfo(op_.endereco.c_str(), porta.c_str(), &dicas, &lista) != 0 || !lista)
        throw std::runtime_error("Endereço inválido para o servidor: '" + op_.endereco + "'.");
    int fd = ::socket(lista->ai_family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    int erro = errno;
    if (fd >= 0) {
        // SO_REUSEADDR only: a restart need not wait for TIME_WAIT, but no second process may share
        // the port (SO_REUSEPORT would split the traffic between two servers and two databases).
        int um = 1;
        setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &um, sizeof um);
        if (lista->ai_family == AF_INET6) setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &um, sizeof um);
        if (::bind(fd, lista->ai_addr, lista->ai_addrlen) != 0 || ::listen(fd, 1024) != 0) {
            erro = errno;
            ::close(fd);
            fd = -1;
        }
    }
    freeaddrinfo(lista);
    if (fd < 0) {
        if (erro == EADDRINUSE)
            throw std::runtime_error("A porta " + porta + " já está em uso em " + op_.endereco +
                                     ": outro programa, talvez outro Servidor VORA, já atende nela.");
        throw std::runtime_error("Não foi possível abrir a porta " + porta + " em " + op_.endereco + ": " +
                                 std::strerror(erro) + ".");
    }
    socket_ = fd;
    if (op_.porta == 0) {
        sockaddr_storage a{};
        socklen_t n = sizeof a;
        getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n);
        op_.porta = ntohs(a.ss_family == AF_INET6 ? reinterpret_cast<sockaddr_in6*>(&a)->sin6_port
                                                  : reinterpret_cast<sockaddr_in*>(&a)->sin_port);
    }
}

int ServidorHttp::iniciar() {
    abrirSocket();
    for (int i = 0; i < std::max(1, op_.trabalhadores); ++i)
        trabalhadores_.emplace_back([this] { trabalhar(); });
    for (int i = 0; i < std::max(1, op_.trabalhadoresSenha); ++i)
        trabalhadoresSenha_.emplace_back([this] { trabalharSenhas(); });
    {
        std::lock_guard<std::mutex> g(mConexoes_);
        vigiaAtiva_ = true;
    }
    vigia_ = std::thread([this] { vigiar(); });

    unsigned flags =
        MHD_USE_EPOLL_INTERNAL_THREAD | MHD_ALLOW_SUSPEND_RESUME | MHD_USE_ITC | MHD_USE_NO_LISTEN_SOCKET;
    auto numero = [](MHD_OPTION o, intptr_t v) { return MHD_OptionItem{o, v, nullptr}; };
    auto funcao = [](MHD_OPTION o, auto f, void* cls) {
        return MHD_OptionItem{o, reinterpret_cast<intptr_t>(f), cls};
    };
    // The caps are counted by the acceptor over all loops; each loop's own limit is only a bound.
    std::vector<MHD_OptionItem> opcoes = {
        numero(MHD_OPTION_CONNECTION_LIMIT, std::max(1, op_.conexoesMaximas)),
        numero(MHD_OPTION_CONNECTION_TIMEOUT, std::max(1, op_.segundosInativa)),
        numero(MHD_OPTION_CONNECTION_MEMORY_LIMIT, 32 * 1024),
        funcao(MHD_OPTION_NOTIFY_COMPLETED, &PonteMhd::concluir, this),
        funcao(MHD_OPTION_NOTIFY_CONNECTION, &PonteMhd::notificar, this),
        funcao(MHD_OPTION_UNESCAPE_CALLBACK, &PonteMhd::semDecodificar, nullptr),
        // The library's own strictness: HTTP/1.1 without Host, blanks in the target. The framing
        // checks it lacks are made in aoAcessar.
        numero(MHD_OPTION_STRICT_FOR_CLIENT, 1),
    };
    if (tls()) {
        // The handshake happens inside the header deadline: a connection that never finishes it is
        // closed like one that never sends its header.
        flags |= MHD_USE_TLS;
        opcoes.push_back({MHD_OPTION_HTTPS_MEM_CERT, 0, const_cast<char*>(op_.certificadoPem.c_str())});
        opcoes.push_back({MHD_OPTION_HTTPS_MEM_KEY, 0, const_cast<char*>(op_.chavePem.c_str())});
        opcoes.push_back({MHD_OPTION_HTTPS_PRIORITIES, 0, const_cast<char*>(prioridadesTls)});
    }
    opcoes.push_back({MHD_OPTION_END, 0, nullptr});
    for (int i = 0; i < std::max(1, op_.threadsRede); ++i) {
        MHD_Daemon* d = MHD_start_daemon(flags, 0, nullptr, nullptr, &PonteMhd::acessar, this,
                                         MHD_OPTION_ARRAY, opcoes.data(), MHD_OPTION_END);
        if (!d) {
            parar();
            throw std::runtime_error("Não foi possível iniciar o servidor HTTP em " + op_.endereco + ":" +
                                     std::to_string(op_.porta) + ".");
        }
        std::lock_guard<std::mutex> g(mConexoes_);
        daemons_.push_back(d);
        porDaemon_.push_back(0);
    }
    despertador_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (despertador_ < 0) {
        parar();
        throw std::runtime_error("Não foi possível iniciar o servidor HTTP: " +
                                 std::string(std::strerror(errno)));
    }
    aceitador_ = std::thread([this] { aceitar(); });
    return op_.porta;
}

void ServidorHttp::parar() {
    if (parado_.exchange(true)) return;
    // No new connection from here on.
    if (aceitador_.joinable()) {
        const uint64_t um = 1;
        [[maybe_unused]] const ssize_t escrito = ::write(despertador_, &um, sizeof um);
        aceitador_.join();
    }
    if (despertador_ >= 0) ::close(despertador_);
    despertador_ = -1;
    if (socket_ >= 0) ::close(socket_);
    socket_ = -1;
    {
        // Requests already handed over are answered; new ones get 503. A password thread may still
        // hand an answer to the workers, so they end after it.
        std::lock_guard<std::mutex> g(mFila_);
        parando_ = true;
    }
    cvSenhas_.notify_all();
    for (auto& t : trabalhadoresSenha_)
        if (t.joinable()) t.join();
    {
        std::lock_guard<std::mutex> g(mFila_);
        senhasEncerradas_ = true;
    }
    cvFila_.notify_all();
    for (auto& t : trabalhadores_)
        if (t.joinable()) t.join();
    {
        std::lock_guard<std::mutex> g(mConexoes_);
        vigiaAtiva_ = false;
    }
    cvVigia_.notify_all();
    if (vigia_.joinable()) vigia_.join();
    for (MHD_Daemon* d : daemons_)
        MHD_stop_daemon(d);
    std::lock_guard<std::mutex> g(mConexoes_);
    daemons_.clear();
    porDaemon_.clear();
}

unsigned ServidorHttp::conexoesAbertas() const {
    unsigned n = 0;
    for (MHD_Daemon* d : daemons_)
        if (const MHD_DaemonInfo* i = MHD_get_daemon_info(d, MHD_DAEMON_INFO_CURRENT_CONNECTIONS))
            n += i->num_connections;
    return n;
}

void ServidorHttp::aceitar() {
    pollfd fds[2] = {{socket_, POLLIN, 0}, {despertador_, POLLIN, 0}};
    for (;;) {
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        if (fds[1].revents) return;
        for (;;) {
            sockaddr_storage a{};
            socklen_t n = sizeof a;
            const int fd =
                ::accept4(socket_, reinterpret_cast<sockaddr*>(&a), &n, SOCK_CLOEXEC | SOCK_NONBLOCK);
            if (fd < 0) {
                // Out of descriptors: wait a little instead of spinning on the pending connection.
                if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM)
                    std::this_thread::sleep_for(std::chrono::milliseconds(50));
                break;
            }
            entregar(fd, a, n);
        }
    }
}

// Over a cap the connection is closed at once, as the library itself would; otherwise it goes to
// the loop with the fewest connections.
void ServidorHttp::entregar(int fd, const sockaddr_storage& a, socklen_t tamanho) {
    const std::string endereco = textoDoEndereco(reinterpret_cast<const sockaddr*>(&a));
    MHD_Daemon* escolhido = nullptr;
    {
        std::lock_guard<std::mutex> g(mConexoes_);
        int& doEndereco = porEndereco_[endereco];
        if (daemons_.empty() || abertas_ >= std::max(1, op_.conexoesMaximas) ||
            doEndereco >= std::max(1, op_.conexoesPorEndereco)) {
            if (doEndereco == 0) porEndereco_.erase(endereco);
            ::close(fd);
            return;
        }
        size_t menor = 0;
        for (size_t i = 1; i < porDaemon_.size(); ++i)
            if (porDaemon_[i] < porDaemon_[menor]) menor = i;
        ++doEndereco;
        ++abertas_;
        ++porDaemon_[menor];
        escolhido = daemons_[menor];
    }
    // The library closes the socket itself when it cannot take it.
    if (MHD_add_connection(escolhido, fd, reinterpret_cast<const sockaddr*>(&a), tamanho) != MHD_YES)
        descontar(endereco, escolhido);
}

void ServidorHttp::descontar(const std::string& endereco, MHD_Daemon* daemon) {
    std::lock_guard<std::mutex> g(mConexoes_);
    descontarTravado(endereco, daemon);
}

void ServidorHttp::descontarTravado(const std::string& endereco, MHD_Daemon* daemon) {
    if (auto e = porEndereco_.find(endereco); e != porEndereco_.end() && --e->second <= 0)
        porEndereco_.erase(e);
    --abertas_;
    for (size_t i = 0; i < daemons_.size(); ++i)
        if (daemons_[i] == daemon) --porDaemon_[i];
}

bool ServidorHttp::enviar(MHD_Connection* c, RespostaHttp&& r) {
    // The library sends the text where it is instead of copying it (megabytes for a listing), and
    // hands it back when done, so its room serves the next large answer.
    auto* corpo = new std::string(std::move(r.corpo));
    MHD_Response* resp = MHD_create_response_from_buffer_with_free_callback_cls(
        corpo->size(), corpo->data(), &PonteMhd::devolverCorpo, corpo);
    if (!resp) {
        delete corpo;
        return false;
    }
    if (!r.tipo.empty()) MHD_add_response_header(resp, MHD_HTTP_HEADER_CONTENT_TYPE, r.tipo.c_str());
    for (const auto& [k, v] : r.cabecalhos)
        MHD_add_response_header(resp, k.c_str(), v.c_str());
    MHD_Result ok = MHD_queue_response(c, static_cast<unsigned>(r.status), resp);
    MHD_destroy_response(resp);
    return ok == MHD_YES;
}

bool ServidorHttp::aoAcessar(MHD_Connection* c, const char* url, const char* metodo, const char* versao,
                             const char* dados, size_t* tamanho, Pedido*& p) {
    if (!p) {
        p = new Pedido;
        if (const MHD_ConnectionInfo* i = MHD_get_connection_info(c, MHD_CONNECTION_INFO_SOCKET_CONTEXT))
            p->conexao = static_cast<Conexao*>(i->socket_context);
        if (p->conexao) {
            std::lock_guard<std::mutex> g(mConexoes_);
            p->conexao->fase = Conexao::Fase::Ocupada;
        }
        p->req.metodo = metodo;
        p->req.alvo = url;
        // Read once per connection, when it opened.
        p->req.endereco = p->conexao ? p->conexao->endereco : enderecoDe(c);
        MHD_get_connection_values(c, MHD_HEADER_KIND, &PonteMhd::copiarCabecalho, &p->req);
        if (p->req.alvo.size() > op_.alvoMaximo) return enviar(c, recusa_(Motivo::AlvoLongo));
        // Framing that another reader (a proxy in front, the next request on this connection)
        // could take differently is refused, and the connection closed (RFC 9112, 6.1 and 6.3).
        if (!enquadramento(*p, versao)) {
            RespostaHttp r = recusa_(Motivo::Malformada);
            r.cabecalhos.emplace_back("Connection", "close");
            return enviar(c, std::move(r));
        }
        // A declared body over the limit is refused before a byte of it is read.
        if (!p->emPartes && p->declarado > op_.corpoMaximo) return enviar(c, recusa_(Motivo::CorpoGrande));
        p->temCorpo = p->emPartes || p->declarado > 0;
        if (!p->temCorpo) {
            // Answered from the last call: libmicrohttpd closes a connection whose answer was
            // queued before the request was read to its end.
            p->etapa = Pedido::Etapa::Fim;
            return true;
        }
        p->etapa = Pedido::Etapa::Triagem;
        agendar(c, p);
        return true;
    }
    switch (p->etapa) {
    case Pedido::Etapa::Pronto:
        return enviar(c, std::move(p->resposta));
    case Pedido::Etapa::Fim:
        if (*tamanho) return false; // data where none was announced
        p->etapa = Pedido::Etapa::Triagem;
        // Handing a request to a worker and back costs two thread wake-ups, far more than
        // answering a cheap one.
        if (imediata_) {
            std::optional<RespostaHttp> r;
            try {
                r = imediata_(p->req);
            } catch (...) {
            }
            if (r) {
                codificar(p->req, *r);
                return enviar(c, std::move(*r));
            }
        }
        agendar(c, p);
        return true;
    case Pedido::Etapa::Corpo:
        if (p->reentrada && *tamanho == 0) {
            p->reentrada = false;
            if (p->conexao) {
                std::lock_guard<std::mutex> g(mConexoes_);
                p->conexao->fase = Conexao::Fase::Corpo;
                p->conexao->desde = RelogioMonotono::now();
            }
            return true;
        }
        p->reentrada = false;
        if (*tamanho) {
            // Chunked bodies declare no length: the limit and the shared budget are checked as
            // they arrive, and the connection is dropped once either is passed.
            const size_t depois = p->req.corpo.size() + *tamanho;
            if (depois > p->limite) return false;
            if (depois > p->reservado && !reservar(p, std::max<size_t>(depois - p->reservado, 64 * 1024)))
                return false;
            p->req.corpo.append(dados, *tamanho);
            *tamanho = 0;
            return true;
        }
        if (p->conexao) {
            std::lock_guard<std::mutex> g(mConexoes_);
            p->conexao->fase = Conexao::Fase::Ocupada;
        }
        p->etapa = Pedido::Etapa::Atendimento;
        agendar(c, p);
        return true;
    default:
        // Not called while suspended.
        return true;
    }
}

void ServidorHttp::agendar(MHD_Connection* c, Pedido* p) {
    MHD_suspend_connection(c);
    const bool senha = senha_ && senha_(p->req);
    {
        std::lock_guard<std::mutex> g(mFila_);
        if (!parando_ && enfileirarTravado(c, p, senha)) return;
    }
    p->resposta = recusa_(Motivo::Encerrando);
    p->etapa = Pedido::Etapa::Pronto;
    MHD_resume_connection(c);
}

bool ServidorHttp::reservar(Pedido* p, size_t n) {
    size_t atual = memoriaCorpos_.load();
    do {
        if (atual + n > op_.memoriaCorpos) return false;
    } while (!memoriaCorpos_.compare_exchange_weak(atual, atual + n));
    p->reservado += n;
    return true;
}

bool ServidorHttp::enquadramento(Pedido& p, const char* versao) {
    int comprimentos = 0, codificacoes = 0;
    std::string cl, te;
    for (const auto& [k, v] : p.req.cabecalhos) {
        // A name with blanks or controls ("Content-Length :") is one a proxy might still read.
        for (unsigned char ch : k)
            if (ch <= ' ' || ch == 127) return false;
        // A bare CR in a value ends the line for some intermediaries: a header hidden inside another.
        if (v.find('\r') != std::string::npos) return false;
        if (strcasecmp(k.c_str(), "Content-Length") == 0) {
            ++comprimentos;
            cl = v;
        } else if (strcasecmp(k.c_str(), "Transfer-Encoding") == 0) {
            ++codificacoes;
            te = v;
        }
    }
    if (comprimentos > 1 || codificacoes > 1 || (comprimentos && codificacoes)) return false;
    if (codificacoes) {
        // Only plain chunked, and never in HTTP/1.0, which has no chunked framing.
        if (strcasecmp(te.c_str(), "chunked") != 0 || !versao || std::strcmp(versao, "HTTP/1.1") != 0)
            return false;
        p.emPartes = true;
        return true;
    }
    if (comprimentos) {
        if (cl.empty() || cl.size() > 18 ||
            !std::all_of(cl.begin(), cl.end(), [](char ch) { return ch >= '0' && ch <= '9'; }))
            return false;
        std::from_chars(cl.data(), cl.data() + cl.size(), p.declarado);
    }
    return true;
}

bool ServidorHttp::enfileirarTravado(MHD_Connection* c, Pedido* p, bool senha) {
    if (senha) {
        // The password threads end once stopping and idle: nothing new may wait for them then.
        if (parando_) return false;
        auto& linha = filaSenhas_[p->req.endereco];
        if (linha.empty()) vezSenhas_.push_back(p->req.endereco);
        linha.push_back([this, c, p] { passo(c, p, true); });
        cvSenhas_.notify_one();
        return true;
    }
    if (senhasEncerradas_) return false;
    fila_.push_back([this, c, p] { passo(c, p, false); });
    cvFila_.notify_one();
    return true;
}

// One step of a suspended request on a worker or a password thread: the screening (and, without a
// body, the answer), or the answer once the body is in. The connection is resumed when the request
// is answered or its body is to be read.
void ServidorHttp::passo(MHD_Connection* c, Pedido* p, bool emSenhas) {
    try {
        if (p->etapa == Pedido::Etapa::Triagem) {
            if (auto r = triagem_(p->req)) {
                p->resposta = std::move(*r);
                p->etapa = Pedido::Etapa::Pronto;
            } else if (p->temCorpo) {
                // The method's own limit, and room in the shared budget, before a byte is read.
                p->limite =
                    p->req.corpoMaximo ? std::min(p->req.corpoMaximo, op_.corpoMaximo) : op_.corpoMaximo;
                if (!p->emPartes && p->declarado > p->limite) {
                    p->resposta = recusa_(Motivo::CorpoGrande);
                    p->etapa = Pedido::Etapa::Pronto;
                } else if (!p->emPartes && !reservar(p, static_cast<size_t>(p->declarado))) {
                    p->resposta = recusa_(Motivo::Ocupado);
                    p->etapa = Pedido::Etapa::Pronto;
                } else {
                    if (!p->emPartes) p->req.corpo.reserve(static_cast<size_t>(p->declarado));
                    p->etapa = Pedido::Etapa::Corpo;
                    p->reentrada = true;
                }
            } else {
                p->etapa = Pedido::Etapa::Atendimento;
                const bool senha = senha_ && senha_(p->req);
                if (senha != emSenhas) {
                    std::lock_guard<std::mutex> g(mFila_);
                    if (enfileirarTravado(c, p, senha)) return;
                    p->resposta = recusa_(Motivo::Encerrando);
                } else {
                    p->resposta = atendimento_(p->req);
                    codificar(p->req, p->resposta);
                }
                p->etapa = Pedido::Etapa::Pronto;
            }
        } else {
            p->resposta = atendimento_(p->req);
            codificar(p->req, p->resposta);
            p->etapa = Pedido::Etapa::Pronto;
        }
    } catch (...) {
        p->resposta = recusa_(Motivo::Interno);
        p->etapa = Pedido::Etapa::Pronto;
    }
    MHD_resume_connection(c);
}

void ServidorHttp::trabalhar() {
    for (;;) {
        std::function<void()> t;
        {
            std::unique_lock<std::mutex> g(mFila_);
            cvFila_.wait(g, [this] { return !fila_.empty() || senhasEncerradas_; });
            if (fila_.empty()) return;
            t = std::move(fila_.front());
            fila_.pop_front();
        }
        t();
    }
}

void ServidorHttp::trabalharSenhas() {
    for (;;) {
        std::function<void()> t;
        {
            std::unique_lock<std::mutex> g(mFila_);
            cvSenhas_.wait(g, [this] { return !vezSenhas_.empty() || parando_; });
            if (vezSenhas_.empty()) return;
            std::string endereco = std::move(vezSenhas_.front());
            vezSenhas_.pop_front();
            auto linha = filaSenhas_.find(endereco);
            t = std::move(linha->second.front());
            linha->second.pop_front();
            if (linha->second.empty())
                filaSenhas_.erase(linha);
            else
                vezSenhas_.push_back(std::move(endereco));
        }
        t();
    }
}

void ServidorHttp::vigiar() {
    const auto cabecalho = std::chrono::seconds(std::max(1, op_.segundosCabecalho));
    const auto corpo = std::chrono::seconds(std::max(1, op_.segundosCorpo));
    std::unique_lock<std::mutex> g(mConexoes_);
    while (vigiaAtiva_) {
        cvVigia_.wait_for(g, std::chrono::milliseconds(250));
        const auto agora = RelogioMonotono::now();
        for (Conexao* x : conexoes_) {
            if (x->cortada || x->fd < 0) continue;
            const bool vencida = (x->fase == Conexao::Fase::Cabecalho && agora - x->desde > cabecalho) ||
                                 (x->fase == Conexao::Fase::Corpo && agora - x->desde > corpo);
            if (!vencida) continue;
            // The event loop sees the end of the stream and closes the connection itself.
            ::shutdown(x->fd, SHUT_RDWR);
            x->cortada = true;
        }
    }
}
