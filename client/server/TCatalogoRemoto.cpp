#include "client/server/TCatalogoRemoto.h"

#include <stdexcept>

// Reserves space so every entry is built in one block. Pointers into fEntradas are taken only
// after all entries exist, and nothing adds entries later, so they stay valid.
TCatalogoRemoto::TCatalogoRemoto(const char* classe, std::initializer_list<Linha> linhas) : fClasse(classe) {
    fEntradas.reserve(linhas.size());
    for (const Linha& l : linhas)
        fEntradas.emplace_back(classe, l.verbo, l.metodo, l.entradas, l.retorno, l.tratamento);
    for (const TMetodoRemoto& m : fEntradas)
        fLista.push_back(&m);
}

// Linear search by name; if a name appears twice, the first entry wins.
const TMetodoRemoto& TCatalogoRemoto::metodo(std::string_view nome) const {
    for (const TMetodoRemoto& m : fEntradas)
        if (nome == m.metodo) return m;
    throw std::logic_error(fClasse + "." + std::string(nome) + " não está no catálogo");
}
