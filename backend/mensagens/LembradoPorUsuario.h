#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

// One answer per user, remembered with the database generation it was read at and what was asked
// for: while no write has been committed since, the same question has the same answer and needs
// no read. Workstations poll every few seconds; messages arrive far less often.
class LembradoPorUsuario {
public:
    // The answer to `pedido` remembered for `usuario` at `geracao` (taken before any read).
    bool ler(int32_t usuario, uint64_t geracao, int64_t pedido, std::string& resposta) const;
    void guardar(int32_t usuario, uint64_t geracao, int64_t pedido, std::string resposta);

private:
    struct Lembrado {
        uint64_t geracao = 0;
        int64_t pedido = 0;
        std::string resposta;
    };
    mutable std::mutex m_;
    std::unordered_map<int32_t, Lembrado> porUsuario_;
};
