/*
 * Stores schedules and their ordered task links through Consulta statements on the given
 * connection, converting between the local seconds in Dados and the ISO text the columns hold.
 * gravar is the single write path for new and changed rows: it computes next_run_at, writes the
 * row and replaces the links. The scheduler reads every row with situacoes, then takes a schedule
 * through paraExecutar, iniciarExecucao and one of the concluding methods, which set
 * current_run_id and reset it to 0. escreverLista builds the client's list from three queries
 * merged in id order.
 */
#include "backend/agenda/TRepositorioAgendas.h"

#include <algorithm>
#include <sstream>
#include <unordered_map>

#include "backend/Consulta.h"
#include "backend/DataHora.h"
#include "backend/EscritorJson.h"
#include "backend/tarefas/TRepositorioTarefas.h"
#include "model/TAgenda.h"
#include "model/TCalculoAgenda.h"
#include "model/Tipos.h"

using nlohmann::ordered_json;

namespace {
std::string iso(int64_t s) {
    return DataHora::deSegundos(s).iso();
}
// A missing time stays missing rather than becoming text.
std::optional<std::string> isoOuNulo(std::optional<int64_t> s) {
    return s ? std::optional<std::string>(iso(*s)) : std::nullopt;
}
// Unparsable or empty text gives senao instead of failing.
int64_t segundosIso(const std::string& texto, int64_t senao) {
    auto d = DataHora::deIso(texto);
    return d ? d->segundos() : senao;
}
// Keeps only the time of day: 08:30:15 gives 8*3600 + 30*60 + 15 = 30615. Unparsable text gives 0,
// which is midnight.
int64_t segundoDoDia(const std::string& texto) {
    auto d = DataHora::deIso(texto);
    return d ? d->hora * 3600 + d->minuto * 60 + d->segundo : 0;
}
// Splits the comma list written by juntarIds. Empty pieces, as from "" or a trailing comma, are
// skipped, and std::stoi throws on a piece that is not a number.
std::vector<int32_t> lerIds(const std::string& s) {
    std::vector<int32_t> r;
    std::stringstream ss(s);
    std::string x;
    while (std::getline(ss, x, ','))
        if (!x.empty()) r.push_back(std::stoi(x));
    return r;
}
// The inverse of lerIds: {3, 7} gives "3,7" and an empty list gives the empty string.
std::string juntarIds(const std::vector<int32_t>& ids) {
    std::string r;
    for (int32_t id : ids)
        r += (r.empty() ? "" : ",") + std::to_string(id);
    return r;
}
} // namespace

// Builds a throwaway TAgenda from the calendar fields only and asks TCalculoAgenda for the next
// time after depoisDe, converting through TDateTime in both directions. When TCalculoAgenda gives
// no answer, the result is 0.
int64_t TRepositorioAgendas::proximaExecucao(const Dados& d, int64_t depoisDe) {
    TAgenda a;
    a.setTipoPeriodicidade(static_cast<TipoPeriodicidade>(d.periodicidade));
    a.setHora(DataHora::deSegundos(d.hora).paraTDateTime());
    a.setData(DataHora::deSegundos(d.data).paraTDateTime());
    auto p = TCalculoAgenda::proximaExecucao(a, DataHora::deSegundos(depoisDe).paraTDateTime());
    return p ? DataHora::deTDateTime(*p).segundos() : 0;
}

// Ids start above 10000: an empty table, or a maximum below 10000, gives 10001; otherwise the
// result is max + 1, e.g. 10007 gives 10008.
int32_t TRepositorioAgendas::proximoId() {
    Consulta q(con_, "SELECT max(id) FROM schedules");
    return std::max<int32_t>(10000, q.proxima() && !q.nulo(0) ? q.inteiro(0) : 0) + 1;
}

