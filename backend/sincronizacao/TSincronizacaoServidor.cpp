/*
 * Synchronises company registrations across five sibling systems, whose companies live in base
 * files opened as TBaseEmpresas. The steps run in order. inserirBases saves which bases take part.
 * processar reads those bases and rebuilds the tax-number table through TRepositorioSincronizacao.
 * inserirEmpresas records the operator's base and code choices. propagarInicialPorEmpresa or
 * processarInicial write a first copy of each company and mark its row as initially synchronised.
 * propagar then keeps marked rows equal by copying the most recently updated record to the other
 * systems. The settings bases_selected and companies_processed record that the first two steps
 * have run.
 */
#include "backend/sincronizacao/TSincronizacaoServidor.h"

#include <algorithm>
#include <memory>

#include "backend/Catalogo.h"
#include "backend/Contexto.h"
#include "backend/Envelope.h"
#include "backend/EscritorJson.h"
#include "backend/LeitorJson.h"
#include "backend/RegistroLog.h"
#include "backend/Transacao.h"
#include "backend/mensagens/TRepositorioMensagens.h"
#include "backend/sistemas/TBaseEmpresas.h"
#include "backend/sistemas/TInscricaoFederal.h"
#include "backend/sistemas/TSistemasIrmaos.h"
#include "backend/tarefas/TAmbienteTarefas.h"
#include "backend/tarefas/TRepositorioAjustes.h"
#include "model/ErroVORA.h"
#include "model/TSincronizacao.h"
#include "model/Texto.h"
#include "model/Tipos.h"

using nlohmann::ordered_json;

