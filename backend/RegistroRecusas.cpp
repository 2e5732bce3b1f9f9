/*
 * Throttles repeated refusal entries in the log with one window per user and method, kept in a map
 * guarded by m_. registrar writes a window's first refusal at once and counts the later ones
 * within intervalo_. A background thread, started only for a positive interval, wakes every second
 * while windows exist and turns ended windows with repeats into one summary entry each. parar
 * stops that thread and flushes every window. Log writes happen after m_ is released.
 */
#include "backend/RegistroRecusas.h"

#include <nlohmann/json.hpp>

#include "backend/DataHora.h"
#include "backend/RegistroLog.h"

namespace {
// Callers and methods are bounded by the users and the dispatch table; this is a last resort.
constexpr size_t maximoJanelas = 50000;
} // namespace

RegistroRecusas::RegistroRecusas(RegistroLog& log, Relogio& relogio, std::chrono::seconds intervalo)
    : log_(log), relogio_(relogio), intervalo_(intervalo) {
    if (intervalo_.count() > 0) thread_ = std::thread([this] { laco(); });
}

RegistroRecusas::~RegistroRecusas() {
    parar();
}

void RegistroRecusas::registrar(const std::string& usuario, const std::string& metodo,
                                const std::string& texto) {
    Chave chave{usuario, metodo};
    std::vector<Resumo> anteriores;
    {
        std::lock_guard<std::mutex> g(m_);
        // With interval 0, or once stopped, no window is kept and every refusal is written on its
        // own.
        if (!parar_ && intervalo_.count() > 0) {
            const auto agora = relogio_.agora();
            auto it = janelas_.find(chave);
            // With a 60 s interval, a window opened at 10:00:00 counts a refusal at 10:00:59,
            // while one at 10:01:00 opens a new window.
            if (it != janelas_.end() && agora >= it->second.inicio &&
                agora < it->second.inicio + intervalo_) {
                ++it->second.repetidas;
                it->second.texto = texto;
                return;
            }
            if (it != janelas_.end()) {
                // A window that ended before the thread flushed it is summarised here instead of
                // lost.
                if (it->second.repetidas > 0) anteriores.push_back({it->first, it->second});
                janelas_.erase(it);
            }
            // At the cap every window is summarised and dropped, keeping the map within
            // maximoJanelas.
            if (janelas_.size() >= maximoJanelas) {
                for (auto& [k, j] : janelas_)
                    if (j.repetidas > 0) anteriores.push_back({k, j});
                janelas_.clear();
            }
            const bool primeira = janelas_.empty();
            janelas_.emplace(chave, Janela{agora, 0, texto});
            // Wakes laco, which sleeps without a timeout while the map is empty.
            if (primeira) cv_.notify_all();
        }
    }
    escrever(anteriores);
    escrever(chave, texto);
}

void RegistroRecusas::descarregar(bool tudo) {
    std::vector<Resumo> resumos;
    {
        std::lock_guard<std::mutex> g(m_);
        const auto agora = relogio_.agora();
        for (auto it = janelas_.begin(); it != janelas_.end();) {
            // A clock moved back before the window's start also ends the window.
            const bool terminou = agora >= it->second.inicio + intervalo_ || agora < it->second.inicio;
            if (!tudo && !terminou) {
                ++it;
                continue;
            }
            if (it->second.repetidas > 0) resumos.push_back({it->first, it->second});
            it = janelas_.erase(it);
        }
    }
    escrever(resumos);
}

void RegistroRecusas::parar() {
    {
        std::lock_guard<std::mutex> g(m_);
        if (parar_) return;
        parar_ = true;
    }
    cv_.notify_all();
    if (thread_.joinable()) thread_.join();
    // Runs after the join, so it never races the thread's own flush.
    descarregar(true);
}

void RegistroRecusas::laco() {
    std::unique_lock<std::mutex> g(m_);
    while (!parar_) {
        if (janelas_.empty()) {
            cv_.wait(g, [this] { return parar_ || !janelas_.empty(); });
            continue;
        }
        // The server's clock may be moved by tests: look at it every second rather than
        // sleeping until the real end of an interval.
        if (cv_.wait_for(g, std::chrono::seconds(1), [this] { return parar_; })) break;
        g.unlock();
        descarregar(false);
        g.lock();
    }
}

void RegistroRecusas::escrever(const Chave& chave, const std::string& texto) {
    nlohmann::ordered_json resumo;
    resumo["metodo"] = chave.second;
    if (!chave.first.empty()) resumo["usuario"] = chave.first;
    // A failing log write is dropped, so neither registrar nor the flush throws from it.
    try {
        log_.escrever(RegistroLog::aviso, texto, &resumo);
    } catch (...) {
    }
}

void RegistroRecusas::escrever(const std::vector<Resumo>& resumos) {
    for (const auto& r : resumos)
        escrever(r.chave, textoResumo(r.janela));
}

std::string RegistroRecusas::textoResumo(const Janela& j) const {
    return "Recusa repetida mais " + std::to_string(j.repetidas) + " vez(es) desde " +
           DataHora::deLocal(j.inicio).formatarDataHora() + ": " + j.texto;
}
