#include "client/server/TLogMetodosClient.h"

namespace {

// Parameter descriptions in declaration order, the return value last.
const TDSRestParameterMetaData TLogMetodos_handShake[] = {{"", 4, 37, "TJSONObject"}};
const TDSRestParameterMetaData TLogMetodos_getMensagensDoLog[] = {{"UltimoLog", 1, 6, "Integer"},
                                                                  {"", 4, 37, "TJSONObject"}};
const TDSRestParameterMetaData TLogMetodos_getLogPorPeriodo[] = {
    {"strDataInicial", 1, 26, "String"}, {"strDataFinal", 1, 26, "String"}, {"", 4, 37, "TJSONArray"}};
const TDSRestParameterMetaData TLogMetodos_inserirLog[] = {{"jsLog", 1, 37, "TJSONObject"}};

// The catalogue entries: verb, command text, parameters and service handling.
const TMetodoRemoto mhandShake("GET", "TLogMetodos.handShake", TLogMetodos_handShake,
                               TMetodoRemoto::SemTraducao);
const TMetodoRemoto mgetMensagensDoLog("GET", "TLogMetodos.getMensagensDoLog", TLogMetodos_getMensagensDoLog);
const TMetodoRemoto mgetLogPorPeriodo("GET", "TLogMetodos.getLogPorPeriodo", TLogMetodos_getLogPorPeriodo);
const TMetodoRemoto minserirLog("POST", "TLogMetodos.\"inserirLog\"", TLogMetodos_inserirLog);

} // namespace

nlohmann::ordered_json TLogMetodosClient::handShake(const std::string& ARequestFilter) {
    return chamar(mhandShake, {}, ARequestFilter);
}

nlohmann::ordered_json TLogMetodosClient::getMensagensDoLog(int32_t UltimoLog,
                                                            const std::string& ARequestFilter) {
    return chamar(mgetMensagensDoLog, {UltimoLog}, ARequestFilter);
}

nlohmann::ordered_json TLogMetodosClient::getLogPorPeriodo(const std::string& strDataInicial,
                                                           const std::string& strDataFinal,
                                                           const std::string& ARequestFilter) {
    return chamar(mgetLogPorPeriodo, {strDataInicial, strDataFinal}, ARequestFilter);
}

void TLogMetodosClient::inserirLog(const nlohmann::ordered_json& jsLog, const std::string& ARequestFilter) {
    chamar(minserirLog, {jsLog}, ARequestFilter);
}

const std::vector<const TMetodoRemoto*>& TLogMetodosClient::metodos() {
    static const std::vector<const TMetodoRemoto*> lista = {
        &mhandShake,
        &mgetMensagensDoLog,
        &mgetLogPorPeriodo,
        &minserirLog,
    };
    return lista;
}
