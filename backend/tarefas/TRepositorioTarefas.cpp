/*
 * Stores tasks in four tables: tasks for the header, task_fields for each field's catalogue
 * definition, task_field_values for values by field and position, and task_companies for company
 * codes by position. It reads them back as Dados or as client JSON documents. Each write replaces
 * a task's fields, values and companies wholesale from the catalogue and the given Dados.
 * Documents come from documentosDe, which uses four queries per call, or are streamed by
 * escreverLista, which walks the same four queries in step. Both double the backslashes in values
 * on the way out, the reverse of TLeitorTarefas' halving.
 */
#include "backend/tarefas/TRepositorioTarefas.h"

#include <algorithm>
#include <unordered_map>

#include "backend/Catalogo.h"
#include "backend/Consulta.h"
#include "backend/EscritorJson.h"
#include "backend/LeitorJson.h"
#include "backend/tarefas/TCatalogoTarefas.h"
#include "model/TTiposTarefa.h"
#include "model/Texto.h"
#include "model/Tipos.h"

using nlohmann::ordered_json;

namespace {
// Values travel with every backslash doubled.
std::string dobro(const std::string& s) {
    std::string r;
    // Each backslash is followed by a second one, so a path with one backslash comes out with two.
    for (char c : s) {
        r += c;
        if (c == '\\') r += '\\';
    }
    return r;
}
} // namespace

std::string TRepositorioTarefas::Dados::valor(const std::string& campo) const {
    auto it = valores.find(campo);
    // First value of the field, or empty when the field is absent or has no values.
    return it == valores.end() || it->second.empty() ? "" : it->second[0];
}

bool TRepositorioTarefas::Dados::marcado(const std::string& campo) const {
    // "true" is marked; "yes" and an absent field are not.
    return vora::maiusculas(valor(campo)) == "TRUE";
}

std::string TRepositorioTarefas::siglaBackup(const Dados& d) {
    std::string v = d.valor("comboSistemas");
    auto traco = v.find('-');
    // Takes the text before the first '-', upper-cased: "abc - x" gives "ABC". It is kept only
    // when Catalogo knows that sigla; otherwise the result is empty.
    std::string s = vora::maiusculas(vora::aparar(traco == std::string::npos ? v : v.substr(0, traco)));
    return Catalogo::sistemaPorSigla(s) ? s : "";
}

int32_t TRepositorioTarefas::sistemaEfetivo(const Dados& d) {
    // Backup and receipt tasks take the system named in comboSistemas and fall back to d.sistema
    // when it names none. Interligações derive it from their type, read as 0 when it is not an
    // integer.
    if (d.tipo == ttBackup || d.tipo == ttComprovantesArrecadacao) {
        auto s = Catalogo::sistemaPorSigla(siglaBackup(d));
        return s ? s->id : d.sistema;
    }
    if (d.tipo == ttInterligacao)
        return TTiposTarefa::sistemaDaInterligacao(
            LeitorJson::lerInteiro(d.valor("comboTiposInterligacao")).value_or(0));
    return d.sistema;
}

std::optional<TRepositorioTarefas::Dados> TRepositorioTarefas::carregar(int32_t id) {
    Dados d;
    {
        // A missing tasks row returns nullopt before the other queries run. Values come back
        // exactly as stored, without the doubling that documents get.
        Consulta q(con_, "SELECT id, description, task_type, system_id, base FROM tasks WHERE id = ?", id);
        if (!q.proxima()) return std::nullopt;
        d.id = q.inteiro(0);
        d.descricao = q.texto(1);
        d.tipo = q.inteiro(2);
        d.sistema = q.inteiro(3);
        d.base = q.texto(4);
    }
    {
        Consulta q(
            con_,
            "SELECT field_name, value FROM task_field_values WHERE task_id = ? ORDER BY field_name, position",
            id);
        // Ordered by field and position, so each field's vector keeps its stored order.
        while (q.proxima())
            d.valores[q.texto(0)].push_back(q.texto(1));
    }
    {
        Consulta q(con_, "SELECT company_code FROM task_companies WHERE task_id = ? ORDER BY position", id);
        while (q.proxima())
            d.empresas.push_back(q.texto(0));
    }
    return d;
}

