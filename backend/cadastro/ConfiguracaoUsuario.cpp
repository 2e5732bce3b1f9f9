/*
 * Starts from the struct defaults and adds one (id, tmErro) pair per visible catalogue system.
 */
#include "backend/cadastro/ConfiguracaoUsuario.h"

#include "backend/Catalogo.h"
#include "model/Tipos.h"

ConfiguracaoUsuario ConfiguracaoUsuario::padrao() {
    ConfiguracaoUsuario c;
    for (const auto& s : Catalogo::sistemas())
        if (s.visivel) c.pares.emplace_back(s.id, tmErro);
    return c;
}
