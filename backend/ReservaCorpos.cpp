#include "backend/ReservaCorpos.h"

#include <atomic>
#include <mutex>
#include <vector>

namespace {

// Below this an answer's room is cheap to get anew; above the largest, keeping it costs more
// memory than it saves time.
constexpr size_t menorGuardado = 256 * 1024;
constexpr size_t maiorGuardado = 64 * 1024 * 1024;
// One per concurrent large answer is enough; a burst of them just allocates.
constexpr size_t quantosGuardar = 2;

std::mutex& trava() {
    static std::mutex m;
    return m;
}

// Read without the lock: most answers find nothing kept.
std::atomic<size_t> quantos{0};

std::vector<std::string>& guardadas() {
    static std::vector<std::string> v;
    return v;
}

} // namespace

std::string ReservaCorpos::tomar() {
    if (quantos.load(std::memory_order_relaxed) == 0) return {};
    std::lock_guard<std::mutex> g(trava());
    auto& v = guardadas();
    if (v.empty()) return {};
    std::string s = std::move(v.back());
    v.pop_back();
    quantos.store(v.size(), std::memory_order_relaxed);
    s.clear();
    return s;
}

void ReservaCorpos::devolver(std::string&& texto) {
    if (texto.capacity() < menorGuardado || texto.capacity() > maiorGuardado) return;
    std::string s = std::move(texto);
    std::lock_guard<std::mutex> g(trava());
    auto& v = guardadas();
    if (v.size() < quantosGuardar) v.push_back(std::move(s));
    quantos.store(v.size(), std::memory_order_relaxed);
}

size_t ReservaCorpos::guardados() {
    std::lock_guard<std::mutex> g(trava());
    return guardadas().size();
}
