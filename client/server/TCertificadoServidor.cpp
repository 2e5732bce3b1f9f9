#include "client/server/TCertificadoServidor.h"

#include <cstdio>
#include <cstring>
#include <time.h>

std::time_t TCertificadoServidor::lerData(const std::string& texto) {
    // Read by hand: the month names are English whatever the locale the program runs in.
    static const char* const meses[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    char mes[4] = {};
    tm t{};
    if (std::sscanf(texto.c_str(), "%3s %d %d:%d:%d %d", mes, &t.tm_mday, &t.tm_hour, &t.tm_min, &t.tm_sec,
                    &t.tm_year) != 6)
        return 0;
    t.tm_mon = -1;
    for (int i = 0; i < 12; ++i)
        if (std::strcmp(mes, meses[i]) == 0) t.tm_mon = i;
    if (t.tm_mon < 0) return 0;
    t.tm_year -= 1900;
    return timegm(&t);
}
