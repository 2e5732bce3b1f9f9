// Due times of schedules: the calculation the server's scheduler and the schedules window share.
#include "model/TCalculoAgenda.h"

#include <gtest/gtest.h>

namespace {
TDateTime t(int a, int m, int d, int h = 0, int mi = 0, int s = 0) {
    return vora::codificarData(a, m, d) + vora::codificarHora(h, mi, s);
}
TDateTime h(int hh, int mm = 0) {
    return vora::codificarHora(hh, mm, 0);
}
std::string texto(std::optional<TDateTime> v) {
    return v ? vora::formatarData(*v) + " " + vora::formatarHora(*v) : "nenhuma";
}
std::optional<TDateTime> proxima(int per, TDateTime hora, TDateTime data, TDateTime agora) {
    TAgenda a;
    a.setTipoPeriodicidade(static_cast<TipoPeriodicidade>(per));
    a.setHora(hora);
    a.setData(data);
    return TCalculoAgenda::proximaExecucao(a, agora);
}
} // namespace

TEST(AgendaCalculo, EachPeriodicity) {
    struct Caso {
        int per;
        TDateTime hora, ref, agora, esperado;
    };
    const Caso casos[] = {
        // daily: later the same day, else the next; a due time equal to now is past
        {tpDiariamente, h(22), t(2020, 1, 1), t(2026, 12, 16, 14), t(2026, 12, 16, 22)},
        {tpDiariamente, h(13, 50), t(2020, 1, 1), t(2026, 12, 16, 14), t(2026, 12, 17, 13, 50)},
        {tpDiariamente, h(22), t(2020, 1, 1), t(2026, 12, 16, 22), t(2026, 12, 17, 22)},
        {tpDiariamente, h(0), t(2020, 1, 1), t(2026, 12, 31, 23, 59, 59), t(2027, 1, 1)},
        // weekly on the weekday of the reference (2026-12-21 is a Monday)
        {tpSemanalmente, h(7, 30), t(2026, 12, 21), t(2026, 12, 16, 14), t(2026, 12, 21, 7, 30)},
        {tpSemanalmente, h(7, 30), t(2026, 12, 14), t(2026, 12, 21, 8), t(2026, 12, 28, 7, 30)},
        {tpSemanalmente, h(7, 30), t(2026, 12, 14), t(2026, 12, 21, 7), t(2026, 12, 21, 7, 30)},
        // monthly; never before the reference; 31 means the month's last day
        {tpMensalmente, h(8), t(2026, 1, 1), t(2026, 12, 16), t(2027, 1, 1, 8)},
        {tpMensalmente, h(8), t(2027, 3, 5), t(2026, 12, 16), t(2027, 3, 5, 8)},
        {tpMensalmente, h(9), t(2026, 1, 31), t(2027, 2, 1), t(2027, 2, 28, 9)},
        {tpMensalmente, h(9), t(2026, 1, 31), t(2028, 2, 1), t(2028, 2, 29, 9)},
        {tpMensalmente, h(9), t(2026, 1, 31), t(2026, 4, 30, 9), t(2026, 5, 31, 9)},
        // yearly; 29 February falls on the 28th in other years
        {tpAnualmente, h(6), t(2024, 2, 29), t(2026, 12, 16), t(2027, 2, 28, 6)},
        {tpAnualmente, h(6), t(2024, 2, 29), t(2027, 12, 16), t(2028, 2, 29, 6)},
        {tpAnualmente, h(6), t(2030, 5, 10), t(2026, 12, 16), t(2030, 5, 10, 6)},
    };
    for (const auto& c : casos)
        EXPECT_EQ(texto(proxima(c.per, c.hora, c.ref, c.agora)), texto(c.esperado))
            << c.per << " after " << texto(c.agora);
}

TEST(AgendaCalculo, OnlyTheTimeOfHoraAndTheDayOfDataCount) {
    // The window's records may carry a date in "hora" and a time in "data"; neither counts.
    EXPECT_EQ(texto(proxima(tpMensalmente, t(2001, 7, 8, 8), t(2026, 1, 5, 17, 30), t(2026, 12, 16))),
              "05/01/2027 08:00:00");
    // A now with milliseconds: the same second's due time is already past.
    EXPECT_EQ(texto(proxima(tpDiariamente, h(22), t(2020, 1, 1),
                            t(2026, 12, 16, 22) + vora::codificarHora(0, 0, 0, 500))),
              "17/12/2026 22:00:00");
}

TEST(AgendaCalculo, ContinuousAndUnknownHaveNoCalendarTime) {
    EXPECT_FALSE(proxima(tpContinuamente, h(1), t(2026, 1, 1), t(2026, 1, 1)).has_value());
    EXPECT_FALSE(proxima(0, h(1), t(2026, 1, 1), t(2026, 1, 1)).has_value());
    EXPECT_FALSE(proxima(10006, h(1), t(2026, 1, 1), t(2026, 1, 1)).has_value());
}
