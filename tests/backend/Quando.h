// A local date and time for tests that set the server's clock.
#pragma once

#include "backend/DataHora.h"

inline DataHora quando(int a, int m, int d, int h, int mi, int s = 0) {
    DataHora x;
    x.ano = a;
    x.mes = m;
    x.dia = d;
    x.hora = h;
    x.minuto = mi;
    x.segundo = s;
    return x;
}
