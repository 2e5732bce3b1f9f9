#pragma once

#include <cstdint>

// Prepared-parameter description of one remote method argument (or of its return value).
struct TDSRestParameterMetaData {
    const char* Name;     // empty for the return value
    int32_t Direction;    // 1 = input, 4 = return value
    int32_t DBXType;      // 26 text, 6 32-bit integer, 4 boolean, 37 JSON value
    const char* TypeName; // "String", "Integer", "Boolean", "TJSONObject", "TJSONArray"
};

namespace dbx {
constexpr int32_t DirecaoEntrada = 1;
constexpr int32_t DirecaoRetorno = 4;
constexpr int32_t TipoTexto = 26;
constexpr int32_t TipoInteiro = 6;
constexpr int32_t TipoBooleano = 4;
constexpr int32_t TipoJSON = 37;
} // namespace dbx
