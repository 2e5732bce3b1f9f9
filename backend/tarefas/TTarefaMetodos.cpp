#include "backend/tarefas/TTarefaMetodos.h"

#include "backend/Contexto.h"
#include "backend/Dispatcher.h"

void registrarTTarefaMetodos(Dispatcher&, Contexto&) {}

void semearTarefas(Contexto&, bool) {}
