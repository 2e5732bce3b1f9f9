#pragma once

#include <string>

// The logged-in operator's own login name or password after the server accepted a change of
// them: every later call, the current user record and this workstation's remembered login carry
// the new ones, so the operator is not locked out of the session they are in.
class TCredenciaisLogin {
public:
    // Whether the user `id` is the one logged in here.
    static bool doUsuarioCorrente(int id);
    // `usuarioNovo` empty keeps the login name, `senhaNova` empty keeps the password. The
    // remembered login changes only when it is this operator's.
    static void aceitas(const std::string& usuarioNovo, const std::string& senhaNova);
};
