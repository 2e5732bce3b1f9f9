#include "client/widgets/Prompts.h"

#include "client/widgets/PromptsQt.h"

namespace {
Prompts* instalado = nullptr;
}

Prompts& Prompts::atual() {
    if (instalado) return *instalado;
    static PromptsQt padrao;
    return padrao;
}

Prompts* Prompts::definir(Prompts* p) {
    Prompts* anterior = instalado;
    instalado = p;
    return anterior;
}

Prompts& prompts() {
    return Prompts::atual();
}