void TRepositorioAgendas::gravar(const Dados& d, int64_t agora, bool novo) {
    const std::string agoraIso = iso(agora);
    const std::string hora = DataHora::deSegundos(d.hora).isoHora();
    const std::string data = DataHora::deSegundos(d.data).isoData();
    // A continuous schedule is due 60 s after agora. Others get the calendar's next time, and a
    // result of 0 leaves next_run_at empty.
    std::optional<int64_t> proxima;
    if (d.periodicidade == tpContinuamente)
        proxima = agora + 60; // first continuous run a minute later
    else if (int64_t p = proximaExecucao(d, agora))
        proxima = p;
    // An insert writes the failed-attempt count and kind from d. An update leaves those two and
    // current_run_id untouched, but clears any pending retry and its task list.
    if (novo)
        Consulta(
            con_,
            "INSERT INTO schedules (id, description, periodicity, time_of_day, ref_date, retries_allowed, "
            "failed_attempts, kind, next_run_at, created_at, updated_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, "
            "?, ?)",
            d.id, d.descricao, d.periodicidade, hora, data, d.tentativas, d.tentadas, d.tipo,
            isoOuNulo(proxima), agoraIso, agoraIso)
            .executar();
    else
        Consulta(con_,
                 "UPDATE schedules SET description = ?, periodicity = ?, time_of_day = ?, ref_date = ?, "
                 "retries_allowed = ?, next_run_at = ?, retry_at = NULL, retry_task_ids = '', updated_at = ? "
                 "WHERE id = ?",
                 d.descricao, d.periodicidade, hora, data, d.tentativas, isoOuNulo(proxima), agoraIso, d.id)
            .executar();
    // The links are replaced wholesale, so the order of d.tarefas becomes positions 0, 1, 2 and a
    // task left out of d.tarefas loses its link.
    Consulta(con_, "DELETE FROM schedule_tasks WHERE schedule_id = ?", d.id).executar();
    int pos = 0;
    for (int32_t t : d.tarefas)
        Consulta(con_, "INSERT INTO schedule_tasks (schedule_id, position, task_id) VALUES (?, ?, ?)", d.id,
                 pos++, t)
            .executar();
}

void TRepositorioAgendas::escreverLista(const DataHora& agora, EscritorJson& e) {
    // Three sets read once: the tasks (each written once, however many schedules list it), the
    // links in order and the schedules; no query per schedule or per task.
    std::unordered_map<int32_t, std::string> tarefaEscrita;
    for (const auto& [id, doc] : TRepositorioTarefas(con_).documentosEmAgendas())
        EscritorJson(tarefaEscrita[id]).documento(doc);
    std::vector<std::pair<int32_t, int32_t>> ligacoes; // (schedule, task) by schedule and position
    {
        Consulta q(con_, "SELECT schedule_id, task_id FROM schedule_tasks ORDER BY schedule_id, position");
        while (q.proxima())
            ligacoes.emplace_back(q.inteiro(0), q.inteiro(1));
    }
    // The current date and time are formatted once and repeated in every schedule object.
    const std::string dataAtual = agora.formatarData();
    const std::string horaAtual = agora.formatarHora();
    Consulta q(con_, "SELECT id, description, failed_attempts, retries_allowed, current_run_id, periodicity, "
                     "time_of_day, ref_date, kind FROM schedules ORDER BY id");
    size_t l = 0;
    e.abrirVetor();
    while (q.proxima()) {
        const int32_t id = q.inteiro(0);
        e.abrirObjeto();
        e.inteiro("id", id);
        e.texto("descricao", q.texto(1));
        e.texto("dataAtual", dataAtual);
        e.texto("horaAtual", horaAtual);
        e.inteiro("tentadas", q.inteiro(2));
        e.inteiro("numeroTentativas", q.inteiro(3));
        e.inteiro("idAgendamentoTemporario", q.inteiro(4));
        e.chave("tarefas");
        e.abrirVetor();
        // The links and the schedules both ascend by schedule id, so one cursor l passes over the
        // links once. Links whose schedule id has no row are skipped here, and each schedule takes
        // the run of links equal to its id.
        while (l < ligacoes.size() && ligacoes[l].first < id)
            ++l;
        for (; l < ligacoes.size() && ligacoes[l].first == id; ++l)
            if (auto it = tarefaEscrita.find(ligacoes[l].second); it != tarefaEscrita.end())
                e.escrito(it->second);
        e.fecharVetor();
        e.inteiro("tipoPeriodicidade", q.inteiro(5));
        // The documented member order: "hora" and "data" come before "tipoAgendamento".
        const auto h = DataHora::deIso(q.texto(6));
        const auto d = DataHora::deIso(q.texto(7));
        // Stored times that cannot be parsed are written as empty strings.
        e.texto("hora", h ? h->formatarHora() : "");
        e.texto("data", d ? d->formatarData() : "");
        e.inteiro("tipoAgendamento", q.inteiro(8));
        e.fecharObjeto();
    }
    e.fecharVetor();
}

std::optional<TRepositorioAgendas::Resumo> TRepositorioAgendas::resumo(int32_t id) {
    Resumo r;
    {
        Consulta q(con_, "SELECT description, kind FROM schedules WHERE id = ?", id);
        // A missing schedule gives no summary. tarefas counts its link rows.
        if (!q.proxima()) return std::nullopt;
        r.descricao = q.texto(0);
        r.tipo = q.inteiro(1);
    }
    Consulta q(con_, "SELECT count(*) FROM schedule_tasks WHERE schedule_id = ?", id);
    r.tarefas = q.proxima() ? q.inteiro(0) : 0;
    return r;
}

