#pragma once
// When a schedule falls due. The server's scheduler and the schedules window's "Próxima execução"
// both ask here, so the preview never disagrees with the run.
#include "model/TAgenda.h"
#include "model/TDateTime.h"

#include <optional>

class TCalculoAgenda {
public:
    // The first due time of `agenda` strictly after `agora`, in whole seconds of local time.
    // Reads only tipoPeriodicidade(), hora() (the time of day) and data() (the reference date):
    //   tpDiariamente   every day at hora; data is ignored;
    //   tpSemanalmente  every week on data's weekday, at hora;
    //   tpMensalmente   every month on data's day at hora, never before data; a day beyond the
    //                   month's end means the month's last day;
    //   tpAnualmente    every year on data's day and month at hora, never before data; 29 February
    //                   means 28 February in other years.
    // tpContinuamente and unknown codes give nullopt: continuous runs follow the end of the
    // previous run, not the calendar.
    static std::optional<TDateTime> proximaExecucao(const TAgenda& agenda, TDateTime agora);
};
