#pragma once

#include <cstdint>
#include <mutex>
#include <unordered_map>

// Users whose notification poll found nothing new, with the database generation it was read at.
// While no write has been committed since, their next poll has the same answer and needs no read:
// workstations poll every few seconds, and messages arrive far less often.
class SemNovidades {
public:
    // Whether `usuario` was found with nothing new at `geracao` (taken before any read).
    bool vale(int32_t usuario, uint64_t geracao) const;
    void guardar(int32_t usuario, uint64_t geracao);

private:
    mutable std::mutex m_;
    std::unordered_map<int32_t, uint64_t> porUsuario_;
};
