#pragma once

#include <string>

// One call's request, taken from its command's parameters under the proxy's lock and sent
// without it, and how its answer is read.
struct TPedidoREST {
    std::string verbo;
    std::string caminho;
    std::string corpo;
    bool temCorpo = false;
    bool temRetorno = false;      // the method has a return value
    bool retornoBooleano = false; // ... and it is a boolean
};