std::vector<std::pair<int32_t, ordered_json>> TRepositorioTarefas::documentosDe(const char* selecao,
                                                                                int32_t parametro) {
    // Four queries whatever the number of tasks; `selecao` is one of this file's fixed id queries.
    const std::string em = std::string(" IN (") + selecao + ")";
    struct Lida {
        int32_t id = 0, tipo = 0, sistema = 0;
        std::string descricao, base;
        std::map<std::string, std::vector<std::string>> valores;
        std::vector<std::string> empresas;
        ordered_json campos = ordered_json::array();
    };
    std::vector<Lida> lidas;
    std::unordered_map<int32_t, size_t> indice;
    {
        Consulta q(con_,
                   "SELECT id, description, task_type, system_id, base FROM tasks WHERE id" + em +
                       " ORDER BY id",
                   parametro);
        while (q.proxima()) {
            // Maps each task id to its row in lidas, so the child queries can attach their rows
            // without searching.
            indice[q.inteiro(0)] = lidas.size();
            Lida& t = lidas.emplace_back();
            t.id = q.inteiro(0);
            t.descricao = q.texto(1);
            t.tipo = q.inteiro(2);
            t.sistema = q.inteiro(3);
            t.base = q.texto(4);
        }
    }
    // Pointers are taken only after lidas has stopped growing, so no later emplace_back can move
    // the rows they point into.
    auto de = [&](int32_t id) -> Lida* {
        auto it = indice.find(id);
        return it == indice.end() ? nullptr : &lidas[it->second];
    };
    {
        Consulta q(con_,
                   "SELECT task_id, field_name, value FROM task_field_values WHERE task_id" + em +
                       " ORDER BY task_id, field_name, position",
                   parametro);
        while (q.proxima())
            if (Lida* t = de(q.inteiro(0))) t->valores[q.texto(1)].push_back(q.texto(2));
    }
    {
        Consulta q(con_,
                   "SELECT task_id, company_code FROM task_companies WHERE task_id" + em +
                       " ORDER BY task_id, position",
                   parametro);
        while (q.proxima())
            if (Lida* t = de(q.inteiro(0))) t->empresas.push_back(q.texto(1));
    }
    {
        Consulta q(con_,
                   "SELECT task_id, name, definition_json FROM task_fields WHERE task_id" + em +
                       " ORDER BY task_id, position",
                   parametro);
        while (q.proxima()) {
            Lida* t = de(q.inteiro(0));
            if (!t) continue;
            ordered_json f;
            // Parsed without exceptions: a malformed stored definition becomes a discarded value
            // instead of aborting the whole read.
            f["definicao"] = ordered_json::parse(q.texto(2), nullptr, false);
            ordered_json v = ordered_json::array();
            // Values are attached through task_fields rows, so values under a name with no stored
            // definition don't reach the document.
            auto it = t->valores.find(q.texto(1));
            if (it != t->valores.end())
                for (auto& x : it->second)
                    v.push_back(dobro(x));
            f["valores"] = std::move(v);
            t->campos.push_back(std::move(f));
        }
    }
    std::vector<std::pair<int32_t, ordered_json>> r;
    r.reserve(lidas.size());
    for (auto& t : lidas) {
        ordered_json j;
        j["id"] = t.id;
        j["descricao"] = std::move(t.descricao);
        // The stored system id is expanded into Catalogo's JSON for that system.
        j["sistema"] = Catalogo::sistemaJson(t.sistema);
        j["tipoTarefa"] = t.tipo;
        j["base"] = std::move(t.base);
        j["campos"] = std::move(t.campos);
        j["listaCodigosEmpresas"] = std::move(t.empresas);
        r.emplace_back(t.id, std::move(j));
    }
    return r;
}

ordered_json TRepositorioTarefas::documento(int32_t id) {
    // "SELECT ?1" makes the IN list hold just this id. No row gives a null JSON value.
    auto r = documentosDe("SELECT ?1", id);
    return r.empty() ? ordered_json() : std::move(r.front().second);
}

std::vector<std::pair<int32_t, ordered_json>> TRepositorioTarefas::documentosEmAgendas() {
    // Each task appears once, even when several schedules hold it, because the ids pass through
    // IN.
    return documentosDe("SELECT task_id FROM schedule_tasks", 0);
}

namespace {
ordered_json emLista(std::vector<std::pair<int32_t, ordered_json>>&& docs) {
    ordered_json r = ordered_json::array();
    for (auto& d : docs)
        r.push_back(std::move(d.second));
    return r;
}
} // namespace

ordered_json TRepositorioTarefas::listar(int32_t tipo) {
    // tipo 0 lists every task and any other value only that type, ordered by id.
    return emLista(documentosDe("SELECT id FROM tasks WHERE ?1 = 0 OR task_type = ?1", tipo));
}

