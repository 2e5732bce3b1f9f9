#pragma once

class Configuracao;
class Contexto;

// What every start guarantees: the administrators' group and the three built-in users, whose
// passwords come only from the configuration and are re-hashed at every start.
class Semeadura {
public:
    // Throws ErroVORA when the admin password is missing or too short.
    static void semear(Contexto& ctx);
    // The same check before anything is written, so a failed first start leaves the folder empty.
    static void verificarSenhaAdmin(const Configuracao& cfg);
};
