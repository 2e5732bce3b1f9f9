/*
 * Reads the whole response text as one JSON document and gives either one row per element of its
 * listing or the failure's text. An "error" member is checked before "result", so a document with
 * both gives the error. A missing or non-array "result" gives a fixed message.
 */
#pragma once
// The company listing's rows, or the failure's text, as a reader of the whole document gives them:
// the reference the streaming listing reader is held to (tests and fuzzing).
#include "client/sync/TLeitorEmpresasSinc.h"
#include "model/LeituraJson.h"
#include "model/TClasseBase.h"

#include <nlohmann/json.hpp>

#include <string>
#include <variant>
#include <vector>

inline std::variant<std::vector<TLeitorEmpresasSinc::Linha>, std::string>
listagemPorDocumento(const std::string& texto) {
    using json = nlohmann::ordered_json;
    const json doc = vora::lerJsonLimitado(texto);
    if (doc.is_object() && doc.contains("error")) {
        const json& e = doc["error"];
        return e.is_string() ? e.get<std::string>() : e.dump();
    }
    if (!doc.is_object() || !doc.contains("result") || !doc["result"].is_array())
        return std::string("Resposta inválida do servidor.");
    std::vector<TLeitorEmpresasSinc::Linha> linhas;
    const json& r = doc["result"];
    // Rows come only from the last element of result; an empty result or a non-array last element
    // gives zero rows, not a failure.
    if (r.empty() || !r.back().is_array()) return linhas;
    static const char* const sufixos[] = {"KO", "LU", "TA", "WE", "MI"};
    for (const json& e : r.back()) {
        auto& l = linhas.emplace_back();
        // A non-object element still leaves its blank row, so the row count equals the array's
        // length.
        if (!e.is_object()) continue;
        auto membro = [&e](const std::string& nome) {
            return e.contains(nome) ? TClasseBase::textoDoValor(e[nome]) : std::string();
        };
        l.cnpj = membro("cnpj");
        l.sincronizar = membro("sincronizar");
        for (int s = 0; s < TLeitorEmpresasSinc::sistemas; ++s) {
            l.base[s] = membro(std::string("base") + sufixos[s]);
            l.codEmpresa[s] = membro(std::string("codEmpresa") + sufixos[s]);
            const std::string n = std::string("quantidadeOpcoes") + sufixos[s];
            // temOpcoes keeps an absent count apart from a count of zero.
            l.temOpcoes[s] = e.contains(n);
            if (l.temOpcoes[s]) l.opcoes[s] = TClasseBase::inteiroDoValor(e[n]);
        }
    }
    return linhas;
}
