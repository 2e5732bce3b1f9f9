#pragma once
#include <chrono>
#include <mutex>
#include <optional>

#include "backend/DataHora.h"

// The server's notion of "now". Tests fix or shift it instead of waiting on real time.
class Relogio {
public:
    using Ponto = std::chrono::system_clock::time_point;

    Ponto agora() const;
    // The same instant as local wall time.
    DataHora local() const { return DataHora::deLocal(agora()); }
    // Freezes the clock at t (until liberar()).
    void fixar(Ponto t);
    // Moves the clock forward (a fixed clock too).
    void avancar(std::chrono::seconds d);
    void liberar();

private:
    mutable std::mutex m_;
    std::optional<Ponto> fixo_;
    std::chrono::seconds deslocamento_{0};
};
