#pragma once
// Due times of a schedule (times are TRelogio seconds).
#include <cstdint>

class TCalculoAgenda {
public:
    // First due time strictly after `depoisDe` for periodicities 10001-10004; `hora` is the
    // second of the day, `dataRef` any second of the reference date. Continuous (10005) and
    // unknown periodicities give 0: their timing is not calendar based.
    static int64_t proxima(int periodicidade, int64_t hora, int64_t dataRef, int64_t depoisDe);
};
