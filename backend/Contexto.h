#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "backend/Autenticador.h"
#include "backend/BancoDados.h"
#include "backend/Configuracao.h"
#include "backend/RegistroLog.h"
#include "backend/Relogio.h"

// What every handler and service of the server shares: settings, database, clock, log and
// authentication. One per running server.
class Contexto {
public:
    // Creates the data folder and opens (migrating) the database.
    explicit Contexto(Configuracao config);
    ~Contexto();

    Configuracao& config() { return config_; }
    BancoDados& banco() { return *banco_; }
    Relogio& relogio() { return relogio_; }
    RegistroLog& log() { return *log_; }
    Autenticador& autenticador() { return *autenticador_; }
    const std::string& dataDir() const { return dataDir_; }

    // The real folder of the sibling systems ("caminhoSistemas"); set by the tasks area at start-up.
    void definirRaizSistemas(const std::string& pasta);
    std::string raizSistemas();

    // Work to do when the server stops (scheduler threads and the like), run in reverse order.
    void aoEncerrar(std::function<void()> f);
    void encerrar();

private:
    Configuracao config_;
    std::string dataDir_;
    Relogio relogio_;
    std::unique_ptr<BancoDados> banco_;
    std::unique_ptr<RegistroLog> log_;
    std::unique_ptr<Autenticador> autenticador_;
    std::mutex m_;
    std::string raizSistemas_;
    std::vector<std::function<void()>> aoEncerrar_;
};
