/*
 * Stores and formats the rows of messages. destinatarios finds the users who receive a system's
 * messages. entregarAosDestinatarios writes one row per recipient through entregar, filling an
 * empty date or time from the clock. colunas and mensagemJson must agree on column order: a caller
 * selects colunas(), then turns each row into the wire object.
 */
#include "backend/mensagens/CaixaMensagens.h"

#include <algorithm>

#include "backend/Catalogo.h"
#include "backend/Consulta.h"
#include "backend/DataHora.h"
#include "backend/Relogio.h"

std::vector<int32_t> CaixaMensagens::destinatarios(Conexao& con, int32_t sistema) {
    std::vector<int32_t> ids;
    // Matches members of the administrators group, plus users whose group holds a permission
    // granted on the system with either attribute. Each user row matches once, so ids come back
    // unique and sorted.
    Consulta q(con,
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

int64_t CaixaMensagens::entregar(Conexao& con, const Relogio& relogio, int32_t usuario,
                                 const NovaMensagem& m) {
    // One clock reading supplies both the date and the time when both are empty.
    DataHora agora = DataHora::deLocal(relogio.agora());
    // Placeholders are bound in column order, so a new column needs a matching argument at the
    // same position.
    Consulta q(
        con,
        "INSERT INTO messages (user_id, origin_system_id, target_system_id, tax_number, msg_date, msg_time, "
        "type, title, body, identifier, operation, document_number, line, record, field, entry, "
        "company_name, "
        "viewed, notified, task_run_id) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        usuario, m.sistemaOrigem, m.sistemaDestino, m.cpfCnpj, m.data.empty() ? agora.isoData() : m.data,
        m.hora.empty() ? agora.isoHora() : m.hora, m.tipo, m.titulo, m.mensagem, m.identificador, m.operacao,
        m.numeroDocumento, m.linha, m.registro, m.campo, m.lancamento, m.nomeEmpresa, m.visualizada,
        m.notificada, m.execucaoTarefa);
    q.executar();
    return con.ultimoId();
}

int CaixaMensagens::entregarAosDestinatarios(Conexao& con, const Relogio& relogio, const NovaMensagem& m,
                                             int32_t extra) {
    auto ids = destinatarios(con, m.sistemaDestino);
    // `extra` is added only when positive and not already a recipient. Example: recipients {3, 7}:
    // extra 7 writes 2 copies, extra 9 writes 3.
    if (extra > 0 && std::find(ids.begin(), ids.end(), extra) == ids.end()) ids.push_back(extra);
    for (int32_t id : ids)
        entregar(con, relogio, id, m);
    // The count of copies written, which includes extra.
    return static_cast<int>(ids.size());
}

const char* CaixaMensagens::colunas() {
    // Positions here are the indexes mensagemJson reads; reordering one requires reordering the
    // other.
    return "id, target_system_id, origin_system_id, tax_number, type, title, body, identifier, "
           "document_number, "
           "line, record, field, entry, company_name, msg_date, msg_time, operation, viewed, notified";
}

nlohmann::ordered_json CaixaMensagens::mensagemJson(const Consulta& q) {
    nlohmann::ordered_json j;
    j["id"] = q.inteiro64(0);
    j["sistemaDestino"] = Catalogo::sistemaJson(q.inteiro(1));
    j["sistemaOrigem"] = Catalogo::sistemaJson(q.inteiro(2));
    j["cpfCnpj"] = q.texto(3);
    j["tipo"] = q.inteiro(4);
    j["titulo"] = q.texto(5);
    j["mensagem"] = q.texto(6);
    j["identificador"] = q.texto(7);
    j["numeroDocumento"] = q.inteiro(8);
    j["linha"] = q.inteiro(9);
    j["registro"] = q.texto(10);
    j["campo"] = q.inteiro(11);
    j["lancamento"] = q.inteiro(12);
    j["nomeEmpresa"] = q.texto(13);
    // When a date or time fails to parse as ISO, the raw stored text is sent instead.
    auto d = DataHora::deIso(q.texto(14));
    auto h = DataHora::deIso(q.texto(15));
    j["data"] = d ? d->formatarData() : q.texto(14);
    j["hora"] = h ? h->formatarHora() : q.texto(15);
    j["operacao"] = q.inteiro(16);
    // Any nonzero flag reads as true.
    j["visualizada"] = q.inteiro(17) != 0;
    j["notificada"] = q.inteiro(18) != 0;
    return j;
}
