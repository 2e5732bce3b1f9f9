/*
 * Wraps libsodium's Argon2id string hashing, with a two-slot semaphore around each computation.
 * The constructor raises the costs to libsodium's minimums and hashes random bytes into a dummy
 * hash, which verificarFicticio checks so that unknown logins cost a real verification.
 */
#include "backend/SenhaHash.h"

#include <sodium.h>

#include <stdexcept>

SenhaHash::SenhaHash(uint64_t passes, size_t memoriaBytes) : passes_(passes), memoria_(memoriaBytes) {
    if (sodium_init() < 0) throw std::runtime_error("libsodium não pôde ser iniciada.");
    if (passes_ < crypto_pwhash_OPSLIMIT_MIN) passes_ = crypto_pwhash_OPSLIMIT_MIN;
    if (memoria_ < crypto_pwhash_MEMLIMIT_MIN) memoria_ = crypto_pwhash_MEMLIMIT_MIN;
    unsigned char aleatorio[16];
    randombytes_buf(aleatorio, sizeof aleatorio);
    // Made after passes_ and memoria_ are clamped, so the dummy carries the same cost as real
    // hashes.
    ficticio_ = gerar(std::string(reinterpret_cast<char*>(aleatorio), sizeof aleatorio));
}

std::string SenhaHash::gerar(const std::string& senha) {
    char out[crypto_pwhash_STRBYTES];
    vagas_.acquire();
    int rc = crypto_pwhash_str_alg(out, senha.data(), senha.size(), passes_, memoria_,
                                   crypto_pwhash_ALG_ARGON2ID13);
    vagas_.release();
    if (rc != 0) throw std::runtime_error("Memória insuficiente para calcular o hash da senha.");
    return out;
}

bool SenhaHash::verificar(const std::string& hash, const std::string& senha) {
    // An empty hash, or one too long for a libsodium hash string, still spends a dummy
    // verification before failing.
    if (hash.empty() || hash.size() >= crypto_pwhash_STRBYTES) {
        verificarFicticio(senha);
        return false;
    }
    vagas_.acquire();
    int rc = crypto_pwhash_str_verify(hash.c_str(), senha.data(), senha.size());
    vagas_.release();
    return rc == 0;
}

void SenhaHash::verificarFicticio(const std::string& senha) {
    vagas_.acquire();
    int ignorado = crypto_pwhash_str_verify(ficticio_.c_str(), senha.data(), senha.size());
    (void)ignorado;
    vagas_.release();
}
