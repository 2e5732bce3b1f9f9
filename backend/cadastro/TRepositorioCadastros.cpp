/*
 * Reads and writes users, their notification settings, groups and permissions through Consulta on
 * one borrowed Conexao. Read methods nest documents: a user embeds its group, the group embeds its
 * permissions, and each permission embeds its grants merged with catalogue data. Child lists are
 * rewritten by deleting every row and inserting again with a position column, so reads return them
 * in the order last written. New ids come from proximoId, which stays at or above a per-table
 * minimum.
 */
#include "backend/cadastro/TRepositorioCadastros.h"

#include <set>

#include "backend/Catalogo.h"
#include "backend/ChaveLogin.h"
#include "backend/Consulta.h"
#include "model/ErroVORA.h"
#include "model/Tipos.h"

using json = nlohmann::ordered_json;

std::optional<json> TRepositorioCadastros::permissao(int32_t id) {
    json p;
    {
        Consulta q(con_, "SELECT description FROM permissions WHERE id = ?", id);
        if (!q.proxima()) return std::nullopt;
        p["descricao"] = q.texto(0);
    }
    // ordered_json keeps insertion order, so the order of these assignments is the field order on
    // the wire.
    p["id"] = id;
    p["sistemas"] = json::array();
    Consulta g(con_,
               "SELECT system_id, attribute FROM permission_grants WHERE permission_id = ? ORDER BY position",
               id);
    while (g.proxima()) {
        // Each grant row is widened with the system's id, sigla, nome and visivel from Catalogo,
        // plus the attribute's description.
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

std::optional<json> TRepositorioCadastros::grupo(int32_t id) {
    json g;
    {
        Consulta q(con_, "SELECT description FROM groups WHERE id = ?", id);
        if (!q.proxima()) return std::nullopt;
        g["id"] = id;
        g["descricao"] = q.texto(0);
    }
    // Collects the ids first so this query is closed before permissao opens its own queries.
    std::vector<int32_t> ids;
    {
        Consulta q(con_, "SELECT permission_id FROM group_permissions WHERE group_id = ? ORDER BY position",
                   id);
        while (q.proxima())
            ids.push_back(q.inteiro(0));
    }
    g["permissoes"] = json::array();
    for (int32_t p : ids)
        if (auto pj = permissao(p)) g["permissoes"].push_back(std::move(*pj));
    return g;
}

ConfiguracaoUsuario TRepositorioCadastros::lerConfiguracao(int32_t idUsuario) {
    ConfiguracaoUsuario c;
    {
        Consulta q(con_,
                   "SELECT notify, use_sound, update_systems, sound_file, check_minutes FROM user_settings "
                   "WHERE user_id = ?",
                   idUsuario);
        // A user with no settings row is reported with the defaults, not as missing.
        if (!q.proxima()) return ConfiguracaoUsuario::padrao();
        c.notificar = q.inteiro(0) != 0;
        c.utilizarSom = q.inteiro(1) != 0;
        c.atualizarSistemas = q.inteiro(2) != 0;
        c.arquivoSom = q.texto(3);
        c.minutos = q.inteiro(4);
    }
    Consulta q(con_,
               "SELECT system_id, message_type FROM user_notify_pairs WHERE user_id = ? ORDER BY position",
               idUsuario);
    while (q.proxima())
        c.pares.emplace_back(q.inteiro(0), q.inteiro(1));
    return c;
}

json TRepositorioCadastros::configuracao(int32_t idUsuario) {
    ConfiguracaoUsuario c = lerConfiguracao(idUsuario);
    json j;
    // The document's id is the user's id, not a settings row id.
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

std::optional<json> TRepositorioCadastros::usuario(int32_t id) {
    json u;
    int32_t idGrupo = 0;
    {
        Consulta q(con_, "SELECT name, login, group_id FROM users WHERE id = ?", id);
        if (!q.proxima()) return std::nullopt;
        u["nome"] = q.texto(0);
        u["usuario"] = q.texto(1);
        idGrupo = q.inteiro(2);
    }
    u["senha"] = "";
    u["id"] = id;
    auto g = grupo(idGrupo);
    // A missing group still yields a group object with the stored id, an empty description and no
    // permissions.
    u["grupo"] = g ? *g : json{{"id", idGrupo}, {"descricao", ""}, {"permissoes", json::array()}};
    // configuracao runs even when the user has no settings row, and then gives the defaults.
    u["configuracao"] = configuracao(id);
    return u;
}

namespace {
// Every id of a table, in order; the table name comes from code only.
std::vector<int32_t> ids(Conexao& con, const char* tabela) {
    std::vector<int32_t> r;
    // Only string literals are passed as the table name by the listing methods below.
    Consulta q(con, std::string("SELECT id FROM ") + tabela + " ORDER BY id");
    while (q.proxima())
        r.push_back(q.inteiro(0));
    return r;
}
} // namespace

json TRepositorioCadastros::usuarios() {
    json lista = json::array();
    // Ids deleted between the two queries are skipped because usuario returns nullopt for them.
    for (int32_t id : ids(con_, "users"))
        if (auto u = usuario(id)) lista.push_back(std::move(*u));
    return lista;
}

json TRepositorioCadastros::grupos() {
    json lista = json::array();
    for (int32_t id : ids(con_, "groups"))
        if (auto g = grupo(id)) lista.push_back(std::move(*g));
    return lista;
}

json TRepositorioCadastros::permissoes() {
    json lista = json::array();
    for (int32_t id : ids(con_, "permissions"))
        if (auto p = permissao(id)) lista.push_back(std::move(*p));
    return lista;
}

std::optional<TRepositorioCadastros::Credencial> TRepositorioCadastros::credencial(int32_t id) {
    Consulta q(con_, "SELECT login, password_hash, group_id, password_version FROM users WHERE id = ?", id);
    if (!q.proxima()) return std::nullopt;
    return Credencial{q.texto(0), q.texto(1), q.inteiro(2), q.inteiro64(3)};
}

std::optional<TRepositorioCadastros::Acesso> TRepositorioCadastros::acesso(const std::string& login) {
    // The exact login first, should an older data folder hold two with the same key.
    Consulta q(con_,
               "SELECT id, login, password_hash, password_version, group_id FROM users WHERE login_key = ? "
               "ORDER BY login = ? DESC, id LIMIT 1",
               ChaveLogin::de(login), login);
    if (!q.proxima()) return std::nullopt;
    return Acesso{q.inteiro(0), q.texto(1), q.texto(2), q.inteiro64(3), q.inteiro(4)};
}

bool TRepositorioCadastros::loginEmUso(const std::string& login, int32_t exceto) {
    // Passing the user's own id as exceto lets a rename keep a login whose key is unchanged. With
    // the default of 0, every user counts.
    Consulta q(con_, "SELECT id FROM users WHERE login_key = ? AND id <> ?", ChaveLogin::de(login), exceto);
    return q.proxima();
}

int32_t TRepositorioCadastros::inserirUsuario(const std::string& login, const std::string& nome,
                                              const std::string& hash, int32_t idGrupo, int32_t id) {
    // A caller-supplied nonzero id is inserted as given, so an existing id makes the INSERT fail.
    if (id == 0) id = proximoId("users", idPrimeiroUsuarioNovo);
    Consulta(con_,
             "INSERT INTO users (id, login, login_key, name, password_hash, password_version, group_id, "
             "builtin) VALUES (?, ?, ?, ?, ?, 1, ?, 0)",
             id, login, ChaveLogin::de(login), nome, hash, idGrupo)
        .executar();
    return id;
}

void TRepositorioCadastros::alterarUsuario(int32_t id, const std::string& nome,
                                           const std::optional<std::string>& login,
                                           std::optional<int32_t> grupo,
                                           const std::optional<std::string>& hash) {
    // The name is always written; the other columns are written only when given.
    Consulta(con_, "UPDATE users SET name = ? WHERE id = ?", nome, id).executar();
    if (login)
        Consulta(con_, "UPDATE users SET login = ?, login_key = ? WHERE id = ?", *login,
                 ChaveLogin::de(*login), id)
            .executar();
    // Both the group and the hash raise the version, so a call changing both raises it by 2.
    if (grupo)
        Consulta(con_, "UPDATE users SET group_id = ?, password_version = password_version + 1 WHERE id = ?",
                 *grupo, id)
            .executar();
    if (hash)
        Consulta(con_,
                 "UPDATE users SET password_hash = ?, password_version = password_version + 1 WHERE id = ?",
                 *hash, id)
            .executar();
}

bool TRepositorioCadastros::excluirUsuario(int32_t id) {
    return Consulta(con_, "DELETE FROM users WHERE id = ?", id).executar() > 0;
}

void TRepositorioCadastros::semearUsuarioEmbutido(int32_t id, const std::string& login,
                                                  const std::string& nome, const std::string& hash) {
    bool existia;
    {
        Consulta q(con_, "SELECT 1 FROM users WHERE id = ?", id);
        existia = q.proxima();
    }
    if (!existia) {
        Consulta(con_,
                 "INSERT INTO users (id, login, login_key, name, password_hash, password_version, group_id, "
                 "builtin) VALUES (?, ?, ?, ?, ?, 1, ?, 1)",
                 id, login, ChaveLogin::de(login), nome, hash, idGrupoAdministradores)
            .executar();
        gravarConfiguracao(id, ConfiguracaoUsuario::padrao());
    } else {
        // An existing row keeps its login and name but is forced into the administrators group and
        // built-in state, and its version is raised.
        Consulta(con_,
                 "UPDATE users SET password_hash = ?, password_version = password_version + 1, group_id = ?, "
                 "builtin = 1 WHERE id = ?",
                 hash, idGrupoAdministradores, id)
            .executar();
    }
}

void TRepositorioCadastros::gravarConfiguracao(int32_t idUsuario, const ConfiguracaoUsuario& c) {
    // An upsert keyed on user_id, so the first write inserts and later ones overwrite every
    // column.
    Consulta(
        con_,
        "INSERT INTO user_settings (user_id, notify, use_sound, update_systems, sound_file, check_minutes) "
        "VALUES (?, ?, ?, ?, ?, ?) ON CONFLICT(user_id) DO UPDATE SET notify = excluded.notify, "
        "use_sound = excluded.use_sound, update_systems = excluded.update_systems, "
        "sound_file = excluded.sound_file, check_minutes = excluded.check_minutes",
        idUsuario, c.notificar, c.utilizarSom, c.atualizarSistemas, c.arquivoSom, c.minutos)
        .executar();
    // Pairs are replaced wholesale; an empty list clears them.
    Consulta(con_, "DELETE FROM user_notify_pairs WHERE user_id = ?", idUsuario).executar();
    int32_t pos = 0;
    for (auto [sistema, tipo] : c.pares)
        Consulta(con_,
                 "INSERT OR IGNORE INTO user_notify_pairs (user_id, system_id, message_type, position) "
                 "VALUES (?, ?, ?, ?)",
                 idUsuario, sistema, tipo, pos++)
            .executar();
}

bool TRepositorioCadastros::grupoExiste(int32_t id) {
    Consulta q(con_, "SELECT 1 FROM groups WHERE id = ?", id);
    return q.proxima();
}

bool TRepositorioCadastros::grupoTemUsuarios(int32_t id) {
    Consulta q(con_, "SELECT 1 FROM users WHERE group_id = ? LIMIT 1", id);
    return q.proxima();
}

bool TRepositorioCadastros::grupoVisualizaLog(int32_t id) {
    // True when any permission linked to the group grants the VORA system either everything or log
    // viewing.
    Consulta q(
        con_,
        "SELECT 1 FROM group_permissions gp JOIN permission_grants pg ON pg.permission_id = gp.permission_id "
        "WHERE gp.group_id = ? AND pg.system_id = ? AND pg.attribute IN (?, ?) LIMIT 1",
        id, Catalogo::sistemaVora, Catalogo::atributoPermitirTudo, Catalogo::atributoVisualizarLog);
    return q.proxima();
}

int32_t TRepositorioCadastros::inserirGrupo(const std::string& descricao, int32_t id) {
    if (id == 0) id = proximoId("groups", idPrimeiroGrupoNovo);
    Consulta(con_, "INSERT INTO groups (id, description, builtin) VALUES (?, ?, 0)", id, descricao)
        .executar();
    return id;
}

bool TRepositorioCadastros::renomearGrupo(int32_t id, const std::string& descricao) {
    return Consulta(con_, "UPDATE groups SET description = ? WHERE id = ?", descricao, id).executar() > 0;
}

bool TRepositorioCadastros::excluirGrupo(int32_t id) {
    return Consulta(con_, "DELETE FROM groups WHERE id = ?", id).executar() > 0;
}

void TRepositorioCadastros::gravarPermissoesDoGrupo(int32_t idGrupo, const std::vector<int32_t>& permissoes) {
    // Clears the old links before validating, so nothing stops the rewrite until an unknown id is
    // reached.
    Consulta(con_, "DELETE FROM group_permissions WHERE group_id = ?", idGrupo).executar();
    std::set<int32_t> vistos;
    int32_t pos = 0;
    for (int32_t id : permissoes) {
        // Duplicates are dropped before the existence check. For example, [7,3,7] stores 7 at
        // position 0 and 3 at position 1.
        if (!vistos.insert(id).second) continue;
        {
            Consulta q(con_, "SELECT 1 FROM permissions WHERE id = ?", id);
            if (!q.proxima()) throw ErroVORA("Permissão " + std::to_string(id) + " não encontrada.");
        }
        Consulta(con_, "INSERT INTO group_permissions (group_id, permission_id, position) VALUES (?, ?, ?)",
                 idGrupo, id, pos++)
            .executar();
    }
}

void TRepositorioCadastros::semearGrupoAdministradores() {
    // The first run creates the group. The UPDATE then marks an existing row as built-in without
    // changing its description.
    Consulta(con_, "INSERT OR IGNORE INTO groups (id, description, builtin) VALUES (?, 'Administradores', 1)",
             idGrupoAdministradores)
        .executar();
    Consulta(con_, "UPDATE groups SET builtin = 1 WHERE id = ?", idGrupoAdministradores).executar();
}

bool TRepositorioCadastros::permissaoVinculada(int32_t id) {
    Consulta q(con_, "SELECT 1 FROM group_permissions WHERE permission_id = ? LIMIT 1", id);
    return q.proxima();
}

int32_t TRepositorioCadastros::inserirPermissao(const std::string& descricao, int32_t id) {
    if (id == 0) id = proximoId("permissions", idPrimeiraPermissaoNova);
    Consulta(con_, "INSERT INTO permissions (id, description) VALUES (?, ?)", id, descricao).executar();
    return id;
}

bool TRepositorioCadastros::renomearPermissao(int32_t id, const std::string& descricao) {
    return Consulta(con_, "UPDATE permissions SET description = ? WHERE id = ?", descricao, id).executar() >
           0;
}

bool TRepositorioCadastros::excluirPermissao(int32_t id) {
    return Consulta(con_, "DELETE FROM permissions WHERE id = ?", id).executar() > 0;
}

void TRepositorioCadastros::gravarConcessoes(int32_t idPermissao,
                                             const std::vector<std::pair<int32_t, int32_t>>& concessoes) {
    Consulta(con_, "DELETE FROM permission_grants WHERE permission_id = ?", idPermissao).executar();
    std::set<std::pair<int32_t, int32_t>> vistos;
    int32_t pos = 0;
    for (auto [sistema, atributo] : concessoes) {
        // Drops repeated (system, attribute) pairs, keeping the first position.
        if (!vistos.insert({sistema, atributo}).second) continue;
        Consulta(con_,
                 "INSERT INTO permission_grants (permission_id, system_id, attribute, position) VALUES (?, "
                 "?, ?, ?)",
                 idPermissao, sistema, atributo, pos++)
            .executar();
    }
}

int32_t TRepositorioCadastros::proximoId(const char* tabela, int32_t minimo) {
    // Table names come from code only, never from a request.
    Consulta q(con_, std::string("SELECT MAX(id) FROM ") + tabela);
    int32_t id = minimo;
    // MAX(id) is NULL on an empty table, which leaves the minimum. For example, MAX 10010 with
    // minimum 10002 gives 10011, and MAX 5 gives 10002.
    if (q.proxima() && !q.nulo(0)) id = std::max(minimo, q.inteiro(0) + 1);
    return id;
}
