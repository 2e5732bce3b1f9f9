/*
 * Stores and reads users' messages with parameterised SQL on the connection given to the
 * constructor, so every method joins whatever transaction the caller holds. Delivery first
 * resolves recipients with destinatarios and then inserts one row per user through entregar, which
 * fills date and time from the clock when the message leaves them empty. The listing methods share
 * one WHERE builder, condicao, whose parameter numbers never change, so contar, escreverPagina and
 * excluir bind the same four values in the same order whichever filters are set. escreverMensagem
 * turns each selected row into the wire document, reading columns by position in colunasMensagem.
 */
#include "backend/mensagens/TRepositorioMensagens.h"

#include <algorithm>

#include "backend/Catalogo.h"
#include "backend/Consulta.h"
#include "backend/DataHora.h"
#include "backend/EscritorJson.h"
#include "backend/Relogio.h"
#include "model/Tipos.h"

using json = nlohmann::ordered_json;

namespace {

// escreverMensagem reads these columns by index, 0 to 18, so adding or moving a column here means
// shifting every index there.
const char* const colunasMensagem =
    "id, target_system_id, origin_system_id, tax_number, type, title, body, identifier, "
    "document_number, line, record, field, entry, company_name, msg_date, msg_time, "
    "operation, viewed, notified";

// A message's wire document, written from a row of `colunasMensagem`.
void escreverMensagem(const Consulta& q, EscritorJson& e) {
    // Writes one object into whatever array the caller has open; escreverPagina calls this once
    // per row.
    e.abrirObjeto();
    e.inteiro("id", q.inteiro64(0));
    e.chave("sistemaDestino");
    // Catalogo expands each system id into a nested document rather than writing the bare number.
    Catalogo::escreverSistema(e, q.inteiro(1));
    e.chave("sistemaOrigem");
    Catalogo::escreverSistema(e, q.inteiro(2));
    e.texto("cpfCnpj", q.vista(3));
    e.inteiro("tipo", q.inteiro(4));
    e.texto("titulo", q.vista(5));
    e.texto("mensagem", q.vista(6));
    e.texto("identificador", q.vista(7));
    e.inteiro("numeroDocumento", q.inteiro(8));
    e.inteiro("linha", q.inteiro(9));
    e.texto("registro", q.vista(10));
    e.inteiro("campo", q.inteiro(11));
    e.inteiro("lancamento", q.inteiro(12));
    e.texto("nomeEmpresa", q.vista(13));
    // Date and time are stored as ISO text. When DataHora::deIso cannot parse one, the stored text
    // is sent unchanged instead of failing the row.
    const std::string data = q.texto(14), hora = q.texto(15);
    auto d = DataHora::deIso(data);
    auto h = DataHora::deIso(hora);
    e.texto("data", d ? d->formatarData() : data);
    e.texto("hora", h ? h->formatarHora() : hora);
    e.inteiro("operacao", q.inteiro(16));
    e.chave("visualizada");
    // viewed and notified are integer columns, and any non-zero value is written as true.
    e.booleano(q.inteiro(17) != 0);
    e.chave("notificada");
    e.booleano(q.inteiro(18) != 0);
    e.fecharObjeto();
}

// Only the filters in use reach the SQL, so the plain listing walks the (user_id, id) index alone.
// Parameters: ?1 user, ?2 title, ?3 type, ?4 date.
std::string condicao(const TRepositorioMensagens::Filtro& f) {
    // The parameter numbers are fixed per filter, so callers bind user, title, type and date in
    // the same order whatever is set. For example, a filter with only tipo 3 gives " WHERE user_id
    // = ?1 AND type = ?3".
    std::string w = " WHERE user_id = ?1";
    // Both sides go through vora_dobrar, so the substring test compares folded text. instr, unlike
    // LIKE, treats "%" and "_" as plain characters.
    if (!f.titulo.empty()) w += " AND instr(vora_dobrar(title), vora_dobrar(?2)) > 0";
    if (f.tipo != 0) w += " AND type = ?3";
    if (!f.data.empty()) w += " AND msg_date = ?4";
    return w;
}

// True only when every filter is at its default, the one case contar can answer from
// user_message_counts.
bool semFiltro(const TRepositorioMensagens::Filtro& f) {
    return f.titulo.empty() && f.tipo == 0 && f.data.empty();
}

} // namespace

