#pragma once

#include "model/TListaGenerica.h"

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>

// Where a list-and-record controller (TControleCadastro) reads and writes its records: a few
// calls over the server proxies, one per operation. Tests give it calls over a plain vector.
//
//   TFonteRegistros<TGrupo> fonte;
//   fonte.listar = [] { return CM->getCadastroMetodos()->getGrupos(); };
//   fonte.inserir = [](const TGrupo& g) { CM->getCadastroMetodos()->inserirGrupo(g.toJSON()); };
//   fonte.alterar = [](const TGrupo& g) { CM->getCadastroMetodos()->alterarGrupo(g.toJSON()); };
//   fonte.excluir = [](const TGrupo& g) { CM->getCadastroMetodos()->deletarGrupo(g.toJSON()); };
template <class T> struct TFonteRegistros {
    // The listing: a JSON array of records.
    std::function<nlohmann::ordered_json()> listar;
    // The listing read straight into records (large listings, see model/TListagens.h); when set,
    // it is used instead of listar.
    std::function<std::unique_ptr<TListaGenerica<T>>()> listarRegistros;
    // The document of a new record as the server starts it; unset: a default-built record.
    std::function<nlohmann::ordered_json()> novo;
    std::function<void(const T&)> inserir;
    std::function<void(const T&)> alterar;
    std::function<void(const T&)> excluir;
};
