/*
 * Reads and writes the rows of log_entries through Consulta, on the connection given at
 * construction. Both wire listings use colunasLog and entrada, so they share one column order and
 * one JSON layout. anteriores reads the same rows into Entrada structs. excluirAnteriores deletes
 * with the same date bound plus an id ceiling, so a caller can read old entries, archive them, and
 * then delete only the ids it saw.
 */
#include "backend/log/TRepositorioLog.h"

#include "backend/Consulta.h"
#include "backend/DataHora.h"

using json = nlohmann::ordered_json;

namespace {
// The column order fixes the indexes that entrada reads, from 0 for id to 6 for request_json. The
// trailing space lets a WHERE clause be appended directly.
const char* const colunasLog =
    "SELECT id, text, schedule_run_id, task_run_id, type, logged_at, request_json FROM log_entries ";

// dataHora falls back to the stored text when it does not parse as ISO. A NULL request_json
// becomes the string "null", not a JSON null.
json entrada(const Consulta& q) {
    json j;
    j["id"] = q.inteiro64(0);
    j["mensagem"] = q.texto(1);
    j["codigoHistoricoAgendamento"] = q.inteiro64(2);
    j["codigoHistoricoTarefa"] = q.inteiro64(3);
    j["tipo"] = q.inteiro(4);
    auto dh = DataHora::deIso(q.texto(5));
    j["dataHora"] = dh ? dh->formatarDataHora() : q.texto(5);
    j["jsRequisicao"] = q.nulo(6) ? std::string("null") : q.texto(6);
    return j;
}
} // namespace

int64_t TRepositorioLog::inserir(const std::string& quando, int32_t tipo, const std::string& texto,
                                 const std::optional<std::string>& requisicao, int64_t agendamento,
                                 int64_t tarefa) {
    Consulta(con_,
             "INSERT INTO log_entries (logged_at, type, text, request_json, schedule_run_id, task_run_id) "
             "VALUES (?, ?, ?, ?, ?, ?)",
             quando, tipo, texto, requisicao, agendamento, tarefa)
        .executar();
    // Read right after the INSERT, on the same connection.
    return con_.ultimoId();
}

json TRepositorioLog::depoisDe(int64_t ultimo, int64_t limite) {
    json lista = json::array();
    // The inner query takes the newest `limite` ids above `ultimo`, and the outer query puts them
    // back in ascending order. Example: ultimo 10, ids 11 to 20 present, limite 3: the inner query
    // picks 20, 19 and 18, the result is 18, 19, 20, and 11 to 17 are skipped.
    Consulta q(con_,
               std::string("SELECT * FROM (") + colunasLog +
                   "WHERE id > ? ORDER BY id DESC LIMIT ?) ORDER BY id",
               ultimo, limite);
    while (q.proxima())
        lista.push_back(entrada(q));
    return lista;
}

json TRepositorioLog::periodo(const std::string& inicio, const std::string& fim, int64_t limite) {
    json lista = json::array();
    // "U" sorts after every "T...": the whole last day.
    Consulta q(con_, std::string(colunasLog) + "WHERE logged_at >= ? AND logged_at < ? ORDER BY id LIMIT ?",
               inicio, fim + "U", limite);
    while (q.proxima())
        lista.push_back(entrada(q));
    return lista;
}

std::vector<TRepositorioLog::Entrada> TRepositorioLog::anteriores(const std::string& limite) {
    std::vector<Entrada> r;
    Consulta q(
        con_,
        "SELECT id, logged_at, type, text, request_json, schedule_run_id, task_run_id FROM log_entries "
        "WHERE logged_at < ? ORDER BY id",
        limite);
    while (q.proxima()) {
        Entrada e;
        e.id = q.inteiro64(0);
        e.registradoEm = q.texto(1);
        e.tipo = q.inteiro(2);
        e.texto = q.texto(3);
        // A NULL request_json leaves the optional empty, unlike the wire listing's "null" text.
        if (!q.nulo(4)) e.requisicao = q.texto(4);
        e.agendamento = q.inteiro64(5);
        e.tarefa = q.inteiro64(6);
        r.push_back(std::move(e));
    }
    return r;
}

void TRepositorioLog::excluirAnteriores(const std::string& limite, int64_t ateId) {
    // The id ceiling keeps any entry inserted after anteriores was read, even when its logged_at
    // is before `limite`.
    Consulta(con_, "DELETE FROM log_entries WHERE logged_at < ? AND id <= ?", limite, ateId).executar();
}
