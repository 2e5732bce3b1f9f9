#include "backend/agenda/TRepositorioAgendas.h"

#include <algorithm>
#include <set>

#include "backend/Consulta.h"
#include "backend/Contexto.h"
#include "backend/DataHora.h"
#include "backend/LeitorJson.h"
#include "backend/Transacao.h"
#include "backend/agenda/TAgendador.h"
#include "backend/tarefas/TAreaTarefas.h"
#include "backend/tarefas/TRepositorioTarefas.h"
#include "model/ErroVORA.h"
#include "model/TAgenda.h"
#include "model/TCalculoAgenda.h"
#include "model/TDateTime.h"

using nlohmann::ordered_json;

namespace {
std::string iso(int64_t s) {
    return DataHora::deSegundos(s).iso();
}
std::string horaIso(int64_t s) {
    return DataHora::deSegundos(s).isoHora();
}
std::string dataIso(int64_t s) {
    return DataHora::deSegundos(s).isoData();
}
int64_t segundosDe(TDateTime v) {
    return DataHora::deTDateTime(v).segundos();
}
} // namespace

int64_t TRepositorioAgendas::proximaExecucao(const Dados& d, int64_t depoisDe) {
    TAgenda a;
    a.setTipoPeriodicidade(static_cast<TipoPeriodicidade>(d.periodicidade));
    a.setHora(DataHora::deSegundos(d.hora).paraTDateTime());
    a.setData(DataHora::deSegundos(d.data).paraTDateTime());
    auto p = TCalculoAgenda::proximaExecucao(a, DataHora::deSegundos(depoisDe).paraTDateTime());
    return p ? segundosDe(*p) : 0;
}

int32_t TRepositorioAgendas::proximoId(Conexao& con) {
    Consulta q(con, "SELECT max(id) FROM schedules");
    return std::max<int32_t>(10000, q.proxima() && !q.nulo(0) ? q.inteiro(0) : 0) + 1;
}

void TRepositorioAgendas::gravar(Conexao& con, const Dados& d, int64_t agora, bool novo) {
    std::string agoraIso = iso(agora);
    std::optional<std::string> proxima;
    if (d.periodicidade == 10005)
        proxima = iso(agora + 60); // first continuous run a minute later
    else if (int64_t p = proximaExecucao(d, agora))
        proxima = iso(p);
    if (novo)
        Consulta(
            con,
            "INSERT INTO schedules (id, description, periodicity, time_of_day, ref_date, retries_allowed, "
            "failed_attempts, kind, next_run_at, created_at, updated_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, "
            "?, ?)",
            d.id, d.descricao, d.periodicidade, horaIso(d.hora), dataIso(d.data), d.tentativas, d.tentadas,
            d.tipo, proxima, agoraIso, agoraIso)
            .executar();
    else
        Consulta(con,
                 "UPDATE schedules SET description = ?, periodicity = ?, time_of_day = ?, ref_date = ?, "
                 "retries_allowed = ?, next_run_at = ?, retry_at = NULL, retry_task_ids = '', updated_at = ? "
                 "WHERE id = ?",
                 d.descricao, d.periodicidade, horaIso(d.hora), dataIso(d.data), d.tentativas, proxima,
                 agoraIso, d.id)
            .executar();
    Consulta(con, "DELETE FROM schedule_tasks WHERE schedule_id = ?", d.id).executar();
    int pos = 0;
    for (int32_t t : d.tarefas)
        Consulta(con, "INSERT INTO schedule_tasks (schedule_id, position, task_id) VALUES (?, ?, ?)", d.id,
                 pos++, t)
            .executar();
}

ordered_json TRepositorioAgendas::documento(Conexao& con, int32_t id) {
    ordered_json j;
    std::string hora, data;
    {
        Consulta q(con,
                   "SELECT id, description, failed_attempts, retries_allowed, current_run_id, periodicity, "
                   "time_of_day, ref_date, kind FROM schedules WHERE id = ?",
                   id);
        if (!q.proxima()) return nullptr;
        auto agora = DataHora::deLocal(area_.ctx().relogio().agora());
        j["id"] = q.inteiro(0);
        j["descricao"] = q.texto(1);
        j["dataAtual"] = agora.formatarData();
        j["horaAtual"] = agora.formatarHora();
        j["tentadas"] = q.inteiro(2);
        j["numeroTentativas"] = q.inteiro(3);
        j["idAgendamentoTemporario"] = q.inteiro(4);
        j["tarefas"] = ordered_json::array();
        j["tipoPeriodicidade"] = q.inteiro(5);
        hora = q.texto(6);
        data = q.texto(7);
        j["tipoAgendamento"] = q.inteiro(8);
    }
    std::vector<int32_t> ids;
    {
        Consulta q(con, "SELECT task_id FROM schedule_tasks WHERE schedule_id = ? ORDER BY position", id);
        while (q.proxima())
            ids.push_back(q.inteiro(0));
    }
    TRepositorioTarefas tarefas(area_);
    for (int32_t t : ids) {
        auto doc = tarefas.documento(con, t);
        if (!doc.is_null()) j["tarefas"].push_back(doc);
    }
    auto h = DataHora::deIso(hora);
    auto d = DataHora::deIso(data);
    // Keep the documented member order: "hora" and "data" come before "tipoAgendamento".
    ordered_json r;
    for (auto& [k, v] : j.items()) {
        if (k == "tipoAgendamento") {
            r["hora"] = h ? h->formatarHora() : "";
            r["data"] = d ? d->formatarData() : "";
        }
        r[k] = v;
    }
    return r;
}

