#pragma once
// The run history as the clients read it: a page of schedule runs (TExecucoesPaginadas' layout),
// newest first, each with its origin, times, duration, outcome and tasks.
#include <cstdint>

#include <nlohmann/json.hpp>

class Contexto;

class THistoricoExecucoes {
public:
    static constexpr int porPagina = 50;

    // agenda 0: every schedule's runs (a schedule that never existed has none); resultado 0: any
    // outcome, else a ResultadoExecucao. The page is kept within 1 .. the last page.
    static nlohmann::ordered_json pagina(Contexto& ctx, int32_t agenda, int32_t pagina, int32_t resultado);
};
