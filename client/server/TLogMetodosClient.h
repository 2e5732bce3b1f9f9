#pragma once

#include "client/server/TDSAdminRestClient.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Proxy of the server class TLogMetodos (the server log and reachability): one command per remote method,
// created and prepared on its first call and reused afterwards.
class TLogMetodosClient : public TDSAdminRestClient {
public:
    TLogMetodosClient(TDSRestConnection* conexao, bool instanceOwner)
        : TDSAdminRestClient(conexao, instanceOwner, catalogo()) {}

    // The catalogue of this class's remote methods, in the server's order.
    static const TCatalogoRemoto& catalogo();
    static const std::vector<const TMetodoRemoto*>& metodos() { return catalogo().metodos(); }

    nlohmann::ordered_json handShake(const std::string& ARequestFilter = std::string());
    nlohmann::ordered_json getMensagensDoLog(int32_t UltimoLog,
                                             const std::string& ARequestFilter = std::string());
    nlohmann::ordered_json getLogPorPeriodo(const std::string& strDataInicial,
                                            const std::string& strDataFinal,
                                            const std::string& ARequestFilter = std::string());
    void inserirLog(const nlohmann::ordered_json& jsLog, const std::string& ARequestFilter = std::string());
};
