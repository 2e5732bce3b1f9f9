#include "backend/sincronizacao/TSincronizacaoServidor.h"

#include <algorithm>
#include <memory>
#include <set>

#include "backend/Catalogo.h"
#include "backend/Consulta.h"
#include "backend/Contexto.h"
#include "backend/Envelope.h"
#include "backend/LeitorJson.h"
#include "backend/Transacao.h"
#include "backend/mensagens/CaixaMensagens.h"
#include "backend/sistemas/TBaseEmpresas.h"
#include "backend/sistemas/TInscricaoFederal.h"
#include "backend/sistemas/TSistemasIrmaos.h"
#include "backend/tarefas/TAmbienteTarefas.h"
#include "backend/tarefas/TRepositorioAjustes.h"
#include "model/ErroVORA.h"
#include "model/TSincronizacao.h"
#include "model/Texto.h"

using nlohmann::ordered_json;

namespace {
const char* kSufixo[5] = {"KO", "LU", "TA", "WE", "MI"};

int indiceSistema(const std::string& sigla) {
    const auto& s = TSistemasIrmaos::siglas();
    auto it = std::find(s.begin(), s.end(), vora::maiusculas(sigla));
    if (it != s.end()) return static_cast<int>(it - s.begin());
    if (auto id = LeitorJson::lerInteiro(sigla)) return indiceSistema(TSistemasIrmaos::siglaDoId(*id));
    return -1;
}

bool resolvido(const std::string& base) {
    return !base.empty() && base != TSincronizacaoServidor::kNenhum &&
           base != TSincronizacaoServidor::kVarios;
}

ordered_json linhaJson(const TSincronizacaoServidor::Linha& l) {
    ordered_json j;
    j["sistema"] = "";
    j["base"] = "";
    j["sincronizar"] = l.sincronizar;
    j["cnpj"] = l.cnpj;
    for (int i = 0; i < 5; ++i) {
        j[std::string("base") + kSufixo[i]] = l.base[i];
        j[std::string("codEmpresa") + kSufixo[i]] = l.codigo[i];
    }
    j["codEmpresa"] = 0;
    j["sincronizacaoInicial"] = l.inicial;
    return j;
}

struct Regra {
    const char* chave;
    const char* legenda;
    int maximo; // 0: no length rule
};
// Registration fields, their captions and maximum lengths, in the window's row order.
const Regra kRegras[] = {{"inscricaoEstadual", "Inscrição Estadual", 24},
                         {"inscricaoMunicipal", "Inscrição Municipal", 24},
                         {"nome", "Nome", 70},
                         {"nomeExtenso", "Nome Extenso", 80},
                         {"nomeFantasia", "Nome Fantasia", 70},
                         {"logradouro", "Logradouro", 10},
                         {"endereco", "Endereço", 50},
                         {"numero", "Número", 10},
                         {"complemento", "Complemento", 50},
                         {"bairro", "Bairro", 40},
                         {"cep", "CEP", 8},
                         {"codigoIbge", "Código IBGE", 10},
                         {"codigoFederal", "Código Federal", 4},
                         {"cidade", "Cidade", 40},
                         {"estado", "Estado", 2},
                         {"telefone", "Telefone", 12},
                         {"email", "Email", 100},
                         {"web", "Web", 60},
                         {"dataBaixa", "Data Baixa", 0},
                         {"motivoBaixa", "Motivo Baixa", 80},
                         {"dataAlteracaoOrgaoRegistro", "Data Junta", 0},
                         {"inscricaoOrgaoRegistro", "Inscrição Junta", 15},
                         {"tipoOrgaoRegistro", "Tipo Órgão Registro", 0},
                         {"chancelaOrgaoRegistro", "Chancela", 20},
                         {"protocoloOrgaoRegistro", "Protocolo", 20}};

bool dataValida(int64_t v) {
    if (v == 0) return true;
    int a = static_cast<int>(v / 10000), m = static_cast<int>(v / 100 % 100), d = static_cast<int>(v % 100);
    if (a < 1800 || a > 9999 || m < 1 || m > 12 || d < 1) return false;
    static const int dias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int max = dias[m - 1] + (m == 2 && ((a % 4 == 0 && a % 100 != 0) || a % 400 == 0));
    return d <= max;
}

// Opens base files once per request, closes them at the end.
class Bases {
public:
    explicit Bases(const TSistemasIrmaos& i) : irmaos_(i) {}
    TBaseEmpresas& abrir(int sistema, const std::string& base) {
        auto& p = abertas_[{sistema, base}];
        if (!p)
            p = std::make_unique<TBaseEmpresas>(
                irmaos_.arquivoBase(TSistemasIrmaos::siglas()[sistema], base));
        return *p;
    }

private:
    const TSistemasIrmaos& irmaos_;
    std::map<std::pair<int, std::string>, std::unique_ptr<TBaseEmpresas>> abertas_;
};
} // namespace

