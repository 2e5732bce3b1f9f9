/*
 * Holds one call's decoded arguments and caller, and turns access checks into ErroProtocolo errors
 * with HTTP status codes. Argument accessors index with at(), so an index past the argument count
 * throws std::out_of_range. chamador throws 401 when no caller was authenticated, and both
 * ownership checks go through it, so an unauthenticated call gets 401 before any 403.
 */
#include "backend/Chamada.h"

#include "backend/ErroProtocolo.h"
#include "backend/LeitorJson.h"

Chamada::Chamada(Contexto& ctx, const Metodo& metodo, std::vector<nlohmann::ordered_json> argumentos,
                 std::optional<Chamador> chamador, std::string endereco, bool naRede)
    : ctx_(ctx), metodo_(metodo), args_(std::move(argumentos)), chamador_(std::move(chamador)),
      endereco_(std::move(endereco)), naRede_(naRede) {}

std::string Chamada::texto(size_t i) const {
    return LeitorJson::textoDe(args_.at(i));
}

// nlohmann's get throws its own type error when the value is a string, object, array or null.
int32_t Chamada::inteiro(size_t i) const {
    return args_.at(i).get<int32_t>();
}

const nlohmann::ordered_json& Chamada::json(size_t i) const {
    return args_.at(i);
}

std::string Chamada::argumentos() const {
    // A line per argument: a dumped JSON value never holds a raw line break.
    std::string r;
    for (const auto& a : args_) {
        r += a.dump();
        r += '\n';
    }
    return r;
}

const Chamador& Chamada::chamador() const {
    if (!chamador_) throw ErroProtocolo(401, "Autenticação necessária: informe usuário e senha válidos.");
    return *chamador_;
}

void Chamada::exigirProprioCadastro(int32_t idUsuario) const {
    const Chamador& c = chamador();
    // Admins pass for any id; other users only for their own.
    if (c.id != idUsuario && !c.admin())
        throw ErroProtocolo(403,
                            "Acesso negado: um usuário só pode consultar ou alterar o próprio cadastro.");
}

void Chamada::exigirDonoMensagens(int32_t idUsuario) const {
    // Unlike exigirProprioCadastro, admins get no exception here.
    if (chamador().id != idUsuario)
        throw ErroProtocolo(403, "Acesso negado: as mensagens pertencem a outro usuário.");
}
