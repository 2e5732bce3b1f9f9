#pragma once
// Reading a server listing (a JSON array of records) into a TListaGenerica.
#include "model/TListaGenerica.h"

#include <memory>
#include <nlohmann/json.hpp>

namespace vora {

// Every element of `resposta` as a record of T, in order; an answer that is not an array reads
// as no records. The whole answer is read before the caller replaces anything, so a record that
// fails to read leaves the caller's list as it was.
template <class T> std::unique_ptr<TListaGenerica<T>> lerLista(const nlohmann::ordered_json& resposta) {
    auto lista = std::make_unique<TListaGenerica<T>>();
    if (!resposta.is_array()) return lista;
    for (const auto& e : resposta) {
        auto* registro = new T;
        lista->Add(registro);
        registro->fromJSON(e);
    }
    return lista;
}

// The same into `lista`, emptied first; false when the answer holds no record.
template <class T> bool lerLista(const nlohmann::ordered_json& resposta, TListaGenerica<T>& lista) {
    lista.Clear();
    if (!resposta.is_array()) return false;
    for (const auto& e : resposta) {
        auto* registro = new T;
        lista.Add(registro);
        registro->fromJSON(e);
    }
    return lista.Count() > 0;
}

} // namespace vora