int TSincronizacaoServidor::Linha::resolvidos() const {
    int n = 0;
    for (int i = 0; i < 5; ++i)
        n += resolvido(base[i]) && codigo[i] > 0;
    return n;
}

bool TSincronizacaoServidor::basesJaForamSelecionadas() {
    auto con = ambiente_.ctx().banco().ler();
    return TRepositorioAjustes(*con).ler("bases_selected").value_or("") == "1";
}

bool TSincronizacaoServidor::existeBasesMarcadas() {
    auto con = ambiente_.ctx().banco().ler();
    Consulta q(*con, "SELECT 1 FROM sync_bases WHERE selected = 'TRUE' LIMIT 1");
    return q.proxima();
}

ordered_json TSincronizacaoServidor::bases(const ordered_json& sistema) {
    ordered_json r = ordered_json::array();
    auto id = Catalogo::sistemaDeDocumento(sistema);
    if (!id) return r;
    for (auto& b : ambiente_.irmaos().bases(TSistemasIrmaos::siglaDoId(*id)))
        r.push_back(b);
    return r;
}

ordered_json TSincronizacaoServidor::basesSelecionadas() {
    ordered_json r = ordered_json::array();
    auto con = ambiente_.ctx().banco().ler();
    Consulta q(*con, "SELECT system, base, selected FROM sync_bases ORDER BY system, base");
    while (q.proxima()) {
        Linha l;
        auto j = linhaJson(l);
        j["sistema"] = q.texto(0);
        j["base"] = q.texto(1);
        j["sincronizar"] = q.texto(2);
        for (int i = 0; i < 5; ++i)
            j[std::string("base") + kSufixo[i]] = "";
        r.push_back(j);
    }
    return r;
}

void TSincronizacaoServidor::inserirBases(const ordered_json& lista) {
    if (!lista.is_array()) throw ErroVORA("Seleção de bases inválida.");
    auto irmaos = ambiente_.irmaos();
    std::vector<std::tuple<std::string, std::string, std::string>> linhas;
    for (auto& e : lista) {
        std::string sigla = vora::maiusculas(LeitorJson::texto(e, "sistema").value_or(""));
        std::string base = LeitorJson::texto(e, "base").value_or("");
        if (!TSistemasIrmaos::ehIrma(sigla) || !irmaos.existeBase(sigla, base))
            throw ErroVORA("A base '" + base + "' não existe no sistema " + sigla + ".");
        std::string s =
            vora::maiusculas(LeitorJson::texto(e, "sincronizar").value_or("")) == "TRUE" ? "TRUE" : "FALSE";
        linhas.emplace_back(sigla, base, s);
    }
    Transacao t(ambiente_.ctx().banco());
    Consulta(t.conexao(), "DELETE FROM sync_bases").executar();
    for (auto& [s, b, m] : linhas)
        Consulta(t.conexao(), "INSERT OR REPLACE INTO sync_bases (system, base, selected) VALUES (?, ?, ?)",
                 s, b, m)
            .executar();
    TRepositorioAjustes(t.conexao()).gravar("bases_selected", "1");
    t.confirmar();
}

bool TSincronizacaoServidor::empresasJaForamSincronizadas() {
    auto con = ambiente_.ctx().banco().ler();
    return TRepositorioAjustes(*con).ler("companies_processed").value_or("") == "1";
}

