/*
 * Loads users, groups and permissions from the database into ordered_json documents, and writes
 * settings, group permissions and permission grants back. Because ordered_json keeps insertion
 * order, the order of assignments in each builder is the key order the client receives. Documents
 * nest: usuarioJson embeds grupoJson, which embeds permissaoJson for each linked id, plus
 * configuracaoJson, with system fields taken from Catalogo. Writers replace a whole child list by
 * deleting its rows and reinserting in document order with a 0-based position, skipping
 * duplicates. Readers use ORDER BY position, so that order survives a round trip.
 */
#include "backend/cadastro/Cadastros.h"

#include <set>
#include <vector>

#include "backend/Catalogo.h"
#include "backend/Consulta.h"
#include "backend/LeitorJson.h"
#include "model/ErroVORA.h"

using json = nlohmann::ordered_json;

// Returns nullopt when no such permission exists. Otherwise each grant becomes one "sistemas"
// entry, with the attribute's text and the system's id, sigla, nome and visivel taken from
// Catalogo.
std::optional<json> Cadastros::permissaoJson(Conexao& con, int32_t id) {
    json p;
    {
        // Scoped so this statement is finished before the next Consulta runs on the same
        // connection.
        Consulta q(con, "SELECT description FROM permissions WHERE id = ?", id);
        if (!q.proxima()) return std::nullopt;
        p["descricao"] = q.texto(0);
    }
    p["id"] = id;
    p["sistemas"] = json::array();
    Consulta g(con,
               "SELECT system_id, attribute FROM permission_grants WHERE permission_id = ? ORDER BY position",
               id);
    while (g.proxima()) {
        json s = Catalogo::sistemaJson(g.inteiro(0));
        json a;
        a["descricaoAtributo"] = Catalogo::descricaoAtributo(g.inteiro(1));
        a["id"] = s["id"];
        a["sigla"] = s["sigla"];
        a["nome"] = s["nome"];
        a["atributo"] = g.inteiro(1);
        a["visivel"] = s["visivel"];
        p["sistemas"].push_back(std::move(a));
    }
    return p;
}

// Permission ids are collected first and the query closed before permissaoJson opens its own. Ids
// whose permission row is gone are left out.
std::optional<json> Cadastros::grupoJson(Conexao& con, int32_t id) {
    json g;
    {
        Consulta q(con, "SELECT description FROM groups WHERE id = ?", id);
        if (!q.proxima()) return std::nullopt;
        g["id"] = id;
        g["descricao"] = q.texto(0);
    }
    std::vector<int32_t> ids;
    {
        Consulta q(con, "SELECT permission_id FROM group_permissions WHERE group_id = ? ORDER BY position",
                   id);
        while (q.proxima())
            ids.push_back(q.inteiro(0));
    }
    g["permissoes"] = json::array();
    for (int32_t p : ids)
        if (auto pj = permissaoJson(con, p)) g["permissoes"].push_back(std::move(*pj));
    return g;
}

// A user with no settings row gets ConfiguracaoUsuario::padrao(), not the field defaults. A user
// with a row but no pairs gets an empty pares list.
ConfiguracaoUsuario Cadastros::lerConfiguracao(Conexao& con, int32_t idUsuario) {
    ConfiguracaoUsuario c;
    {
        Consulta q(con,
                   "SELECT notify, use_sound, update_systems, sound_file, check_minutes FROM user_settings "
                   "WHERE user_id = ?",
                   idUsuario);
        if (!q.proxima()) return ConfiguracaoUsuario::padrao();
        c.notificar = q.inteiro(0) != 0;
        c.utilizarSom = q.inteiro(1) != 0;
        c.atualizarSistemas = q.inteiro(2) != 0;
        c.arquivoSom = q.texto(3);
        c.minutos = q.inteiro(4);
    }
    Consulta q(con,
               "SELECT system_id, message_type FROM user_notify_pairs WHERE user_id = ? ORDER BY position",
               idUsuario);
    while (q.proxima())
        c.pares.emplace_back(q.inteiro(0), q.inteiro(1));
    return c;
}

