#include "client/tasks/THistoricoDisponivel.h"

#include "client/app/TdmRecursos.h"
#include "client/server/ErroTransporte.h"
#include "client/server/TCM.h"

#include <cstdint>
#include <exception>
#include <optional>

namespace {
struct Resposta {
    uint64_t login;
    bool disponivel;
};
std::optional<Resposta> memoria;
} // namespace

bool THistoricoDisponivel::consultar() {
    const uint64_t login = dmRecursos ? dmRecursos->login() : 0;
    if (memoria && memoria->login == login) return memoria->disponivel;
    bool disponivel = false;
    try {
        // No schedule has a negative id: the smallest question the method answers.
        const auto pagina = CM->getTarefaMetodos()->TTarefaMetodosClient::getExecucoesAgendamento(-1, 1);
        disponivel = pagina.is_object();
    } catch (const ErroTransporte&) {
        return false;
    } catch (const std::exception&) {
        // An unknown method, a refusal: no history from this server.
    }
    memoria = Resposta{login, disponivel};
    return disponivel;
}

void THistoricoDisponivel::esquecer() {
    memoria.reset();
}
