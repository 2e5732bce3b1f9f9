/*
 * Turns a client's schedule JSON into repository data, checking each field and throwing ErroVORA
 * with a user message at the first problem. ler checks the description, periodicity, date and
 * hour, attempt count and task list, looking each task up through the given connection.
 * lerReagendamento reads a one-off rescheduling and requires it to fall after agora. Dates are
 * kept as seconds, and hours as seconds since midnight.
 */
#include "backend/agenda/TLeitorAgendas.h"

#include <algorithm>
#include <set>

#include "backend/DataHora.h"
#include "backend/LeitorJson.h"
#include "backend/LimiteTexto.h"
#include "backend/tarefas/TRepositorioTarefas.h"
#include "model/ErroVORA.h"
#include "model/TDateTime.h"
#include "model/Tipos.h"

using nlohmann::ordered_json;

namespace {
int64_t segundosDe(TDateTime v) {
    return DataHora::deTDateTime(v).segundos();
}
int64_t segundoDoDia(TDateTime v) {
    // For 13:45:30 this gives 13*3600 + 45*60 + 30 = 49530.
    const DataHora d = DataHora::deTDateTime(v);
    return d.hora * 3600 + d.minuto * 60 + d.segundo;
}
} // namespace

TRepositorioAgendas::Dados TLeitorAgendas::ler(const ordered_json& doc, Conexao& con, int64_t agora) {
    if (!doc.is_object()) throw ErroVORA("Agendamento não encontrado.");
    TRepositorioAgendas::Dados d;
    // A missing id reads as 0.
    d.id = LeitorJson::inteiro(doc, "id").value_or(0);
    d.descricao = LeitorJson::texto(doc, "descricao").value_or("");
    // A description of only blanks and tabs counts as empty.
    if (d.descricao.find_first_not_of(" \t") == std::string::npos)
        throw ErroVORA("O campo 'Descrição' deve possuir valor.");
    LimiteTexto::exigir(d.descricao, LimiteTexto::descricao, "Descrição");
    d.periodicidade = LeitorJson::inteiro(doc, "tipoPeriodicidade").value_or(0);
    if (d.periodicidade < tpDiariamente || d.periodicidade > tpAnualmente)
        throw ErroVORA("Periodicidade inválida.");
    try {
        auto h = LeitorJson::texto(doc, "hora");
        auto dt = LeitorJson::texto(doc, "data");
        // A missing or empty hour means midnight (0). A missing date means agora rounded down to a
        // multiple of 86400: 1000000 gives 950400.
        d.hora = h && !h->empty() ? segundoDoDia(vora::lerHora(*h)) : 0;
        if (dt && !dt->empty())
            d.data = segundosDe(vora::lerData(*dt));
        else
            d.data = agora / 86400 * 86400;
    } catch (const std::exception&) {
        // A parse failure in either field gives the same single message.
        throw ErroVORA("Data ou hora inválida.");
    }
    // A missing count reads as -1, which the set below rejects.
    d.tentativas = LeitorJson::inteiro(doc, "numeroTentativas").value_or(-1);
    static const std::set<int32_t> permitidas = {0, 1, 2, 3, 5, 10};
    if (!permitidas.count(d.tentativas)) throw ErroVORA("Número de tentativas inválido.");
    // A missing or non-array tarefas gives a schedule with no tasks.
    if (doc.contains("tarefas") && doc["tarefas"].is_array()) {
        TRepositorioTarefas tarefas(con);
        for (auto& t : doc["tarefas"]) {
            // A non-object entry, or one without an id, looks up id 0.
            int32_t id = t.is_object() ? LeitorJson::inteiro(t, "id").value_or(0) : 0;
            auto tipo = tarefas.tipo(id);
            if (!tipo) throw ErroVORA("Tarefa " + std::to_string(id) + " não encontrada.");
            if (*tipo == ttSincronizacao)
                throw ErroVORA("A tarefa " + std::to_string(id) +
                               " é executada apenas pelo agendamento contínuo.");
            // A repeated id is refused rather than skipped; the accepted ids keep their order.
            if (std::find(d.tarefas.begin(), d.tarefas.end(), id) != d.tarefas.end())
                throw ErroVORA("Esta Tarefa já está adicionada neste Agendamento.");
            d.tarefas.push_back(id);
        }
    }
    return d;
}

std::pair<int32_t, int64_t> TLeitorAgendas::lerReagendamento(const ordered_json& info, int64_t agora) {
    try {
        // throw 0 only jumps to the shared catch, so every failure gives one message.
        if (!info.is_object()) throw 0;
        int32_t id = LeitorJson::inteiro(info, "idAgendamento").value_or(0);
        // Both date and hour are required, since an empty text fails to parse; the date's seconds
        // plus the second of the day, e.g. a date plus 49530 for 13:45:30.
        int64_t quando = segundosDe(vora::lerData(LeitorJson::texto(info, "data").value_or(""))) +
                         segundoDoDia(vora::lerHora(LeitorJson::texto(info, "hora").value_or("")));
        // A time equal to agora is refused as well.
        if (quando <= agora) throw 0;
        return {id, quando};
    } catch (...) {
        throw ErroVORA("Reagendamento inválido.");
    }
}
