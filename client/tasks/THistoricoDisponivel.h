#pragma once

// Whether the server answers the run history. An older server does not know the method: the
// schedules window then offers no "Histórico" and says nothing. Asked once per login; a server
// that cannot be reached gives no answer and is asked again the next time.
class THistoricoDisponivel {
public:
    static bool consultar();
    // Forgets the answer (tests).
    static void esquecer();
};
