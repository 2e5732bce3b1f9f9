/*
 * agora() returns the frozen instant, or system time, plus the accumulated offset; fixar and
 * liberar both zero the offset, and every call takes the one mutex.
 */
#include "backend/Relogio.h"

Relogio::Ponto Relogio::agora() const {
    std::lock_guard<std::mutex> g(m_);
    if (fixo_) return *fixo_ + deslocamento_;
    return std::chrono::system_clock::now() + deslocamento_;
}

void Relogio::fixar(Ponto t) {
    std::lock_guard<std::mutex> g(m_);
    fixo_ = t;
    deslocamento_ = std::chrono::seconds(0);
}

void Relogio::avancar(std::chrono::seconds d) {
    std::lock_guard<std::mutex> g(m_);
    deslocamento_ += d;
}

void Relogio::liberar() {
    std::lock_guard<std::mutex> g(m_);
    fixo_.reset();
    deslocamento_ = std::chrono::seconds(0);
}
