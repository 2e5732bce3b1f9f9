#pragma once
#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include "backend/Chamador.h"
#include "backend/SenhaHash.h"

class Contexto;

// Verifies logins and Basic credentials: password hashes, the verified-credential cache and the
// throttling of repeated failures per login and per address.
class Autenticador {
public:
    explicit Autenticador(Contexto& ctx);

    enum class Resultado { Ok, Falhou, Bloqueado };

    // Verifies user name and password, counting failures. On Ok, chamador is filled.
    Resultado verificar(const std::string& login, const std::string& senha, const std::string& endereco,
                        Chamador& chamador);
    // The Authorization header of a protected call; throws ErroProtocolo 401 when it fails.
    Chamador autenticarBasic(const std::string& cabecalho, const std::string& endereco);

    SenhaHash& hash() { return hash_; }
    // Forgets every cached verification (the version check already catches changes; this frees memory).
    void esquecerCache();

private:
    using Ponto = std::chrono::system_clock::time_point;
    struct Cache {
        int32_t id;
        int64_t versao;
        Ponto expira;
    };
    struct Falhas {
        int consecutivas = 0;
        Ponto bloqueadoAte{};
    };
    struct Endereco {
        std::deque<Ponto> falhas;
        Ponto bloqueadoAte{};
    };

    std::string chaveCache(const std::string& loginMinusculo, const std::string& senha) const;
    void registrarFalha(const std::string& login, const std::string& endereco, Ponto agora);

    Contexto& ctx_;
    SenhaHash hash_;
    unsigned char pimenta_[32];
    std::mutex m_;
    std::unordered_map<std::string, Cache> cache_;
    std::map<std::string, Falhas> porLogin_;
    std::map<std::string, Endereco> porEndereco_;
};
