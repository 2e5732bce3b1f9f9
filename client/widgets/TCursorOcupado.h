#pragma once

// The busy cursor over the whole program while a load that may take more than a moment runs on
// the interface thread. Scopes nest; the cursor comes back however the scope ends (an error
// included, before the error is shown). A message box or dialog shown meanwhile gets the normal
// cursor through a Pausa (the prompts do this themselves).
//
//   { TCursorOcupado ocupado; carregarAgendamentos(); }
class TCursorOcupado {
public:
    TCursorOcupado();
    ~TCursorOcupado();
    TCursorOcupado(const TCursorOcupado&) = delete;
    TCursorOcupado& operator=(const TCursorOcupado&) = delete;

    // Whether a busy cursor is showing now.
    static bool ativo();

    // The normal cursor for as long as it lives, when a busy one is showing.
    class Pausa {
    public:
        Pausa();
        ~Pausa();
        Pausa(const Pausa&) = delete;
        Pausa& operator=(const Pausa&) = delete;

    private:
        bool fAtiva;
    };

private:
    bool fAtivo;
};
