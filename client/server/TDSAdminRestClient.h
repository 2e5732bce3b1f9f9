#pragma once

#include "client/server/TDSRestCommand.h"
#include "client/server/TDSRestConnection.h"
#include "client/server/TDSRestParameterMetaData.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>

// Base of the proxy classes: the connection, the ownership flag, and the one way a proxy
// operation runs its command (create and prepare on first use, set inputs, execute, copy result).
class TDSAdminRestClient {
public:
    TDSAdminRestClient(TDSRestConnection* conexao, bool instanceOwner)
        : fConexao(conexao), fInstanceOwner(instanceOwner) {}
    virtual ~TDSAdminRestClient() = default;
    TDSAdminRestClient(const TDSAdminRestClient&) = delete;
    TDSAdminRestClient& operator=(const TDSAdminRestClient&) = delete;

    TDSRestConnection* connection() const { return fConexao; }
    bool instanceOwner() const { return fInstanceOwner; }

    // The command of a remote method by its command text (TCadastroMetodos."inserirUsuario"),
    // or null before the method's first call.
    const TDSRestCommand* comandoPreparado(const std::string& texto) const;

protected:
    // Runs under the connection's lock and returns a copy of the return value (null if none).
    nlohmann::ordered_json chamar(std::unique_ptr<TDSRestCommand>& comando, const char* tipo,
                                  const char* texto, const TDSRestParameterMetaData* meta, std::size_t n,
                                  std::initializer_list<nlohmann::ordered_json> argumentos,
                                  const std::string& requestFilter);

    template <std::size_t N>
    nlohmann::ordered_json chamar(std::unique_ptr<TDSRestCommand>& comando, const char* tipo,
                                  const char* texto, const TDSRestParameterMetaData (&meta)[N],
                                  std::initializer_list<nlohmann::ordered_json> argumentos,
                                  const std::string& requestFilter) {
        return chamar(comando, tipo, texto, meta, N, argumentos, requestFilter);
    }

private:
    TDSRestConnection* fConexao;
    bool fInstanceOwner;
    std::map<std::string, const TDSRestCommand*> fComandos;
};
