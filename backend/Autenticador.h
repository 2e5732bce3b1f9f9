#pragma once
#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

#include "backend/Chamador.h"
#include "backend/SenhaHash.h"

class BancoDados;
class Configuracao;
class RegistroLog;
class Relogio;

// Verifies logins and Basic credentials: password hashes, the verified-credential cache and the
// throttling of repeated failures per address and per (login, address). Failures from one address
// never lock a login anywhere else, and credentials verified before pass even from a locked address.
class Autenticador {
public:
    Autenticador(const Configuracao& config, BancoDados& banco, Relogio& relogio, RegistroLog& log);

    enum class Resultado { Ok, Falhou, Bloqueado };

    // Verifies user name and password, counting failures. On Ok, chamador is filled.
    Resultado verificar(const std::string& login, const std::string& senha, const std::string& endereco,
                        Chamador& chamador);
    // The Authorization header of a protected call; throws ErroProtocolo 401 when it fails.
    Chamador autenticarBasic(const std::string& cabecalho, const std::string& endereco);
    // The same check answered from memory alone: the caller when these credentials were verified
    // before and still match the stored user; nullopt when anything else is needed (a hash to
    // compute, a failure to count, a blocked login). Counts nothing and logs nothing.
    std::optional<Chamador> autenticarEmMemoria(const std::string& cabecalho, const std::string& endereco);
    // Whether checking this Authorization header would compute a password hash: false when the
    // credentials were verified before, are malformed or come from a locked address or login.
    bool exigeCalculo(const std::string& cabecalho, const std::string& endereco);

    SenhaHash& hash() { return hash_; }
    // Forgets every cached verification (the version check already catches changes; this frees memory).
    void esquecerCache();
    // Drops the cached verifications of a deleted user.
    void esquecerUsuario(int32_t id);

private:
    using Ponto = std::chrono::system_clock::time_point;
    // The stored hash carries a random salt, so a user deleted and created again with the same id
    // and version never matches the old entry.
    struct Cache {
        int32_t id;
        int64_t versao;
        std::string hash;
        Ponto expira;
        // The stored user as last read, and the database's generation before that read: while
        // nothing has been written since, the user need not be read again.
        std::string login;
        int32_t grupo = 0;
        uint64_t geracao = 0;
    };
    // Consecutive failures of one login from one address.
    struct Falhas {
        int consecutivas = 0;
        Ponto bloqueadoAte{};
    };
    struct Endereco {
        std::deque<Ponto> falhas;
        Ponto bloqueadoAte{};
    };

    // Login and password of a Basic Authorization header; nullopt when it is not one.
    static std::optional<std::pair<std::string, std::string>> credenciais(const std::string& cabecalho);
    std::string chaveCache(const std::string& loginMinusculo, const std::string& senha) const;
    // soMemoria: a cache miss ends as Falhou without hashing, counting or logging.
    Resultado verificar(const std::string& login, const std::string& senha, const std::string& endereco,
                        Chamador& chamador, bool soMemoria);
    void registrarFalha(const std::string& login, const std::string& endereco, Ponto agora);
    // With m_ held: the address or this login from it is locked now.
    bool bloqueado(const std::string& chaveLogin, const std::string& endereco, Ponto agora) const;

    const Configuracao& config_;
    BancoDados& banco_;
    Relogio& relogio_;
    RegistroLog& log_;
    SenhaHash hash_;
    unsigned char pimenta_[32];
    std::mutex m_;
    std::unordered_map<std::string, Cache> cache_;
    // Keyed by folded login (ChaveLogin), '\0', address.
    std::map<std::string, Falhas> porLogin_;
    std::map<std::string, Endereco> porEndereco_;
};
