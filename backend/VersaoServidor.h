#pragma once

// The version the server reports (handShake, start-up line); a header of its own so that remote
// classes need not include the server.
struct VersaoServidor {
    static constexpr const char* texto = "2.82.0";
};
