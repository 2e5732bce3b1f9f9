/*
 * A clock that reports the current local time or, once fixar is called, a frozen value that
 * avancar moves and liberar releases. It also offers static conversions between local seconds, ISO
 * text and TDateTime.
 */
#pragma once
// The scheduler's clock: local wall time as seconds since 1970-01-01 00:00 (no zone). Tests set it.
#include <atomic>
#include <cstdint>
#include <optional>
#include <string>

#include "model/TDateTime.h"

class TRelogio {
public:
    int64_t agora() const;
    void fixar(int64_t segundos) {
        fixo_ = segundos;
        fixado_ = true;
    }
    // Only changes what agora returns while the clock is fixed, since agora reads fixo_ only then.
    void avancar(int64_t segundos) { fixo_ += segundos; }
    void liberar() { fixado_ = false; }
    bool fixado() const { return fixado_; }

    static int64_t local(int ano, int mes, int dia, int hora = 0, int minuto = 0, int segundo = 0);
    static std::string iso(int64_t segundos); // yyyy-mm-ddThh:mm:ss
    static std::optional<int64_t> deIso(const std::string& texto);
    static TDateTime paraDateTime(int64_t segundos);
    static int64_t deDateTime(TDateTime valor);

private:
    // Each field is atomic on its own. fixar stores the value before the flag, so a reader that
    // sees the flag set also sees the new value.
    std::atomic<int64_t> fixo_{0};
    std::atomic<bool> fixado_{false};
};