std::map<std::string, TSincronizacaoServidor::Linha>
TSincronizacaoServidor::carregar(Conexao& con, const std::string* cnpj) {
    std::map<std::string, Linha> r;
    const std::string colunas = "SELECT tax_number, selected, base_KO, code_KO, choice_KO, base_LU, code_LU, "
                                "choice_LU, base_TA, code_TA, "
                                "choice_TA, base_WE, code_WE, choice_WE, base_MI, code_MI, choice_MI, "
                                "initial_sync, updated_at FROM sync_companies";
    Consulta q = cnpj ? Consulta(con, colunas + " WHERE tax_number = ?", *cnpj) : Consulta(con, colunas);
    while (q.proxima()) {
        Linha l;
        l.cnpj = q.texto(0);
        l.sincronizar = q.texto(1);
        for (int i = 0; i < 5; ++i) {
            l.base[i] = q.texto(2 + 3 * i);
            l.codigo[i] = q.inteiro(3 + 3 * i);
            l.escolha[i] = q.inteiro(4 + 3 * i);
        }
        l.inicial = q.texto(17);
        l.atualizado = q.texto(18);
        r.emplace(l.cnpj, std::move(l));
    }
    return r;
}

void TSincronizacaoServidor::gravar(Conexao& con, const Linha& l) {
    Consulta(con,
             "INSERT OR REPLACE INTO sync_companies (tax_number, selected, base_KO, code_KO, choice_KO, "
             "base_LU, code_LU, "
             "choice_LU, base_TA, code_TA, choice_TA, base_WE, code_WE, choice_WE, base_MI, code_MI, "
             "choice_MI, initial_sync, "
             "updated_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
             l.cnpj, l.sincronizar, l.base[0], l.codigo[0], l.escolha[0], l.base[1], l.codigo[1],
             l.escolha[1], l.base[2], l.codigo[2], l.escolha[2], l.base[3], l.codigo[3], l.escolha[3],
             l.base[4], l.codigo[4], l.escolha[4], l.inicial, l.atualizado)
        .executar();
}

ordered_json TSincronizacaoServidor::processar() {
    auto& ctx = ambiente_.ctx();
    auto irmaos = ambiente_.irmaos();
    std::vector<std::pair<std::string, std::string>> marcadas;
    {
        auto con = ctx.banco().ler();
        Consulta q(*con, "SELECT system, base FROM sync_bases WHERE selected = 'TRUE' ORDER BY system, base");
        while (q.proxima())
            marcadas.emplace_back(q.texto(0), q.texto(1));
    }
    // tax number -> per system, its (base, code) occurrences
    std::map<std::string, std::array<std::vector<std::pair<std::string, int32_t>>, 5>> ocorrencias;
    int descartadas = 0;
    for (auto& [sigla, base] : marcadas) {
        int s = indiceSistema(sigla);
        if (s < 0) continue;
        try {
            TArquivoSqlite db(irmaos.arquivoBase(sigla, base), false);
            db.executar("PRAGMA query_only = 1");
            auto q = db.preparar("SELECT code, inscricaoFederal, dataBaixa FROM companies ORDER BY code");
            while (q.passo()) {
                std::string n = TInscricaoFederal::somenteDigitos(q.texto(1));
                if (q.inteiro(2) != 0) continue; // closed companies are not synchronised
                if (n.size() != 11 && n.size() != 14) {
                    ++descartadas;
                    continue;
                }
                ocorrencias[n][s].emplace_back(base, static_cast<int32_t>(q.inteiro(0)));
            }
        } catch (const std::exception& e) {
            throw ErroVORA("Não foi possível ler a base '" + base + "' do sistema " + sigla + ": " +
                           e.what() + ".");
        }
    }
    const std::string agora = ambiente_.agoraIso();
    Transacao t(ctx.banco());
    auto& con = t.conexao();
    auto antigas = carregar(con);
    Consulta(con, "DELETE FROM sync_companies").executar();
    Consulta(con, "DELETE FROM sync_occurrences").executar();
    int rebaixadas = 0;
    for (auto& [n, porSistema] : ocorrencias) {
        Linha l;
        auto it = antigas.find(n);
        bool existia = it != antigas.end();
        if (existia) l = it->second;
        l.cnpj = n;
        for (int s = 0; s < 5; ++s) {
            auto& oc = porSistema[s];
            for (auto& [b, c] : oc)
                Consulta(con,
                         "INSERT OR IGNORE INTO sync_occurrences (tax_number, system, base, code) VALUES (?, "
                         "?, ?, ?)",
                         n, TSistemasIrmaos::siglas()[s], b, c)
                    .executar();
            bool manter = false;
            if (existia && l.escolha[s]) {
                if (l.base[s] == kNenhum)
                    manter = !oc.empty();
                else
                    manter = std::any_of(oc.begin(), oc.end(), [&](auto& o) {
                        return o.first == l.base[s] && o.second == l.codigo[s];
                    });
            }
            if (manter) continue;
            l.escolha[s] = 0;
            if (oc.empty()) {
                l.base[s] = kNenhum;
                l.codigo[s] = 0;
            } else if (oc.size() == 1) {
                l.base[s] = oc[0].first;
                l.codigo[s] = oc[0].second;
            } else {
                l.base[s] = kVarios;
                l.codigo[s] = 0;
            }
        }
        if (!existia) {
            l.sincronizar = "FALSE";
            l.inicial = "";
        } else if (l.sincronizar == "TRUE" && l.resolvidos() < 2) {
            l.sincronizar = "FALSE";
            ++rebaixadas;
        }
        l.atualizado = agora;
        gravar(con, l);
    }
    if (descartadas)
        ctx.log().escrever(con, 10002,
                           "Sincronização: " + std::to_string(descartadas) +
                               " cadastro(s) com inscrição federal inválida ignorado(s).");
    if (rebaixadas)
        ctx.log().escrever(
            con, 10002,
            "Sincronização: " + std::to_string(rebaixadas) +
                " empresa(s) deixaram de ser sincronizadas por ter menos de 2 sistemas resolvidos.");
    TRepositorioAjustes(con).gravar("companies_processed", "1");
    t.confirmar();
    return Envelope::sucesso(static_cast<int64_t>(ocorrencias.size()),
                             "Sincronização processada: " + std::to_string(ocorrencias.size()) +
                                 " empresas em " + std::to_string(marcadas.size()) + " bases.");
}

