#pragma once

#include "client/platform/Processos.h"

// Walks /proc for the processes of this user; terminates with SIGKILL.
class ProcessosLinux : public Processos {
public:
    std::vector<Processo> listar() override;
    bool terminar(int64_t pid) override;
};
