#pragma once
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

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

    static constexpr int32_t erro = 10001;
    static constexpr int32_t aviso = 10002;
    static constexpr int32_t inicioTarefa = 10003;
    static constexpr int32_t fimTarefa = 10004;
    static constexpr int32_t evolucao = 10005;
    static constexpr int32_t inicioAgendamento = 10006;
    static constexpr int32_t fimAgendamento = 10007;
    static constexpr int32_t depuracao = 10999;

private:
    BancoDados& banco_;
    Relogio& relogio_;
    bool depuracao_;
};