ordered_json TSincronizacaoServidor::empresas(const std::string& ordemTexto) {
    const std::string ordem = vora::minusculas(ordemTexto);
    int s = -1;
    if (ordem == "codigoempresakora")
        s = 0;
    else if (ordem == "codigoempresaluve")
        s = 1;
    else if (ordem == "codigoempresatane")
        s = 2;
    else if (ordem == "codigoempresawexo")
        s = 3;
    else if (ordem == "codigoempresamiro")
        s = 4;
    // Sorted by SQLite; unresolved codes (0) last.
    std::string sql = "SELECT tax_number, selected, base_KO, code_KO, base_LU, code_LU, base_TA, code_TA, "
                      "base_WE, code_WE, "
                      "base_MI, code_MI, initial_sync FROM sync_companies ORDER BY ";
    if (s >= 0) {
        std::string col = std::string("code_") + kSufixo[s];
        sql += col + " = 0, " + col + ", ";
    }
    sql += "tax_number";
    // Thousands of rows: members are appended without the ordered map's key search.
    static const std::string chaves[16] = {"sistema", "base",         "sincronizar", "cnpj",
                                           "baseKO",  "codEmpresaKO", "baseLU",      "codEmpresaLU",
                                           "baseTA",  "codEmpresaTA", "baseWE",      "codEmpresaWE",
                                           "baseMI",  "codEmpresaMI", "codEmpresa",  "sincronizacaoInicial"};
    ordered_json r = ordered_json::array();
    auto& lista = r.get_ref<ordered_json::array_t&>();
    auto con = ambiente_.ctx().banco().ler();
    Consulta q(*con, sql);
    while (q.proxima()) {
        ordered_json o = ordered_json::object();
        auto& v = static_cast<ordered_json::object_t::Container&>(o.get_ref<ordered_json::object_t&>());
        v.reserve(16);
        v.emplace_back(chaves[0], "");
        v.emplace_back(chaves[1], "");
        v.emplace_back(chaves[2], q.texto(1));
        v.emplace_back(chaves[3], q.texto(0));
        for (int i = 0; i < 5; ++i) {
            v.emplace_back(chaves[4 + 2 * i], q.texto(2 + 2 * i));
            v.emplace_back(chaves[5 + 2 * i], q.inteiro(3 + 2 * i));
        }
        v.emplace_back(chaves[14], 0);
        v.emplace_back(chaves[15], q.texto(12));
        lista.push_back(std::move(o));
    }
    return r;
}

