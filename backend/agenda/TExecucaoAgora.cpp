/*
 * Runs a schedule immediately in two steps. perguntar checks the schedule through verificar and,
 * when it may run, records a pending confirmation keyed by (user, schedule) with an expiry.
 * confirmar consumes that entry, checks the schedule again, and only then asks the scheduler to
 * run it. Both return message documents built by mensagem, and m_ guards pendentes_ because the
 * two calls may come from different threads.
 */
#include "backend/agenda/TExecucaoAgora.h"

#include <optional>

#include "backend/Contexto.h"
#include "backend/agenda/TAgendador.h"
#include "backend/agenda/TRepositorioAgendas.h"
#include "backend/tarefas/TAmbienteTarefas.h"
#include "model/Tipos.h"

using nlohmann::ordered_json;

namespace {
// A confirmation is awaited this long after the question.
constexpr int64_t validadeSegundos = 300;
// The "Sim" of the question's buttons (Sim and Não: flags 36).
constexpr int32_t respostaSim = 6;
constexpr int botoesSimNao = 36;

// A type-0 document, used when the answer was not "Sim", has an empty title. idRetornoConfirmacao
// is always 0.
ordered_json mensagem(int tipo, const std::string& texto, int flags, int32_t agenda) {
    ordered_json j;
    j["tipoMensagem"] = tipo;
    j["titulo"] = tipo == 0 ? "" : "Executar Agendamento";
    j["mensagem"] = texto;
    j["flags"] = flags;
    j["idRetornoConfirmacao"] = 0;
    j["idAgendamento"] = agenda;
    return j;
}
} // namespace

TExecucaoAgora::TExecucaoAgora(TAmbienteTarefas& ambiente, TAgendador& agendador)
    : ambiente_(ambiente), agendador_(agendador) {}

// Starts as an error and checks in order: saved, normal type, not already running, has tasks.
// Agenda 0 means an unsaved schedule, so the database is not read.
TExecucaoAgora::Verificacao TExecucaoAgora::verificar(int32_t agenda) {
    Verificacao v;
    v.tipo = tmErro;
    std::optional<TRepositorioAgendas::Resumo> r;
    if (agenda != 0) {
        auto con = ambiente_.ctx().banco().ler();
        r = TRepositorioAgendas(*con).resumo(agenda);
    }
    if (!r) {
        v.texto = "Salve o agendamento antes de executá-lo.";
        return v;
    }
    v.descricao = r->descricao;
    if (r->tipo != taNormal) {
        v.texto = "Este agendamento é executado automaticamente pelo servidor.";
        return v;
    }
    if (agendador_.agendaEmExecucao(agenda)) {
        v.texto = "O agendamento '" + v.descricao + "' já está em execução.";
        return v;
    }
    if (r->tarefas == 0) {
        v.texto = "O agendamento '" + v.descricao + "' não possui tarefas vinculadas.";
        return v;
    }
    v.tipo = tmPergunta;
    v.texto = "Deseja executar agora o agendamento '" + v.descricao +
              "'?\nTarefas: " + std::to_string(r->tarefas) + ".";
    return v;
}

ordered_json TExecucaoAgora::perguntar(int32_t usuario, int32_t agenda) {
    auto v = verificar(agenda);
    if (v.tipo != tmPergunta) return mensagem(tmErro, v.texto, 0, agenda);
    {
        std::lock_guard<std::mutex> g(m_);
        // Asking again for the same user and schedule replaces the entry and restarts its
        // 300-second window.
        pendentes_[{usuario, agenda}] = ambiente_.agora() + validadeSegundos;
    }
    return mensagem(tmPergunta, v.texto, botoesSimNao, agenda);
}

ordered_json TExecucaoAgora::confirmar(int32_t usuario, const std::string& login, int32_t agenda,
                                       int32_t resposta) {
    bool pendente = false;
    {
        std::lock_guard<std::mutex> g(m_);
        // The entry is erased whether it expired or not, so one question allows at most one
        // confirmation. An answer given exactly at the expiry second is still accepted.
        auto it = pendentes_.find({usuario, agenda});
        if (it != pendentes_.end()) {
            pendente = it->second >= ambiente_.agora();
            pendentes_.erase(it);
        }
    }
    // Any answer other than "Sim" yields the empty type-0 message, and the pending entry is
    // already gone.
    if (resposta != respostaSim) return mensagem(0, "", 0, agenda);
    if (!pendente)
        return mensagem(tmErro, "Confirmação expirada. Clique em 'Executar' novamente.", 0, agenda);
    // Checked again because the schedule may have changed while the user decided, for example
    // another run started or its tasks were removed.
    auto v = verificar(agenda);
    if (v.tipo != tmPergunta) return mensagem(tmErro, v.texto, 0, agenda);
    agendador_.executarAgendamento(agenda, usuario, login);
    return mensagem(tmInformacao,
                    "Execução do agendamento '" + v.descricao +
                        "' iniciada. Acompanhe o resultado em Mensagens e no Log.",
                    0, agenda);
}
