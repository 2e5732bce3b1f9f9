#include "backend/cadastro/TCadastroMetodos.h"

#include "backend/Contexto.h"
#include "backend/Dispatcher.h"

void registrarTCadastroMetodos(Dispatcher&, Contexto&) {}
