#pragma once

class Contexto;
class Dispatcher;

// Registers every method of the remote class TTarefaMetodos (tasks, schedules, server files,
// synchronisation) in the dispatch table. Called once at start-up, after semearTarefas().
void registrarTTarefaMetodos(Dispatcher& dispatcher, Contexto& ctx);

// Seed of this area at every start (idempotent); with demo true (first start of --demo on an
// empty data folder) also its demo data. Called after the users and groups are seeded.
void semearTarefas(Contexto& ctx, bool demo);
