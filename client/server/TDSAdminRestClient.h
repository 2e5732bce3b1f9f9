#pragma once

#include "client/server/TCatalogoRemoto.h"
#include "client/server/TDSRestCommand.h"
#include "client/server/TDSRestConnection.h"
#include "client/server/TDSRestParameterMetaData.h"
#include "client/server/TMetodoRemoto.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <initializer_list>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

// Base of the proxy classes: the connection, the ownership flag, and the one way a proxy
// operation runs its command (create and prepare on first use, set inputs, execute, copy result).
// Its lock covers its commands and their inputs only; the request travels without it, so calls
// from several threads, of the same method too, run at the same time.
class TDSAdminRestClient {
public:
    TDSAdminRestClient(TDSRestConnection* conexao, bool instanceOwner, const TCatalogoRemoto& catalogo)
        : fConexao(conexao), fInstanceOwner(instanceOwner), fCatalogo(catalogo) {}
    virtual ~TDSAdminRestClient() = default;
    TDSAdminRestClient(const TDSAdminRestClient&) = delete;
    TDSAdminRestClient& operator=(const TDSAdminRestClient&) = delete;

    TDSRestConnection* connection() const { return fConexao; }
    bool instanceOwner() const { return fInstanceOwner; }

    // The command of a remote method by its command text (TCadastroMetodos."inserirUsuario"),
    // or null before the method's first call.
    const TDSRestCommand* comandoPreparado(const std::string& texto) const;

    // Runs any method of the catalogue with its inputs in order (types as prepared: integers,
    // texts, booleans, JSON). The same command serves the typed operation of that method.
    nlohmann::ordered_json executar(const TMetodoRemoto& metodo,
                                    const std::vector<nlohmann::ordered_json>& argumentos,
                                    const std::string& requestFilter = std::string());

    // As executar, but the answer's text comes back unread (TDSRestCommand::ExecuteTexto): for a
    // result large enough that the caller reads it straight into its own rows.
    std::string executarTexto(const TMetodoRemoto& metodo,
                              const std::vector<nlohmann::ordered_json>& argumentos);

protected:
    // The entry of this proxy's method by its name (inserirUsuario).
    const TMetodoRemoto& metodo(std::string_view nome) const { return fCatalogo.metodo(nome); }
    // Runs this proxy's method by its name; returns the return value (null if none).
    nlohmann::ordered_json chamar(std::string_view nome,
                                  std::initializer_list<nlohmann::ordered_json> argumentos,
                                  const std::string& requestFilter);

private:
    nlohmann::ordered_json chamar(const TMetodoRemoto& metodo, const nlohmann::ordered_json* argumentos,
                                  std::size_t n, const std::string& requestFilter);

    // The method's command, created and prepared on first use, with its inputs set, and the
    // request they make. Takes the lock.
    TDSRestCommand& preparar(const TMetodoRemoto& metodo, const nlohmann::ordered_json* argumentos,
                             std::size_t n, TPedidoREST& pedido);

    TDSRestConnection* fConexao;
    bool fInstanceOwner;
    const TCatalogoRemoto& fCatalogo;
    // One command per method, by command text, created and prepared on its first call.
    std::map<std::string, std::unique_ptr<TDSRestCommand>> fComandos;
    mutable std::mutex fMutex;
};
