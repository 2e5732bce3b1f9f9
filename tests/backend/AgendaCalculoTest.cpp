/*
 * Checks the schedule arithmetic and the clock helpers. Each periodicity case passes a type, a
 * time of day in seconds, a reference date and a "not before" instant to TCalculoAgenda::proxima,
 * and compares the result as ISO text so that a mismatch prints readably. RelogioIso round-trips
 * seconds through ISO text and through the date-time conversion, and drives a hand-set clock.
 */
#include <gtest/gtest.h>

#include "backend/agenda/TCalculoAgenda.h"
#include "backend/agenda/TRelogio.h"

namespace {
// Expected instants go through TRelogio::local, the same conversion the code under test uses, so
// they share its time zone.
int64_t t(int a, int m, int d, int h = 0, int mi = 0, int s = 0) {
    return TRelogio::local(a, m, d, h, mi, s);
}
// Seconds since midnight, e.g. h(13, 50) = 13*3600 + 50*60 = 49800.
int64_t h(int hh, int mm = 0) {
    return hh * 3600 + mm * 60;
}
} // namespace

TEST(AgendaCalculo, CadaPeriodicidade) {
    struct Caso {
        int per;
        int64_t hora, ref, depois, esperado;
    };
    // In the third daily case 'depois' equals 22:00 exactly, and the result is the next day, so an
    // instant equal to the bound counts as already past.
    const Caso casos[] = {
        // daily: later the same day, else the next
        {10001, h(22), t(2020, 1, 1), t(2026, 12, 16, 14), t(2026, 12, 16, 22)},
        {10001, h(13, 50), t(2020, 1, 1), t(2026, 12, 16, 14), t(2026, 12, 17, 13, 50)},
        {10001, h(22), t(2020, 1, 1), t(2026, 12, 16, 22), t(2026, 12, 17, 22)},
        // weekly on the weekday of the reference (2026-12-21 is a Monday)
        {10002, h(7, 30), t(2026, 12, 21), t(2026, 12, 16, 14), t(2026, 12, 21, 7, 30)},
        {10002, h(7, 30), t(2026, 12, 14), t(2026, 12, 21, 8), t(2026, 12, 28, 7, 30)},
        // monthly; never before the reference; 31 means the month's last day
        {10003, h(8), t(2026, 1, 1), t(2026, 12, 16), t(2027, 1, 1, 8)},
        {10003, h(8), t(2027, 3, 5), t(2026, 12, 16), t(2027, 3, 5, 8)},
        {10003, h(9), t(2026, 1, 31), t(2027, 2, 1), t(2027, 2, 28, 9)},
        {10003, h(9), t(2026, 1, 31), t(2028, 2, 1), t(2028, 2, 29, 9)},
        // yearly; 29 February falls on the 28th in other years
        {10004, h(6), t(2024, 2, 29), t(2026, 12, 16), t(2027, 2, 28, 6)},
        {10004, h(6), t(2024, 2, 29), t(2027, 12, 16), t(2028, 2, 29, 6)},
        {10004, h(6), t(2030, 5, 10), t(2026, 12, 16), t(2030, 5, 10, 6)},
    };
    for (auto& c : casos)
        EXPECT_EQ(TRelogio::iso(TCalculoAgenda::proxima(c.per, c.hora, c.ref, c.depois)),
                  TRelogio::iso(c.esperado))
            << c.per << " " << TRelogio::iso(c.depois);
    // A periodicity outside 10001–10004 gives 0 instead of an instant.
    EXPECT_EQ(TCalculoAgenda::proxima(10005, h(1), t(2026, 1, 1), t(2026, 1, 1)), 0);
}

TEST(AgendaCalculo, RelogioIso) {
    int64_t s = t(2026, 12, 16, 7, 5, 9);
    EXPECT_EQ(TRelogio::iso(s), "2026-12-16T07:05:09");
    EXPECT_EQ(TRelogio::deIso("2026-12-16T07:05:09"), s);
    // Text that is not ISO yields an empty optional rather than an exception.
    EXPECT_FALSE(TRelogio::deIso("x").has_value());
    TRelogio r;
    // A fixed clock stays put until avancar adds seconds to it.
    r.fixar(s);
    EXPECT_EQ(r.agora(), s);
    r.avancar(60);
    EXPECT_EQ(r.agora(), s + 60);
    EXPECT_EQ(TRelogio::deDateTime(TRelogio::paraDateTime(s)), s);
}
