#pragma once
#include <cstddef>
#include <cstdint>
#include <semaphore>
#include <string>

// Salted slow password hashes (Argon2id, self-describing encoded string). At most two
// hash computations run at once, since each takes its full memory cost.
class SenhaHash {
public:
    SenhaHash(uint64_t passes, size_t memoriaBytes);

    std::string gerar(const std::string& senha);
    bool verificar(const std::string& hash, const std::string& senha);
    // Same cost as a real verification, for logins that do not exist.
    void verificarFicticio(const std::string& senha);

private:
    uint64_t passes_;
    size_t memoria_;
    std::string ficticio_;
    std::counting_semaphore<2> vagas_{2};
};
