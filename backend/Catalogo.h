#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "model/TSistema.h"
#include "model/Tipos.h"

class EscritorJson;

// The fixed tables of systems, grant attributes and message types.
class Catalogo {
public:
    using Sistema = TSistema::LinhaSistema;

    static const std::vector<Sistema>& sistemas();
    static const Sistema* sistema(int32_t id);
    static const Sistema* sistemaPorSigla(const std::string& sigla);
    // {"id", "sigla", "nome", "visivel"}; an unknown id gives the "OUTRO" row with that id.
    static nlohmann::ordered_json sistemaJson(int32_t id);
    // The same bytes as sistemaJson, written straight into a listing.
    static void escreverSistema(EscritorJson& e, int32_t id);
    // The system of an incoming TSistema-derived document: "id" when it is in the table,
    // else the upper-cased "sigla"; nullopt when neither names a system.
    static std::optional<int32_t> sistemaDeDocumento(const nlohmann::ordered_json& doc);

    static std::string descricaoAtributo(int32_t atributo);
    static bool tipoMensagemValido(int32_t tipo) { return tipo >= tmInterrupcao && tipo <= tmUltimo; }

    static constexpr int32_t grupoAdministradores = idGrupoAdministradores;
    static constexpr int32_t sistemaVora = siVORA;
    static constexpr int32_t atributoPermitirTudo = taPermitirTudo;
    static constexpr int32_t atributoReceberMensagens = taReceberMensagens;
    static constexpr int32_t atributoVisualizarLog = taVizualizar;
};
