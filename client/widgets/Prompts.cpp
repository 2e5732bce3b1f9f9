#include "client/widgets/Prompts.h"

namespace {
Prompts* instalado = nullptr;
}

Prompts& Prompts::atual() {
    return instalado ? *instalado : padrao();
}

Prompts* Prompts::definir(Prompts* p) {
    Prompts* anterior = instalado;
    instalado = p;
    return anterior;
}

Prompts& prompts() {
    return Prompts::atual();
}