ordered_json TSincronizacaoServidor::opcoes(const std::string& cnpjTexto, const std::string& sistema) {
    std::string cnpj = TInscricaoFederal::somenteDigitos(cnpjTexto);
    int s = indiceSistema(sistema);
    std::string sigla = s >= 0 ? TSistemasIrmaos::siglas()[s] : sistema;
    // A whole synchronisation row, as the record writes it, with only the option's members set.
    auto opcao = [&](const std::string& base, int32_t codigo) {
        TSincronizacao o;
        o.setSistema(sigla);
        o.setCnpj(cnpj);
        o.setBase(base);
        o.setCodEmpresa(codigo);
        return o.toJSON();
    };
    ordered_json r = ordered_json::array({opcao(kNenhum, 0)});
    if (s < 0) return r;
    auto con = ambiente_.ctx().banco().ler();
    Consulta q(
        *con,
        "SELECT base, code FROM sync_occurrences WHERE tax_number = ? AND system = ? ORDER BY base, code",
        cnpj, sigla);
    while (q.proxima())
        r.push_back(opcao(q.texto(0), q.inteiro(1)));
    return r;
}

void TSincronizacaoServidor::inserirEmpresas(const ordered_json& lista, bool comSincronizar) {
    if (!lista.is_array()) throw ErroVORA("Lista de empresas inválida.");
    Transacao t(ambiente_.ctx().banco());
    auto& con = t.conexao();
    for (auto& e : lista) {
        std::string cnpj = TInscricaoFederal::somenteDigitos(LeitorJson::texto(e, "cnpj").value_or(""));
        Linha l;
        {
            Consulta q(con, "SELECT tax_number FROM sync_companies WHERE tax_number = ?", cnpj);
            if (cnpj.empty() || !q.proxima())
                throw ErroVORA("CNPJ " + cnpj + " não encontrado na sincronização.");
        }
        l = carregar(con, &cnpj).at(cnpj);
        for (int s = 0; s < 5; ++s) {
            const std::string sigla = TSistemasIrmaos::siglas()[s];
            auto base = LeitorJson::texto(e, ("base" + std::string(kSufixo[s])).c_str());
            int32_t codigo =
                LeitorJson::inteiro(e, ("codEmpresa" + std::string(kSufixo[s])).c_str()).value_or(0);
            if (!base || base->empty()) continue; // not sent: unchanged
            std::vector<std::pair<std::string, int32_t>> oc;
            {
                Consulta q(con,
                           "SELECT base, code FROM sync_occurrences WHERE tax_number = ? AND system = ? "
                           "ORDER BY base, code",
                           cnpj, sigla);
                while (q.proxima())
                    oc.emplace_back(q.texto(0), q.inteiro(1));
            }
            bool valido = *base == kNenhum || (*base == kVarios && oc.size() >= 2) ||
                          std::any_of(oc.begin(), oc.end(),
                                      [&](auto& o) { return o.first == *base && o.second == codigo; });
            if (!valido)
                throw ErroVORA("Opção inválida para o CNPJ " + cnpj + " no sistema " + sigla + ": '" + *base +
                               "' / " + std::to_string(codigo) + ".");
            if (*base == kNenhum || *base == kVarios) codigo = 0;
            std::string padrao = oc.empty() ? kNenhum : oc.size() == 1 ? oc[0].first : kVarios;
            int32_t codPadrao = oc.size() == 1 ? oc[0].second : 0;
            l.base[s] = *base;
            l.codigo[s] = codigo;
            l.escolha[s] = (*base != padrao || codigo != codPadrao) ? 1 : 0;
        }
        if (comSincronizar) {
            l.sincronizar = vora::maiusculas(LeitorJson::texto(e, "sincronizar").value_or("")) == "TRUE"
                                ? "TRUE"
                                : "FALSE";
            if (l.sincronizar == "TRUE" && l.resolvidos() < 2)
                throw ErroVORA("É necessário ter pelo menos 2 empresas selecionadas para realizar a "
                               "sincronização. CNPJ: " +
                               cnpj + ".");
        } else if (l.sincronizar == "TRUE" && l.resolvidos() < 2) {
            l.sincronizar = "FALSE";
        }
        l.atualizado = ambiente_.agoraIso();
        gravar(con, l);
    }
    t.confirmar();
}

