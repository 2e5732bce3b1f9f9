/*
 * Converts between the scheduler's zoneless local seconds, calendar fields, ISO text and TDateTime
 * day fractions, and reads the current local time unless a fixed time is set. local is the base:
 * agora and deIso build calendar fields and pass them to it, and iso runs the same count
 * backwards.
 */
#include "backend/agenda/TRelogio.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

using namespace std::chrono;

// A fixed time wins. Otherwise the current instant is split into local calendar fields by
// localtime_r and counted again through local, so the result includes the zone's offset but
// carries no zone.
int64_t TRelogio::agora() const {
    if (fixado_) return fixo_;
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return local(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
}

// Days since 1970-01-01 from sys_days, times 86400, plus the time of day. For example, the second
// day at 01:00:00 gives 86400 + 3600 = 90000.
int64_t TRelogio::local(int ano, int mes, int dia, int hora, int minuto, int segundo) {
    auto d = sys_days(year{ano} / month{static_cast<unsigned>(mes)} / day{static_cast<unsigned>(dia)});
    return d.time_since_epoch().count() * 86400LL + hora * 3600LL + minuto * 60LL + segundo;
}

std::string TRelogio::iso(int64_t s) {
    // Floor division, so times before 1970 fall on the previous day: s = -1 gives dias = -1 and
    // resto = 86399, which is 23:59:59.
    int64_t dias = s >= 0 ? s / 86400 : -((-s + 86399) / 86400);
    int64_t resto = s - dias * 86400;
    year_month_day ymd{sys_days{days{dias}}};
    char b[32];
    std::snprintf(b, sizeof b, "%04d-%02u-%02uT%02d:%02d:%02d", int(ymd.year()), unsigned(ymd.month()),
                  unsigned(ymd.day()), int(resto / 3600), int(resto / 60 % 60), int(resto % 60));
    return b;
}

std::optional<int64_t> TRelogio::deIso(const std::string& t) {
    int a, m, d, h = 0, mi = 0, s = 0;
    // Year, month and day must parse. Time fields that are absent stay 0, so a date-only text
    // means midnight.
    if (std::sscanf(t.c_str(), "%d-%d-%dT%d:%d:%d", &a, &m, &d, &h, &mi, &s) < 3) return std::nullopt;
    year_month_day ymd{year{a}, month{static_cast<unsigned>(m)}, day{static_cast<unsigned>(d)}};
    // Impossible dates such as month 13 are rejected before local sees them. Time fields are not
    // range-checked.
    if (!ymd.ok()) return std::nullopt;
    return local(a, m, d, h, mi, s);
}

TDateTime TRelogio::paraDateTime(int64_t s) {
    // Days as a fraction, offset by 25569: 0 s gives 25569.0 and 43200 s gives 25569.5.
    return static_cast<double>(s) / 86400.0 + 25569.0;
}

int64_t TRelogio::deDateTime(TDateTime v) {
    // Rounds to the nearest second, which absorbs the floating-point error of the day fraction.
    return std::llround((v - 25569.0) * 86400.0);
}
