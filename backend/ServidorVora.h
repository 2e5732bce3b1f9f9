#pragma once
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "backend/Configuracao.h"
#include "backend/Contexto.h"
#include "backend/Dispatcher.h"
#include "backend/RespostasLembradas.h"
#include "backend/ServidorHttp.h"
#include "backend/VersaoServidor.h"

class Chamada;
class RegistroRecusas;
class CertificadoTls;

// The reference server: seeds the data folder, fills the dispatch table and serves the
// DataSnap REST endpoint (/datasnap/rest/<Class>/<method>/<p1>/...) over HTTP.
class ServidorVora {
public:
    // Opens the data folder, seeds it (demo data too with "demo" on a folder without database)
    // and registers every remote class. Throws ErroVORA when the admin password is missing.
    explicit ServidorVora(Configuracao config);
    ~ServidorVora();

    // Binds bind_address:port (port 0 = any free one) and serves on background threads.
    // Returns the port. Throws std::runtime_error when the address cannot be bound, also when
    // another process already listens on it.
    int iniciar();
    // Blocks until parar() is called (from another thread or a signal).
    void aguardar();
    void parar();

    int porta() const { return porta_; }
    // The certificate served over HTTPS; null when the port speaks plain HTTP.
    const CertificadoTls* certificado() const { return certificado_.get(); }
    Contexto& contexto() { return *ctx_; }
    Dispatcher& dispatcher() { return dispatcher_; }
    // The endpoint, once started (tests).
    const ServidorHttp* http() const { return http_.get(); }

    static constexpr const char* versao = VersaoServidor::texto;

private:
    // From the headers: route, verb, credentials and access class; an answer refuses the request.
    std::optional<RespostaHttp> triar(RequisicaoHttp& req);
    // With the body: arguments, handler, result or error.
    RespostaHttp atender(RequisicaoHttp& req);
    // On the network thread: the answer of a Metodo::imediato call when it needs nothing slow
    // (credentials already verified, no error to log, a bounded read); nullopt hands it to a worker.
    std::optional<RespostaHttp> imediata(RequisicaoHttp& req);
    // The successful answer of a call: the handler's result in {"result":[...]}. Throws as the
    // handler does.
    RespostaHttp executar(const Metodo& m, Chamada& chamada);
    // Whether the request's next step computes a password hash (ServidorHttp::Senha).
    bool porSenha(RequisicaoHttp& req);
    RespostaHttp erro(int status, const std::string& texto) const;

    std::unique_ptr<Contexto> ctx_;
    std::unique_ptr<RegistroRecusas> recusas_;
    Dispatcher dispatcher_;
    // Answers of Metodo::lembrar listings.
    RespostasLembradas lembradas_{64u << 20};
    std::unique_ptr<CertificadoTls> certificado_;
    std::unique_ptr<ServidorHttp> http_;
    bool forcar500_ = false;
    std::atomic<bool> parado_{false};
    std::mutex mParada_;
    std::condition_variable cvParada_;
    int porta_ = 0;
};