// The administrators group, plus any group that holds a permission granted on this system with
// either Catalogo attribute. The outer query reads users alone, so each user id comes out once, in
// ascending order.
std::vector<int32_t> TRepositorioMensagens::destinatarios(int32_t sistema) {
    std::vector<int32_t> ids;
    Consulta q(con_,
               "SELECT id FROM users WHERE group_id = ? OR group_id IN (SELECT gp.group_id FROM "
               "group_permissions gp "
               "JOIN permission_grants pg ON pg.permission_id = gp.permission_id "
               "WHERE pg.system_id = ? AND pg.attribute IN (?, ?)) ORDER BY id",
               Catalogo::grupoAdministradores, sistema, Catalogo::atributoPermitirTudo,
               Catalogo::atributoReceberMensagens);
    while (q.proxima())
        ids.push_back(q.inteiro(0));
    return ids;
}

int64_t TRepositorioMensagens::entregar(const Relogio& relogio, int32_t usuario, const NovaMensagem& m) {
    // The clock is read once, so a message without date and time gets both from the same instant.
    DataHora agora = relogio.local();
    Consulta q(
        con_,
        "INSERT INTO messages (user_id, origin_system_id, target_system_id, tax_number, msg_date, msg_time, "
        "type, title, body, identifier, operation, document_number, line, record, field, entry, "
        "company_name, "
        "viewed, notified, task_run_id) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        usuario, m.sistemaOrigem, m.sistemaDestino, m.cpfCnpj, m.data.empty() ? agora.isoData() : m.data,
        m.hora.empty() ? agora.isoHora() : m.hora, m.tipo, m.titulo, m.mensagem, m.identificador, m.operacao,
        m.numeroDocumento, m.linha, m.registro, m.campo, m.lancamento, m.nomeEmpresa, m.visualizada,
        m.notificada, m.execucaoTarefa);
    q.executar();
    // Read right after executar, before another statement on the connection can replace the last
    // inserted id.
    return con_.ultimoId();
}

int TRepositorioMensagens::entregarAosDestinatarios(const Relogio& relogio, const NovaMensagem& m,
                                                    int32_t extra) {
    auto ids = destinatarios(m.sistemaDestino);
    // extra is added only when positive and not already a recipient, so nobody gets two copies.
    // With recipients {3, 7}, extra 7 writes 2 copies and extra 9 writes 3.
    if (extra > 0 && std::find(ids.begin(), ids.end(), extra) == ids.end()) ids.push_back(extra);
    for (int32_t id : ids)
        entregar(relogio, id, m);
    // The list length, including extra when it was added.
    return static_cast<int>(ids.size());
}

int64_t TRepositorioMensagens::contar(const Filtro& f) {
    // No filter: the counter row answers, and a user without a counter row counts 0.
    if (semFiltro(f)) {
        // Kept by triggers: the unfiltered count is one row.
        Consulta q(con_, "SELECT total FROM user_message_counts WHERE user_id = ?", f.usuario);
        return q.proxima() ? q.inteiro64(0) : 0;
    }
    // Same WHERE as escreverPagina and excluir, so the count and the pages agree for one filter.
    Consulta q(con_, "SELECT count(*) FROM messages" + condicao(f), f.usuario, f.titulo, f.tipo, f.data);
    return q.proxima() ? q.inteiro64(0) : 0;
}

