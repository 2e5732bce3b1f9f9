#pragma once
// A listing's records, or the failure, as the document path gives them (TDSRestCommand::executar,
// then fromJSON on each element): the reference the on-demand listing readers are held to (tests
// and fuzzing). Records are compared by their written form.
#include "model/ErroVORA.h"
#include "model/LeituraJson.h"
#include "model/LeituraLista.h"
#include "model/TListaGenerica.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

struct ResultadoListagem {
    bool falhou = false;
    std::string falha;     // the exception's text
    std::string tipoFalha; // and its type
    std::vector<std::string> registros;

    bool operator==(const ResultadoListagem&) const = default;
};

template <class T> std::vector<std::string> registrosEscritos(const TListaGenerica<T>& lista) {
    std::vector<std::string> r;
    for (const T* x : lista)
        r.push_back(x->toJSON().dump());
    return r;
}

// Runs `ler` and holds what it gave.
template <class F> ResultadoListagem resultadoDe(F&& ler) {
    ResultadoListagem r;
    try {
        r.registros = ler();
    } catch (const ErroVORA& e) {
        r.falhou = true;
        r.falha = e.what();
        r.tipoFalha = typeid(e).name();
    }
    return r;
}

template <class T> ResultadoListagem registrosPorDocumento(const std::string& texto) {
    using json = nlohmann::ordered_json;
    return resultadoDe([&] {
        const json doc = vora::lerJsonLimitado(texto);
        if (doc.is_object() && doc.contains("error")) {
            const json& e = doc["error"];
            throw ErroVORA(e.is_string() ? e.get<std::string>() : e.dump());
        }
        if (!doc.is_object() || !doc.contains("result") || !doc["result"].is_array())
            throw ErroVORA("Resposta inválida do servidor.");
        const json& r = doc["result"];
        return registrosEscritos(*vora::lerLista<T>(r.empty() ? json() : r.back()));
    });
}
