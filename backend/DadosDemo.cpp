#include "backend/DadosDemo.h"

#include "backend/Contexto.h"

void DadosDemo::popular(Contexto&) {}
