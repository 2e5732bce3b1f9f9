#pragma once

#include <ostream>
#include <string>
#include <vector>

// vora-cli: one remote method per run, through the same service layer as the windows.
class TVoraCli {
public:
    // argumentos excludes the program name; senha comes from VORA_PASSWORD (null when unset).
    // Returns the exit status: 0 success, 1 failure of the call, 2 wrong usage.
    static int executar(const std::vector<std::string>& argumentos, const char* senha, std::ostream& saida,
                        std::ostream& erro);
};
