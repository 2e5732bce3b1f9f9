/*
 * atual uses the installed prompts or, while none is installed, padrao. definir returns the one it
 * replaces so the caller can restore it.
 */
#include "client/widgets/Prompts.h"

namespace {
Prompts* promptsInstalados = nullptr;
}

Prompts& Prompts::atual() {
    return promptsInstalados ? *promptsInstalados : padrao();
}

Prompts* Prompts::definir(Prompts* p) {
    Prompts* anterior = promptsInstalados;
    promptsInstalados = p;
    return anterior;
}

Prompts& prompts() {
    return Prompts::atual();
}
