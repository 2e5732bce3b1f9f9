#include "backend/cadastro/ConfiguracaoUsuario.h"

#include "backend/Catalogo.h"

ConfiguracaoUsuario ConfiguracaoUsuario::padrao() {
    ConfiguracaoUsuario c;
    for (const auto& s : Catalogo::sistemas())
        if (s.visivel) c.pares.emplace_back(s.id, 10002);
    return c;
}
