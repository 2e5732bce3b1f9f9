#pragma once

#include "model/ErroVORA.h"

#include <string>

// A request that never got a complete HTTP answer: refused, reset, timed out, unresolved.
// Services translate it into the connection message; handShake lets it through unchanged.
class ErroTransporte : public ErroVORA {
public:
    explicit ErroTransporte(const std::string& texto) : ErroVORA(texto) {}
};
