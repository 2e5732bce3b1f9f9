// One layout for client and server: every answer that a model/ record also writes is read through
// that record and written back, and must give the server's very bytes (keys, order, values). The
// same calls, one or more per remote method, check that no answer carries a password or a hash.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <regex>
#include <set>

#include "ServidorTeste.h"
#include "backend/Consulta.h"
#include "backend/Contexto.h"
#include "backend/DataHora.h"
#include "backend/Transacao.h"
#include "backend/agenda/TRepositorioExecucoes.h"
#include "model/TAgenda.h"
#include "model/TConfiguracaoTarefa.h"
#include "model/TExecucoesPaginadas.h"
#include "model/TListaLogs.h"
#include "model/TMensagem.h"
#include "model/TMensagemAgendamento.h"
#include "model/TMensagensPaginadas.h"
#include "model/TNotificacao.h"
#include "model/TSincCampos.h"
#include "model/TSincronizacao.h"
#include "model/TUsuario.h"

using nlohmann::ordered_json;

namespace {

// The record's rewrite of an answer; empty when no record writes that answer.
using Leitor = std::function<ordered_json(const ordered_json&)>;

// Reads an answer into a T and writes it back. Members T does not know are dropped, and members T
// always writes appear, so comparing the result with the server's answer exposes any layout
// mismatch.
template <class T> ordered_json reescrito(const ordered_json& v) {
    T r;
    r.fromJSON(v);
    return r.toJSON();
}
// Leitor for an answer that is a single record.
template <class T> Leitor registro() {
    return [](const ordered_json& v) { return reescrito<T>(v); };
}
template <class T> Leitor lista() {
    // Leitor for an answer that is an array of records; each element is rewritten alone, and an
    // empty array stays empty.
    return [](const ordered_json& v) {
        ordered_json a = ordered_json::array();
        for (const auto& e : v)
            a.push_back(reescrito<T>(e));
        return a;
    };
}
// An object whose only member is a list of records ({"mensagens": [...]}).
template <class T> Leitor membro(const char* nome) {
    // Capturing the raw pointer is enough here because every caller passes a string literal; at()
    // throws when the member is missing.
    return [nome](const ordered_json& v) {
        ordered_json o;
        o[nome] = lista<T>()(v.at(nome));
        return o;
    };
}

// Members a record writes but never reads back: their values are the server's; their keys and
// places still count.
void copiarSomenteEscritos(const ordered_json& servidor, ordered_json& registro) {
    // Walks both documents in step. Keys found only in the record are left alone so that diferenca
    // still reports them. Arrays are walked only up to the shorter length.
    if (servidor.is_object() && registro.is_object()) {
        for (auto& [k, v] : registro.items()) {
            if (!servidor.contains(k)) continue;
            // These two members are taken wholesale from the server, without descending into them.
            if (k == "descricaoAtributo" || k == "quantidadeElementos")
                v = servidor[k];
            else
                copiarSomenteEscritos(servidor[k], v);
        }
    } else if (servidor.is_array() && registro.is_array()) {
        for (size_t i = 0; i < servidor.size() && i < registro.size(); ++i)
            copiarSomenteEscritos(servidor[i], registro[i]);
    }
}

// Removes the option counts of the synchronisation listing's rows; true when there were any.
bool removerMembrosAdicionais(ordered_json& doc) {
    // Only rows of a top-level array are touched; anything that is not an array gives false and
    // stays unchanged.
    bool removeu = false;
    if (!doc.is_array()) return false;
    for (auto& linha : doc)
        if (linha.is_object())
            for (const char* k : {"quantidadeOpcoesKO", "quantidadeOpcoesLU", "quantidadeOpcoesTA",
                                  "quantidadeOpcoesWE", "quantidadeOpcoesMI"})
                removeu = linha.erase(k) > 0 || removeu;
    return removeu;
}

// Where two documents first differ (key order included), for the failure message.
std::string diferenca(const ordered_json& a, const ordered_json& b, const std::string& onde = "") {
    // Compares value_t, so an integer and an unsigned with the same value also count as different
    // here.
    if (a.type() != b.type()) return onde + ": " + a.dump() + " / " + b.dump();
    if (a.is_object()) {
        auto ia = a.begin();
        auto ib = b.begin();
        for (; ia != a.end() && ib != b.end(); ++ia, ++ib) {
            // Keys are compared pairwise in order, so the same keys in another order are reported
            // at the first mismatch.
            if (ia.key() != ib.key()) return onde + ": key " + ia.key() + " / " + ib.key();
            auto d = diferenca(*ia, *ib, onde + "." + ia.key());
            if (!d.empty()) return d;
        }
        if (ia != a.end()) return onde + ": server's extra key " + ia.key();
        if (ib != b.end()) return onde + ": record's extra key " + ib.key();
        return "";
    }
    if (a.is_array()) {
        for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
            auto d = diferenca(a[i], b[i], onde + "[" + std::to_string(i) + "]");
            if (!d.empty()) return d;
        }
        // Elements are compared up to the shorter size first; only then is a size difference
        // reported.
        return a.size() == b.size()
                   ? ""
                   : onde + ": sizes " + std::to_string(a.size()) + " / " + std::to_string(b.size());
    }
    return a == b ? "" : onde + ": " + a.dump() + " / " + b.dump();
}

