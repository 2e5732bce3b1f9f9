#pragma once

class Contexto;
class Dispatcher;

// Registers every method of the remote class TMensagemMetodos in the dispatch table.
void registrarTMensagemMetodos(Dispatcher& dispatcher, Contexto& ctx);
