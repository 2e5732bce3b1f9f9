#pragma once

class Contexto;
class Dispatcher;

// Registers every method of the remote class TCadastroMetodos in the dispatch table.
void registrarTCadastroMetodos(Dispatcher& dispatcher, Contexto& ctx);
