// The server's one clock: Relogio for "now", DataHora for local wall time in ISO and seconds.
#include <gtest/gtest.h>

#include <array>
#include <optional>

#include "backend/DataHora.h"
#include "backend/Relogio.h"

TEST(Relogio, LocalSecondsIsoAndTDateTimeAgree) {
    const DataHora d{2026, 12, 16, 7, 5, 9};
    const int64_t s = d.segundos();
    EXPECT_EQ(DataHora::deSegundos(s).iso(), "2026-12-16T07:05:09");
    EXPECT_EQ(DataHora::deIso("2026-12-16T07:05:09")->segundos(), s);
    // 16 days after 16 December cross the year end into 1 January 2027.
    EXPECT_EQ(DataHora::deSegundos(s + 86400 * 16).iso(), "2027-01-01T07:05:09");
    EXPECT_EQ(DataHora::deSegundos(0).iso(), "1970-01-01T00:00:00");
    // One second before the epoch is read back correctly, on the previous day.
    EXPECT_EQ(DataHora::deSegundos(-1).iso(), "1969-12-31T23:59:59");
    EXPECT_FALSE(DataHora::deIso("x").has_value());
    // A round trip through TDateTime loses no seconds.
    EXPECT_EQ(DataHora::deTDateTime(DataHora::deSegundos(s).paraTDateTime()).segundos(), s);
}

TEST(Relogio, FixedClockMovesOnlyWhenTold) {
    Relogio r;
    r.fixar(DataHora{2001, 3, 4, 7, 5, 9}.paraPonto());
    EXPECT_EQ(r.local().iso(), "2001-03-04T07:05:09");
    r.avancar(std::chrono::seconds(60));
    EXPECT_EQ(r.local().iso(), "2001-03-04T07:06:09");
    // liberar returns the clock to the system time, so the year is past 2001 again.
    r.liberar();
    EXPECT_GT(r.local().ano, 2001);
}

// Stored forms are read digit by digit; other texts sscanf accepts keep their meaning.
TEST(Relogio, IsoLidoComoAntes) {
    struct Caso {
        const char* texto;
        std::optional<std::array<int, 6>> campos; // ano, mes, dia, hora, minuto, segundo
    };
    const Caso casos[] = {
        {"07:05:09", std::array{1899, 12, 30, 7, 5, 9}},
        {"2026-12-16", std::array{2026, 12, 16, 0, 0, 0}},
        {"2026-12-16T07:05:09", std::array{2026, 12, 16, 7, 5, 9}},
        {"2026-12-16 23:59:00", std::array{2026, 12, 16, 23, 59, 0}},
        {" 7:+5:-9", std::array{1899, 12, 30, 7, 5, -9}},
        {"2026-+1-16", std::array{2026, 1, 16, 0, 0, 0}},
        {"2026-12-16T 7:05:09", std::array{2026, 12, 16, 7, 5, 9}},
        {"07:5a:09", std::nullopt},
        {"2026/12/16", std::nullopt},
        {"2026-12-16X07:05:09", std::nullopt},
        {"2026-12-16T07:05:0", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        const auto d = DataHora::deIso(c.texto);
        // Whether parsing succeeds must match the case before the fields are compared.
        ASSERT_EQ(d.has_value(), c.campos.has_value());
        if (d) {
            EXPECT_EQ((std::array{d->ano, d->mes, d->dia, d->hora, d->minuto, d->segundo}), *c.campos);
        }
    }
}
