#include "backend/tarefas/TRepositorioTarefas.h"

#include <algorithm>
#include <set>

#include "backend/Catalogo.h"
#include "backend/Consulta.h"
#include "backend/Contexto.h"
#include "backend/LeitorJson.h"
#include "backend/Transacao.h"
#include "backend/agenda/TAgendador.h"
#include "backend/agenda/TExecutorExterno.h"
#include "backend/sistemas/TBaseEmpresas.h"
#include "backend/tarefas/TAreaTarefas.h"
#include "backend/tarefas/TCatalogoTarefas.h"
#include "model/ErroVORA.h"
#include "model/Texto.h"

using nlohmann::ordered_json;

namespace {
// Values travel with every backslash doubled.
std::string metade(const std::string& s) {
    std::string r;
    for (size_t i = 0; i < s.size(); ++i) {
        r += s[i];
        if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == '\\') ++i;
    }
    return r;
}
std::string dobro(const std::string& s) {
    std::string r;
    for (char c : s) {
        r += c;
        if (c == '\\') r += '\\';
    }
    return r;
}

} // namespace

std::string TRepositorioTarefas::Dados::valor(const std::string& campo) const {
    auto it = valores.find(campo);
    return it == valores.end() || it->second.empty() ? "" : it->second[0];
}

bool TRepositorioTarefas::Dados::marcado(const std::string& campo) const {
    return vora::maiusculas(valor(campo)) == "TRUE";
}

std::string TRepositorioTarefas::siglaBackup(const Dados& d) {
    std::string v = d.valor("comboSistemas");
    auto traco = v.find('-');
    std::string s = vora::maiusculas(vora::aparar(traco == std::string::npos ? v : v.substr(0, traco)));
    return Catalogo::sistemaPorSigla(s) ? s : "";
}

int32_t TRepositorioTarefas::sistemaEfetivo(const Dados& d) {
    if (d.tipo == 10004 || d.tipo == 10014) {
        auto s = Catalogo::sistemaPorSigla(siglaBackup(d));
        return s ? s->id : d.sistema;
    }
    if (d.tipo == 10006) {
        switch (LeitorJson::lerInteiro(d.valor("comboTiposInterligacao")).value_or(0)) {
        case 10001:
            return 10001;
        case 10002:
            return 10005;
        case 10003:
            return 10003;
        case 10004:
            return 10002;
        default:
            return 11000;
        }
    }
    return d.sistema;
}

std::optional<TRepositorioTarefas::Dados> TRepositorioTarefas::carregar(Conexao& con, int32_t id) {
    Dados d;
    {
        Consulta q(con, "SELECT id, description, task_type, system_id, base FROM tasks WHERE id = ?", id);
        if (!q.proxima()) return std::nullopt;
        d.id = q.inteiro(0);
        d.descricao = q.texto(1);
        d.tipo = q.inteiro(2);
        d.sistema = q.inteiro(3);
        d.base = q.texto(4);
    }
    {
        Consulta q(
            con,
            "SELECT field_name, value FROM task_field_values WHERE task_id = ? ORDER BY field_name, position",
            id);
        while (q.proxima())
            d.valores[q.texto(0)].push_back(q.texto(1));
    }
    {
        Consulta q(con, "SELECT company_code FROM task_companies WHERE task_id = ? ORDER BY position", id);
        while (q.proxima())
            d.empresas.push_back(q.texto(0));
    }
    return d;
}

ordered_json TRepositorioTarefas::documento(Conexao& con, int32_t id) {
    auto d = carregar(con, id);
    if (!d) return nullptr;
    ordered_json j;
    j["id"] = d->id;
    j["descricao"] = d->descricao;
    j["sistema"] = Catalogo::sistemaJson(d->sistema);
    j["tipoTarefa"] = d->tipo;
    j["base"] = d->base;
    ordered_json campos = ordered_json::array();
    {
        Consulta q(con, "SELECT name, definition_json FROM task_fields WHERE task_id = ? ORDER BY position",
                   id);
        while (q.proxima()) {
            ordered_json f;
            f["definicao"] = ordered_json::parse(q.texto(1), nullptr, false);
            ordered_json v = ordered_json::array();
            auto it = d->valores.find(q.texto(0));
            if (it != d->valores.end())
                for (auto& x : it->second)
                    v.push_back(dobro(x));
            f["valores"] = v;
            campos.push_back(f);
        }
    }
    j["campos"] = campos;
    j["listaCodigosEmpresas"] = d->empresas;
    return j;
}

