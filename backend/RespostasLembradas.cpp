#include "backend/RespostasLembradas.h"

#include <algorithm>

std::shared_ptr<const std::string> RespostasLembradas::ler(const std::string& chave, uint64_t geracao) const {
    std::lock_guard<std::mutex> g(m_);
    if (geracao != geracao_) return nullptr;
    auto it = porChave_.find(chave);
    return it == porChave_.end() ? nullptr : it->second.corpo;
}

void RespostasLembradas::guardar(const std::string& chave, uint64_t geracao,
                                 std::shared_ptr<const std::string> corpo) {
    if (!corpo || corpo->size() > limite_) return;
    std::lock_guard<std::mutex> g(m_);
    // Read at an older generation than what is kept: already out of date.
    if (geracao < geracao_) return;
    if (geracao > geracao_) {
        porChave_.clear();
        bytes_ = 0;
        geracao_ = geracao;
    }
    if (auto it = porChave_.find(chave); it != porChave_.end()) {
        bytes_ -= it->second.corpo->size();
        porChave_.erase(it);
    }
    while (bytes_ + corpo->size() > limite_ && !porChave_.empty()) {
        auto velha = std::min_element(porChave_.begin(), porChave_.end(), [](const auto& a, const auto& b) {
            return a.second.ordem < b.second.ordem;
        });
        bytes_ -= velha->second.corpo->size();
        porChave_.erase(velha);
    }
    bytes_ += corpo->size();
    porChave_.emplace(chave, Lembrada{std::move(corpo), ++proxima_});
}

size_t RespostasLembradas::bytes() const {
    std::lock_guard<std::mutex> g(m_);
    return bytes_;
}