// Results of earlier calls, by method name, for the ids later calls need.
using Anteriores = std::map<std::string, ordered_json>;

// One row of the table: exactly one of parametros (for GET) or corpo (for POST) is set, and the
// loop sends a POST whenever corpo is set. An empty leitor skips the rewrite check.
struct Chamada {
    std::string classe, metodo;
    std::function<std::vector<std::string>(const Anteriores&)> parametros; // GET
    std::function<ordered_json(const Anteriores&)> corpo;                  // POST
    Leitor leitor;
};

// Fixed path parameters, captured by value.
Chamada get(const std::string& classe, const std::string& metodo, std::vector<std::string> p = {},
            Leitor l = {}) {
    return {classe, metodo, [p](const Anteriores&) { return p; }, {}, std::move(l)};
}
// Path parameters computed from earlier results when the row is reached.
Chamada getCom(const std::string& classe, const std::string& metodo,
               std::function<std::vector<std::string>(const Anteriores&)> p, Leitor l = {}) {
    return {classe, metodo, std::move(p), {}, std::move(l)};
}
Chamada postCom(const std::string& classe, const std::string& metodo,
                std::function<ordered_json(const Anteriores&)> corpo, Leitor l = {}) {
    return {classe, metodo, {}, std::move(corpo), std::move(l)};
}
// Fixed POST body wrapped as a function that ignores earlier results.
Chamada post(const std::string& classe, const std::string& metodo, const ordered_json& corpo, Leitor l = {}) {
    return postCom(
        classe, metodo, [corpo](const Anteriores&) { return corpo; }, std::move(l));
}

ordered_json umaLista(const ordered_json& e) {
    // Built with push_back so the result is an array of one element whatever e holds.
    ordered_json a = ordered_json::array();
    a.push_back(e);
    return a;
}

// Reads the id that an earlier insert returned in "resultado". Throws if that method has not been
// called yet or gave an empty result. Results are keyed by method name alone, so the latest call
// of a method wins.
int novoId(const Anteriores& a, const std::string& metodo) {
    return a.at(metodo)["resultado"].get<int>();
}