ordered_json TRepositorioTarefas::listar(int32_t tipo) {
    auto con = area_.ctx().banco().ler();
    std::vector<int32_t> ids;
    {
        Consulta q(*con, "SELECT id FROM tasks WHERE ?1 = 0 OR task_type = ?1 ORDER BY id", tipo);
        while (q.proxima())
            ids.push_back(q.inteiro(0));
    }
    ordered_json r = ordered_json::array();
    for (int32_t id : ids)
        r.push_back(documento(*con, id));
    return r;
}

ordered_json TRepositorioTarefas::listarNaoContinuas() {
    auto con = area_.ctx().banco().ler();
    std::vector<int32_t> ids;
    {
        Consulta q(*con,
                   "SELECT id FROM tasks WHERE task_type <> 10013 AND id NOT IN (SELECT st.task_id FROM "
                   "schedule_tasks st JOIN schedules s ON s.id = st.schedule_id WHERE s.kind <> 10001) "
                   "ORDER BY id");
        while (q.proxima())
            ids.push_back(q.inteiro(0));
    }
    ordered_json r = ordered_json::array();
    for (int32_t id : ids)
        r.push_back(documento(*con, id));
    return r;
}

TRepositorioTarefas::Dados TRepositorioTarefas::ler(const ordered_json& doc) {
    if (!doc.is_object()) throw ErroVORA("Tarefa inválida.");
    Dados d;
    d.id = LeitorJson::inteiro(doc, "id").value_or(0);
    d.tipo = LeitorJson::inteiro(doc, "tipoTarefa").value_or(0);
    d.descricao = LeitorJson::texto(doc, "descricao").value_or("");
    d.base = vora::aparar(LeitorJson::texto(doc, "base").value_or(""));
    if (doc.contains("listaCodigosEmpresas") && doc["listaCodigosEmpresas"].is_array())
        for (auto& e : doc["listaCodigosEmpresas"]) {
            std::string c = vora::aparar(LeitorJson::textoDe(e));
            if (!c.empty()) d.empresas.push_back(c);
        }
    ordered_json catalogo =
        TCatalogoTarefas::conhecido(d.tipo) ? TCatalogoTarefas::campos(d.tipo) : ordered_json::array();
    std::set<std::string> nomes;
    for (auto& f : catalogo)
        nomes.insert(f["definicao"]["nome"].get<std::string>());
    if (doc.contains("campos") && doc["campos"].is_array())
        for (auto& f : doc["campos"]) {
            if (!f.is_object() || !f.contains("definicao") || !f["definicao"].is_object()) continue;
            std::string nome = LeitorJson::texto(f["definicao"], "nome").value_or("");
            if (!nomes.count(nome) || d.valores.count(nome)) continue; // unknown names ignored
            auto& v = d.valores[nome];
            if (f.contains("valores") && f["valores"].is_array())
                for (auto& x : f["valores"])
                    v.push_back(metade(LeitorJson::textoDe(x)));
        }
    // Fields the document left out keep the catalogue's initial values; checks are stored upper-case.
    for (auto& f : catalogo) {
        std::string nome = f["definicao"]["nome"];
        if (!d.valores.count(nome)) {
            auto& v = d.valores[nome];
            for (auto& x : f["valores"])
                v.push_back(x.get<std::string>());
        }
        if (f["definicao"]["tipo"] == 2) {
            auto& v = d.valores[nome];
            if (v.empty()) v.push_back("FALSE");
            for (auto& x : v)
                x = vora::maiusculas(vora::aparar(x)) == "TRUE" ? "TRUE" : "FALSE";
        }
    }
    if (TCatalogoTarefas::conhecido(d.tipo)) d.sistema = TCatalogoTarefas::sistema(d.tipo);
    return d;
}

