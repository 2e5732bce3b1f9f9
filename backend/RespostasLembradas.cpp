/*
 * Keeps response bodies in a mutex-guarded map tied to one generation. ler answers only for that
 * generation. guardar copies the body outside the lock, then rechecks the generation, clears the
 * map when a newer one arrives, and evicts the lowest insertion counter until the byte total fits.
 */
#include "backend/RespostasLembradas.h"

#include "backend/ReservaCorpos.h"

#include <algorithm>

std::shared_ptr<const std::string> RespostasLembradas::ler(const std::string& chave, uint64_t geracao) const {
    std::lock_guard<std::mutex> g(m_);
    if (geracao != geracao_) return nullptr;
    auto it = porChave_.find(chave);
    return it == porChave_.end() ? nullptr : it->second.corpo;
}

void RespostasLembradas::devolver(Lembrada& l) {
    // The room goes to ReservaCorpos only when the map holds the last reference; a reader's copy
    // keeps the string alive otherwise.
    if (l.corpo.use_count() == 1) ReservaCorpos::devolver(std::move(*l.corpo));
    l.corpo.reset();
}

void RespostasLembradas::guardar(const std::string& chave, uint64_t geracao, std::string_view corpo) {
    if (corpo.size() > limite_) return;
    {
        std::lock_guard<std::mutex> g(m_);
        // Read at an older generation than what is kept: already out of date.
        if (geracao < geracao_) return;
    }
    // Only a large answer takes a kept room: a small one would hold megabytes for a few KB.
    auto copia =
        std::make_shared<std::string>(corpo.size() >= 256 * 1024 ? ReservaCorpos::tomar() : std::string());
    copia->assign(corpo);
    std::lock_guard<std::mutex> g(m_);
    // The generation may have moved while the copy was made without the lock, so it is checked
    // again.
    if (geracao < geracao_) {
        ReservaCorpos::devolver(std::move(*copia));
        return;
    }
    if (geracao > geracao_) {
        for (auto& [k, l] : porChave_)
            devolver(l);
        porChave_.clear();
        bytes_ = 0;
        geracao_ = geracao;
    }
    if (auto it = porChave_.find(chave); it != porChave_.end()) {
        bytes_ -= it->second.corpo->size();
        devolver(it->second);
        porChave_.erase(it);
    }
    // Eviction scans the whole map for the lowest ordem; for example, ordens 3, 7 and 5 drop 3
    // first.
    while (bytes_ + copia->size() > limite_ && !porChave_.empty()) {
        auto velha = std::min_element(porChave_.begin(), porChave_.end(), [](const auto& a, const auto& b) {
            return a.second.ordem < b.second.ordem;
        });
        bytes_ -= velha->second.corpo->size();
        devolver(velha->second);
        porChave_.erase(velha);
    }
    bytes_ += copia->size();
    porChave_.emplace(chave, Lembrada{std::move(copia), ++proxima_});
}

size_t RespostasLembradas::bytes() const {
    std::lock_guard<std::mutex> g(m_);
    return bytes_;
}