void TRepositorioMensagens::escreverPagina(const Filtro& f, int64_t limite, int64_t deslocamento,
                                           EscritorJson& e) {
    // Newest first by id. LIMIT and OFFSET take ?5 and ?6, after the four filter numbers. With
    // limite 20 and deslocamento 40, rows 41 to 60 are written, the third page of twenty.
    Consulta q(con_,
               std::string("SELECT ") + colunasMensagem + " FROM messages" + condicao(f) +
                   " ORDER BY id DESC LIMIT ?5 OFFSET ?6",
               f.usuario, f.titulo, f.tipo, f.data, limite, deslocamento);
    while (q.proxima())
        escreverMensagem(q, e);
}

void TRepositorioMensagens::excluir(const Filtro& f) {
    // Removes exactly what contar counts for the same filter. user_id = ?1 is always in the
    // clause, so other users' rows are never touched.
    Consulta(con_, "DELETE FROM messages" + condicao(f), f.usuario, f.titulo, f.tipo, f.data).executar();
}

std::vector<TRepositorioMensagens::Pendente> TRepositorioMensagens::pendentes(int32_t usuario) {
    std::vector<Pendente> r;
    // Both flags must be 0, so a viewed message is never pending even if its notified flag is
    // still 0.
    Consulta q(
        con_,
        "SELECT id, target_system_id, type FROM messages WHERE user_id = ? AND notified = 0 AND viewed = 0 "
        "ORDER BY id",
        usuario);
    while (q.proxima())
        r.push_back({q.inteiro64(0), q.inteiro(1), q.inteiro(2)});
    return r;
}

void TRepositorioMensagens::marcarNotificada(int64_t id) {
    Consulta(con_, "UPDATE messages SET notified = 1 WHERE id = ?", id).executar();
}

void TRepositorioMensagens::marcarVisualizada(int64_t id, int32_t usuario) {
    // Viewing also sets notified, so the message leaves both pendentes and atualizacoesPendentes.
    // user_id in the WHERE limits the change to the owner.
    Consulta(con_, "UPDATE messages SET viewed = 1, notified = 1 WHERE id = ? AND user_id = ?", id, usuario)
        .executar();
}

void TRepositorioMensagens::excluir(int64_t id, int32_t usuario) {
    Consulta(con_, "DELETE FROM messages WHERE id = ? AND user_id = ?", id, usuario).executar();
}

void TRepositorioMensagens::excluirTodas(int32_t usuario) {
    Consulta(con_, "DELETE FROM messages WHERE user_id = ?", usuario).executar();
}

std::vector<std::pair<int32_t, int64_t>> TRepositorioMensagens::naoLidasPorTipo(int32_t usuario) {
    std::vector<std::pair<int32_t, int64_t>> r;
    // Types without unread messages are left out rather than listed with 0.
    Consulta q(con_, "SELECT type, count(*) FROM messages WHERE user_id = ? AND viewed = 0 GROUP BY type",
               usuario);
    while (q.proxima())
        r.emplace_back(q.inteiro(0), q.inteiro64(1));
    return r;
}

std::optional<TRepositorioMensagens::Ultima> TRepositorioMensagens::ultima(int32_t usuario) {
    Consulta q(
        con_,
        "SELECT id, title, body, type, msg_date, msg_time FROM messages WHERE user_id = ? ORDER BY id DESC "
        "LIMIT 1",
        usuario);
    // A user with no messages gets nullopt. Otherwise the highest id is taken as the latest
    // delivered.
    if (!q.proxima()) return std::nullopt;
    return Ultima{q.inteiro64(0), q.texto(1), q.texto(2), q.inteiro(3), q.texto(4), q.texto(5)};
}

std::vector<std::pair<int64_t, std::string>> TRepositorioMensagens::atualizacoesPendentes(int32_t usuario) {
    std::vector<std::pair<int64_t, std::string>> r;
    // Same pending rule as pendentes, restricted to type tmAtualizacao.
    Consulta q(
        con_,
        "SELECT id, title FROM messages WHERE user_id = ? AND type = ? AND viewed = 0 AND notified = 0 "
        "ORDER BY id",
        usuario, tmAtualizacao);
    while (q.proxima())
        r.emplace_back(q.inteiro64(0), q.texto(1));
    return r;
}
