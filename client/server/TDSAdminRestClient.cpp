/*
 * Runs proxy methods. Every path ends in preparar, which, under the client's lock, finds or
 * creates the method's command, writes the inputs into its parameters by position and copies out
 * the request they make. The command then sends that copy outside the lock. executar and
 * executarTexto first check the argument count against the catalogue entry.
 */
#include "client/server/TDSAdminRestClient.h"

#include "model/ErroVORA.h"

#include <mutex>

nlohmann::ordered_json TDSAdminRestClient::chamar(std::string_view nome,
                                                  std::initializer_list<nlohmann::ordered_json> argumentos,
                                                  const std::string& requestFilter) {
    return chamar(metodo(nome), argumentos.begin(), argumentos.size(), requestFilter);
}

nlohmann::ordered_json TDSAdminRestClient::executar(const TMetodoRemoto& metodo,
                                                    const std::vector<nlohmann::ordered_json>& argumentos,
                                                    const std::string& requestFilter) {
    // For example, a method with two inputs given one argument throws ErroVORA before any command
    // is created.
    if (argumentos.size() != metodo.entradas())
        throw ErroVORA(metodo.nome() + " espera " + std::to_string(metodo.entradas()) + " argumento(s)");
    return chamar(metodo, argumentos.data(), argumentos.size(), requestFilter);
}

std::string TDSAdminRestClient::executarTexto(const TMetodoRemoto& metodo,
                                              const std::vector<nlohmann::ordered_json>& argumentos) {
    if (argumentos.size() != metodo.entradas())
        throw ErroVORA(metodo.nome() + " espera " + std::to_string(metodo.entradas()) + " argumento(s)");
    TPedidoREST pedido;
    // The command is used after the lock is released and relies only on the copied request.
    const TDSRestCommand& comando = preparar(metodo, argumentos.data(), argumentos.size(), pedido);
    return comando.executarTexto(pedido);
}

nlohmann::ordered_json TDSAdminRestClient::chamar(const TMetodoRemoto& metodo,
                                                  const nlohmann::ordered_json* argumentos, std::size_t n,
                                                  const std::string& requestFilter) {
    (void)requestFilter; // our server knows no filters; the argument is always empty
    TPedidoREST pedido;
    const TDSRestCommand& comando = preparar(metodo, argumentos, n, pedido);
    return comando.executar(pedido);
}

TDSRestCommand& TDSAdminRestClient::preparar(const TMetodoRemoto& metodo,
                                             const nlohmann::ordered_json* argumentos, std::size_t n,
                                             TPedidoREST& pedido) {
    std::lock_guard trava(fMutex);
    // operator[] adds an empty slot for a text not seen before, and the null test below fills it.
    // Commands are keyed by text, so entries with the same text share one command.
    std::unique_ptr<TDSRestCommand>& comando = fComandos[metodo.texto];
    if (!comando) {
        comando = fConexao->CreateCommand();
        comando->setRequestType(metodo.verbo);
        comando->setText(metodo.texto);
        comando->Prepare(metodo.parametros.data(), metodo.quantidade);
    }
    // Only the first n parameters are written, by position, so the arguments must follow the
    // catalogue's input order.
    for (std::size_t ordinal = 0; ordinal < n; ++ordinal) {
        const nlohmann::ordered_json& arg = argumentos[ordinal];
        TDSRestParameter& p = comando->parameter(ordinal);
        switch (p.metaData().DBXType) {
        case dbx::TipoInteiro:
            // nlohmann's get throws type_error when the argument's JSON type does not fit, for
            // example a string given for an integer input.
            p.setAsInteger(arg.get<int32_t>());
            break;
        case dbx::TipoTexto:
            p.setAsString(arg.get<std::string>());
            break;
        case dbx::TipoBooleano:
            p.setAsBoolean(arg.get<bool>());
            break;
        default:
            p.setAsJSONValue(arg, fInstanceOwner);
            break;
        }
    }
    // The request is copied while the lock is held, so a thread that rewrites these inputs
    // afterwards cannot change this call's request.
    pedido = comando->pedido();
    return *comando;
}

const TDSRestCommand* TDSAdminRestClient::comandoPreparado(const std::string& texto) const {
    std::lock_guard trava(fMutex);
    const auto it = fComandos.find(texto);
    return it == fComandos.end() ? nullptr : it->second.get();
}
