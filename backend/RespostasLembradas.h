#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

// Whole answers of listings that depend only on their arguments and the main database, kept with
// the database generation taken before they were read: while no write has been committed since,
// the same call gets the same bytes without a read. A new generation makes every kept answer
// useless, so they are dropped as soon as one of the new generation is kept; within one
// generation the total is bounded and the oldest go first.
class RespostasLembradas {
public:
    explicit RespostasLembradas(size_t limiteBytes) : limite_(limiteBytes) {}

    std::shared_ptr<const std::string> ler(const std::string& chave, uint64_t geracao) const;
    // Keeps a copy of `corpo`, made in the room of an earlier answer when one is free (ReservaCorpos):
    // megabytes copied into fresh memory cost a page fault per 4 KB.
    void guardar(const std::string& chave, uint64_t geracao, std::string_view corpo);

    size_t bytes() const;

private:
    struct Lembrada {
        std::shared_ptr<std::string> corpo;
        uint64_t ordem = 0;
    };
    // An answer no longer kept gives its room back when nobody is still reading it.
    static void devolver(Lembrada& l);
    size_t limite_;
    mutable std::mutex m_;
    uint64_t geracao_ = 0;
    uint64_t proxima_ = 0;
    size_t bytes_ = 0;
    std::unordered_map<std::string, Lembrada> porChave_;
};
