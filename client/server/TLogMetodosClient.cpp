/*
 * Describes the four remote methods of the server class TLogMetodos and forwards each wrapper to
 * chamar by name, with its arguments in the table's input order and the request filter. The table
 * is built once, on the first call to catalogo(). The constructor makes that call before its base
 * class is built, so every instance shares the same entries.
 */
#include "client/server/TLogMetodosClient.h"

// The remote methods: verb, name, inputs, return value and service handling.
const TCatalogoRemoto& TLogMetodosClient::catalogo() {
    using M = TMetodoRemoto;
    // A function-local static, so C++ builds it exactly once even when threads race on the first
    // call. Only handShake carries a flag, SemTraducao.
    static const TCatalogoRemoto tabela(
        "TLogMetodos", {
                           {M::Get, "handShake", {}, M::Objeto, M::SemTraducao},
                           {M::Get, "getMensagensDoLog", {{"UltimoLog", M::Inteiro}}, M::Objeto},
                           {M::Get,
                            "getLogPorPeriodo",
                            {{"strDataInicial", M::Texto}, {"strDataFinal", M::Texto}},
                            M::Vetor},
                           {M::Post, "inserirLog", {{"jsLog", M::Objeto}}, M::SemRetorno},
                       });
    return tabela;
}

nlohmann::ordered_json TLogMetodosClient::handShake(const std::string& ARequestFilter) {
    return chamar("handShake", {}, ARequestFilter);
}

nlohmann::ordered_json TLogMetodosClient::getMensagensDoLog(int32_t UltimoLog,
                                                            const std::string& ARequestFilter) {
    return chamar("getMensagensDoLog", {UltimoLog}, ARequestFilter);
}

nlohmann::ordered_json TLogMetodosClient::getLogPorPeriodo(const std::string& strDataInicial,
                                                           const std::string& strDataFinal,
                                                           const std::string& ARequestFilter) {
    return chamar("getLogPorPeriodo", {strDataInicial, strDataFinal}, ARequestFilter);
}

// The value chamar returns is dropped, since the entry declares SemRetorno.
void TLogMetodosClient::inserirLog(const nlohmann::ordered_json& jsLog, const std::string& ARequestFilter) {
    chamar("inserirLog", {jsLog}, ARequestFilter);
}
