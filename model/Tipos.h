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
// The highest code a stored message may carry.
constexpr TipoMensagemVORA tmUltimo = 10008;

// Task type codes; model/TTiposTarefa says what each one is.
constexpr TipoTarefa ttSpedIcmsIpi = 10001;
constexpr TipoTarefa ttCertidoesNegativas = 10002;
constexpr TipoTarefa ttNotasSat = 10003;
constexpr TipoTarefa ttBackup = 10004;
constexpr TipoTarefa ttAtualizacoes = 10005;
constexpr TipoTarefa ttInterligacao = 10006;
constexpr TipoTarefa ttComunicacaoEsocial = 10007;
constexpr TipoTarefa ttComunicacaoReinf = 10008;
constexpr TipoTarefa ttDistribuicaoSatNfe = 10009;
constexpr TipoTarefa ttExterna = 10010;
constexpr TipoTarefa ttColetor = 10012;
constexpr TipoTarefa ttSincronizacao = 10013;
constexpr TipoTarefa ttComprovantesArrecadacao = 10014;
constexpr TipoTarefa ttInterligacaoNfe = 10015;
constexpr TipoTarefa ttDocumentosCofre = 10017;
constexpr TipoTarefa ttRetencaoLog = 10018;
constexpr TipoTarefa ttInterligacaoNfse = 10020;
constexpr TipoTarefa ttDistribuicaoSatCte = 10021;
constexpr TipoTarefa ttGuiaFgts = 10022;
constexpr TipoTarefa ttInterligacaoCte = 10023;
constexpr TipoTarefa ttGuiasDctfWeb = 10024;
constexpr TipoTarefa ttXmlsEsocial = 10025;
constexpr TipoTarefa ttEconsignado = 10026;
constexpr TipoTarefa ttInterligacaoNfcom = 10027;
constexpr TipoTarefa ttDistribuicaoSatNfce = 10028;
constexpr TipoTarefa ttNfsePortalNacional = 10029;
constexpr TipoTarefa ttDistribuicaoSatNfcom = 10030;
constexpr TipoTarefa ttDistribuicaoNacional = 10031;

// Log entry type codes.
constexpr TipoLog tlErro = 10001;
constexpr TipoLog tlAviso = 10002;
constexpr TipoLog tlInicioTarefa = 10003;
constexpr TipoLog tlFimTarefa = 10004;
constexpr TipoLog tlEvolucao = 10005;
constexpr TipoLog tlInicioAgendamento = 10006;
constexpr TipoLog tlFimAgendamento = 10007;
// Written by the server but hidden by the log window.
constexpr TipoLog tlOculto = 10008;
constexpr TipoLog tlDepuracao = 10999;

// Ids of the sibling systems (model/TSistema holds their table).
constexpr int32_t siWEXO = 10001;
constexpr int32_t siLUVE = 10002;
constexpr int32_t siKORA = 10003;
constexpr int32_t siTANE = 10004;
constexpr int32_t siMIRO = 10005;
constexpr int32_t siPAXI = 10006;
constexpr int32_t siVORA = 10007;
constexpr int32_t siBKP = 10008;
constexpr int32_t siATU = 10009;
constexpr int32_t siINT = 10010;
constexpr int32_t siVORAZERADOV = 10011;
// Any system the table does not name.
constexpr int32_t siOUTRO = 11000;

// Kinds of integration of a task of type ttInterligacao ("comboTiposInterligacao").
constexpr int32_t tiWexoTane = 10001;
constexpr int32_t tiMiroTane = 10002;
constexpr int32_t tiKoraTane = 10003;
constexpr int32_t tiLuveTane = 10004;

// Records that come with the system.
constexpr int32_t idUsuarioAdmin = 10001;
constexpr int32_t idUsuarioSuporte = 10002;
constexpr int32_t idUsuarioRobo = 10003;
constexpr int32_t idGrupoAdministradores = 10001;
// Tasks 10001 .. 10100 are the server's own and cannot be deleted.
constexpr int32_t idTarefaRetencaoLog = 10001;
constexpr int32_t idTarefaAtualizacao = 10002;
constexpr int32_t idTarefaEconsignado = 10004;
constexpr int32_t idUltimaTarefaPadrao = 10100;
// Ids handed out below these are the built-in records'.
constexpr int32_t idPrimeiroUsuarioNovo = 10004;
constexpr int32_t idPrimeiroGrupoNovo = 10002;
constexpr int32_t idPrimeiraPermissaoNova = 10001;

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