void TRepositorioTarefas::validar(const Dados& d) {
    if (!TCatalogoTarefas::criavel(d.tipo))
        throw ErroVORA("O tipo de tarefa " + std::to_string(d.tipo) + " não pode ser cadastrado.");
    if (vora::aparar(d.descricao).empty() || vora::caracteres(d.descricao) > 200)
        throw ErroVORA("O campo 'Descrição' deve possuir valor.");
    auto irmaos = area_.irmaos();
    const int32_t efetivo = sistemaEfetivo(d);
    const std::string sigla = Catalogo::sistema(efetivo) ? Catalogo::sistema(efetivo)->sigla : "";

    auto exigirEmpresas = [&](const std::string& base, const char* textoVazio, bool obrigatorio) {
        if (obrigatorio && d.empresas.empty()) throw ErroVORA(textoVazio);
        if (d.empresas.empty()) return;
        TBaseEmpresas b(irmaos.arquivoBase(sigla, base));
        for (auto& c : d.empresas) {
            auto n = LeitorJson::lerInteiro(c);
            if (!n || !b.existe(*n))
                throw ErroVORA("Empresa '" + c + "' não encontrada na base '" + base + "'.");
        }
    };
    auto exigirBase = [&](const char* textoVazio) {
        if (d.base.empty()) throw ErroVORA(textoVazio);
        if (!irmaos.existeBase(sigla, d.base))
            throw ErroVORA("A base '" + d.base + "' não existe no sistema " + sigla + ".");
    };

    switch (d.tipo) {
    case 10004: {
        std::string combo = d.valor("comboSistemas");
        bool opcaoValida = false;
        const auto def = TCatalogoTarefas::definicao(10004, "comboSistemas");
        for (auto& o : def["opcoes"])
            opcaoValida |= o["texto"] == combo;
        if (!opcaoValida) throw ErroVORA("Um sistema deve ser selecionado.");
        auto it = d.valores.find("listaBases");
        std::vector<std::string> bases;
        if (it != d.valores.end())
            for (auto& b : it->second)
                if (!vora::aparar(b).empty()) bases.push_back(vora::aparar(b));
        if (sigla != "VORA") {
            if (bases.empty()) throw ErroVORA("No mínimo, uma base deve ser selecionada.");
            for (auto& b : bases)
                if (!irmaos.existeBase(sigla, b))
                    throw ErroVORA("A base '" + b + "' não existe no sistema " + sigla + ".");
        }
        std::string destino = vora::aparar(d.valor("editCaminhoFinalBackup"));
        if (destino.empty()) throw ErroVORA("Um caminho deve ser informado, para salvar o Backup");
        auto real = area_.unidades().resolver(destino);
        if (!real) throw ErroVORA("Caminho inválido: '" + destino + "'.");
        auto raiz = area_.raizSistemas().lexically_normal();
        auto rel = real->lexically_normal().lexically_relative(raiz);
        if (!rel.empty() && *rel.begin() != "..")
            throw ErroVORA("O destino do backup não pode ficar dentro da pasta dos sistemas.");
        if (!d.empresas.empty()) {
            if (bases.size() != 1)
                throw ErroVORA("Empresas só podem ser informadas com exatamente uma base.");
            exigirEmpresas(bases[0], "", false);
        }
        break;
    }
    case 10006: {
        int32_t tipoInt = LeitorJson::lerInteiro(d.valor("comboTiposInterligacao")).value_or(0);
        if (tipoInt < 10001 || tipoInt > 10004) throw ErroVORA("Selecione um tipo de interligação.");
        auto mes = LeitorJson::lerInteiro(d.valor("comboMesCompetencia"));
        if (!mes || *mes < 0 || *mes > 1) throw ErroVORA("Selecione um mês de competência");
        if (tipoInt == 10003) {
            auto g = LeitorJson::lerInteiro(d.valor("comboTipoGeracaoKORA"));
            if (!g || *g < 0 || *g > 2) throw ErroVORA("Selecione um tipo de geração");
        }
        exigirBase("No mínimo, uma base deve ser selecionada.");
        exigirEmpresas(d.base, "Pelo menos uma empresa deve ser selecionada.", tipoInt != 10002);
        break;
    }
    case 10010: {
        auto linhas = TExecutorExterno::comandos(d.valores.count("editComandoExecutavel")
                                                     ? d.valores.at("editComandoExecutavel")
                                                     : std::vector<std::string>{});
        if (linhas.empty()) throw ErroVORA("O campo 'Comando Executável' deve possuir valor.");
        for (auto& l : linhas)
            if (l.find_first_of("&|<>^") != std::string::npos)
                throw ErroVORA("O comando não pode conter os caracteres & | < > ^.");
        for (auto& l : linhas) {
            auto t = TExecutorExterno::separar(l);
            std::string programa = t.empty() ? l : t[0];
            auto real = area_.unidades().resolver(programa);
            std::error_code ec;
            if (!real || !std::filesystem::is_regular_file(*real, ec))
                throw ErroVORA("O programa '" + programa + "' não foi encontrado nas unidades do servidor.");
        }
        break;
    }
    case 10014: {
        std::string combo = d.valor("comboSistemas");
        bool opcaoValida = false;
        const auto def = TCatalogoTarefas::definicao(10014, "comboSistemas");
        for (auto& o : def["opcoes"])
            opcaoValida |= o["texto"] == combo;
        if (!opcaoValida) throw ErroVORA("Um sistema deve ser selecionado.");
        exigirBase("Uma base deve ser selecionada.");
        exigirEmpresas(d.base, "No mínimo, uma empresa deve ser selecionada.", false);
        break;
    }
    default:
        if (TCatalogoTarefas::base(d.tipo) == TCatalogoTarefas::Exigencia::obrigatoria) {
            exigirBase("No mínimo, uma base deve ser selecionada.");
            auto e = TCatalogoTarefas::empresas(d.tipo);
            if (e != TCatalogoTarefas::Exigencia::nenhuma)
                exigirEmpresas(d.base, "No mínimo, uma empresa deve ser selecionada.",
                               e == TCatalogoTarefas::Exigencia::obrigatoria);
        }
        break;
    }
    if (d.tipo == 10025 || d.tipo == 10013) {
        auto con = area_.ctx().banco().ler();
        Consulta q(*con, "SELECT count(*) FROM tasks WHERE task_type = ? AND id <> ?", d.tipo, d.id);
        if (q.proxima() && q.inteiro(0) > 0)
            throw ErroVORA(d.tipo == 10025 ? "Tarefa 'Download XMLs Esocial' é necessário o cadastramento de "
                                             "apenas uma para todos os grupos."
                                           : "Já existe uma tarefa de Sincronização dos Cadastros.");
    }
}