namespace {
// Index i gives the JSON member suffix for system i. The loops below pair it with siglas()[s] for
// the same s.
const char* sufixoSistema[5] = {"KO", "LU", "TA", "WE", "MI"};

// Accepts a sigla in any letter case, or a numeric system id, which is turned into its sigla and
// looked up again. Anything else returns -1.
int indiceSistema(const std::string& sigla) {
    const auto& s = TSistemasIrmaos::siglas();
    auto it = std::find(s.begin(), s.end(), vora::maiusculas(sigla));
    if (it != s.end()) return static_cast<int>(it - s.begin());
    if (auto id = LeitorJson::lerInteiro(sigla)) return indiceSistema(TSistemasIrmaos::siglaDoId(*id));
    return -1;
}

// Only a base naming a real base is resolved. kNenhum and kVarios are markers, and an empty base
// was never set.
bool resolvido(const std::string& base) {
    return !base.empty() && base != TSincronizacaoServidor::kNenhum &&
           base != TSincronizacaoServidor::kVarios;
}

// Same members and order as escreverListagem writes, but without the option counts.
ordered_json linhaJson(const TSincronizacaoServidor::Linha& l) {
    ordered_json j;
    j["sistema"] = "";
    j["base"] = "";
    j["sincronizar"] = l.sincronizar;
    j["cnpj"] = l.cnpj;
    for (int i = 0; i < 5; ++i) {
        j[std::string("base") + sufixoSistema[i]] = l.base[i];
        j[std::string("codEmpresa") + sufixoSistema[i]] = l.codigo[i];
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

// v is YYYYMMDD as one integer, and 0 means no date. The year is v / 10000, the month is the
// middle two digits and the day is the last two. February gets 29 days only in leap years, so a
// year divisible by 100 but not by 400 keeps 28.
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
        // The unique_ptr in the map keeps each opened base alive until this object is destroyed.
        // References already returned stay valid, because map nodes do not move when others are
        // added.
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

bool TSincronizacaoServidor::basesJaForamSelecionadas() {
    auto con = ambiente_.ctx().banco().ler();
    // Reads the flag inserirBases writes. A missing setting or any value other than "1" means no.
    return TRepositorioAjustes(*con).ler("bases_selected").value_or("") == "1";
}

bool TSincronizacaoServidor::existeBasesMarcadas() {
    auto con = ambiente_.ctx().banco().ler();
    return TRepositorioSincronizacao(*con).existeBaseMarcada();
}

ordered_json TSincronizacaoServidor::bases(const ordered_json& sistema) {
    ordered_json r = ordered_json::array();
    auto id = Catalogo::sistemaDeDocumento(sistema);
    // A document that names no known system yields an empty array rather than an error.
    if (!id) return r;
    for (auto& b : ambiente_.irmaos().bases(TSistemasIrmaos::siglaDoId(*id)))
        r.push_back(b);
    return r;
}

ordered_json TSincronizacaoServidor::basesSelecionadas() {
    ordered_json r = ordered_json::array();
    auto con = ambiente_.ctx().banco().ler();
    for (const auto& b : TRepositorioSincronizacao(*con).bases()) {
        // Each saved base goes out in the full row shape: linhaJson of an empty Linha, then
        // sistema, base and sincronizar overwritten and the per-system bases cleared.
        Linha l;
        auto j = linhaJson(l);
        j["sistema"] = b.sistema;
        j["base"] = b.base;
        j["sincronizar"] = b.sincronizar;
        for (int i = 0; i < 5; ++i)
            j[std::string("base") + sufixoSistema[i]] = "";
        r.push_back(j);
    }
    return r;
}

void TSincronizacaoServidor::inserirBases(const ordered_json& lista) {
    if (!lista.is_array()) throw ErroVORA("Seleção de bases inválida.");
    auto irmaos = ambiente_.irmaos();
    std::vector<TRepositorioSincronizacao::BaseSalva> linhas;
    for (auto& e : lista) {
        std::string sigla = vora::maiusculas(LeitorJson::texto(e, "sistema").value_or(""));
        std::string base = LeitorJson::texto(e, "base").value_or("");
        // The whole list is checked before anything is written, so one bad entry leaves the saved
        // selection untouched.
        if (!TSistemasIrmaos::ehIrma(sigla) || !irmaos.existeBase(sigla, base))
            throw ErroVORA("A base '" + base + "' não existe no sistema " + sigla + ".");
        // Anything other than a case-insensitive "TRUE" is stored as "FALSE".
        std::string s =
            vora::maiusculas(LeitorJson::texto(e, "sincronizar").value_or("")) == "TRUE" ? "TRUE" : "FALSE";
        linhas.push_back({sigla, base, s});
    }
    // Replacing the selection and setting bases_selected share one transaction, so the two are
    // confirmed together.
    Transacao t(ambiente_.ctx().banco());
    TRepositorioSincronizacao(t.conexao()).substituirBases(linhas);
    TRepositorioAjustes(t.conexao()).gravar("bases_selected", "1");
    t.confirmar();
}

bool TSincronizacaoServidor::empresasJaForamSincronizadas() {
    auto con = ambiente_.ctx().banco().ler();
    return TRepositorioAjustes(*con).ler("companies_processed").value_or("") == "1";
}

ordered_json TSincronizacaoServidor::processar() {
    auto& ctx = ambiente_.ctx();
    auto irmaos = ambiente_.irmaos();
    std::vector<std::pair<std::string, std::string>> marcadas;
    {
        auto con = ctx.banco().ler();
        for (const auto& b : TRepositorioSincronizacao(*con).bases())
            if (b.sincronizar == "TRUE") marcadas.emplace_back(b.sistema, b.base);
    }
    // tax number -> per system, its (base, code) occurrences
    std::map<std::string, std::array<std::vector<std::pair<std::string, int32_t>>, 5>> ocorrencias;
    int descartadas = 0;
    for (auto& [sigla, base] : marcadas) {
        int s = indiceSistema(sigla);
        // Bases of a system that indiceSistema does not know are skipped without error.
        if (s < 0) continue;
        try {
            // Opened read-only. A base that cannot be read aborts the whole processing before the
            // transaction starts, so the previous table stays as it was.
            TBaseEmpresas db(irmaos.arquivoBase(sigla, base), TBaseEmpresas::SomenteLeitura{});
            db.somenteLeitura();
            for (const auto& e : db.inscricoes()) {
                if (e.baixada) continue; // closed companies are not synchronised
                std::string n = TInscricaoFederal::somenteDigitos(e.inscricaoFederal);
                // Only 11- or 14-digit numbers, after non-digits are stripped, are kept. The
                // others are counted for the warning logged below.
                if (n.size() != 11 && n.size() != 14) {
                    ++descartadas;
                    continue;
                }
                // One tax number may appear several times in one system, in several bases or under
                // different codes, and every appearance is collected.
                ocorrencias[n][s].emplace_back(base, e.codigo);
            }
        } catch (const std::exception& e) {
            throw ErroVORA("Não foi possível ler a base '" + base + "' do sistema " + sigla + ": " +
                           e.what() + ".");
        }
    }
    const std::string agora = ambiente_.agoraIso();
    Transacao t(ctx.banco());
    auto& con = t.conexao();
    TRepositorioSincronizacao tabela(con);
    // Old rows are read before limpar so the operator's choices can be carried over.
    auto antigas = tabela.linhas();
    // Only tax numbers found in this run are written back below, so rows for companies no longer
    // found anywhere disappear.
    tabela.limpar();
    int rebaixadas = 0;
    for (auto& [n, porSistema] : ocorrencias) {
        Linha l;
        auto it = antigas.find(n);
        bool existia = it != antigas.end();
        if (existia) l = it->second;
        l.cnpj = n;
        for (int s = 0; s < 5; ++s) {
            auto& oc = porSistema[s];
            // Counted as the table holds them: one per base and code.
            l.ocorrencias[s] = 0;
            for (auto& [b, c] : oc)
                l.ocorrencias[s] += tabela.inserirOcorrencia(n, TSistemasIrmaos::siglas()[s], b, c);
            bool manter = false;
            // An earlier operator choice survives only while it is still possible. kNenhum needs
            // at least one occurrence, and a chosen base and code must be found again exactly.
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
            // Without a kept choice, the default follows the occurrence count: none gives kNenhum,
            // one gives that base and code, and more gives kVarios with code 0 for the operator to
            // settle.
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
        // New tax numbers start unselected and not initially synchronised. A selected row that now
        // resolves fewer than two systems is unselected and counted for the warning.
        if (!existia) {
            l.sincronizar = "FALSE";
            l.inicial = "";
        } else if (l.sincronizar == "TRUE" && l.resolvidos() < 2) {
            l.sincronizar = "FALSE";
            ++rebaixadas;
        }
        l.atualizado = agora;
        tabela.gravar(l);
    }
    if (descartadas)
        ctx.log().escrever(con, RegistroLog::aviso,
                           "Sincronização: " + std::to_string(descartadas) +
                               " cadastro(s) com inscrição federal inválida ignorado(s).");
    if (rebaixadas)
        ctx.log().escrever(
            con, RegistroLog::aviso,
            "Sincronização: " + std::to_string(rebaixadas) +
                " empresa(s) deixaram de ser sincronizadas por ter menos de 2 sistemas resolvidos.");
    // The companies_processed flag is set in the same transaction as the rebuilt table.
    TRepositorioAjustes(con).gravar("companies_processed", "1");
    t.confirmar();
    // The count returned is the number of distinct valid tax numbers found.
    return Envelope::sucesso(static_cast<int64_t>(ocorrencias.size()),
                             "Sincronização processada: " + std::to_string(ocorrencias.size()) +
                                 " empresas em " + std::to_string(marcadas.size()) + " bases.");
}

void TSincronizacaoServidor::escreverEmpresas(const std::string& ordemTexto, EscritorJson& e) {
    // Maps the order name, in any letter case, to a system index. Any other name leaves -1, and
    // the listing then sorts by tax number alone.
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
    auto con = ambiente_.ctx().banco().ler();
    TRepositorioSincronizacao(*con).escreverListagem(s, e);
}

ordered_json TSincronizacaoServidor::opcoes(const std::string& cnpjTexto, const std::string& sistema) {
    std::string cnpj = TInscricaoFederal::somenteDigitos(cnpjTexto);
    int s = indiceSistema(sistema);
    // For an unknown system the sigla is passed on as received.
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
    // The list always starts with the kNenhum option, and for an unknown system that option is all
    // it returns.
    ordered_json r = ordered_json::array({opcao(kNenhum, 0)});
    if (s < 0) return r;
    auto con = ambiente_.ctx().banco().ler();
    // Then one option per stored occurrence, in the base and code order the repository returns.
    for (const auto& o : TRepositorioSincronizacao(*con).ocorrencias(cnpj, sigla))
        r.push_back(opcao(o.base, o.codigo));
    return r;
}

void TSincronizacaoServidor::inserirEmpresas(const ordered_json& lista, bool comSincronizar) {
    if (!lista.is_array()) throw ErroVORA("Lista de empresas inválida.");
    // The whole list is written in one transaction, and any error throws before confirmar is
    // reached.
    Transacao t(ambiente_.ctx().banco());
    TRepositorioSincronizacao tabela(t.conexao());
    for (auto& e : lista) {
        std::string cnpj = TInscricaoFederal::somenteDigitos(LeitorJson::texto(e, "cnpj").value_or(""));
        // An empty tax number is rejected like an unknown one.
        auto atual = cnpj.empty() ? std::nullopt : tabela.linha(cnpj);
        if (!atual) throw ErroVORA("CNPJ " + cnpj + " não encontrado na sincronização.");
        Linha l = *atual;
        for (int s = 0; s < 5; ++s) {
            const std::string sigla = TSistemasIrmaos::siglas()[s];
            auto base = LeitorJson::texto(e, ("base" + std::string(sufixoSistema[s])).c_str());
            int32_t codigo =
                LeitorJson::inteiro(e, ("codEmpresa" + std::string(sufixoSistema[s])).c_str()).value_or(0);
            // A system whose base is missing or empty keeps its stored base, code and choice.
            if (!base || base->empty()) continue; // not sent: unchanged
            const auto oc = tabela.ocorrencias(cnpj, sigla);
            // kNenhum is always accepted. kVarios is accepted only when the company has two or
            // more occurrences in that system. Otherwise the base and code must match a stored
            // occurrence.
            bool valido = *base == kNenhum || (*base == kVarios && oc.size() >= 2) ||
                          std::any_of(oc.begin(), oc.end(),
                                      [&](auto& o) { return o.base == *base && o.codigo == codigo; });
            if (!valido)
                throw ErroVORA("Opção inválida para o CNPJ " + cnpj + " no sistema " + sigla + ": '" + *base +
                               "' / " + std::to_string(codigo) + ".");
            // The marker bases always carry code 0, whatever code was sent.
            if (*base == kNenhum || *base == kVarios) codigo = 0;
            std::string padrao = oc.empty() ? kNenhum : oc.size() == 1 ? oc[0].base : kVarios;
            int32_t codPadrao = oc.size() == 1 ? oc[0].codigo : 0;
            l.base[s] = *base;
            l.codigo[s] = codigo;
            // escolha is set only when the value differs from the default processar would pick, so
            // only real choices survive the next processing. With a single occurrence (B, 5),
            // sending B, 5 gives 0 and sending kNenhum gives 1.
            l.escolha[s] = (*base != padrao || codigo != codPadrao) ? 1 : 0;
        }
        // With comSincronizar the sent flag is applied, and selecting a row that resolves fewer
        // than two systems is refused. Without it, such a row is unselected without error.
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
        tabela.gravar(l);
    }
    t.confirmar();
}

bool TSincronizacaoServidor::existeConjuntoMarcado() {
    auto con = ambiente_.ctx().banco().ler();
    return TRepositorioSincronizacao(*con).existeLinhaMarcada();
}

ordered_json TSincronizacaoServidor::campos(const std::string& siglaTexto, const std::string& cnpjTexto) {
    ordered_json r = ordered_json::array();
    int s = indiceSistema(siglaTexto);
    std::string cnpj = TInscricaoFederal::somenteDigitos(cnpjTexto);
    // An unknown system, a missing row or an unresolved system gives an empty array.
    if (s < 0) return r;
    std::string base;
    int32_t codigo = 0;
    {
        auto con = ambiente_.ctx().banco().ler();
        auto l = TRepositorioSincronizacao(*con).linha(cnpj);
        if (!l || !resolvido(l->base[s]) || l->codigo[s] <= 0) return r;
        base = l->base[s];
        codigo = l->codigo[s];
    }
    const std::string sigla = TSistemasIrmaos::siglas()[s];
    try {
        // Opened read-only. A read error or a company code missing from the base also ends with
        // the empty array, through the empty catch below.
        TBaseEmpresas b(ambiente_.irmaos().arquivoBase(sigla, base), TBaseEmpresas::SomenteLeitura{});
        auto reg = b.empresa(codigo);
        if (!reg) return r;
        ordered_json j;
        j["sistema"] = sigla;
        j["grupo"] = base;
        j["codigoEmpresa"] = std::to_string(codigo);
        const auto& cols = TRegistroEmpresa::colunas();
        for (int i = 0; i < TRegistroEmpresa::kColunas; ++i) {
            // Integer columns go out as numbers, with text that does not parse becoming 0. The
            // other columns go out as stored text.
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
    // Phase one validates every entry against the table before any base file is written, so a bad
    // entry anywhere aborts with nothing changed.
    std::vector<Trabalho> trabalhos;
    {
        auto con = ctx.banco().ler();
        auto m = TRepositorioSincronizacao(*con).linhas();
        for (auto& e : lista) {
            std::string cnpj =
                TInscricaoFederal::somenteDigitos(LeitorJson::texto(e, "inscricaoFederal").value_or(""));
            auto it = m.find(cnpj);
            if (cnpj.empty() || it == m.end())
                throw ErroVORA("CNPJ " + cnpj + " não encontrado na sincronização.");
            Trabalho w{it->second, {}};
            for (auto& r : kRegras) {
                std::string v = LeitorJson::texto(e, r.chave).value_or("");
                // Length is counted in characters with vora::caracteres, not bytes. A maximo of 0
                // skips the check.
                if (r.maximo && vora::caracteres(v) > static_cast<size_t>(r.maximo))
                    throw ErroVORA(std::string("No campo '") + r.legenda + "' são permitidos no máximo '" +
                                   std::to_string(r.maximo) + "' caracteres.");
                w.valores.setValor(r.chave, v);
            }
            // The four address fields together may hold at most 50 characters, even though
            // endereco and complemento alone each allow 50.
            size_t endereco = 0;
            for (auto k : {"logradouro", "endereco", "numero", "complemento"})
                endereco += vora::caracteres(w.valores.valor(k));
            if (endereco > 50)
                throw ErroVORA("O conjunto dos campos de endereço pode ter no máximo '50' caracteres.");
            std::string tipo = w.valores.valor("tipoOrgaoRegistro");
            // An empty registration type means 0, and only 0, 1 and 2 are accepted.
            if (tipo.empty()) tipo = "0";
            if (tipo != "0" && tipo != "1" && tipo != "2") throw ErroVORA("Tipo Órgão Registro inválido.");
            w.valores.setValor("tipoOrgaoRegistro", tipo);
            for (auto [k, legenda] :
                 {std::pair{"dataBaixa", "Data Baixa"}, {"dataAlteracaoOrgaoRegistro", "Data Junta"}}) {
                std::string v = w.valores.valor(k);
                // An empty date means 0, no date. The value is stored back as the digits of the
                // parsed integer.
                if (v.empty()) v = "0";
                auto n = LeitorJson::lerInteiro(v);
                if (!n || !dataValida(*n))
                    throw ErroVORA(std::string("Data inválida no campo '") + legenda + "'.");
                w.valores.setValor(k, std::to_string(*n));
            }
            // The row must resolve at least two systems, or there would be nothing to copy
            // between.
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
    // Phase two writes each resolved system in its own base transaction: iniciar, then
    // gravarCampos, then confirmar, or desfazer when the company code is not in the base.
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
                // The error lists the systems already written for this company, because those
                // bases were confirmed and keep the new values.
                std::string lista;
                for (auto& g : gravados)
                    lista += (lista.empty() ? "" : ", ") + g;
                std::string f = "Falha ao gravar o CNPJ " + w.linha.cnpj + " no sistema " + sigla + ": " +
                                e.what() + "." + (lista.empty() ? "" : " Já gravados: " + lista + ".");
                ctx.log().escrever(RegistroLog::erro, f);
                throw ErroVORA(f);
            }
        }
        // A row is marked initially synchronised only after every system of its company was
        // written. Companies handled before a failure stay marked.
        Transacao t(ctx.banco());
        TRepositorioSincronizacao(t.conexao()).marcarSincronizada(w.linha.cnpj, agora);
        t.confirmar();
    }
    // Counts base writes summed over all companies, not companies.
    return sistemas;
}

bool TSincronizacaoServidor::processarInicial(const std::string& siglaTexto, int32_t usuario) {
    std::string sigla = vora::maiusculas(siglaTexto);
    // Only KORA, LUVE or TANE can be the source.
    if (sigla != "KORA" && sigla != "LUVE" && sigla != "TANE")
        throw ErroVORA("Sistema base inválido: '" + siglaTexto + "'.");
    const int origem = indiceSistema(sigla);
    auto& ctx = ambiente_.ctx();
    std::map<std::string, Linha> linhas;
    {
        auto con = ctx.banco().ler();
        linhas = TRepositorioSincronizacao(*con).linhas();
    }
    auto irmaos = ambiente_.irmaos();
    Bases bases(irmaos);
    const std::string agora = ambiente_.agoraIso();
    int feitas = 0;
    std::vector<std::string> cnpjs;
    for (auto& [n, l] : linhas) {
        // A row takes part only when the source system is resolved and at least two systems are. A
        // source code missing from its base skips the row without error.
        if (!resolvido(l.base[origem]) || l.codigo[origem] <= 0 || l.resolvidos() < 2) continue;
        auto fonte = bases.abrir(origem, l.base[origem]).empresa(l.codigo[origem]);
        if (!fonte) continue;
        for (int s = 0; s < 5; ++s) {
            if (s == origem || !resolvido(l.base[s]) || l.codigo[s] <= 0) continue;
            // Each target receives the source record with its own company code put in place of the
            // source's.
            TRegistroEmpresa r = *fonte;
            r.codigo = l.codigo[s];
            // Bases reuses open files, so a base shared by many companies is opened once per call.
            bases.abrir(s, l.base[s]).gravarCampos(r, agora);
        }
        ctx.log().escrever(RegistroLog::evolucao,
                           "Sincronização inicial do CNPJ " + n + " a partir do sistema " + sigla + ".");
        cnpjs.push_back(n);
        ++feitas;
    }
    // Marking, the summary log and the user's message share one transaction, and are written only
    // when some company was copied.
    if (feitas) {
        Transacao t(ctx.banco());
        TRepositorioSincronizacao tabela(t.conexao());
        for (auto& n : cnpjs)
            tabela.marcarSincronizada(n, agora);
        ctx.log().escrever(t.conexao(), RegistroLog::evolucao,
                           "Sincronização inicial a partir do sistema " + sigla + ": " +
                               std::to_string(feitas) + " empresa(s).");
        NovaMensagem m;
        m.sistemaDestino = siVORA;
        m.tipo = tmSucesso;
        m.titulo = "Sincronização inicial concluída";
        m.mensagem = "Sincronização inicial a partir do sistema " + sigla + ": " + std::to_string(feitas) +
                     " empresa(s) sincronizada(s).";
        TRepositorioMensagens(t.conexao()).entregar(ctx.relogio(), usuario, m);
        t.confirmar();
    }
    return feitas > 0;
}

TResultadoTarefa TSincronizacaoServidor::propagar(const TResultadoTarefa::Registro& registrar) {
    auto& ctx = ambiente_.ctx();
    std::map<std::string, Linha> linhas;
    {
        auto con = ctx.banco().ler();
        linhas = TRepositorioSincronizacao(*con).linhas();
    }
    auto irmaos = ambiente_.irmaos();
    Bases bases(irmaos);
    int alteradas = 0, falhas = 0, conferidas = 0;
    std::string primeiraFalha;
    for (auto& [n, l] : linhas) {
        // Only rows that are selected, initially synchronised and resolving at least two systems
        // are checked.
        if (l.sincronizar != "TRUE" || l.inicial != "TRUE" || l.resolvidos() < 2) continue;
        ++conferidas;
        try {
            std::vector<std::pair<int, TRegistroEmpresa>> regs;
            for (int s = 0; s < 5; ++s) {
                if (!resolvido(l.base[s]) || l.codigo[s] <= 0) continue;
                auto r = bases.abrir(s, l.base[s]).empresa(l.codigo[s]);
                // A missing company fails this tax number only. The catch counts it, and the loop
                // goes on with the next row.
                if (!r)
                    throw std::runtime_error("empresa " + std::to_string(l.codigo[s]) +
                                             " não encontrada na base '" + l.base[s] + "' do sistema " +
                                             TSistemasIrmaos::siglas()[s]);
                regs.emplace_back(s, *r);
            }
            // The source is the record with the greatest atualizadoEm. On a tie max_element keeps
            // the first, which is the lowest system index.
            auto fonte = std::max_element(regs.begin(), regs.end(), [](auto& a, auto& b) {
                return a.second.atualizadoEm < b.second.atualizadoEm;
            });
            bool mudou = false;
            for (auto& [s, r] : regs) {
                // Element 0 of valores is left out of the comparison, so records that differ only
                // there are not rewritten.
                bool igual =
                    std::equal(r.valores.begin() + 1, r.valores.end(), fonte->second.valores.begin() + 1);
                if (igual) continue;
                TRegistroEmpresa novo = fonte->second;
                novo.codigo = r.codigo;
                // gravarCampos is given the source's update time, not the current time.
                bases.abrir(s, l.base[s]).gravarCampos(novo, fonte->second.atualizadoEm);
                mudou = true;
            }
            if (mudou) {
                ++alteradas;
                registrar(RegistroLog::evolucao, "Sincronização do CNPJ " + n + ": dados de " +
                                                     TSistemasIrmaos::siglas()[fonte->first] +
                                                     " propagados.");
            }
        } catch (const std::exception& e) {
            ++falhas;
            std::string f = "Sincronização do CNPJ " + n + ": " + e.what() + ".";
            if (primeiraFalha.empty()) primeiraFalha = f;
            registrar(RegistroLog::erro, f);
        }
    }
    std::string resumo =
        std::to_string(alteradas) + " de " + std::to_string(conferidas) + " empresa(s) atualizada(s)";
    // Any failure makes the whole result a failure carrying the first failure's text. Changes
    // already written for other rows stay in the bases.
    if (falhas) {
        auto r =
            TResultadoTarefa::falha("Falha na sincronização dos cadastros",
                                    resumo + "; " + std::to_string(falhas) + " com falha. " + primeiraFalha);
        return r;
    }
    TResultadoTarefa r;
    r.alterou = alteradas > 0;
    r.resumo = resumo;
    // Title and message are set only when some company changed.
    if (r.alterou) {
        r.titulo = "Sincronização dos cadastros";
        r.mensagem = "Sincronização dos cadastros: " + resumo + ".";
    }
    return r;
}