bool TSincronizacaoServidor::existeConjuntoMarcado() {
    auto con = ambiente_.ctx().banco().ler();
    Consulta q(*con, "SELECT 1 FROM sync_companies WHERE selected = 'TRUE' LIMIT 1");
    return q.proxima();
}

ordered_json TSincronizacaoServidor::campos(const std::string& siglaTexto, const std::string& cnpjTexto) {
    ordered_json r = ordered_json::array();
    int s = indiceSistema(siglaTexto);
    std::string cnpj = TInscricaoFederal::somenteDigitos(cnpjTexto);
    if (s < 0) return r;
    std::string base;
    int32_t codigo = 0;
    {
        auto con = ambiente_.ctx().banco().ler();
        auto m = carregar(*con, &cnpj);
        auto it = m.find(cnpj);
        if (it == m.end() || !resolvido(it->second.base[s]) || it->second.codigo[s] <= 0) return r;
        base = it->second.base[s];
        codigo = it->second.codigo[s];
    }
    const std::string sigla = TSistemasIrmaos::siglas()[s];
    try {
        TBaseEmpresas b(ambiente_.irmaos().arquivoBase(sigla, base));
        auto reg = b.empresa(codigo);
        if (!reg) return r;
        ordered_json j;
        j["sistema"] = sigla;
        j["grupo"] = base;
        j["codigoEmpresa"] = std::to_string(codigo);
        const auto& cols = TRegistroEmpresa::colunas();
        for (int i = 0; i < TRegistroEmpresa::kColunas; ++i) {
            if (TRegistroEmpresa::colunaInteira(i))
                j[cols[i]] = LeitorJson::lerInteiro(reg->valores[i]).value_or(0);
            else
                j[cols[i]] = reg->valores[i];
        }
        r.push_back(j);
    } catch (const std::exception&) {
    }
    return r;
}

