#pragma once
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "model/Tipos.h"

class BancoDados;
class Conexao;
class Relogio;

// Writes entries of the server log (table log_entries). Never pass secrets: texts and request
// summaries are shown to every holder of the log right.
class RegistroLog {
public:
    RegistroLog(BancoDados& banco, Relogio& relogio, bool depuracao);

    // In its own transaction. Do not call while this thread holds a Transacao: use the
    // overload with that transaction's connection instead.
    int64_t escrever(int32_t tipo, const std::string& texto,
                     const nlohmann::ordered_json* requisicao = nullptr, int64_t agendamento = 0,
                     int64_t tarefa = 0);
    int64_t escrever(Conexao& con, int32_t tipo, const std::string& texto,
                     const nlohmann::ordered_json* requisicao = nullptr, int64_t agendamento = 0,
                     int64_t tarefa = 0);
    // Type 10999, only when debug_log is on.
    void depurar(const std::string& texto);

    static constexpr int32_t erro = tlErro;
    static constexpr int32_t aviso = tlAviso;
    static constexpr int32_t inicioTarefa = tlInicioTarefa;
    static constexpr int32_t fimTarefa = tlFimTarefa;
    static constexpr int32_t evolucao = tlEvolucao;
    static constexpr int32_t inicioAgendamento = tlInicioAgendamento;
    static constexpr int32_t fimAgendamento = tlFimAgendamento;
    static constexpr int32_t depuracao = tlDepuracao;

private:
    BancoDados& banco_;
    Relogio& relogio_;
    bool depuracao_;
};
