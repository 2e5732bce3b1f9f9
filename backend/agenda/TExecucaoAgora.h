#pragma once
// The run-now exchange of the schedules window: the question ("Deseja executar agora…"), the
// confirmations awaited (one per user and schedule, for 5 minutes) and the confirmed answer,
// which starts the schedule's run through the scheduler.
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

class TAgendador;
class TAmbienteTarefas;

class TExecucaoAgora {
public:
    TExecucaoAgora(TAmbienteTarefas& ambiente, TAgendador& agendador);

    // Both return the TMensagemAgendamento document.
    nlohmann::ordered_json perguntar(int32_t usuario, int32_t agenda);
    nlohmann::ordered_json confirmar(int32_t usuario, const std::string& login, int32_t agenda,
                                     int32_t resposta);

private:
    // Whether the schedule can run now: a question (tmPergunta) or the reason it cannot (tmErro).
    struct Verificacao {
        int tipo = 0;
        std::string texto;
        std::string descricao;
    };
    Verificacao verificar(int32_t agenda);

    TAmbienteTarefas& ambiente_;
    TAgendador& agendador_;
    std::mutex m_;
    std::map<std::pair<int32_t, int32_t>, int64_t> pendentes_; // (user, schedule) -> expiry
};
