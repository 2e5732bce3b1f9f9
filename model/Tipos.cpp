/*
 * Maps the numeric codes declared in Tipos.h to the Portuguese texts the windows show. Each
 * function is a switch on the raw integer, so a code with no case falls to its default. That
 * default is an empty string for the message and operation texts, "Não Identificado" for the log
 * label, and, for the messages-window text, whatever the settings-window text returns.
 */
#include "model/Tipos.h"

namespace vora {

std::string textoTipoMensagem(TipoMensagemVORA tipo) {
    switch (tipo) {
    case 10001:
        return "Interrupção";
    case 10002:
        return "Erro";
    case 10003:
        return "Sucesso";
    case 10004:
        return "Informação";
    case 10005:
        return "Atualização";
    default:
        return {};
    }
}

// Only 10006 and 10007 are handled here; every other code is passed to textoTipoMensagem, so
// 10001..10005 read the same in both windows and 10008 comes back empty.
std::string textoTipoMensagemJanela(TipoMensagemVORA tipo) {
    switch (tipo) {
    case 10006:
        return "Pergunta";
    case 10007:
        return "Erro no Certificado";
    default:
        return textoTipoMensagem(tipo);
    }
}

std::string textoOperacao(int32_t operacao) {
    switch (operacao) {
    case tovoraEntrada:
        return "Entrada";
    case tovoraSaidas:
        return "Saída";
    case tovoraInventario:
        return "Inventário";
    case tovoraCartaoDeCredito:
        return "Cartão de Crédito";
    case tovoraMovDiariaCombustivel:
        return "MovDiariaCombustivel";
    case tovoraBombas:
        return "Bombas";
    case tovoraOutros:
        return "Outros";
    default:
        return {};
    }
}

// The padding counts characters, not bytes: "Início de Tarefa     " is 21 characters but 22 bytes
// in UTF-8.
std::string rotuloTipoLog(TipoLog tipo) {
    switch (tipo) {
    case 10001:
        return "Erro                 ";
    case 10002:
        return "Aviso                ";
    case 10003:
        return "Início de Tarefa     ";
    case 10004:
        return "Fim de Tarefa        ";
    case 10005:
        return "Evolução             ";
    case 10006:
        return "Início de Agendamento";
    case 10007:
        return "Fim de Agendamento   ";
    case 10008:
        return {};
    case 10999:
        return "------- DEBUG -------";
    default:
        return "Não Identificado     ";
    }
}

} // namespace vora
