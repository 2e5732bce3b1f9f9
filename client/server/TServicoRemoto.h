#pragma once

#include "client/server/ErroTransporte.h"
#include "client/server/TDSAdminRestClient.h"
#include "client/server/TMetodoRemoto.h"
#include "model/ErroVORA.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

// What every service operation does around its proxy call: title preparation, the envelope
// checks E, R and V, and the translation of failures into the operator's text.
class TServicoRemoto {
public:
    static constexpr const char* MensagemConexao =
        "Erro na conexão com o servidor.\nCertifique-se de que o Servidor VORA está rodando e que este Host "
        "possui conectividade.";
    // Check R on an envelope that carries neither a numeric "resultado" nor a "mensagem".
    static constexpr const char* MensagemResultadoAusente =
        "O servidor não informou o resultado da operação.";

    // Every space becomes "#espaco#" (the server turns them back).
    static std::string prepararTitulo(const std::string& titulo);

    // A member's value as text: a string without quotes, anything else in its JSON form.
    static std::string textoMembro(const nlohmann::ordered_json& valor);

    static void verificarErro(const nlohmann::ordered_json& envelope);         // check E
    static int32_t verificarResultado(const nlohmann::ordered_json& envelope); // check R
    static void verificarValidacao(const nlohmann::ordered_json& envelope);    // check V

    // Runs any method of the catalogue on its proxy as its service operation does, from the
    // entry's handling: title prepared, envelope checked, failures translated. The result is the
    // id of a check R, nothing for the operations that return nothing (no return value, check E
    // or check V), and the proxy's value otherwise.
    static std::optional<nlohmann::ordered_json> executar(TDSAdminRestClient& proxy,
                                                          const TMetodoRemoto& metodo,
                                                          std::vector<nlohmann::ordered_json> argumentos);

    // A service operation as its catalogue entry says (executar): the id of a check R as int32_t,
    // a boolean as bool, the JSON value, or nothing; reading the value is translated too.
    template <class R>
    static R operacao(TDSAdminRestClient& proxy, const TMetodoRemoto& metodo,
                      std::vector<nlohmann::ordered_json> argumentos) {
        auto chamada = [&]() -> R {
            const std::optional<nlohmann::ordered_json> valor =
                executar(proxy, metodo, std::move(argumentos));
            if constexpr (!std::is_void_v<R>) return valor ? valor->template get<R>() : R{};
        };
        return metodo.trata(TMetodoRemoto::SemTraducao) ? chamada() : traduzirFalhas(chamada);
    }

    // Runs a call; whatever escapes leaves as an ErroVORA the operator can read.
    template <class F> static auto traduzirFalhas(F&& chamada) -> decltype(chamada()) {
        try {
            return chamada();
        } catch (const ErroTransporte&) {
            throw ErroVORA(MensagemConexao);
        } catch (const ErroVORA&) {
            throw;
        } catch (const std::exception& e) {
            throw ErroVORA(e.what());
        }
    }
};
