#pragma once
#include <cstdint>
#include <string>

#include "backend/Catalogo.h"

// The authenticated user of a request.
struct Chamador {
    int32_t id = 0;
    std::string login;
    int32_t grupo = 0;
    // The user's credential version when this request was authenticated (a later change of the
    // password or the group moves it on).
    int64_t versao = 0;

    bool admin() const { return grupo == Catalogo::grupoAdministradores; }
};
