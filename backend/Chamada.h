#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/Chamador.h"
#include "backend/Metodo.h"

class Contexto;

// One call being served: the decoded arguments in parameter order and the caller.
class Chamada {
public:
    Chamada(Contexto& ctx, const Metodo& metodo, std::vector<nlohmann::ordered_json> argumentos,
            std::optional<Chamador> chamador, std::string endereco, bool naRede = false);

    Contexto& ctx() { return ctx_; }
    const Metodo& metodo() const { return metodo_; }
    const std::string& endereco() const { return endereco_; }

    // Run on the network thread (Metodo::imediato), where only work of small, bounded cost belongs.
    bool naRede() const { return naRede_; }
    // Thrown on the network thread for work that belongs on a worker: the call is made again there.
    struct ParaTrabalhador {};
    void exigirTrabalhador() const {
        if (naRede_) throw ParaTrabalhador{};
    }

    // Argument i as declared: Texto -> text, Inteiro -> int32, Objeto/Vetor -> JSON.
    std::string texto(size_t i) const;
    int32_t inteiro(size_t i) const;
    const nlohmann::ordered_json& json(size_t i) const;
    // All the arguments as one text: equal texts, equal arguments.
    std::string argumentos() const;

    bool autenticado() const { return chamador_.has_value(); }
    // Throws 401 on an open call without credentials.
    const Chamador& chamador() const;

    // Self methods on user records: the caller, or an admin naming anyone (403 otherwise).
    void exigirProprioCadastro(int32_t idUsuario) const;
    // Message methods: the caller only, admins included (403 otherwise).
    void exigirDonoMensagens(int32_t idUsuario) const;

private:
    Contexto& ctx_;
    const Metodo& metodo_;
    std::vector<nlohmann::ordered_json> args_;
    std::optional<Chamador> chamador_;
    std::string endereco_;
    bool naRede_ = false;
};
