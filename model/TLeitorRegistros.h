#pragma once
// The records of the schedules and task listings read straight from an on-demand value, in the
// form the server writes them. Each reader returns true when the record read is exactly what its
// fromJSON makes of the same value; false when the value has a form it leaves to fromJSON (a
// repeated member, a text where a number was expected, a date that does not read ...): the value
// is walked and checked all the same, and the caller reads it again through the document.
#include "model/TLeitorOnDemand.h"

class TAgenda;
class TCampoDef;
class TCampoFormulario;
class TOpcoesCampo;
class TSistema;
class TTarefa;

class TLeitorRegistros {
public:
    using Valor = TLeitorOnDemand::Valor;

    static bool agenda(Valor& v, int profundidade, TAgenda& agenda);
    static bool tarefa(Valor& v, int profundidade, TTarefa& tarefa);
    static bool sistema(Valor& v, int profundidade, TSistema& sistema);
    static bool campo(Valor& v, int profundidade, TCampoFormulario& campo);
    static bool definicao(Valor& v, int profundidade, TCampoDef& definicao);
    static bool opcao(Valor& v, int profundidade, TOpcoesCampo& opcao);
};
