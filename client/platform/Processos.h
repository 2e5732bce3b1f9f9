#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The current user's processes: list by executable file name, and terminate.
class Processos {
public:
    struct Processo {
        int64_t pid = 0;
        std::string executavel; // file name of the executable, without folder
    };

    virtual ~Processos() = default;

    // Every process of the current user that can be read; empty when none can be listed.
    virtual std::vector<Processo> listar() = 0;
    // Terminates the process at once; true when it was ended.
    virtual bool terminar(int64_t pid) = 0;

    static std::unique_ptr<Processos> criar();
};