std::optional<std::string> TRepositorioAgendas::agendaDoOperadorCom(int32_t tarefa) {
    // Only operator schedules are considered. When several of them list the task, the lowest id
    // wins.
    Consulta q(con_,
               "SELECT s.description FROM schedule_tasks st JOIN schedules s ON s.id = st.schedule_id "
               "WHERE st.task_id = ? AND s.kind = ? ORDER BY s.id LIMIT 1",
               tarefa, taNormal);
    if (!q.proxima()) return std::nullopt;
    return q.texto(0);
}

int32_t TRepositorioAgendas::inserir(const Dados& d, int64_t agora) {
    // The id in d is ignored; a fresh one from proximoId is written and returned.
    Dados nova = d;
    nova.id = proximoId();
    gravar(nova, agora, true);
    return nova.id;
}

void TRepositorioAgendas::alterar(const Dados& d, int64_t agora) {
    gravar(d, agora, false);
}

// Links are deleted first, then the row. The run history in schedule_runs is not touched.
void TRepositorioAgendas::excluir(int32_t id) {
    Consulta(con_, "DELETE FROM schedule_tasks WHERE schedule_id = ?", id).executar();
    Consulta(con_, "DELETE FROM schedules WHERE id = ?", id).executar();
}

std::vector<int32_t> TRepositorioAgendas::internas(const std::string& descricao) {
    std::vector<int32_t> r;
    // Exact description match among internal schedules, in ascending id order.
    Consulta q(con_, "SELECT id FROM schedules WHERE kind = ? AND description = ? ORDER BY id", taInterno,
               descricao);
    while (q.proxima())
        r.push_back(q.inteiro(0));
    return r;
}

void TRepositorioAgendas::ligarTarefa(int32_t agenda, int32_t tarefa) {
    // Appends at max(position) + 1, or at 0 for a schedule with no links. The NOT EXISTS guard
    // makes a repeated call with the same pair do nothing. ?1 and ?2 are reused numbered
    // parameters, so only two values are bound.
    Consulta(
        con_,
        "INSERT INTO schedule_tasks (schedule_id, position, task_id) SELECT ?1, (SELECT "
        "coalesce(max(position) + 1, 0) FROM schedule_tasks WHERE schedule_id = ?1), ?2 WHERE NOT EXISTS "
        "(SELECT 1 FROM schedule_tasks WHERE schedule_id = ?1 AND task_id = ?2)",
        agenda, tarefa)
        .executar();
}

void TRepositorioAgendas::reagendar(int32_t id, int64_t quando) {
    // Sets only one_off_at, so next_run_at and the retry state stay as they are.
    Consulta(con_, "UPDATE schedules SET one_off_at = ? WHERE id = ?", iso(quando), id).executar();
}

// A continuous schedule with no retries and a single task. gravar makes it due 60 s after agora.
void TRepositorioAgendas::criarContinua(int32_t tarefa, int64_t agora) {
    Dados d;
    d.id = proximoId();
    d.descricao = "Sincronização dos Cadastros";
    d.periodicidade = tpContinuamente;
    d.tipo = taContinuo;
    d.tentativas = 0;
    d.tarefas = {tarefa};
    gravar(d, agora, true);
}

void TRepositorioAgendas::excluirContinuaDe(int32_t tarefa) {
    // Deletes schedule rows of kind taContinuo among the schedules that list the task.
    Consulta(con_,
             "DELETE FROM schedules WHERE kind = ? AND id IN (SELECT schedule_id FROM schedule_tasks "
             "WHERE task_id = ?)",
             taContinuo, tarefa)
        .executar();
}

std::vector<TRepositorioAgendas::Situacao> TRepositorioAgendas::situacoes() {
    std::vector<Situacao> r;
    Consulta q(con_,
               "SELECT id, description, kind, periodicity, time_of_day, ref_date, next_run_at, retry_at, "
               "one_off_at, failed_attempts, retries_allowed, retry_task_ids FROM schedules ORDER BY id");
    while (q.proxima()) {
        Situacao s;
        s.dados.id = q.inteiro(0);
        s.dados.descricao = q.texto(1);
        s.dados.tipo = q.inteiro(2);
        s.dados.periodicidade = q.inteiro(3);
        // hora keeps only the second of the day; data keeps the full seconds of the reference
        // date, or 0 when unparsable.
        s.dados.hora = segundoDoDia(q.texto(4));
        s.dados.data = segundosIso(q.texto(5), 0);
        // NULL and unparsable times both become nunca (INT64_MAX), so a missing time compares
        // later than any real one.
        s.proxima = q.nulo(6) ? nunca : segundosIso(q.texto(6), nunca);
        s.retry = q.nulo(7) ? nunca : segundosIso(q.texto(7), nunca);
        s.avulsa = q.nulo(8) ? nunca : segundosIso(q.texto(8), nunca);
        s.dados.tentadas = q.inteiro(9);
        s.dados.tentativas = q.inteiro(10);
        // The retry's task ids come from the stored comma list; the schedule's own task list is
        // not read here.
        s.tarefasRetry = lerIds(q.texto(11));
        r.push_back(std::move(s));
    }
    return r;
}

