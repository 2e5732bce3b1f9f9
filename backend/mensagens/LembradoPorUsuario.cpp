/*
 * Keeps one slot per user in a map under a mutex. ler hits only when both the generation and the
 * request match, and guardar overwrites the slot, so asking for another page replaces the
 * remembered one.
 */
#include "backend/mensagens/LembradoPorUsuario.h"

bool LembradoPorUsuario::ler(int32_t usuario, uint64_t geracao, int64_t pedido, std::string& resposta) const {
    std::lock_guard<std::mutex> g(m_);
    auto it = porUsuario_.find(usuario);
    if (it == porUsuario_.end() || it->second.geracao != geracao || it->second.pedido != pedido) return false;
    resposta = it->second.resposta;
    return true;
}

void LembradoPorUsuario::guardar(int32_t usuario, uint64_t geracao, int64_t pedido, std::string resposta) {
    std::lock_guard<std::mutex> g(m_);
    porUsuario_[usuario] = Lembrado{geracao, pedido, std::move(resposta)};
}