void TRepositorioTarefas::escreverLista(int32_t tipo, EscritorJson& e) {
    // The four queries of documentosDe, each in task order, read side by side: one pass, and no
    // task held in memory beyond the one being written.
    const std::string em = " IN (SELECT id FROM tasks WHERE ?1 = 0 OR task_type = ?1)";
    Consulta tarefas(
        con_, "SELECT id, description, task_type, system_id, base FROM tasks WHERE id" + em + " ORDER BY id",
        tipo);
    Consulta valores(con_,
                     "SELECT task_id, field_name, value FROM task_field_values WHERE task_id" + em +
                         " ORDER BY task_id, field_name, position",
                     tipo);
    Consulta empresas(con_,
                      "SELECT task_id, company_code FROM task_companies WHERE task_id" + em +
                          " ORDER BY task_id, position",
                      tipo);
    Consulta campos(con_,
                    "SELECT task_id, name, definition_json FROM task_fields WHERE task_id" + em +
                        " ORDER BY task_id, position",
                    tipo);
    // Each child cursor is primed with its first row. All four queries are ordered by task id, so
    // the child cursors only move forward.
    bool temValor = valores.proxima(), temEmpresa = empresas.proxima(), temCampo = campos.proxima();
    // The same field definitions and systems recur in every task of a type: each written once.
    std::map<std::string, std::string, std::less<>> definicoes;
    std::map<int32_t, std::string> sistemas;
    // Values are gathered per task before the fields are written, because they arrive ordered by
    // field name while fields go out in position order.
    std::map<std::string, std::vector<std::string>, std::less<>> daTarefa;
    e.abrirVetor();
    while (tarefas.proxima()) {
        const int32_t id = tarefas.inteiro(0);
        daTarefa.clear();
        // Consumes every row up to the current id. A row with a lower task_id belongs to no listed
        // task and is skipped, and the loop stops at the first row of a later task.
        for (; temValor && valores.inteiro(0) <= id; temValor = valores.proxima())
            if (valores.inteiro(0) == id) daTarefa[valores.texto(1)].push_back(valores.texto(2));
        e.abrirObjeto();
        e.inteiro("id", id);
        e.texto("descricao", tarefas.vista(1));
        e.chave("sistema");
        const int32_t sistema = tarefas.inteiro(3);
        auto s = sistemas.find(sistema);
        // On a miss, Catalogo::sistemaJson is serialised once for that id; later tasks with the
        // same system write the stored text.
        if (s == sistemas.end()) {
            std::string escrito;
            EscritorJson(escrito).documento(Catalogo::sistemaJson(sistema));
            s = sistemas.emplace(sistema, std::move(escrito)).first;
        }
        e.escrito(s->second);
        e.inteiro("tipoTarefa", tarefas.inteiro(2));
        e.texto("base", tarefas.vista(4));
        e.chave("campos");
        e.abrirVetor();
        for (; temCampo && campos.inteiro(0) <= id; temCampo = campos.proxima()) {
            if (campos.inteiro(0) != id) continue;
            e.abrirObjeto();
            e.chave("definicao");
            const std::string_view texto = campos.vista(2);
            // The std::less<> comparator lets a string_view find a std::string key without
            // building one. Definitions with identical text share one serialisation, and text that
            // fails to parse is written as a discarded value.
            auto d = definicoes.find(texto);
            if (d == definicoes.end()) {
                std::string escrito;
                EscritorJson(escrito).documento(ordered_json::parse(texto, nullptr, false));
                d = definicoes.emplace(std::string(texto), std::move(escrito)).first;
            }
            e.escrito(d->second);
            e.chave("valores");
            e.abrirVetor();
            // A field with no stored values writes an empty array.
            if (auto v = daTarefa.find(campos.vista(1)); v != daTarefa.end())
                for (const auto& x : v->second)
                    e.texto(dobro(x));
            e.fecharVetor();
            e.fecharObjeto();
        }
        e.fecharVetor();
        e.chave("listaCodigosEmpresas");
        e.abrirVetor();
        for (; temEmpresa && empresas.inteiro(0) <= id; temEmpresa = empresas.proxima())
            if (empresas.inteiro(0) == id) e.texto(empresas.vista(1));
        e.fecharVetor();
        e.fecharObjeto();
    }
    e.fecharVetor();
}

ordered_json TRepositorioTarefas::listarNaoContinuas() {
    return emLista(
        documentosDe(("SELECT id FROM tasks WHERE task_type <> " + std::to_string(ttSincronizacao) +
                      " AND id NOT IN (SELECT st.task_id FROM schedule_tasks st JOIN schedules s ON s.id = "
                      "st.schedule_id WHERE s.kind <> " +
                      std::to_string(taNormal) + ")")
                         .c_str(),
                     0));
}

