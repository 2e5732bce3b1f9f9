/*
 * Refuses, with a message naming the field, a text longer than its limit in characters.
 */
#include "backend/LimiteTexto.h"

#include "model/ErroVORA.h"
#include "model/Texto.h"

void LimiteTexto::exigir(const std::string& texto, size_t maximo, const std::string& campo) {
    // Bytes never number fewer than characters, so short texts skip the count.
    if (texto.size() > maximo && vora::caracteres(texto) > maximo)
        throw ErroVORA("O campo '" + campo + "' permite no máximo " + std::to_string(maximo) +
                       " caracteres.");
}
