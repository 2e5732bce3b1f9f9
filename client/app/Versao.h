#pragma once

// The client's version text.
inline constexpr const char* VERSAO = "2.82";
