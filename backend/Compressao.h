#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Answer bodies compressed for clients that say they accept it (Accept-Encoding): zstd when
// offered, else gzip. A listing of JSON shrinks about tenfold, which on an office network is most
// of its time; a client that offers neither gets the bytes as they are.
class Compressao {
public:
    enum class Codificacao { Identidade, Zstd, Gzip };

    // Smaller answers go as they are: a few packets either way.
    static constexpr size_t tamanhoMinimo = 4096;

    // The encoding for a request's Accept-Encoding header; a coding with q=0 is refused.
    static Codificacao escolher(std::string_view aceitas);
    // The Content-Encoding token.
    static const char* nome(Codificacao c);
    // Replaces `corpo` by its compressed form; false (corpo unchanged) when the library fails.
    static bool comprimir(std::string& corpo, Codificacao c);
};
