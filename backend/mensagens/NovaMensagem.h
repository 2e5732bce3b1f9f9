#pragma once
#include <cstdint>
#include <string>

#include "model/Tipos.h"

// A message to deliver (one copy per recipient). Dates as ISO text; empty = now.
struct NovaMensagem {
    int32_t sistemaOrigem = siVORA;
    int32_t sistemaDestino = siVORA;
    std::string cpfCnpj;
    int32_t tipo = tmInformacao;
    std::string titulo;
    std::string mensagem;
    std::string identificador;
    int32_t operacao = tovoraOutros;
    int32_t numeroDocumento = 0;
    int32_t linha = 0;
    std::string registro;
    int32_t campo = 0;
    int32_t lancamento = 0;
    std::string nomeEmpresa;
    std::string data;
    std::string hora;
    bool visualizada = false;
    bool notificada = false;
    int64_t execucaoTarefa = 0;
};
