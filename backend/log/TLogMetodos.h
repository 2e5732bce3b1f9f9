#pragma once

class Contexto;
class Dispatcher;

// Registers every method of the remote class TLogMetodos in the dispatch table.
void registrarTLogMetodos(Dispatcher& dispatcher, Contexto& ctx);
