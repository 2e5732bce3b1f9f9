#pragma once
#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "backend/Configuracao.h"
#include "backend/Contexto.h"
#include "backend/Dispatcher.h"
#include "backend/VersaoServidor.h"

namespace httplib {
class Server;
struct Request;
struct Response;
} // namespace httplib

// The reference server: seeds the data folder, fills the dispatch table and serves the
// DataSnap REST endpoint (/datasnap/rest/<Class>/<method>/<p1>/...) over HTTP.
class ServidorVora {
public:
    // Opens the data folder, seeds it (demo data too with "demo" on a folder without database)
    // and registers every remote class. Throws ErroVORA when the admin password is missing.
    explicit ServidorVora(Configuracao config);
    ~ServidorVora();

    // Binds bind_address:port (port 0 = any free one) and serves on a background thread.
    // Returns the port. Throws std::runtime_error when the address cannot be bound.
    int iniciar();
    // Blocks until parar() is called (from another thread or a signal).
    void aguardar();
    void parar();

    int porta() const { return porta_; }
    Contexto& contexto() { return *ctx_; }
    Dispatcher& dispatcher() { return dispatcher_; }

    static constexpr const char* versao = VersaoServidor::texto;

private:
    void atender(const httplib::Request& req, httplib::Response& res);

    std::unique_ptr<Contexto> ctx_;
    Dispatcher dispatcher_;
    std::unique_ptr<httplib::Server> http_;
    std::thread thread_;
    std::atomic<bool> parado_{false};
    int porta_ = 0;
};
