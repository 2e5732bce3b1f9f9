#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "backend/Relogio.h"

class RegistroLog;

// Refusals of authenticated callers are logged, but one caller repeating a refused call must not
// fill the log: per caller and method the first refusal of an interval is written at once, the
// others are counted and written as one entry with the count when the interval ends (or the
// server stops).
class RegistroRecusas {
public:
    // intervalo 0: every refusal is written.
    RegistroRecusas(RegistroLog& log, Relogio& relogio, std::chrono::seconds intervalo);
    ~RegistroRecusas();

    void registrar(const std::string& usuario, const std::string& metodo, const std::string& texto);
    // Writes the counts of intervals that have ended by the server's clock (all of them with tudo).
    void descarregar(bool tudo = false);
    // Writes what is pending and stops the thread; later refusals are written one by one.
    void parar();

private:
    struct Janela {
        Relogio::Ponto inicio;
        int64_t repetidas = 0;
        std::string texto;
    };
    using Chave = std::pair<std::string, std::string>;
    struct Resumo {
        Chave chave;
        Janela janela;
    };

    void escrever(const Chave& chave, const std::string& texto);
    void escrever(const std::vector<Resumo>& resumos);
    std::string textoResumo(const Janela& j) const;
    void laco();

    RegistroLog& log_;
    Relogio& relogio_;
    const std::chrono::seconds intervalo_;
    std::mutex m_;
    std::condition_variable cv_;
    std::map<Chave, Janela> janelas_;
    bool parar_ = false;
    std::thread thread_;
};
