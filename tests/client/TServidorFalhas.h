#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A tiny HTTP/1.1 server on 127.0.0.1 that answers what a test tells it to, and misbehaves on
// demand: resets mid-response, answers garbage, closes without answering, or answers late.
class TServidorFalhas {
public:
    enum class Modo { Responder, Resetar, Lixo, FecharSemResposta, Atrasar };

    struct Requisicao {
        std::string metodo;
        std::string caminho;
        std::map<std::string, std::string> cabecalhos; // names in lower case
        std::string corpo;
    };
    struct Resposta {
        int status = 200;
        std::string corpo = "{\"result\":[]}";
        std::string motivo; // empty: the usual phrase of the status
    };
    using Tratador = std::function<Resposta(const Requisicao&)>;

    TServidorFalhas();
    ~TServidorFalhas();
    TServidorFalhas(const TServidorFalhas&) = delete;
    TServidorFalhas& operator=(const TServidorFalhas&) = delete;

    int porta() const { return fPorta; }

    void definirModo(Modo modo, int atrasoMs = 0);
    void responder(int status, const std::string& corpo);
    void responder(Tratador tratador);

    std::vector<Requisicao> requisicoes() const;
    Requisicao ultima() const;
    int conexoes() const { return fConexoes; }
    int maximoSimultaneo() const { return fMaximoSimultaneo; }

    // A loopback port that nothing listens on (bound, then released).
    static int portaFechada();

private:
    void aceitar();
    void atender(int socket);
    void enviarResposta(int socket, const Resposta& r);

    int fSocket = -1;
    int fPorta = 0;
    std::atomic<bool> fParar{false};
    std::thread fAceitador;
    mutable std::mutex fMutex;
    std::condition_variable fAcordar;
    std::vector<std::thread> fAtendentes;
    std::vector<int> fSockets;
    std::vector<Requisicao> fRequisicoes;
    Modo fModo = Modo::Responder;
    int fAtrasoMs = 0;
    Tratador fTratador;
    std::atomic<int> fConexoes{0};
    std::atomic<int> fEmAndamento{0};
    std::atomic<int> fMaximoSimultaneo{0};
};
