#pragma once
// The schedules and task listings read straight from the answer's text into records (large
// listings: no document in between). Same records and same failures as reading the return value
// through TDSRestCommand::executar and fromJSON: the "error" text, "Resposta inválida do
// servidor." for a text that is not an answer, or the exception a record's fromJSON throws.
#include "model/TListaGenerica.h"

#include <memory>
#include <string>

class TAgenda;
class TTarefa;

class TListagens {
public:
    // getAgendamentos. `resposta` gains room for the reader's padding (its text is kept).
    static std::unique_ptr<TListaGenerica<TAgenda>> agendas(std::string& resposta);
    // getTarefasPorTipo, getTarefas.
    static std::unique_ptr<TListaGenerica<TTarefa>> tarefas(std::string& resposta);
};