std::vector<std::pair<int32_t, int32_t>> TRepositorioTarefas::totaisPorTipo() {
    std::vector<std::pair<int32_t, int32_t>> r;
    // Only types with at least one task appear, in ascending order.
    Consulta q(con_, "SELECT task_type, count(*) FROM tasks GROUP BY task_type ORDER BY task_type");
    while (q.proxima())
        r.emplace_back(q.inteiro(0), q.inteiro(1));
    return r;
}

bool TRepositorioTarefas::existeDoTipo(int32_t tipo, int32_t exceto) {
    // The task with id exceto is ignored, so a task never conflicts with itself.
    Consulta q(con_, "SELECT 1 FROM tasks WHERE task_type = ? AND id <> ? LIMIT 1", tipo, exceto);
    return q.proxima();
}

std::optional<int32_t> TRepositorioTarefas::tipo(int32_t id) {
    Consulta q(con_, "SELECT task_type FROM tasks WHERE id = ?", id);
    if (!q.proxima()) return std::nullopt;
    return q.inteiro(0);
}

int32_t TRepositorioTarefas::inserir(const Dados& d, const std::string& agoraIso) {
    Dados nova = d;
    {
        Consulta q(con_, "SELECT max(id) FROM tasks");
        // New ids start above 10100: an empty table (max NULL) gives 10101, a max of 10150 gives
        // 10151, and a max of 500 still gives 10101.
        nova.id = std::max<int32_t>(10100, q.proxima() && !q.nulo(0) ? q.inteiro(0) : 0) + 1;
    }
    gravar(nova, agoraIso, true);
    return nova.id;
}

void TRepositorioTarefas::alterar(const Dados& d, const std::string& agoraIso) {
    gravar(d, agoraIso, false);
}

void TRepositorioTarefas::excluir(int32_t id) {
    // Schedule links are removed first, so no schedule_tasks row is left naming the deleted task.
    Consulta(con_, "DELETE FROM schedule_tasks WHERE task_id = ?", id).executar();
    Consulta(con_, "DELETE FROM tasks WHERE id = ?", id).executar();
}

void TRepositorioTarefas::gravar(const Dados& d, const std::string& agoraIso, bool novo) {
    // A new row gets the same time in created_at and updated_at. An update rewrites description,
    // system, base and updated_at, but never task_type or created_at.
    if (novo)
        Consulta(con_,
                 "INSERT INTO tasks (id, description, task_type, system_id, base, created_at, updated_at) "
                 "VALUES (?, ?, ?, ?, ?, ?, ?)",
                 d.id, d.descricao, d.tipo, d.sistema, d.base, agoraIso, agoraIso)
            .executar();
    else
        Consulta(con_,
                 "UPDATE tasks SET description = ?, system_id = ?, base = ?, updated_at = ? WHERE id = ?",
                 d.descricao, d.sistema, d.base, agoraIso, d.id)
            .executar();
    // Old fields, values and companies are all removed and written again, so positions restart at
    // 0 and anything missing from d is gone.
    Consulta(con_, "DELETE FROM task_fields WHERE task_id = ?", d.id).executar();
    Consulta(con_, "DELETE FROM task_field_values WHERE task_id = ?", d.id).executar();
    Consulta(con_, "DELETE FROM task_companies WHERE task_id = ?", d.id).executar();
    int pos = 0;
    // Definitions always come from the catalogue, never from the client.
    for (auto& f :
         TCatalogoTarefas::conhecido(d.tipo) ? TCatalogoTarefas::campos(d.tipo) : ordered_json::array()) {
        std::string nome = f["definicao"]["nome"];
        Consulta(con_,
                 "INSERT INTO task_fields (task_id, name, position, definition_json) VALUES (?, ?, ?, ?)",
                 d.id, nome, pos++, f["definicao"].dump())
            .executar();
        auto it = d.valores.find(nome);
        // Only values under catalogue field names are stored; other keys in d.valores are dropped.
        // Each field's values keep their order through vp.
        if (it == d.valores.end()) continue;
        int vp = 0;
        for (auto& v : it->second)
            Consulta(
                con_,
                "INSERT INTO task_field_values (task_id, field_name, position, value) VALUES (?, ?, ?, ?)",
                d.id, nome, vp++, v)
                .executar();
    }
    int ep = 0;
    // Companies keep the order of d.empresas through ep.
    for (auto& e : d.empresas)
        Consulta(con_, "INSERT INTO task_companies (task_id, position, company_code) VALUES (?, ?, ?)", d.id,
                 ep++, e)
            .executar();
}
