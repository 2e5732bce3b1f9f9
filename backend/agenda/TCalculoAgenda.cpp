/*
 * Computes the next due time of a calendar schedule in epoch seconds. 10001 repeats daily at
 * `hora`, 10002 weekly on the reference date's weekday, 10003 monthly on its day of the month, and
 * 10004 yearly on its month and day. The helpers turn seconds into day numbers and civil dates
 * with floor division, so times before the epoch land on the right day.
 */
#include "backend/agenda/TCalculoAgenda.h"

#include <algorithm>
#include <chrono>

using namespace std::chrono;

namespace {
// Floor division: -1 and -86400 both give day -1, and -86401 gives day -2.
int64_t diaDe(int64_t s) {
    return s >= 0 ? s / 86400 : -((-s + 86399) / 86400);
}
year_month_day ymdDe(int64_t s) {
    return year_month_day{sys_days{days{diaDe(s)}}};
}
// Midnight of the date plus the second of the day.
int64_t segundos(year_month_day d, int64_t hora) {
    return sys_days(d).time_since_epoch().count() * 86400LL + hora;
}

// Day `dia` of the month, or the month's last day when shorter.
year_month_day diaNoMes(year a, month m, unsigned dia) {
    // Clamps the day to the month's length: day 31 in a 30-day month gives the 30th, and in
    // February the 28th or 29th.
    unsigned ultimo = unsigned(year_month_day_last(a, month_day_last(m)).day());
    return year_month_day{a, m, day{std::min(dia, ultimo)}};
}
} // namespace

// Normalises hora into 0..86399, so -3600 becomes 82800. inicioRef is the reference date's
// midnight.
int64_t TCalculoAgenda::proxima(int periodicidade, int64_t hora, int64_t dataRef, int64_t depoisDe) {
    hora = ((hora % 86400) + 86400) % 86400;
    const int64_t diaRef = diaDe(dataRef);
    const int64_t inicioRef = diaRef * 86400;
    switch (periodicidade) {
    case 10001: {
        // Tries today's time first. If depoisDe is 10:00 and hora is 08:00, today's 08:00 is not
        // strictly later, so the next day's is returned. The reference date plays no part here.
        int64_t c = diaDe(depoisDe) * 86400 + hora;
        return c > depoisDe ? c : c + 86400;
    }
    case 10002: {
        // Same weekday as the reference date.
        int64_t d = diaDe(depoisDe);
        // delta is 0..6 days ahead to the reference weekday. When that is today and the time has
        // passed, the due time moves a full week on.
        int64_t delta = ((diaRef - d) % 7 + 7) % 7;
        int64_t c = (d + delta) * 86400 + hora;
        return c > depoisDe ? c : c + 7 * 86400;
    }
    case 10003: {
        auto ref = ymdDe(dataRef);
        // Searching from the later of depoisDe and the reference midnight means no occurrence
        // falls before the reference date. At most 30 months are tried before 0 is returned.
        auto base = ymdDe(std::max(depoisDe, inicioRef));
        year_month ym{base.year(), base.month()};
        for (int i = 0; i < 30; ++i, ym += months{1}) {
            int64_t c = segundos(diaNoMes(ym.year(), ym.month(), unsigned(ref.day())), hora);
            if (c > depoisDe && c >= inicioRef) return c;
        }
        return 0;
    }
    case 10004: {
        auto ref = ymdDe(dataRef);
        auto base = ymdDe(std::max(depoisDe, inicioRef));
        // Tries the base year and the ten following, returning 0 if none qualifies.
        for (year a = base.year(); a <= base.year() + years{10}; ++a) {
            // 29 February falls on the 28th in other years.
            int64_t c = segundos(diaNoMes(a, ref.month(), unsigned(ref.day())), hora);
            if (c > depoisDe && c >= inicioRef) return c;
        }
        return 0;
    }
    default:
        return 0;
    }
}
