#include "tests/client/TServidorFalhas.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <stdexcept>

namespace {

int abrirEscuta(int& porta) {
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0) throw std::runtime_error("socket");
    int um = 1;
    ::setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &um, sizeof um);
    sockaddr_in end{};
    end.sin_family = AF_INET;
    end.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    end.sin_port = 0;
    if (::bind(s, reinterpret_cast<sockaddr*>(&end), sizeof end) != 0 || ::listen(s, 16) != 0) {
        ::close(s);
        throw std::runtime_error("bind/listen");
    }
    socklen_t n = sizeof end;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&end), &n);
    porta = ntohs(end.sin_port);
    return s;
}

void enviarTudo(int s, const std::string& dados) {
    size_t enviado = 0;
    while (enviado < dados.size()) {
        ssize_t n = ::send(s, dados.data() + enviado, dados.size() - enviado, MSG_NOSIGNAL);
        if (n <= 0) return;
        enviado += static_cast<size_t>(n);
    }
}

std::string frase(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}

} // namespace

TServidorFalhas::TServidorFalhas() {
    fSocket = abrirEscuta(fPorta);
    fAceitador = std::thread([this] { aceitar(); });
}

TServidorFalhas::~TServidorFalhas() {
    fParar = true;
    fAcordar.notify_all();
    ::shutdown(fSocket, SHUT_RDWR);
    ::close(fSocket);
    fAceitador.join();
    {
        std::lock_guard trava(fMutex);
        for (int s : fSockets)
            ::shutdown(s, SHUT_RDWR);
    }
    for (auto& t : fAtendentes)
        t.join();
}

int TServidorFalhas::portaFechada() {
    int porta = 0;
    int s = abrirEscuta(porta);
    ::close(s);
    return porta;
}

void TServidorFalhas::definirModo(Modo modo, int atrasoMs) {
    std::lock_guard trava(fMutex);
    fModo = modo;
    fAtrasoMs = atrasoMs;
}

void TServidorFalhas::responder(int status, const std::string& corpo) {
    responder([status, corpo](const Requisicao&) { return Resposta{status, corpo, {}}; });
}

void TServidorFalhas::responder(Tratador tratador) {
    std::lock_guard trava(fMutex);
    fTratador = std::move(tratador);
}

std::vector<TServidorFalhas::Requisicao> TServidorFalhas::requisicoes() const {
    std::lock_guard trava(fMutex);
    return fRequisicoes;
}

TServidorFalhas::Requisicao TServidorFalhas::ultima() const {
    std::lock_guard trava(fMutex);
    return fRequisicoes.empty() ? Requisicao{} : fRequisicoes.back();
}

void TServidorFalhas::aceitar() {
    while (!fParar) {
        int c = ::accept(fSocket, nullptr, nullptr);
        if (c < 0) return;
        ++fConexoes;
        std::lock_guard trava(fMutex);
        fSockets.push_back(c);
        fAtendentes.emplace_back([this, c] { atender(c); });
    }
}

void TServidorFalhas::enviarResposta(int s, const Resposta& r) {
    std::string cabecalho =
        "HTTP/1.1 " + std::to_string(r.status) + " " + (r.motivo.empty() ? frase(r.status) : r.motivo) +
        "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(r.corpo.size()) + "\r\n";
    if (r.status == 401) cabecalho += "WWW-Authenticate: Basic realm=\"REST\"\r\n";
    enviarTudo(s, cabecalho + "\r\n" + r.corpo);
}

void TServidorFalhas::atender(int s) {
    std::string pendente;
    char buf[8192];
    bool aberto = true;
    while (aberto && !fParar) {
        // One request: the head up to the blank line, then Content-Length bytes of body.
        size_t fimCabecalho;
        while ((fimCabecalho = pendente.find("\r\n\r\n")) == std::string::npos) {
            ssize_t n = ::recv(s, buf, sizeof buf, 0);
            if (n <= 0) {
                aberto = false;
                break;
            }
            pendente.append(buf, static_cast<size_t>(n));
        }
        if (!aberto) break;
        Requisicao req;
        const std::string cabeca = pendente.substr(0, fimCabecalho);
        pendente.erase(0, fimCabecalho + 4);
        size_t p = cabeca.find("\r\n");
        const std::string linha = cabeca.substr(0, p);
        const size_t e1 = linha.find(' '), e2 = linha.rfind(' ');
        req.metodo = linha.substr(0, e1);
        req.caminho = linha.substr(e1 + 1, e2 - e1 - 1);
        while (p != std::string::npos) {
            const size_t inicio = p + 2;
            p = cabeca.find("\r\n", inicio);
            const std::string h =
                cabeca.substr(inicio, p == std::string::npos ? std::string::npos : p - inicio);
            const size_t dois = h.find(':');
            if (dois == std::string::npos) continue;
            std::string nome = h.substr(0, dois);
            std::transform(nome.begin(), nome.end(), nome.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            size_t v = dois + 1;
            while (v < h.size() && h[v] == ' ')
                ++v;
            req.cabecalhos[nome] = h.substr(v);
        }
        size_t tamanho = 0;
        if (req.cabecalhos.count("content-length")) tamanho = std::stoul(req.cabecalhos["content-length"]);
        while (pendente.size() < tamanho) {
            ssize_t n = ::recv(s, buf, sizeof buf, 0);
            if (n <= 0) {
                aberto = false;
                break;
            }
            pendente.append(buf, static_cast<size_t>(n));
        }
        if (!aberto) break;
        req.corpo = pendente.substr(0, tamanho);
        pendente.erase(0, tamanho);

        const int agora = ++fEmAndamento;
        int maximo = fMaximoSimultaneo;
        while (agora > maximo && !fMaximoSimultaneo.compare_exchange_weak(maximo, agora)) {
        }
        Modo modo;
        int atraso;
        Tratador tratador;
        {
            std::lock_guard trava(fMutex);
            fRequisicoes.push_back(req);
            modo = fModo;
            atraso = fAtrasoMs;
            tratador = fTratador;
        }
        Resposta resposta = tratador ? tratador(req) : Resposta{};
        switch (modo) {
        case Modo::Responder:
            enviarResposta(s, resposta);
            break;
        case Modo::Atrasar: {
            std::unique_lock trava(fMutex);
            fAcordar.wait_for(trava, std::chrono::milliseconds(atraso), [this] { return fParar.load(); });
            trava.unlock();
            enviarResposta(s, resposta);
            break;
        }
        case Modo::Resetar: {
            enviarTudo(s, "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n{\"result\":[");
            linger l{1, 0}; // close with RST
            ::setsockopt(s, SOL_SOCKET, SO_LINGER, &l, sizeof l);
            aberto = false;
            break;
        }
        case Modo::Lixo:
            enviarTudo(s, "\x01\x02 isto nao e HTTP \xff\r\n\r\n");
            aberto = false;
            break;
        case Modo::FecharSemResposta:
            aberto = false;
            break;
        }
        --fEmAndamento;
    }
    std::lock_guard trava(fMutex);
    fSockets.erase(std::remove(fSockets.begin(), fSockets.end(), s), fSockets.end());
    ::close(s);
}
