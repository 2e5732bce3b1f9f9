// The server's one clock: Relogio for "now", DataHora for local wall time in ISO and seconds.
#include <gtest/gtest.h>

#include "backend/DataHora.h"
#include "backend/Relogio.h"

TEST(Relogio, LocalSecondsIsoAndTDateTimeAgree) {
    const DataHora d{2026, 12, 16, 7, 5, 9};
    const int64_t s = d.segundos();
    EXPECT_EQ(DataHora::deSegundos(s).iso(), "2026-12-16T07:05:09");
    EXPECT_EQ(DataHora::deIso("2026-12-16T07:05:09")->segundos(), s);
    EXPECT_EQ(DataHora::deSegundos(s + 86400 * 16).iso(), "2027-01-01T07:05:09");
    EXPECT_EQ(DataHora::deSegundos(0).iso(), "1970-01-01T00:00:00");
    EXPECT_EQ(DataHora::deSegundos(-1).iso(), "1969-12-31T23:59:59");
    EXPECT_FALSE(DataHora::deIso("x").has_value());
    EXPECT_EQ(DataHora::deTDateTime(DataHora::deSegundos(s).paraTDateTime()).segundos(), s);
}

TEST(Relogio, FixedClockMovesOnlyWhenTold) {
    Relogio r;
    r.fixar(DataHora{2001, 3, 4, 7, 5, 9}.paraPonto());
    EXPECT_EQ(r.local().iso(), "2001-03-04T07:05:09");
    r.avancar(std::chrono::seconds(60));
    EXPECT_EQ(r.local().iso(), "2001-03-04T07:06:09");
    r.liberar();
    EXPECT_GT(r.local().ano, 2001);
}
