#pragma once
#include <map>
#include <string>
#include <utility>

#include "backend/Metodo.h"

// The table (class, method) -> Metodo. Each remote class registers its methods once at start-up
// (registrarTCadastroMetodos(...) and friends); lookups afterwards are read-only.
class Dispatcher {
public:
    // Throws std::logic_error on a duplicate (class, method).
    void registrar(Metodo m);
    const Metodo* procurar(const std::string& classe, const std::string& nome) const;
    size_t quantidade() const { return metodos_.size(); }
    const std::map<std::pair<std::string, std::string>, Metodo>& metodos() const { return metodos_; }

private:
    std::map<std::pair<std::string, std::string>, Metodo> metodos_;
};
