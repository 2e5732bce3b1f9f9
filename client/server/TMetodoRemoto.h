#pragma once

#include "client/server/TDSRestParameterMetaData.h"

#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

// One entry of the catalogue of remote methods: what the proxy prepares (verb, command text,
// parameter descriptions with the return value last) and what the service operation does
// around the call. Each proxy lists its methods in one table (TCatalogoRemoto); vora-cli reads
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
    enum Verbo { Get, Post };
    // The values a method takes and returns, each with its prepared description.
    enum Tipo { Texto, Inteiro, Booleano, Objeto, Vetor, SemRetorno };
    struct Entrada {
        const char* nome;
        Tipo tipo;
    };

    // classe.metodo with its inputs in order and its return value; a POST method is called by
    // its quoted name (TCadastroMetodos."inserirUsuario").
    TMetodoRemoto(const char* classe, Verbo v, const char* metodo, std::initializer_list<Entrada> entradas,
                  Tipo retorno, unsigned tr = Nenhum);

    const char* verbo;  // "GET" or "POST"
    const char* metodo; // inserirUsuario
    std::string texto;  // TCadastroMetodos."inserirUsuario"
    std::vector<TDSRestParameterMetaData> parametros;
    std::size_t quantidade;
    unsigned tratamento = Nenhum;

    // "Classe.metodo": the command text without the quotes of the POST methods.
    std::string nome() const {
        std::string n;
        for (const char c : texto)
            if (c != '"') n += c;
        return n;
    }
    // Input parameters (all but the return value).
    std::size_t entradas() const { return temRetorno() ? quantidade - 1 : quantidade; }
    bool temRetorno() const {
        return quantidade > 0 && parametros[quantidade - 1].Direction == dbx::DirecaoRetorno;
    }
    bool trata(Tratamento t) const { return (tratamento & t) != 0; }
};