// Built on lerConfiguracao, so a user never saved still receives the default pairs. Each pair is
// expanded with the system's catalogue fields and its message type as "tipo".
json Cadastros::configuracaoJson(Conexao& con, int32_t idUsuario) {
    ConfiguracaoUsuario c = lerConfiguracao(con, idUsuario);
    json j;
    j["id"] = idUsuario;
    j["arquivoSom"] = c.arquivoSom;
    j["tempoVerificacaoNotificacao"] = c.minutos;
    j["notificar"] = c.notificar;
    j["utilizarSom"] = c.utilizarSom;
    j["atualizarSistemasQz"] = c.atualizarSistemas;
    j["sistemasNotificacao"] = json::array();
    for (auto [sistema, tipo] : c.pares) {
        json s = Catalogo::sistemaJson(sistema);
        json p;
        p["tipo"] = tipo;
        p["id"] = s["id"];
        p["sigla"] = s["sigla"];
        p["nome"] = s["nome"];
        p["visivel"] = s["visivel"];
        j["sistemasNotificacao"].push_back(std::move(p));
    }
    return j;
}

// The stored password is never read, and "senha" is always "". A group id with no group row still
// yields a "grupo" object with that id, an empty description and no permissions.
std::optional<json> Cadastros::usuarioJson(Conexao& con, int32_t id) {
    json u;
    int32_t grupo = 0;
    {
        Consulta q(con, "SELECT name, login, group_id FROM users WHERE id = ?", id);
        if (!q.proxima()) return std::nullopt;
        u["nome"] = q.texto(0);
        u["usuario"] = q.texto(1);
        grupo = q.inteiro(2);
    }
    u["senha"] = "";
    u["id"] = id;
    auto g = grupoJson(con, grupo);
    u["grupo"] = g ? *g : json{{"id", grupo}, {"descricao", ""}, {"permissoes", json::array()}};
    u["configuracao"] = configuracaoJson(con, id);
    return u;
}

// The settings row is upserted on user_id. The pairs are then fully replaced with positions 0, 1,
// 2..., and INSERT OR IGNORE skips any pair the table refuses, such as a repeat.
void Cadastros::gravarConfiguracao(Conexao& con, int32_t idUsuario, const ConfiguracaoUsuario& c) {
    Consulta(
        con,
        "INSERT INTO user_settings (user_id, notify, use_sound, update_systems, sound_file, check_minutes) "
        "VALUES (?, ?, ?, ?, ?, ?) ON CONFLICT(user_id) DO UPDATE SET notify = excluded.notify, "
        "use_sound = excluded.use_sound, update_systems = excluded.update_systems, "
        "sound_file = excluded.sound_file, check_minutes = excluded.check_minutes",
        idUsuario, c.notificar, c.utilizarSom, c.atualizarSistemas, c.arquivoSom, c.minutos)
        .executar();
    Consulta(con, "DELETE FROM user_notify_pairs WHERE user_id = ?", idUsuario).executar();
    int32_t pos = 0;
    for (auto [sistema, tipo] : c.pares)
        Consulta(con,
                 "INSERT OR IGNORE INTO user_notify_pairs (user_id, system_id, message_type, position) "
                 "VALUES (?, ?, ?, ?)",
                 idUsuario, sistema, tipo, pos++)
            .executar();
}

