#pragma once

#include "client/server/TDSRestParameter.h"
#include "client/server/TDSRestParameterMetaData.h"
#include "client/server/TPedidoREST.h"
#include "client/server/TRespostaREST.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>
#include <vector>

class TCanalREST;

// One remote method, prepared once (verb, "Class.method" text, parameter descriptions) and
// executed as often as needed on its connection. Setting its inputs and taking its request
// (pedido) must not overlap between threads; sending a request taken (executar) may: it reads
// nothing of the command but its connection.
class TDSRestCommand {
public:
    explicit TDSRestCommand(TCanalREST* conexao) : fConexao(conexao) {}

    void setRequestType(const std::string& tipo) { fRequestType = tipo; }
    const std::string& requestType() const { return fRequestType; }
    void setText(const std::string& texto);
    const std::string& text() const { return fText; }

    void Prepare(const TDSRestParameterMetaData* meta, std::size_t n);
    template <std::size_t N> void Prepare(const TDSRestParameterMetaData (&meta)[N]) { Prepare(meta, N); }
    bool prepared() const { return fPreparado; }
    int preparacoes() const { return fPreparacoes; }

    std::vector<TDSRestParameter>& parameters() { return fParametros; }
    const std::vector<TDSRestParameter>& parameters() const { return fParametros; }
    TDSRestParameter& parameter(std::size_t ordinal) { return fParametros.at(ordinal); }

    // Sends the call and stores the return value in the last parameter (when there is one).
    // Throws ErroTransporte for transport failures and ErroVORA for errors the server reports
    // or answers that cannot be read.
    void Execute(const std::string& requestFilter = std::string());
    // Sends the call and hands back the answer's text unread, for a caller that reads a large
    // result itself (the envelope {"result":[...]}, or {"error":...}, is then the caller's to
    // check). Failure statuses throw as Execute does; the return parameter is left as it was.
    std::string ExecuteTexto();

    // The request for the current inputs.
    TPedidoREST pedido() const;
    // Sends `pedido` and returns its return value (null when the method has none), with the
    // failures of Execute; the command's parameters are left as they are.
    nlohmann::ordered_json executar(const TPedidoREST& pedido) const;
    // Sends `pedido` and hands back the answer's text unread, as ExecuteTexto.
    std::string executarTexto(const TPedidoREST& pedido) const;

    // The return value of the last successful execution (null when the method has none).
    const nlohmann::ordered_json& returnValue() const;
    // Hands the return value over to the caller, leaving null behind (saves a copy per call).
    nlohmann::ordered_json takeReturnValue();

    // Request line pieces for the current parameter values; public so tests can check them.
    std::string caminho() const;
    bool corpo(std::string& destino) const;

    static std::string codificar(const std::string& texto);

private:
    TRespostaREST enviar(const TPedidoREST& pedido) const;
    // Throws for a failure status, with the body's "error" text when it has one.
    static void verificarStatus(const TRespostaREST& resposta, const nlohmann::ordered_json& doc);

    TCanalREST* fConexao;
    std::string fRequestType = "GET";
    std::string fText;
    std::string fPrefixo; // "/datasnap/rest/Class/method/", built once from the text
    std::vector<TDSRestParameter> fParametros;
    bool fPreparado = false;
    int fPreparacoes = 0;
    nlohmann::ordered_json fNulo;
};