// A member "senha" with a value, or a string shaped like a stored password hash, anywhere in
// the answer (texts holding JSON, such as a log entry's request summary, included).
void procurarSegredos(const ordered_json& v, const std::string& permitida,
                      const std::set<std::string>& hashes, std::vector<std::string>& achados,
                      const std::string& onde) {
    // Matches the "$name$" prefixes of argon2, pbkdf2, scrypt, bcrypt (2a, 2b, 2y) and the
    // numbered crypt schemes anywhere in a string.
    static const std::regex formatoHash(R"(\$(argon2(id|i|d)|pbkdf2[-a-z0-9]*|scrypt|2[aby]|[1567])\$)");
    if (v.is_object()) {
        for (auto& [k, x] : v.items()) {
            // A "senha" member is reported when it holds a non-empty string other than permitida;
            // with permitida empty, any non-empty value is reported.
            if (k == "senha" && x.is_string() && !x.get<std::string>().empty() &&
                x.get<std::string>() != permitida)
                achados.push_back(onde + "." + k + " = " + x.get<std::string>());
            // Recurses into every value, including a "senha" value, so nested documents are also
            // searched.
            procurarSegredos(x, permitida, hashes, achados, onde + "." + k);
        }
    } else if (v.is_array()) {
        for (size_t i = 0; i < v.size(); ++i)
            procurarSegredos(v[i], permitida, hashes, achados, onde + "[" + std::to_string(i) + "]");
    } else if (v.is_string()) {
        const auto& s = v.get_ref<const std::string&>();
        if (std::regex_search(s, formatoHash)) achados.push_back(onde + " looks like a hash: " + s);
        // Also reports any exact stored hash found as a substring, even one that the prefix
        // pattern would miss.
        for (const auto& h : hashes)
            if (s.find(h) != std::string::npos) achados.push_back(onde + " holds a stored hash");
        // Strings that begin with '{' or '[' are parsed without exceptions; text that is not JSON
        // comes back discarded and is skipped.
        if (!s.empty() && (s.front() == '{' || s.front() == '[')) {
            auto dentro = ordered_json::parse(s, nullptr, false);
            if (!dentro.is_discarded())
                procurarSegredos(dentro, permitida, hashes, achados, onde + "<texto>");
        }
    }
}

// Each test of this fixture gets its own server with demo data.
class Documentos : public ::testing::Test {
protected:
    ServidorTeste s{{}, true};
};

