#pragma once
// What the server knows about each task type (its text, system, fields and save rules), read
// from the task-type table; and the systems table.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "model/TTiposTarefa.h"

class TCatalogoTarefas {
public:
    using Exigencia = TTiposTarefa::Exigencia;

    static bool conhecido(int32_t tipo); // has a text
    static bool criavel(int32_t tipo);
    static std::vector<int32_t> tiposConhecidos();
    // Text of the type; throws ErroVORA "TipoTarefa inválido '<código>'." for unknown codes.
    static std::string texto(int32_t tipo);
    static int32_t sistema(int32_t tipo); // the "sistema" of a new task
    static Exigencia base(int32_t tipo);
    static Exigencia empresas(int32_t tipo);
    // The task's fields with their initial values, in catalogue order (FIELD documents).
    static nlohmann::ordered_json campos(int32_t tipo);
    static nlohmann::ordered_json definicao(int32_t tipo, const std::string& nome); // null when absent

    // The systems table.
    static nlohmann::ordered_json sistemaJson(int32_t id);
    static bool sistemaExiste(int32_t id);
    static int32_t idDaSigla(const std::string& sigla); // 0 when unknown
    static std::string siglaDoId(int32_t id);
};
