#pragma once
// Incoming schedule documents, read the way the client writes them and checked; failures are
// ErroVORA with the operator's text.
#include <cstdint>
#include <utility>

#include <nlohmann/json.hpp>

#include "backend/agenda/TRepositorioAgendas.h"

class Conexao;

class TLeitorAgendas {
public:
    // A TAgenda: description, periodicity 10001-10004, regional time and date (today when
    // empty), retries, and the tasks by "id" (existing, not repeated, no synchronisation task).
    static TRepositorioAgendas::Dados ler(const nlohmann::ordered_json& doc, Conexao& con, int64_t agora);
    // {"idAgendamento", "data", "hora"}: the schedule and a time after `agora`.
    static std::pair<int32_t, int64_t> lerReagendamento(const nlohmann::ordered_json& info, int64_t agora);
};
