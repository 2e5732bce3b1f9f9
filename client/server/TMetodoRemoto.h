#pragma once

#include "client/server/TDSRestParameterMetaData.h"

#include <cstddef>
#include <string>

// One entry of the catalogue of remote methods: what the proxy prepares (verb, command text,
// parameter descriptions with the return value last) and what the service operation does
// around the call. Each proxy lists its methods (TXxxMetodosClient::metodos()); vora-cli reads
// its method table from those lists.
struct TMetodoRemoto {
    // Service handling: the envelope checks, the title preparation, and whether failures are
    // translated into the operator's text (all but the hand-shake).
    enum Tratamento : unsigned {
        Nenhum = 0,
        VerificaErro = 1u << 0,      // check E: "erro"
        VerificaResultado = 1u << 1, // check R: "resultado" / "mensagem"; the id is the result
        VerificaValidacao = 1u << 2, // check V: "validacao"
        TituloPreparado = 1u << 3,   // every space of `titulo` becomes "#espaco#"
        SemTraducao = 1u << 4,       // failures reach the caller unchanged
    };

    const char* verbo; // "GET" or "POST"
    const char* texto; // TCadastroMetodos."inserirUsuario"
    const TDSRestParameterMetaData* parametros;
    std::size_t quantidade;
    unsigned tratamento = Nenhum;

    template <std::size_t N>
    TMetodoRemoto(const char* v, const char* t, const TDSRestParameterMetaData (&p)[N], unsigned tr = Nenhum)
        : verbo(v), texto(t), parametros(p), quantidade(N), tratamento(tr) {}

    // "Classe.metodo": the command text without the quotes of the POST methods.
    std::string nome() const {
        std::string n;
        for (const char* c = texto; *c; ++c)
            if (*c != '"') n += *c;
        return n;
    }
    // Input parameters (all but the return value).
    std::size_t entradas() const { return temRetorno() ? quantidade - 1 : quantidade; }
    bool temRetorno() const {
        return quantidade > 0 && parametros[quantidade - 1].Direction == dbx::DirecaoRetorno;
    }
    bool trata(Tratamento t) const { return (tratamento & t) != 0; }
};
