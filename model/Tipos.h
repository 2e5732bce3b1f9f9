#pragma once

#include <cstdint>
#include <string>

// Codes that travel as JSON numbers. The integer ranges are plain integers on purpose: the
// server may send values the client has no name for.

enum TipoJSON {
    tjString = 0,
    tjArray = 1,
    tjObject = 2,
    tjNULL = 3,
    tjBool = 4,
    tjFloat = 5,
    tjInteger = 6,
    tjEnum = 7,
    tjTime = 8,
    tjDate = 9,
};

using TipoMensagemVORA = int32_t; // 10001 .. 10008
using TipoTarefa = int32_t;       // 10001 .. 10031
using TipoLog = int32_t;          // 10001 .. 10999

enum TipoAtributo : int32_t {
    taPermitirTudo = 10001,
    taReceberMensagens = 10002,
    taVizualizar = 10003,
};

enum TipoOperacaoVORA : int32_t {
    tovoraEntrada = 10001,
    tovoraSaidas = 10002,
    tovoraInventario = 10003,
    tovoraCartaoDeCredito = 10004,
    tovoraMovDiariaCombustivel = 10005,
    tovoraBombas = 10006,
    tovoraOutros = 10007,
};

enum TipoNotificacao : int32_t {
    tnNormal = 10001,
    tnAtualizacao = 10002,
};

enum TipoPeriodicidade : int32_t {
    tpDiariamente = 10001,
    tpSemanalmente = 10002,
    tpMensalmente = 10003,
    tpAnualmente = 10004,
    tpContinuamente = 10005,
};

enum TipoAgendamento : int32_t {
    taNormal = 10001,
    taInterno = 10002,
    taSatSc = 10003,
    taContinuo = 10004,
};

enum tipoCampo : int32_t {
    tcEdit = 0,
    tcCombo = 1,
    tcCheck = 2,
    tcRadio = 3,
    tcList = 4,
};

// Message type codes.
constexpr TipoMensagemVORA tmInterrupcao = 10001;
constexpr TipoMensagemVORA tmErro = 10002;
constexpr TipoMensagemVORA tmSucesso = 10003;
constexpr TipoMensagemVORA tmInformacao = 10004;
constexpr TipoMensagemVORA tmAtualizacao = 10005;
constexpr TipoMensagemVORA tmPergunta = 10006;
constexpr TipoMensagemVORA tmErroCertificado = 10007;

// Texts the windows show for the codes.
namespace vora {
// Settings window text of a message type ("Interrupção" .. "Atualização", empty otherwise).
std::string textoTipoMensagem(TipoMensagemVORA tipo);
// Messages window text of a message type (adds "Pergunta" and "Erro no Certificado").
std::string textoTipoMensagemJanela(TipoMensagemVORA tipo);
// "Entrada" .. "Outros", empty for any other value.
std::string textoOperacao(int32_t operacao);
// The 21-character label of a log entry type; empty for 10008, which the log window hides.
std::string rotuloTipoLog(TipoLog tipo);
} // namespace vora
