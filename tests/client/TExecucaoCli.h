#pragma once

#include <string>

// Runs the built vora-cli in a shell and collects its exit status and both outputs.
class TExecucaoCli {
public:
    int codigo = -1;
    std::string out;
    std::string err;

    // argumentos and ambiente ("NAME=value ...") are already shell-quoted; VORA_PASSWORD is
    // removed from the inherited environment first.
    static TExecucaoCli rodar(const std::string& argumentos, const std::string& ambiente = "");
};
