#pragma once

#include <optional>
#include <ostream>

// --help and --version of VORA, answered before any window exists (no display needed). The
// client's own argument "minimizado" and Qt's options pass through untouched.
class LinhaComando {
public:
    // The exit code when the command line asked only for help or the version, else nullopt.
    static std::optional<int> tratar(int argc, char** argv, std::ostream& saida);
};