void TRepositorioAgendas::definirProxima(int32_t id, std::optional<int64_t> quando) {
    // An empty quando clears next_run_at.
    Consulta(con_, "UPDATE schedules SET next_run_at = ? WHERE id = ?", isoOuNulo(quando), id).executar();
}

void TRepositorioAgendas::limparAvulsa(int32_t id) {
    Consulta(con_, "UPDATE schedules SET one_off_at = NULL WHERE id = ?", id).executar();
}

void TRepositorioAgendas::limparRetry(int32_t id) {
    Consulta(con_, "UPDATE schedules SET retry_at = NULL WHERE id = ?", id).executar();
}

std::optional<TRepositorioAgendas::Dados> TRepositorioAgendas::paraExecutar(int32_t id) {
    Dados d;
    {
        Consulta q(con_,
                   "SELECT description, kind, retries_allowed, failed_attempts FROM schedules WHERE id = ?",
                   id);
        // A missing schedule gives nothing. Tasks are read in position order, the order gravar and
        // ligarTarefa gave them.
        if (!q.proxima()) return std::nullopt;
        d.id = id;
        d.descricao = q.texto(0);
        d.tipo = q.inteiro(1);
        d.tentativas = q.inteiro(2);
        d.tentadas = q.inteiro(3);
    }
    Consulta q(con_, "SELECT task_id FROM schedule_tasks WHERE schedule_id = ? ORDER BY position", id);
    while (q.proxima())
        d.tarefas.push_back(q.inteiro(0));
    return d;
}

void TRepositorioAgendas::iniciarExecucao(int32_t id, int64_t execucao, bool regular) {
    // A regular run resets the failed count and drops any pending retry. Any other run only
    // records the run id, keeping the count and retry time unchanged.
    if (regular)
        Consulta(con_,
                 "UPDATE schedules SET failed_attempts = 0, retry_at = NULL, current_run_id = ? WHERE id = ?",
                 execucao, id)
            .executar();
    else
        Consulta(con_, "UPDATE schedules SET current_run_id = ? WHERE id = ?", execucao, id).executar();
}

std::optional<int64_t> TRepositorioAgendas::proximaGravada(int32_t id) {
    Consulta q(con_, "SELECT next_run_at FROM schedules WHERE id = ?", id);
    // Empty both for a missing schedule or an empty next_run_at, and also for text DataHora cannot
    // parse.
    if (!q.proxima() || q.nulo(0)) return std::nullopt;
    auto d = DataHora::deIso(q.texto(0));
    return d ? std::optional<int64_t>(d->segundos()) : std::nullopt;
}

void TRepositorioAgendas::concluirExecucao(int32_t id) {
    // 0 in current_run_id is the no-run value that all the concluding methods and liberarExecucoes
    // write.
    Consulta(con_, "UPDATE schedules SET current_run_id = 0 WHERE id = ?", id).executar();
}

void TRepositorioAgendas::concluirContinua(int32_t id, int64_t proxima) {
    // Also stores the continuous schedule's next due time in the same statement.
    Consulta(con_, "UPDATE schedules SET current_run_id = 0, next_run_at = ? WHERE id = ?", iso(proxima), id)
        .executar();
}

void TRepositorioAgendas::concluirComTentativas(int32_t id, int32_t tentadas, std::optional<int64_t> retry,
                                                const std::vector<int32_t>& tarefasRetry) {
    // Stores the new failed count, the retry time (empty for none) and the tasks the retry covers,
    // as a comma list that lerIds reads back.
    Consulta(con_,
             "UPDATE schedules SET current_run_id = 0, failed_attempts = ?, retry_at = ?, retry_task_ids = ? "
             "WHERE id = ?",
             tentadas, isoOuNulo(retry), juntarIds(tarefasRetry), id)
        .executar();
}

void TRepositorioAgendas::liberarExecucoes() {
    // Clears every run marker at once, whichever schedule holds it.
    Consulta(con_, "UPDATE schedules SET current_run_id = 0 WHERE current_run_id <> 0").executar();
}