void TRepositorioTarefas::gravar(Conexao& con, const Dados& d, const std::string& agoraIso, bool novo) {
    if (novo)
        Consulta(con,
                 "INSERT INTO tasks (id, description, task_type, system_id, base, created_at, updated_at) "
                 "VALUES (?, ?, ?, ?, ?, ?, ?)",
                 d.id, d.descricao, d.tipo, d.sistema, d.base, agoraIso, agoraIso)
            .executar();
    else
        Consulta(con,
                 "UPDATE tasks SET description = ?, system_id = ?, base = ?, updated_at = ? WHERE id = ?",
                 d.descricao, d.sistema, d.base, agoraIso, d.id)
            .executar();
    Consulta(con, "DELETE FROM task_fields WHERE task_id = ?", d.id).executar();
    Consulta(con, "DELETE FROM task_field_values WHERE task_id = ?", d.id).executar();
    Consulta(con, "DELETE FROM task_companies WHERE task_id = ?", d.id).executar();
    int pos = 0;
    // Definitions always come from the catalogue, never from the client.
    for (auto& f :
         TCatalogoTarefas::conhecido(d.tipo) ? TCatalogoTarefas::campos(d.tipo) : ordered_json::array()) {
        std::string nome = f["definicao"]["nome"];
        Consulta(con,
                 "INSERT INTO task_fields (task_id, name, position, definition_json) VALUES (?, ?, ?, ?)",
                 d.id, nome, pos++, f["definicao"].dump())
            .executar();
        auto it = d.valores.find(nome);
        if (it == d.valores.end()) continue;
        int vp = 0;
        for (auto& v : it->second)
            Consulta(
                con,
                "INSERT INTO task_field_values (task_id, field_name, position, value) VALUES (?, ?, ?, ?)",
                d.id, nome, vp++, v)
                .executar();
    }
    int ep = 0;
    for (auto& e : d.empresas)
        Consulta(con, "INSERT INTO task_companies (task_id, position, company_code) VALUES (?, ?, ?)", d.id,
                 ep++, e)
            .executar();
}

