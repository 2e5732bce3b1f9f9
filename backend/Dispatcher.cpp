/*
 * Keeps remote methods in a map keyed by (class, method). A duplicate key is refused before
 * insertion, and a lookup returns a pointer into the map or nullptr when the key is absent.
 */
#include "backend/Dispatcher.h"

#include <stdexcept>

void Dispatcher::registrar(Metodo m) {
    auto chave = std::make_pair(m.classe, m.nome);
    if (metodos_.count(chave))
        throw std::logic_error("Método registrado duas vezes: " + m.classe + "." + m.nome);
    metodos_.emplace(std::move(chave), std::move(m));
}

const Metodo* Dispatcher::procurar(const std::string& classe, const std::string& nome) const {
    auto it = metodos_.find(std::make_pair(classe, nome));
    return it == metodos_.end() ? nullptr : &it->second;
}
