#pragma once

#include <cstdint>
#include <string>

// Codes of the run history: how a schedule's run started and how it (or one of its tasks)
// ended. They travel as JSON numbers; a value without a name still shows (as its number).

using OrigemExecucao = int32_t;
// The schedule's own time (a one-off time set by "reagendar" included).
constexpr OrigemExecucao oeProgramada = 10001;
// "Executar" in the schedules window; the run names who pressed it.
constexpr OrigemExecucao oeManual = 10002;
// A retry of the tasks that failed in the run before.
constexpr OrigemExecucao oeNovaTentativa = 10003;
// A pass of a continuous schedule.
constexpr OrigemExecucao oeContinua = 10004;

using ResultadoExecucao = int32_t;
constexpr ResultadoExecucao reSucesso = 10001;
// Failed, or a task this server cannot run: either way nothing (or not all) was done.
constexpr ResultadoExecucao reErro = 10002;
// Stopped by the server's shutdown.
constexpr ResultadoExecucao reInterrompida = 10003;
constexpr ResultadoExecucao reEmExecucao = 10004;

namespace vora {
// "Horário programado", "Manual por <usuario>" ("Manual" without one), "Nova tentativa",
// "Contínua"; the number for any other value.
std::string textoOrigemExecucao(OrigemExecucao origem, const std::string& usuario);
// "Sucesso", "Erro", "Interrompida", "Em execução"; the number for any other value.
std::string textoResultadoExecucao(ResultadoExecucao resultado);
// Seconds as "h:mm:ss" (hours as many as needed); negative values count as 0.
std::string textoDuracao(int64_t segundos);
} // namespace vora