ordered_json TRepositorioAgendas::listar() {
    auto con = area_.ctx().banco().ler();
    std::vector<int32_t> ids;
    {
        Consulta q(*con, "SELECT id FROM schedules ORDER BY id");
        while (q.proxima())
            ids.push_back(q.inteiro(0));
    }
    ordered_json r = ordered_json::array();
    for (int32_t id : ids)
        r.push_back(documento(*con, id));
    return r;
}

TRepositorioAgendas::Dados TRepositorioAgendas::ler(const ordered_json& doc) {
    if (!doc.is_object()) throw ErroVORA("Agendamento não encontrado.");
    Dados d;
    d.id = LeitorJson::inteiro(doc, "id").value_or(0);
    d.descricao = LeitorJson::texto(doc, "descricao").value_or("");
    if (d.descricao.find_first_not_of(" \t") == std::string::npos)
        throw ErroVORA("O campo 'Descrição' deve possuir valor.");
    d.periodicidade = LeitorJson::inteiro(doc, "tipoPeriodicidade").value_or(0);
    if (d.periodicidade < 10001 || d.periodicidade > 10004) throw ErroVORA("Periodicidade inválida.");
    try {
        auto h = LeitorJson::texto(doc, "hora");
        auto dt = LeitorJson::texto(doc, "data");
        d.hora = h && !h->empty() ? segundosDe(vora::lerHora(*h)) % 86400 : 0;
        if (dt && !dt->empty())
            d.data = segundosDe(vora::lerData(*dt));
        else
            d.data = area_.agora() / 86400 * 86400;
    } catch (const std::exception&) {
        throw ErroVORA("Data ou hora inválida.");
    }
    d.tentativas = LeitorJson::inteiro(doc, "numeroTentativas").value_or(-1);
    static const std::set<int32_t> permitidas = {0, 1, 2, 3, 5, 10};
    if (!permitidas.count(d.tentativas)) throw ErroVORA("Número de tentativas inválido.");
    auto con = area_.ctx().banco().ler();
    if (doc.contains("tarefas") && doc["tarefas"].is_array())
        for (auto& t : doc["tarefas"]) {
            int32_t id = t.is_object() ? LeitorJson::inteiro(t, "id").value_or(0) : 0;
            Consulta q(*con, "SELECT task_type FROM tasks WHERE id = ?", id);
            if (!q.proxima()) throw ErroVORA("Tarefa " + std::to_string(id) + " não encontrada.");
            if (q.inteiro(0) == 10013)
                throw ErroVORA("A tarefa " + std::to_string(id) +
                               " é executada apenas pelo agendamento contínuo.");
            if (std::find(d.tarefas.begin(), d.tarefas.end(), id) != d.tarefas.end())
                throw ErroVORA("Esta Tarefa já está adicionada neste Agendamento.");
            d.tarefas.push_back(id);
        }
    return d;
}

int32_t TRepositorioAgendas::inserir(const ordered_json& doc) {
    Dados d = ler(doc);
    d.tipo = 10001;
    d.tentadas = 0;
    Transacao t(area_.ctx().banco());
    d.id = proximoId(t.conexao());
    gravar(t.conexao(), d, area_.agora(), true);
    t.confirmar();
    area_.agendador().acordar();
    return d.id;
}

void TRepositorioAgendas::alterar(const ordered_json& doc) {
    int32_t id = doc.is_object() ? LeitorJson::inteiro(doc, "id").value_or(0) : 0;
    {
        auto con = area_.ctx().banco().ler();
        Consulta q(*con, "SELECT kind FROM schedules WHERE id = ?", id);
        if (!q.proxima()) throw ErroVORA("Agendamento não encontrado.");
        if (q.inteiro(0) != 10001) throw ErroVORA("Não é possível salvar alterações deste Agendamento.");
    }
    Dados d = ler(doc);
    d.id = id;
    Transacao t(area_.ctx().banco());
    gravar(t.conexao(), d, area_.agora(), false);
    t.confirmar();
    area_.agendador().acordar();
}

void TRepositorioAgendas::excluir(int32_t id) {
    Transacao t(area_.ctx().banco());
    Consulta q(t.conexao(), "SELECT kind FROM schedules WHERE id = ?", id);
    if (!q.proxima()) return;
    if (q.inteiro(0) != 10001) throw ErroVORA("Não é possível excluir este Agendamento.");
    if (area_.agendador().agendaEmExecucao(id))
        throw ErroVORA("O agendamento está em execução e não pode ser excluído.");
    Consulta(t.conexao(), "DELETE FROM schedule_tasks WHERE schedule_id = ?", id).executar();
    Consulta(t.conexao(), "DELETE FROM schedules WHERE id = ?", id).executar();
    t.confirmar();
}

void TRepositorioAgendas::reagendar(const ordered_json& info) {
    try {
        if (!info.is_object()) throw 0;
        int32_t id = LeitorJson::inteiro(info, "idAgendamento").value_or(0);
        int64_t quando = segundosDe(vora::lerData(LeitorJson::texto(info, "data").value_or(""))) +
                         segundosDe(vora::lerHora(LeitorJson::texto(info, "hora").value_or(""))) % 86400;
        if (quando <= area_.agora()) throw 0;
        Transacao t(area_.ctx().banco());
        Consulta q(t.conexao(), "SELECT kind FROM schedules WHERE id = ?", id);
        if (!q.proxima() || q.inteiro(0) != 10001) throw 0;
        Consulta(t.conexao(), "UPDATE schedules SET one_off_at = ? WHERE id = ?", iso(quando), id).executar();
        t.confirmar();
    } catch (...) {
        throw ErroVORA("Reagendamento inválido.");
    }
    area_.agendador().acordar();
}
