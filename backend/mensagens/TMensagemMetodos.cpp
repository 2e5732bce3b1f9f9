#include "backend/mensagens/TMensagemMetodos.h"

#include "backend/Contexto.h"
#include "backend/Dispatcher.h"

void registrarTMensagemMetodos(Dispatcher&, Contexto&) {}
