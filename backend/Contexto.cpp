/*
 * Builds the server's shared services in dependency order: data folder, then database, log and
 * authenticator, and then it may freeze the clock. Shutdown callbacks are kept under the mutex and
 * run once, newest first.
 */
#include "backend/Contexto.h"

#include <filesystem>

#include "backend/DataHora.h"
#include "model/ErroVORA.h"

Contexto::Contexto(Configuracao config) : config_(std::move(config)) {
    std::filesystem::path dir = std::filesystem::absolute(config_.dataDir());
    std::filesystem::create_directories(dir);
    // lexically_normal drops "." segments, so the default "./vora-data" resolved under /srv
    // becomes /srv/vora-data.
    dataDir_ = dir.lexically_normal().string();
    banco_ = std::make_unique<BancoDados>((dir / "vora.sqlite").string());
    // The log needs the database and the clock, and the authenticator needs the log, so these
    // lines must stay in this order.
    log_ = std::make_unique<RegistroLog>(*banco_, relogio_, config_.booleano("debug_log", false));
    autenticador_ = std::make_unique<Autenticador>(config_, *banco_, relogio_, *log_);
    // Tests run a server whose clock stands still at a set local time, so that no due time passes
    // while they run.
    if (const std::string t = config_.texto("clock"); !t.empty()) {
        auto d = DataHora::deIso(t);
        if (!d) throw ErroVORA("Relógio inválido (clock): '" + t + "'.");
        relogio_.fixar(d->paraPonto());
    }
}

Contexto::~Contexto() {
    // Callbacks run here while the database, log and authenticator members still exist, because
    // members are destroyed only after this body.
    encerrar();
}

void Contexto::aoEncerrar(std::function<void()> f) {
    std::lock_guard<std::mutex> g(m_);
    aoEncerrar_.push_back(std::move(f));
}

void Contexto::encerrar() {
    std::vector<std::function<void()>> fs;
    {
        std::lock_guard<std::mutex> g(m_);
        // The swap happens under the lock and the calls happen outside it. This lets a callback
        // register work or read raizSistemas without deadlock, and a second encerrar finds nothing
        // left to run.
        fs.swap(aoEncerrar_);
    }
    for (auto it = fs.rbegin(); it != fs.rend(); ++it)
        (*it)();
}

void Contexto::definirRaizSistemas(const std::string& pasta) {
    std::lock_guard<std::mutex> g(m_);
    raizSistemas_ = pasta;
}

std::string Contexto::raizSistemas() {
    std::lock_guard<std::mutex> g(m_);
    return raizSistemas_;
}