int32_t TRepositorioTarefas::inserir(const ordered_json& doc) {
    Dados d = ler(doc);
    d.id = 0;
    validar(d);
    Transacao t(area_.ctx().banco());
    {
        Consulta q(t.conexao(), "SELECT max(id) FROM tasks");
        d.id = std::max<int32_t>(10100, q.proxima() && !q.nulo(0) ? q.inteiro(0) : 0) + 1;
    }
    gravar(t.conexao(), d, area_.agoraIso(), true);
    if (d.tipo == 10013) area_.agendador().criarAgendaContinua(t.conexao(), d.id);
    t.confirmar();
    area_.agendador().acordar();
    return d.id;
}

void TRepositorioTarefas::alterar(const ordered_json& doc) {
    Dados d = ler(doc);
    int32_t tipoGravado;
    {
        auto con = area_.ctx().banco().ler();
        Consulta q(*con, "SELECT task_type FROM tasks WHERE id = ?", d.id);
        if (!q.proxima()) throw ErroVORA("Tarefa não encontrada.");
        tipoGravado = q.inteiro(0);
    }
    if (tipoGravado != d.tipo) throw ErroVORA("O tipo da tarefa não pode ser alterado.");
    validar(d);
    Transacao t(area_.ctx().banco());
    gravar(t.conexao(), d, area_.agoraIso(), false);
    t.confirmar();
}

void TRepositorioTarefas::excluir(int32_t id) {
    Transacao t(area_.ctx().banco());
    auto& con = t.conexao();
    int32_t tipo;
    {
        Consulta q(con, "SELECT task_type FROM tasks WHERE id = ?", id);
        if (!q.proxima()) return;
        tipo = q.inteiro(0);
    }
    {
        Consulta q(con,
                   "SELECT s.description FROM schedule_tasks st JOIN schedules s ON s.id = st.schedule_id "
                   "WHERE st.task_id = ? AND s.kind = 10001 ORDER BY s.id LIMIT 1",
                   id);
        if (q.proxima())
            throw ErroVORA("Não é possível excluir a tarefa: ela está vinculada ao agendamento '" +
                           q.texto(0) + "'.");
    }
    if (area_.agendador().tarefaEmExecucao(id))
        throw ErroVORA("A tarefa está em execução e não pode ser excluída.");
    // The continuous schedule of a synchronisation task goes with it; internal links are dropped.
    if (tipo == 10013)
        Consulta(con,
                 "DELETE FROM schedules WHERE kind = 10004 AND id IN (SELECT schedule_id FROM schedule_tasks "
                 "WHERE task_id = ?)",
                 id)
            .executar();
    Consulta(con, "DELETE FROM schedule_tasks WHERE task_id = ?", id).executar();
    Consulta(con, "DELETE FROM tasks WHERE id = ?", id).executar();
    t.confirmar();
}