TEST_F(Documentos, RecordsRewriteEveryAnswerAndNoAnswerCarriesASecret) {
    const std::string CAD = "TCadastroMetodos", MSG = "TMensagemMetodos", TAR = "TTarefaMetodos",
                      LOG = "TLogMetodos";
    // Today's date on the server's clock, used as the end of the log period queried below.
    const std::string hoje = DataHora::deLocal(s.ctx().relogio().agora()).formatarData();
    const std::string senhaNova = "senha-nova-1234";

    // A synchronisation table to read: two systems' principal bases, processed.
    ordered_json basesSinc = ordered_json::array();
    for (const char* sigla : {"KORA", "LUVE", "TANE"}) {
        TSincronizacao b;
        b.setSistema(sigla);
        b.setBase("PRINCIPAL");
        b.setSincronizar("TRUE");
        basesSinc.push_back(b.toJSON());
    }
    ASSERT_EQ(s.post(TAR, "inserirBasesSincronizacao", basesSinc).status, 200);
    ASSERT_EQ(s.get(TAR, "processarSincronizacao").status, 200);
    auto linhas = s.post(TAR, "getEmpresasSincronizacao", {{"ordem", "cnpj"}}).resultado();
    // A company found in two systems at least, so that its registration can be propagated.
    ordered_json linha;
    // Picks the first row that at least two systems resolve to one base. Empty values and the two
    // marker strings for no match or several matches do not count.
    for (const auto& l : linhas) {
        int resolvidos = 0;
        for (const char* k : {"baseKO", "baseLU", "baseTA", "baseWE", "baseMI"}) {
            const std::string b = l[k];
            // Each comparison adds 1 or 0 through its conversion from bool.
            resolvidos += !b.empty() && b != "NENHUM*RESULTADO" && b != "MAIS*DE*1*RESULTADO";
        }
        if (resolvidos >= 2) {
            linha = l;
            break;
        }
    }
    // Without such a row, the inserts, the update and the propagation calls below would have
    // nothing valid to send.
    ASSERT_TRUE(linha.is_object());
    const std::string cnpj = linha["cnpj"];
    auto mensagens = s.get(MSG, "getMensagensPorUsuario", {"10001"}).resultado()["mensagens"];
    ASSERT_FALSE(mensagens.empty());
    // The first message's date and id feed the date filter, the viewed mark and the deletion
    // below.
    const std::string dataMensagem = mensagens[0]["data"];
    const std::string idMensagem = std::to_string(mensagens[0]["id"].get<int>());

    TMensagem novaMensagem;
    novaMensagem.setTipo(10004);
    novaMensagem.setTitulo("Aviso de teste");
    novaMensagem.setMensagem("Corpo");
    TAgenda novaAgenda;
    novaAgenda.setDescricao("Agenda de teste");
    novaAgenda.setTipoPeriodicidade(tpDiariamente);
    novaAgenda.setHora(vora::codificarHora(6, 0, 0));
    novaAgenda.setData(vora::codificarData(2026, 1, 1));
    TTarefa tarefaDaAgenda;
    tarefaDaAgenda.setId(10104);
    TSincCampos campos;
    campos.setInscricaoFederal(cnpj);
    campos.setNome("Empresa");
    campos.setTipoOrgaoRegistro("0");
    ordered_json docAgenda = novaAgenda.toJSON();
    // The schedule carries task 10104, which exists in the demo data.
    docAgenda["tarefas"].push_back(tarefaDaAgenda.toJSON());

    // Two runs of a schedule to list: one finished (a task deleted since), one still running.
    {
        // Two runs of schedule 10002 are written through the repository in one transaction. The
        // finished run has one task that succeeded and one for id 99999, which no longer exists.
        // The second run is opened and never closed.
        Transacao t(s.ctx().banco());
        TRepositorioExecucoes r(t.conexao());
        const int64_t feita = r.abrirAgendamento(10002, "manual", 10001, "2026-12-15T08:00:00");
        r.fecharTarefa(r.abrirTarefa(feita, 10104, "2026-12-15T08:00:00"), "ok", "1 comando(s)",
                       "2026-12-15T08:00:07");
        r.fecharTarefa(r.abrirTarefa(feita, 99999, "2026-12-15T08:00:07"), "error", "Tarefa não encontrada.",
                       "2026-12-15T08:00:07");
        r.fecharAgendamento(feita, "error", "2026-12-15T08:00:07");
        r.abrirTarefa(r.abrirAgendamento(10002, "timer", 0, "2026-12-15T09:00:00"), 10104,
                      "2026-12-15T09:00:00");
        t.confirmar();
    }

    // The order matters. Rows built with getCom or postCom read ids from earlier rows by method
    // name, and each change below is undone by the rows that follow it.
    // inicializarNovaTarefaPorTipo runs three times, so inserirTarefa and alterarTarefa start from
    // the last result, type 10010.
    const std::vector<Chamada> chamadas = {
        get(LOG, "handShake"),
        get(CAD, "autenticaUsuario", {"admin", ServidorTeste::senhaAdmin}, registro<TUsuario>()),
        get(CAD, "getUsuarioPorId", {"10004"}, registro<TUsuario>()),
        get(CAD, "getUsuarios", {}, lista<TUsuario>()),
        get(CAD, "getGrupos", {}, lista<TGrupo>()),
        get(CAD, "getGrupoPorId", {"10003"}, registro<TGrupo>()),
        get(CAD, "getPermissoes", {}, lista<TPermissao>()),
        get(CAD, "getSistemas", {}, lista<TSistema>()),
        get(CAD, "getAtributos"),
        get(CAD, "getTipoMensagens"),
        post(CAD, "getEmpresasDoGrupo",
             {{"grupo", "PRINCIPAL"}, {"sistema", "KORA"}, {"tipo_tarefa", "10009"}}),
        get(MSG, "getNotificacao", {"10001"}),
        get(MSG, "getResumoMensagensPorUsuario", {"10001"}),
        get(MSG, "getMensagensPaginadas", {"10001", "2", ""}, registro<TMensagensPaginadas>()),
        get(MSG, "getMensagensPaginadas", {"10001", "1", "Backup#espaco#conclu"},
            registro<TMensagensPaginadas>()),
        get(MSG, "getMensagensFiltroTipo", {"10001", "1", "10002", ""}, registro<TMensagensPaginadas>()),
        get(MSG, "getMensagensFiltroData", {"10001", "1", dataMensagem, ""}, registro<TMensagensPaginadas>()),
        get(MSG, "getMensagensPorUsuario", {"10001"}, membro<TMensagem>("mensagens")),
        get(MSG, "getNotificacaoAtualizacao", {"10001"}, registro<TNotificacao>()),
        get(TAR, "getTarefasPorTipo", {"10004"}, lista<TTarefa>()),
        get(TAR, "inicializarNovaTarefaPorTipo", {"10004"}, registro<TTarefa>()),
        get(TAR, "inicializarNovaTarefaPorTipo", {"10006"}, registro<TTarefa>()),
        get(TAR, "inicializarNovaTarefaPorTipo", {"10010"}, registro<TTarefa>()),
        get(TAR, "getTarefasNaoContinuas", {}, lista<TTarefa>()),
        get(TAR, "getTarefas", {}, lista<TTarefa>()),
        get(TAR, "getTotalDeTarefasPorTipo"),
        get(TAR, "getCadastroTipoTarefas"),
        get(TAR, "getSistemaPorTipoInterligacao", {"10003"}, registro<TSistema>()),
        get(TAR, "getSistemaPorTipoInterligacao", {"99"}, registro<TSistema>()),
        get(TAR, "getTipoPeriodicidade"),
        get(TAR, "getTipoDiaSemana"),
        get(TAR, "getAgendamentos", {}, lista<TAgenda>()),
        get(TAR, "getExecucoesAgendamento", {"0", "1"}, registro<TExecucoesPaginadas>()),
        get(TAR, "getExecucoesAgendamentoFiltro", {"10002", "1", "10004"}, registro<TExecucoesPaginadas>()),
        post(TAR, "verificarAPossibilidadeDeExecutarEsteAgendamentoAgora", {{"id", 10002}},
             registro<TMensagemAgendamento>()),
        post(TAR, "executarAgendamentoAgora", {{"idAgendamento", 10002}, {"idRetornoConfirmacao", 7}},
             registro<TMensagemAgendamento>()),
        get(TAR, "getUnidades", {"1"}),
        post(TAR, "getPastas", {{"caminho", "D:\\"}}),
        post(TAR, "getArquivos", {{"caminho", "C:\\SCRIPTS\\"}, {"filtro", {{{"filtro", ".bat"}}}}}),
        get(TAR, "getConfiguracaoTarefa", {}, registro<TConfiguracaoTarefa>()),
        get(TAR, "basesJaForamSelecionadas"),
        get(TAR, "verificarExisteBasesMarcadas"),
        post(TAR, "getBases", {{"id", 10003}, {"sigla", "KORA"}}),
        post(TAR, "inserirBasesSincronizacao", basesSinc),
        get(TAR, "getBasesSelecionadasSinc", {}, lista<TSincronizacao>()),
        get(TAR, "empresasJaForamSincronizadas"),
        get(TAR, "processarSincronizacao"),
        post(TAR, "getEmpresasSincronizacao", {{"ordem", "codigoempresakora"}}, lista<TSincronizacao>()),
        post(TAR, "getOpecoesEmpresasSincronizacao", {{"cnpj", cnpj}, {"sistema", "KORA"}},
             lista<TSincronizacao>()),
        post(TAR, "inserirEmpresasSincronizacao", umaLista(linha)),
        post(TAR, "atualizarEmpresaPorCNPJ", umaLista(linha)),
        get(TAR, "existeConjuntoMarcadoParaSincronizar"),
        get(TAR, "verificarTarefaSincronizacaoJaExiste"),
        post(TAR, "getCampos", {{"sigla", "KORA"}, {"cnpj", cnpj}}),
        post(TAR, "propagarSincInicialPorEmpresa", umaLista(campos.toJSON())),
        post(TAR, "processarSincronizacaoInicial", {{"sigla", "KORA"}}),
        get(LOG, "getMensagensDoLog", {"0"}, registro<TListaLogs>()),
        get(LOG, "getLogPorPeriodo", {"01/01/2000", hoje}, lista<TLog>()),
        post(LOG, "inserirLog", {{"mensagem", "Entrada de teste"}, {"tipo", 10002}}),
        // Changes, each undone by the next rows.
        post(CAD, "inserirUsuario", ServidorTeste::usuarioDoc("novo", senhaNova, 10002)),
        postCom(CAD, "alterarUsuario",
                [&](const Anteriores& a) {
                    // Same user document as the insert, now carrying the id that the insert
                    // returned.
                    return ServidorTeste::usuarioDoc("novo", senhaNova, 10002, novoId(a, "inserirUsuario"));
                }),
        getCom(
            CAD, "getUsuarioPorId",
            [&](const Anteriores& a) {
                return std::vector<std::string>{std::to_string(novoId(a, "inserirUsuario"))};
            },
            registro<TUsuario>()),
        postCom(CAD, "deletarUsuario",
                [&](const Anteriores& a) {
                    return ordered_json{{"id", novoId(a, "inserirUsuario")}};
                }),
        post(CAD, "inserirPermissao",
             {{"descricao", "Nova"}, {"id", 0}, {"sistemas", ordered_json::array()}}),
        postCom(CAD, "alterarPermissao",
                [&](const Anteriores& a) {
                    return ordered_json{{"descricao", "Nova permissão"},
                                        {"id", novoId(a, "inserirPermissao")},
                                        {"sistemas", ordered_json::array()}};
                }),
        post(CAD, "inserirGrupo", {{"id", 0}, {"descricao", "Novo"}, {"permissoes", ordered_json::array()}}),
        postCom(CAD, "alterarGrupo",
                [&](const Anteriores& a) {
                    return ordered_json{{"id", novoId(a, "inserirGrupo")},
                                        {"descricao", "Novo grupo"},
                                        {"permissoes", ordered_json::array()}};
                }),
        postCom(CAD, "deletarGrupo",
                [&](const Anteriores& a) {
                    return ordered_json{{"id", novoId(a, "inserirGrupo")}};
                }),
        postCom(CAD, "deletarPermissao",
                [&](const Anteriores& a) {
                    return ordered_json{{"id", novoId(a, "inserirPermissao")}};
                }),
        post(MSG, "inserirMensagem", novaMensagem.toJSON()),
        get(MSG, "marcarMensagemVisualizada", {idMensagem, "10001"}),
        get(MSG, "excluirMensagem", {idMensagem, "10001"}),
        get(MSG, "excluirTodasMensagensPorUsuario", {"10001", "nada#espaco#parecido"}),
        get(MSG, "excluirMensagensUsuarioFiltroData", {"10001", dataMensagem, "nada#espaco#parecido"}),
        get(MSG, "excluirMensagensUsuarioFiltroTipo", {"10001", "10002", "nada#espaco#parecido"}),
        postCom(TAR, "inserirTarefa",
                [&](const Anteriores& a) {
                    ordered_json t = a.at("inicializarNovaTarefaPorTipo");
                    t["descricao"] = "Comando de teste";
                    // Sets the values of the template's first field; the doubled backslashes are
                    // part of the stored text.
                    t["campos"][0]["valores"] = {"C:\\\\SCRIPTS\\\\teste.bat"};
                    return t;
                }),
        postCom(TAR, "alterarTarefa",
                [&](const Anteriores& a) {
                    ordered_json t = a.at("inicializarNovaTarefaPorTipo");
                    t["id"] = novoId(a, "inserirTarefa");
                    t["descricao"] = "Comando de teste alterado";
                    t["campos"][0]["valores"] = {"C:\\\\SCRIPTS\\\\teste.bat"};
                    return t;
                }),
        post(TAR, "executarTarefa", {{"id", 10104}}),
        post(TAR, "inserirAgendamento", docAgenda),
        postCom(TAR, "alterarAgendamento",
                [&](const Anteriores& a) {
                    // The inserted schedule sent again with its new id.
                    ordered_json d = docAgenda;
                    d["id"] = novoId(a, "inserirAgendamento");
                    return d;
                }),
        postCom(TAR, "reagendar",
                [&](const Anteriores& a) {
                    return ordered_json{{"idAgendamento", novoId(a, "inserirAgendamento")},
                                        {"data", "01/01/2099"},
                                        {"hora", "10:00:00"}};
                }),
        postCom(TAR, "excluirAgendamento",
                [&](const Anteriores& a) {
                    return ordered_json{{"id", novoId(a, "inserirAgendamento")}};
                }),
        postCom(TAR, "excluirTarefa",
                [&](const Anteriores& a) {
                    return ordered_json{{"id", novoId(a, "inserirTarefa")}};
                }),
        post(TAR, "inserirErroRecuperavel", {{"mensagem", "Falha passageira"}, {"idTarefa", 10104}}),
        post(TAR, "alterarConfiguracaoTarefa", {{"caminhoSistemas", "C:\\QZMARK\\"}},
             registro<TConfiguracaoTarefa>()),
        // The log after all of the above, request summaries included.
        get(LOG, "getMensagensDoLog", {"0"}, registro<TListaLogs>()),
    };

    // The guard itself finds what it looks for.
    {
        // Self-check of the guard, with no allowed password and no known hashes. It must report
        // three things: the "senha" inside the array, the argon2 string in "b", and the "senha"
        // inside the JSON text in "c".
        std::vector<std::string> achados;
        procurarSegredos(
            ordered_json::parse(R"({"a":[{"senha":"x"}],"b":"$argon2id$v=19$m=8,t=1,p=1$c2FsdA$aGFzaA",)"
                                R"("c":"{\"senha\":\"y\"}"})"),
            "", {}, achados, "");
        EXPECT_EQ(achados.size(), 3u);
    }
    std::set<std::string> hashes;
    {
        auto con = s.ctx().banco().ler();
        // Every non-empty stored hash, used for the substring check.
        Consulta q(*con, "SELECT password_hash FROM users WHERE password_hash <> ''");
        while (q.proxima())
            hashes.insert(q.texto(0));
    }
    // An empty set would make the substring check meaningless.
    ASSERT_FALSE(hashes.empty());

    Anteriores anteriores;
    // Every (class, method) pair that was called, compared at the end with the dispatcher's list.
    std::set<std::pair<std::string, std::string>> chamados;
    for (const auto& c : chamadas) {
        const std::string nome = c.classe + "." + c.metodo;
        ServidorTeste::Resposta r = c.corpo ? s.post(c.classe, c.metodo, c.corpo(anteriores))
                                            : s.get(c.classe, c.metodo, c.parametros(anteriores));
        chamados.insert({c.classe, c.metodo});
        ASSERT_EQ(r.status, 200) << nome << ": " << r.corpo;
        ASSERT_TRUE(r.json.is_object()) << nome;
        // Every answer must be an object whose "result" is an array.
        const auto& resultado = r.json["result"];
        ASSERT_TRUE(resultado.is_array()) << nome;
        if (!resultado.empty()) {
            // An "erro" member in the first element means the call failed inside a 200 answer.
            EXPECT_FALSE(resultado[0].is_object() && resultado[0].contains("erro"))
                << nome << ": " << r.corpo;
            // Only the first element is kept, under the bare method name, so same-named methods of
            // different classes would overwrite each other.
            anteriores[c.metodo] = resultado[0];
        }
        if (c.leitor) {
            // A record check needs exactly one element to read.
            ASSERT_EQ(resultado.size(), 1u) << nome;
            ordered_json reescrita = c.leitor(resultado[0]);
            copiarSomenteEscritos(resultado[0], reescrita);
            // Members the server adds to a documented result (backend/README.md) are no part of
            // the record: compared without them.
            ordered_json documentado = resultado[0];
            // When option counts were removed, the trimmed documents are compared as dumps.
            // Otherwise the raw body must equal the record's ASCII-escaped dump wrapped in
            // {"result":[...]}, so spacing and escaping count too.
            if (removerMembrosAdicionais(documentado))
                EXPECT_EQ(documentado.dump(-1, ' ', true), reescrita.dump(-1, ' ', true))
                    << nome << " differs at " << diferenca(documentado, reescrita);
            else
                EXPECT_EQ(r.corpo, "{\"result\":[" + reescrita.dump(-1, ' ', true) + "]}")
                    << nome << " differs at " << diferenca(resultado[0], reescrita);
        }
        std::vector<std::string> achados;
        // Only autenticaUsuario's answer may carry a "senha", and only the admin password it was
        // called with.
        procurarSegredos(r.json, c.metodo == "autenticaUsuario" ? ServidorTeste::senhaAdmin : "", hashes,
                         achados, nome);
        for (const auto& a : achados)
            ADD_FAILURE() << a;
    }
    // Every remote method has a row above.
    for (const auto& [chave, m] : s.servidor().dispatcher().metodos())
        EXPECT_TRUE(chamados.count(chave)) << "no row for " << chave.first << "." << chave.second;
}

} // namespace
