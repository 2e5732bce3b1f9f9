#pragma once
#include "model/ErroVORA.h"

#include <functional>
#include <string>

// The text of the ErroVORA a call throws, or "" when it succeeds.
inline std::string falha(const std::function<void()>& chamada) {
    try {
        chamada();
    } catch (const ErroVORA& e) {
        return e.what();
    }
    return "";
}
