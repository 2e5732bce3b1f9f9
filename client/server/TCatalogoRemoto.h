#pragma once

#include "client/server/TMetodoRemoto.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// The remote methods of one server class, in the server's order: one line per method, so that a
// method is described once (verb, name, inputs, return value, service handling) and its command
// text is made from the class and method names.
class TCatalogoRemoto {
public:
    struct Linha {
        TMetodoRemoto::Verbo verbo;
        const char* metodo;
        std::initializer_list<TMetodoRemoto::Entrada> entradas;
        TMetodoRemoto::Tipo retorno;
        unsigned tratamento = TMetodoRemoto::Nenhum;
    };

    TCatalogoRemoto(const char* classe, std::initializer_list<Linha> linhas);
    TCatalogoRemoto(const TCatalogoRemoto&) = delete;
    TCatalogoRemoto& operator=(const TCatalogoRemoto&) = delete;

    const std::vector<const TMetodoRemoto*>& metodos() const { return fLista; }
    // The entry of a method by its name (inserirUsuario); a name not in the table is a
    // programming error (std::logic_error).
    const TMetodoRemoto& metodo(std::string_view nome) const;

private:
    std::string fClasse;
    std::vector<TMetodoRemoto> fEntradas;
    std::vector<const TMetodoRemoto*> fLista;
};
