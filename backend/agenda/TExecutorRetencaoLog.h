#pragma once
// Log retention: entries older than the retention period are archived as JSON lines, then deleted;
// finished schedule and task runs older than run_history_days are deleted.
#include <cstdint>

#include "backend/agenda/TResultadoTarefa.h"

class Contexto;

class TExecutorRetencaoLog {
public:
    static TResultadoTarefa executar(Contexto& ctx, int dias, int64_t agora,
                                     const TResultadoTarefa::Registro& registrar);
};
