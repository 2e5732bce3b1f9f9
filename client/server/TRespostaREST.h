#pragma once

#include <string>

// What came back for one HTTP request that completed at the transport level.
struct TRespostaREST {
    long status = 0;
    std::string motivo; // reason phrase of the status line
    std::string corpo;
};