int TSincronizacaoServidor::propagarInicialPorEmpresa(const ordered_json& lista) {
    if (!lista.is_array()) throw ErroVORA("Dados inválidos.");
    auto& ctx = ambiente_.ctx();
    struct Trabalho {
        Linha linha;
        TRegistroEmpresa valores;
    };
    std::vector<Trabalho> trabalhos;
    {
        auto con = ctx.banco().ler();
        auto m = carregar(*con);
        for (auto& e : lista) {
            std::string cnpj =
                TInscricaoFederal::somenteDigitos(LeitorJson::texto(e, "inscricaoFederal").value_or(""));
            auto it = m.find(cnpj);
            if (cnpj.empty() || it == m.end())
                throw ErroVORA("CNPJ " + cnpj + " não encontrado na sincronização.");
            Trabalho w{it->second, {}};
            for (auto& r : kRegras) {
                std::string v = LeitorJson::texto(e, r.chave).value_or("");
                if (r.maximo && vora::caracteres(v) > static_cast<size_t>(r.maximo))
                    throw ErroVORA(std::string("No campo '") + r.legenda + "' são permitidos no máximo '" +
                                   std::to_string(r.maximo) + "' caracteres.");
                w.valores.setValor(r.chave, v);
            }
            size_t endereco = 0;
            for (auto k : {"logradouro", "endereco", "numero", "complemento"})
                endereco += vora::caracteres(w.valores.valor(k));
            if (endereco > 50)
                throw ErroVORA("O conjunto dos campos de endereço pode ter no máximo '50' caracteres.");
            std::string tipo = w.valores.valor("tipoOrgaoRegistro");
            if (tipo.empty()) tipo = "0";
            if (tipo != "0" && tipo != "1" && tipo != "2") throw ErroVORA("Tipo Órgão Registro inválido.");
            w.valores.setValor("tipoOrgaoRegistro", tipo);
            for (auto [k, legenda] :
                 {std::pair{"dataBaixa", "Data Baixa"}, {"dataAlteracaoOrgaoRegistro", "Data Junta"}}) {
                std::string v = w.valores.valor(k);
                if (v.empty()) v = "0";
                auto n = LeitorJson::lerInteiro(v);
                if (!n || !dataValida(*n))
                    throw ErroVORA(std::string("Data inválida no campo '") + legenda + "'.");
                w.valores.setValor(k, std::to_string(*n));
            }
            if (w.linha.resolvidos() < 2)
                throw ErroVORA("É necessário ter pelo menos 2 empresas selecionadas para realizar a "
                               "sincronização. CNPJ: " +
                               cnpj + ".");
            trabalhos.push_back(std::move(w));
        }
    }
    auto irmaos = ambiente_.irmaos();
    const std::string agora = ambiente_.agoraIso();
    int sistemas = 0;
    for (auto& w : trabalhos) {
        std::vector<std::string> gravados;
        for (int s = 0; s < 5; ++s) {
            if (!resolvido(w.linha.base[s]) || w.linha.codigo[s] <= 0) continue;
            const std::string sigla = TSistemasIrmaos::siglas()[s];
            try {
                TBaseEmpresas b(irmaos.arquivoBase(sigla, w.linha.base[s]));
                TRegistroEmpresa r = w.valores;
                r.codigo = w.linha.codigo[s];
                b.iniciar();
                if (!b.gravarCampos(r, agora)) {
                    b.desfazer();
                    throw std::runtime_error("empresa " + std::to_string(r.codigo) + " não encontrada");
                }
                b.confirmar();
                gravados.push_back(sigla + "/" + w.linha.base[s]);
                ++sistemas;
            } catch (const std::exception& e) {
                std::string lista;
                for (auto& g : gravados)
                    lista += (lista.empty() ? "" : ", ") + g;
                std::string f = "Falha ao gravar o CNPJ " + w.linha.cnpj + " no sistema " + sigla + ": " +
                                e.what() + "." + (lista.empty() ? "" : " Já gravados: " + lista + ".");
                ctx.log().escrever(10001, f);
                throw ErroVORA(f);
            }
        }
        Transacao t(ctx.banco());
        Consulta(t.conexao(),
                 "UPDATE sync_companies SET selected = 'TRUE', initial_sync = 'TRUE', updated_at = ? WHERE "
                 "tax_number = ?",
                 agora, w.linha.cnpj)
            .executar();
        t.confirmar();
    }
    return sistemas;
}

bool TSincronizacaoServidor::processarInicial(const std::string& siglaTexto, int32_t usuario) {
    std::string sigla = vora::maiusculas(siglaTexto);
    if (sigla != "KORA" && sigla != "LUVE" && sigla != "TANE")
        throw ErroVORA("Sistema base inválido: '" + siglaTexto + "'.");
    const int origem = indiceSistema(sigla);
    auto& ctx = ambiente_.ctx();
    std::map<std::string, Linha> linhas;
    {
        auto con = ctx.banco().ler();
        linhas = carregar(*con);
    }
    auto irmaos = ambiente_.irmaos();
    Bases bases(irmaos);
    const std::string agora = ambiente_.agoraIso();
    int feitas = 0;
    std::vector<std::string> cnpjs;
    for (auto& [n, l] : linhas) {
        if (!resolvido(l.base[origem]) || l.codigo[origem] <= 0 || l.resolvidos() < 2) continue;
        auto fonte = bases.abrir(origem, l.base[origem]).empresa(l.codigo[origem]);
        if (!fonte) continue;
        for (int s = 0; s < 5; ++s) {
            if (s == origem || !resolvido(l.base[s]) || l.codigo[s] <= 0) continue;
            TRegistroEmpresa r = *fonte;
            r.codigo = l.codigo[s];
            bases.abrir(s, l.base[s]).gravarCampos(r, agora);
        }
        ctx.log().escrever(10005,
                           "Sincronização inicial do CNPJ " + n + " a partir do sistema " + sigla + ".");
        cnpjs.push_back(n);
        ++feitas;
    }
    if (feitas) {
        Transacao t(ctx.banco());
        for (auto& n : cnpjs)
            Consulta(t.conexao(),
                     "UPDATE sync_companies SET selected = 'TRUE', initial_sync = 'TRUE', updated_at = ? "
                     "WHERE tax_number = ?",
                     agora, n)
                .executar();
        ctx.log().escrever(t.conexao(), 10005,
                           "Sincronização inicial a partir do sistema " + sigla + ": " +
                               std::to_string(feitas) + " empresa(s).");
        NovaMensagem m;
        m.sistemaDestino = 10007;
        m.tipo = 10003;
        m.titulo = "Sincronização inicial concluída";
        m.mensagem = "Sincronização inicial a partir do sistema " + sigla + ": " + std::to_string(feitas) +
                     " empresa(s) sincronizada(s).";
        CaixaMensagens::entregar(t.conexao(), ctx.relogio(), usuario, m);
        t.confirmar();
    }
    return feitas > 0;
}

