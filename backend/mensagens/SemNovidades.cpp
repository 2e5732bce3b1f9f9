/*
 * Keeps one generation per user under a mutex. vale holds only on an exact match, and guardar
 * replaces the user's previous generation.
 */
#include "backend/mensagens/SemNovidades.h"

bool SemNovidades::vale(int32_t usuario, uint64_t geracao) const {
    std::lock_guard<std::mutex> g(m_);
    auto it = porUsuario_.find(usuario);
    return it != porUsuario_.end() && it->second == geracao;
}

void SemNovidades::guardar(int32_t usuario, uint64_t geracao) {
    std::lock_guard<std::mutex> g(m_);
    porUsuario_[usuario] = geracao;
}