// Each absent field becomes false, "" or 0 rather than the struct default, and pares is cleared of
// the default list.
ConfiguracaoUsuario Cadastros::configuracaoDeDocumento(const json& doc) {
    ConfiguracaoUsuario c;
    c.pares.clear();
    c.notificar = LeitorJson::booleano(doc, "notificar").value_or(false);
    c.utilizarSom = LeitorJson::booleano(doc, "utilizarSom").value_or(false);
    c.atualizarSistemas = LeitorJson::booleano(doc, "atualizarSistemasQz").value_or(false);
    c.arquivoSom = LeitorJson::texto(doc, "arquivoSom").value_or("");
    c.minutos = LeitorJson::inteiro(doc, "tempoVerificacaoNotificacao").value_or(0);
    // The period must lie within 0..1440 and be at least 5 when notifying. notificar true with 3
    // throws; notificar false with 0 passes.
    if (c.minutos < 0 || c.minutos > 1440 || (c.notificar && c.minutos < 5))
        throw ErroVORA("O 'tempo de verificação' deve ser preenchido com no mínimo 5 minutos.");
    // size() counts bytes, so a name of multi-byte characters reaches 260 sooner.
    if (c.arquivoSom.size() > 260) throw ErroVORA("O arquivo de som deve ter no máximo 260 caracteres.");
    std::set<std::pair<int32_t, int32_t>> vistos;
    auto it = doc.find("sistemasNotificacao");
    if (it != doc.end() && it->is_array()) {
        for (const auto& p : *it) {
            auto sistema = Catalogo::sistemaDeDocumento(p);
            auto tipo = LeitorJson::inteiro(p, "tipo");
            // Pairs with an unknown system or a type outside 10001..10005 are skipped silently,
            // and a repeated pair keeps its first position.
            if (!sistema || !tipo || *tipo < 10001 || *tipo > 10005) continue;
            if (vistos.insert({*sistema, *tipo}).second) c.pares.emplace_back(*sistema, *tipo);
        }
    }
    return c;
}

void Cadastros::gravarPermissoesDoGrupo(Conexao& con, int32_t idGrupo, const json& permissoes) {
    // The old links go first, so a non-array document leaves the group with no permissions.
    Consulta(con, "DELETE FROM group_permissions WHERE group_id = ?", idGrupo).executar();
    if (!permissoes.is_array()) return;
    std::set<int32_t> vistos;
    int32_t pos = 0;
    for (const auto& p : permissoes) {
        auto id = LeitorJson::inteiro(p, "id");
        // An entry without an integer "id" aborts. Its text id, if any, is quoted in the message,
        // and a non-object entry gives an empty name.
        if (!id)
            throw ErroVORA("Permissão " + (p.is_object() ? LeitorJson::texto(p, "id").value_or("") : "") +
                           " não encontrada.");
        // Repeats are dropped before the existence check, so a repeated unknown id throws only
        // once.
        if (!vistos.insert(*id).second) continue;
        {
            Consulta q(con, "SELECT 1 FROM permissions WHERE id = ?", *id);
            if (!q.proxima()) throw ErroVORA("Permissão " + std::to_string(*id) + " não encontrada.");
        }
        Consulta(con, "INSERT INTO group_permissions (group_id, permission_id, position) VALUES (?, ?, ?)",
                 idGrupo, *id, pos++)
            .executar();
    }
}

// Unlike the settings pairs, a bad attribute (outside 10001..10003) or an unknown system throws
// instead of being skipped.
void Cadastros::gravarConcessoes(Conexao& con, int32_t idPermissao, const json& sistemas) {
    Consulta(con, "DELETE FROM permission_grants WHERE permission_id = ?", idPermissao).executar();
    if (!sistemas.is_array()) return;
    std::set<std::pair<int32_t, int32_t>> vistos;
    int32_t pos = 0;
    for (const auto& s : sistemas) {
        auto atributo = LeitorJson::inteiro(s, "atributo");
        if (!atributo || *atributo < 10001 || *atributo > 10003) throw ErroVORA("Atributo inválido.");
        auto sistema = Catalogo::sistemaDeDocumento(s);
        if (!sistema) throw ErroVORA("Sistema inválido.");
        if (!vistos.insert({*sistema, *atributo}).second) continue;
        Consulta(con,
                 "INSERT INTO permission_grants (permission_id, system_id, attribute, position) VALUES (?, "
                 "?, ?, ?)",
                 idPermissao, *sistema, *atributo, pos++)
            .executar();
    }
}

// The next id is MAX(id)+1 but never below minimo, and an empty table, whose MAX is NULL, gives
// minimo. With MAX 7 and minimo 100 the result is 100; with MAX 150 it is 151.
int32_t Cadastros::proximoId(Conexao& con, const char* tabela, int32_t minimo) {
    // Table names come from code only, never from a request.
    Consulta q(con, std::string("SELECT MAX(id) FROM ") + tabela);
    int32_t id = minimo;
    if (q.proxima() && !q.nulo(0)) id = std::max(minimo, q.inteiro(0) + 1);
    return id;
}
