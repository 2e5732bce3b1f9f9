/*
 * Works out when a schedule falls due. It turns TDateTime values into whole seconds since 1970,
 * does the calendar steps on std::chrono day counts, and turns the answer back. proxima runs the
 * search for each periodicity on those seconds, and proximaExecucao wraps it for a TAgenda.
 */
#include "model/TCalculoAgenda.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>

using namespace std::chrono;

namespace {
// Whole seconds since 1970-01-01 00:00 of local wall time (no zone), which is TDateTime 25569.
constexpr int64_t origem = 25569;

int64_t segundosDe(TDateTime v) {
    // Rounds to milliseconds first, then floors to seconds. So 25569.5 gives 2209204800 seconds,
    // which less the origin is 43200, noon of 1970-01-01.
    const int64_t ms = std::llround(v * 86400000.0);
    const int64_t s = ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
    return s - origem * 86400;
}
TDateTime dateTimeDe(int64_t s) {
    return static_cast<double>(s) / 86400.0 + static_cast<double>(origem);
}

int64_t diaDe(int64_t s) {
    // Floor division, so second -1 falls on day -1 and not on day 0.
    return s >= 0 ? s / 86400 : -((-s + 86399) / 86400);
}
year_month_day ymdDe(int64_t s) {
    return year_month_day{sys_days{days{diaDe(s)}}};
}
int64_t segundos(year_month_day d, int64_t hora) {
    return sys_days(d).time_since_epoch().count() * 86400LL + hora;
}

// Day `dia` of the month, or the month's last day when shorter.
year_month_day diaNoMes(year a, month m, unsigned dia) {
    unsigned ultimo = unsigned(year_month_day_last(a, month_day_last(m)).day());
    return year_month_day{a, m, day{std::min(dia, ultimo)}};
}

std::optional<int64_t> proxima(int periodicidade, int64_t hora, int64_t dataRef, int64_t depoisDe) {
    // Folds hora into 0..86399, so -3600 becomes 82800 and a fraction that rounded up to 86400
    // becomes midnight.
    hora = ((hora % 86400) + 86400) % 86400;
    const int64_t diaRef = diaDe(dataRef);
    const int64_t inicioRef = diaRef * 86400;
    switch (periodicidade) {
    case tpDiariamente: {
        int64_t c = diaDe(depoisDe) * 86400 + hora;
        // The due time must be strictly after depoisDe, so a call made exactly at the due time
        // gets the next day's time.
        return c > depoisDe ? c : c + 86400;
    }
    case tpSemanalmente: {
        // Same weekday as the reference date.
        int64_t d = diaDe(depoisDe);
        // Counts the days forward to the reference weekday, from 0 to 6. A reference day two days
        // before today gives (-2 % 7 + 7) % 7 = 5.
        int64_t delta = ((diaRef - d) % 7 + 7) % 7;
        int64_t c = (d + delta) * 86400 + hora;
        return c > depoisDe ? c : c + 7 * 86400;
    }
    case tpMensalmente: {
        auto ref = ymdDe(dataRef);
        // Starting from the reference day when it is the later one keeps every result on or after
        // data.
        auto base = ymdDe(std::max(depoisDe, inicioRef));
        year_month ym{base.year(), base.month()};
        for (int i = 0; i < 30; ++i, ym += months{1}) {
            // A reference day of 31 lands on 30 April or on 28 or 29 February through diaNoMes.
            int64_t c = segundos(diaNoMes(ym.year(), ym.month(), unsigned(ref.day())), hora);
            if (c > depoisDe && c >= inicioRef) return c;
        }
        return std::nullopt;
    }
    case tpAnualmente: {
        auto ref = ymdDe(dataRef);
        auto base = ymdDe(std::max(depoisDe, inicioRef));
        for (year a = base.year(); a <= base.year() + years{10}; ++a) {
            // 29 February falls on the 28th in other years.
            int64_t c = segundos(diaNoMes(a, ref.month(), unsigned(ref.day())), hora);
            if (c > depoisDe && c >= inicioRef) return c;
        }
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}
} // namespace

std::optional<TDateTime> TCalculoAgenda::proximaExecucao(const TAgenda& agenda, TDateTime agora) {
    // Only the time of day of hora() and the day of data() count.
    const int64_t hora = std::llround((agenda.hora() - std::floor(agenda.hora())) * 86400000.0) / 1000;
    const auto c =
        proxima(agenda.tipoPeriodicidade(), hora, segundosDe(std::floor(agenda.data())), segundosDe(agora));
    if (!c) return std::nullopt;
    return dateTimeDe(*c);
}