TResultadoTarefa TSincronizacaoServidor::propagar(const TResultadoTarefa::Registro& registrar) {
    auto& ctx = ambiente_.ctx();
    std::map<std::string, Linha> linhas;
    {
        auto con = ctx.banco().ler();
        linhas = carregar(*con);
    }
    auto irmaos = ambiente_.irmaos();
    Bases bases(irmaos);
    int alteradas = 0, falhas = 0, conferidas = 0;
    std::string primeiraFalha;
    for (auto& [n, l] : linhas) {
        if (l.sincronizar != "TRUE" || l.inicial != "TRUE" || l.resolvidos() < 2) continue;
        ++conferidas;
        try {
            std::vector<std::pair<int, TRegistroEmpresa>> regs;
            for (int s = 0; s < 5; ++s) {
                if (!resolvido(l.base[s]) || l.codigo[s] <= 0) continue;
                auto r = bases.abrir(s, l.base[s]).empresa(l.codigo[s]);
                if (!r)
                    throw std::runtime_error("empresa " + std::to_string(l.codigo[s]) +
                                             " não encontrada na base '" + l.base[s] + "' do sistema " +
                                             TSistemasIrmaos::siglas()[s]);
                regs.emplace_back(s, *r);
            }
            auto fonte = std::max_element(regs.begin(), regs.end(), [](auto& a, auto& b) {
                return a.second.atualizadoEm < b.second.atualizadoEm;
            });
            bool mudou = false;
            for (auto& [s, r] : regs) {
                bool igual =
                    std::equal(r.valores.begin() + 1, r.valores.end(), fonte->second.valores.begin() + 1);
                if (igual) continue;
                TRegistroEmpresa novo = fonte->second;
                novo.codigo = r.codigo;
                bases.abrir(s, l.base[s]).gravarCampos(novo, fonte->second.atualizadoEm);
                mudou = true;
            }
            if (mudou) {
                ++alteradas;
                registrar(10005, "Sincronização do CNPJ " + n + ": dados de " +
                                     TSistemasIrmaos::siglas()[fonte->first] + " propagados.");
            }
        } catch (const std::exception& e) {
            ++falhas;
            std::string f = "Sincronização do CNPJ " + n + ": " + e.what() + ".";
            if (primeiraFalha.empty()) primeiraFalha = f;
            registrar(10001, f);
        }
    }
    std::string resumo =
        std::to_string(alteradas) + " de " + std::to_string(conferidas) + " empresa(s) atualizada(s)";
    if (falhas) {
        auto r =
            TResultadoTarefa::falha("Falha na sincronização dos cadastros",
                                    resumo + "; " + std::to_string(falhas) + " com falha. " + primeiraFalha);
        return r;
    }
    TResultadoTarefa r;
    r.alterou = alteradas > 0;
    r.resumo = resumo;
    if (r.alterou) {
        r.titulo = "Sincronização dos cadastros";
        r.mensagem = "Sincronização dos cadastros: " + resumo + ".";
    }
    return r;
}
