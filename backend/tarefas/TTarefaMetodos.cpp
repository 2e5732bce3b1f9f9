/*
 * Registers the remote methods of class "TTarefaMetodos" with the dispatcher: task editing,
 * schedules and their run history, server drives and folders, the systems folder setting, and
 * synchronisation. Each handler reads either on a pooled connection through `lendo` or inside a
 * `Transacao` that it confirms itself. The repositories do the storage, and handlers that add,
 * change or reschedule schedules, or add tasks, then wake the scheduler. Large lists use
 * `.escrever`, which streams text into an `EscritorJson`, instead of `.executar`, which returns a
 * document. `registrarTTarefaMetodos` starts the scheduler once every method is registered and
 * stops it at shutdown. `semearTarefas` ensures the log retention task and its one internal
 * schedule exist, and can add demo data.
 */
#include "backend/tarefas/TTarefaMetodos.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "backend/Catalogo.h"
#include "backend/Chamada.h"
#include "backend/Contexto.h"
#include "backend/DataHora.h"
#include "backend/Dispatcher.h"
#include "backend/Envelope.h"
#include "backend/EscritorJson.h"
#include "backend/LeitorJson.h"
#include "backend/RegistroLog.h"
#include "backend/Transacao.h"
#include "backend/agenda/TAgendador.h"
#include "backend/agenda/TExecucaoAgora.h"
#include "backend/agenda/THistoricoExecucoes.h"
#include "backend/agenda/TLeitorAgendas.h"
#include "backend/agenda/TRepositorioAgendas.h"
#include "backend/sincronizacao/TSincronizacaoServidor.h"
#include "backend/sistemas/TGeradorDemo.h"
#include "backend/tarefas/TAreaTarefas.h"
#include "backend/tarefas/TCatalogoTarefas.h"
#include "backend/tarefas/TLeitorTarefas.h"
#include "backend/tarefas/TRepositorioTarefas.h"
#include "model/ErroVORA.h"
#include "model/TConfiguracaoTarefa.h"
#include "model/Texto.h"
#include "model/Tipos.h"

using nlohmann::ordered_json;
using P = Metodo::Parametro;
using T = Metodo::Tipo;
using V = Metodo::Verbo;
using A = Metodo::Acesso;
using R = Metodo::Retorno;

namespace {
// Returns the integer under `chave`, or 0 when `doc` is not an object, lacks the key, or
// `LeitorJson::inteiro` yields nothing, so handlers pass 0 on to the helpers rather than failing
// here. Example: `{"id":7}` gives 7, and `[]` gives 0.
int32_t idDe(const ordered_json& doc, const char* chave = "id") {
    return doc.is_object() ? LeitorJson::inteiro(doc, chave).value_or(0) : 0;
}

// Reads on a pooled connection.
template <class F> auto lendo(TAreaTarefas& area, F f) {
    // The connection handle is local, so it ends when `lendo` returns. `f` must return its result
    // by value and not hand back anything that points into `con`.
    auto con = area.ctx().banco().ler();
    return f(*con);
}

// The handlers that change tasks and schedules: the repositories store, the scheduler is told.

int32_t inserirTarefa(TAreaTarefas& area, const ordered_json& doc) {
    // Reads and validates the client's task, then stores it in a single transaction. A
    // synchronisation task also gets its continuous schedule there, so both rows are committed
    // together or not at all.
    auto& amb = area.ambiente();
    TLeitorTarefas leitor(amb);
    auto d = leitor.ler(doc);
    // Any id sent by the client is discarded. `inserir` assigns a new id, from 10101 on, and
    // returns it.
    d.id = 0;
    leitor.validar(d);
    Transacao t(area.ctx().banco());
    // The check above read before the write lock; simultaneous saves could all have passed it.
    TLeitorTarefas::exigirUnica(t.conexao(), d);
    // The continuous schedule below is created with this id on the same connection, before
    // anything is confirmed.
    const int32_t id = TRepositorioTarefas(t.conexao()).inserir(d, amb.agoraIso());
    // A synchronisation task runs in a continuous schedule of its own.
    if (d.tipo == ttSincronizacao) TRepositorioAgendas(t.conexao()).criarContinua(id, amb.agora());
    t.confirmar();
    // The scheduler is woken only after `confirmar`, so the rows it then reads are the committed
    // ones.
    area.agendador().acordar();
    return id;
}

void alterarTarefa(TAreaTarefas& area, const ordered_json& doc) {
    // Updates a task whose stored type must equal the submitted one. The type lookup runs on a
    // read connection before the write transaction is opened. Unlike insertion, this does not wake
    // the scheduler.
    auto& amb = area.ambiente();
    TLeitorTarefas leitor(amb);
    auto d = leitor.ler(doc);
    // An empty optional means no task has this id. That becomes the "not found" error below, ahead
    // of validation.
    auto tipo = lendo(area, [&](Conexao& con) { return TRepositorioTarefas(con).tipo(d.id); });
    if (!tipo) throw ErroVORA("Tarefa não encontrada.");
    if (*tipo != d.tipo) throw ErroVORA("O tipo da tarefa não pode ser alterado.");
    leitor.validar(d);
    Transacao t(area.ctx().banco());
    TRepositorioTarefas(t.conexao()).alterar(d, amb.agoraIso());
    t.confirmar();
}

// The lookups and the checks all run inside the write transaction, so the task cannot change
// between the checks and the delete. An id with no task returns quietly, without `confirmar`.
void excluirTarefa(TAreaTarefas& area, int32_t id) {
    // The server's own tasks (the log retention among them).
    if (id >= idTarefaRetencaoLog && id <= idUltimaTarefaPadrao)
        throw ErroVORA("Tarefa padrão do sistema, não pode ser excluída.");
    Transacao t(area.ctx().banco());
    TRepositorioTarefas tarefas(t.conexao());
    TRepositorioAgendas agendas(t.conexao());
    auto tipo = tarefas.tipo(id);
    if (!tipo) return;
    // `agendaDoOperadorCom` gives the name of an operator schedule that still lists the task. That
    // name is quoted in the refusal, so the operator knows which schedule to edit first.
    if (auto agenda = agendas.agendaDoOperadorCom(id))
        throw ErroVORA("Não é possível excluir a tarefa: ela está vinculada ao agendamento '" + *agenda +
                       "'.");
    // A task the scheduler is running right now is refused even when no operator schedule lists
    // it.
    if (area.agendador().tarefaEmExecucao(id))
        throw ErroVORA("A tarefa está em execução e não pode ser excluída.");
    // The continuous schedule of a synchronisation task goes with it; internal links are dropped.
    if (*tipo == ttSincronizacao) agendas.excluirContinuaDe(id);
    tarefas.excluir(id);
    t.confirmar();
}

// The schedule is parsed and checked on a read connection. It is then written in a separate
// transaction with the type forced to normal and the attempt counter at 0, so a client cannot
// create an internal or continuous schedule, or a half-used retry count, through this method.
int32_t inserirAgendamento(TAreaTarefas& area, const ordered_json& doc) {
    auto& amb = area.ambiente();
    auto d = lendo(area, [&](Conexao& con) { return TLeitorAgendas::ler(doc, con, amb.agora()); });
    // `taNormal` is the only kind the operator's edit, delete and reschedule methods below accept.
    d.tipo = taNormal;
    d.tentadas = 0;
    Transacao t(area.ctx().banco());
    const int32_t id = TRepositorioAgendas(t.conexao()).inserir(d, amb.agora());
    t.confirmar();
    area.agendador().acordar();
    return id;
}

// The id comes from the document and must name an existing normal schedule. Internal and
// continuous schedules are refused before the rest of the document is parsed.
void alterarAgendamento(TAreaTarefas& area, const ordered_json& doc) {
    auto& amb = area.ambiente();
    const int32_t id = idDe(doc);
    auto d = lendo(area, [&](Conexao& con) {
        auto r = TRepositorioAgendas(con).resumo(id);
        if (!r) throw ErroVORA("Agendamento não encontrado.");
        if (r->tipo != taNormal) throw ErroVORA("Não é possível salvar alterações deste Agendamento.");
        return TLeitorAgendas::ler(doc, con, amb.agora());
    });
    // The id is set again after parsing, so the row that is updated is always the one whose kind
    // was checked above.
    d.id = id;
    Transacao t(area.ctx().banco());
    TRepositorioAgendas(t.conexao()).alterar(d, amb.agora());
    t.confirmar();
    area.agendador().acordar();
}

// As with tasks, an id with no schedule returns without error. Only normal schedules that are not
// running can be deleted.
void excluirAgendamento(TAreaTarefas& area, int32_t id) {
    Transacao t(area.ctx().banco());
    TRepositorioAgendas agendas(t.conexao());
    auto r = agendas.resumo(id);
    if (!r) return;
    if (r->tipo != taNormal) throw ErroVORA("Não é possível excluir este Agendamento.");
    if (area.agendador().agendaEmExecucao(id))
        throw ErroVORA("O agendamento está em execução e não pode ser excluído.");
    agendas.excluir(id);
    t.confirmar();
}

// `lerReagendamento` parses the schedule id and the new moment against the environment's clock.
// Every failing case, missing or not normal, gives the same "invalid" error.
void reagendar(TAreaTarefas& area, const ordered_json& info) {
    auto [id, quando] = TLeitorAgendas::lerReagendamento(info, area.ambiente().agora());
    Transacao t(area.ctx().banco());
    TRepositorioAgendas agendas(t.conexao());
    auto r = agendas.resumo(id);
    if (!r || r->tipo != taNormal) throw ErroVORA("Reagendamento inválido.");
    agendas.reagendar(id, quando);
    t.confirmar();
    area.agendador().acordar();
}

// Registers the task methods. Each lambda captures `area` by reference, so `area` has to outlive
// the dispatcher's entries.
void registrarTarefas(Dispatcher& d, TAreaTarefas& area) {
    const std::string C = "TTarefaMetodos";
    {
        // The generic editor's list: a megabyte for a thousand tasks, written as text.
        d.registrar({.classe = C,
                     .nome = "getTarefasPorTipo",
                     .verbo = V::Get,
                     .parametros = {P{"tipo", T::Inteiro}},
                     .acesso = A::Admin,
                     .retorno = R::Valor,
                     .escrever =
                         [&area](Chamada& c, EscritorJson& e) {
                             // Example: `tipo=5` lists type 5. `tipo=0` is turned into -1 because
                             // `escreverLista` treats 0 as all types, which would send every task
                             // instead of none.
                             const int32_t tipo = c.inteiro(0) ? c.inteiro(0) : -1; // 0 is no type: nothing
                             // The lambda returns a dummy 0 only because `lendo` forwards whatever
                             // `f` returns.
                             lendo(area, [&](Conexao& con) {
                                 TRepositorioTarefas(con).escreverLista(tipo, e);
                                 return 0;
                             });
                         },
                     .lembrar = true});
    }
    d.registrar({.classe = C,
                 .nome = "inicializarNovaTarefaPorTipo",
                 .verbo = V::Get,
                 .parametros = {P{"tipoTarefa", T::Inteiro}},
                 .acesso = A::Admin,
                 .retorno = R::Valor,
                 .executar = [](Chamada& c) -> ordered_json {
                     // Builds the empty document the editor fills in for a new task of this type.
                     // The field list and the system both come from the catalogue, and the id 0
                     // tells the client it is new.
                     int32_t tipo = c.inteiro(0);
                     TCatalogoTarefas::texto(tipo); // unknown codes fail with the client's wording
                     ordered_json j;
                     j["id"] = 0;
                     j["descricao"] = "";
                     // The system is the one the catalogue ties to the task type, written in the
                     // catalogue's JSON form.
                     j["sistema"] = Catalogo::sistemaJson(TCatalogoTarefas::sistema(tipo));
                     j["tipoTarefa"] = tipo;
                     j["base"] = "";
                     j["campos"] = TCatalogoTarefas::campos(tipo);
                     j["listaCodigosEmpresas"] = ordered_json::array();
                     return j;
                 }});
    d.registrar({.classe = C,
                 .nome = "inserirTarefa",
                 .verbo = V::Post,
                 .parametros = {P{"jsTarefa", T::Objeto}},
                 .acesso = A::Admin,
                 .retorno = R::Envelope,
                 .executar = [&area](Chamada& c) -> ordered_json {
                     // The envelope carries the new task's id, which the client needs for later
                     // edits.
                     return Envelope::sucesso(inserirTarefa(area, c.json(0)), "Tarefa incluída com sucesso.");
                 }});
    d.registrar({.classe = C,
                 .nome = "alterarTarefa",
                 .verbo = V::Post,
                 .parametros = {P{"jsTarefa", T::Objeto}},
                 .acesso = A::Admin,
                 .retorno = R::Envelope,
                 .executar = [&area](Chamada& c) -> ordered_json {
                     alterarTarefa(area, c.json(0));
                     // Reports the id that was sent, which equals the stored id once
                     // `alterarTarefa` has returned without throwing.
                     return Envelope::sucesso(idDe(c.json(0)), "Tarefa alterada com sucesso.");
                 }});
    d.registrar({.classe = C,
                 .nome = "excluirTarefa",
                 .verbo = V::Post,
                 .parametros = {P{"jsTarefa", T::Objeto}},
                 .acesso = A::Admin,
                 .retorno = R::Nenhum,
                 .executar = [&area](Chamada& c) -> ordered_json {
                     // A document without an id gives 0, and `excluirTarefa` then acts on id 0.
                     excluirTarefa(area, idDe(c.json(0)));
                     return nullptr;
                 }});
    d.registrar({.classe = C,
                 .nome = "getTarefasNaoContinuas",
                 .verbo = V::Get,
                 .acesso = A::Admin,
                 .retorno = R::Valor,
                 .executar = [&area](Chamada&) -> ordered_json {
                     // The selection rules, no type 10013 and no task in one of the server's own
                     // schedules, are in `listarNaoContinuas`.
                     return lendo(area,
                                  [](Conexao& con) { return TRepositorioTarefas(con).listarNaoContinuas(); });
                 }});
    d.registrar({.classe = C,
                 .nome = "getTarefas",
                 .verbo = V::Get,
                 .acesso = A::Admin,
                 .retorno = R::Valor,
                 .escrever =
                     [&area](Chamada&, EscritorJson& e) {
                         lendo(area, [&](Conexao& con) {
                             // Type 0 here does mean every task, unlike `getTarefasPorTipo`, which
                             // maps 0 to -1.
                             TRepositorioTarefas(con).escreverLista(0, e);
                             return 0;
                         });
                     },
                 .lembrar = true});
    d.registrar({.classe = C,
                 .nome = "getTotalDeTarefasPorTipo",
                 .verbo = V::Get,
                 .acesso = A::Admin,
                 .retorno = R::Valor,
                 .executar = [&area](Chamada&) -> ordered_json {
                     // One entry per type that has tasks, in the order `totaisPorTipo` returns
                     // them, which is by type.
                     ordered_json r = ordered_json::array();
                     auto totais =
                         lendo(area, [](Conexao& con) { return TRepositorioTarefas(con).totaisPorTipo(); });
                     for (auto [tipo, total] : totais) {
                         ordered_json j;
                         j["tipoTarefa"] = tipo;
                         // `conhecido` is checked first because `texto` throws for unknown codes.
                         // A type stored in the database but missing from the catalogue gets an
                         // empty description instead of failing the whole list.
                         j["descricao"] =
                             TCatalogoTarefas::conhecido(tipo) ? TCatalogoTarefas::texto(tipo) : "";
                         j["total"] = total;
                         r.push_back(j);
                     }
                     return r;
                 }});
    d.registrar({.classe = C,
                 .nome = "getCadastroTipoTarefas",
                 .verbo = V::Get,
                 .acesso = A::Admin,
                 .retorno = R::Valor,
                 .executar = [](Chamada&) -> ordered_json {
                     // JSON object keys must be strings, so each type code becomes its decimal
                     // text. Example: code 10013 becomes the key "10013".
                     ordered_json r = ordered_json::object();
                     for (int32_t t : TCatalogoTarefas::tiposConhecidos())
                         r[std::to_string(t)] = TCatalogoTarefas::texto(t);
                     return r;
                 }});
    d.registrar({.classe = C,
                 .nome = "executarTarefa",
                 .verbo = V::Post,
                 .parametros = {P{"jsTarefa", T::Objeto}},
                 .acesso = A::Admin,
                 .retorno = R::Nenhum,
                 .executar = [&area](Chamada& c) -> ordered_json {
                     // Hands the run to the scheduler together with the caller's id and login.
                     // Nothing is returned, so the client gets no result of the run here.
                     area.agendador().executarTarefa(idDe(c.json(0)), c.chamador().id, c.chamador().login);
                     return nullptr;
                 }});
    d.registrar({.classe = C,
                 .nome = "getSistemaPorTipoInterligacao",
                 .verbo = V::Get,
                 .parametros = {P{"tipo", T::Inteiro}},
                 .acesso = A::Admin,
                 .retorno = R::Valor,
                 .executar = [](Chamada& c) -> ordered_json {
                     return Catalogo::sistemaJson(TTiposTarefa::sistemaDaInterligacao(c.inteiro(0)));
                 }});
}

// Registers the schedule methods: the fixed lookup tables, schedule editing, run-now,
// rescheduling, run history, and the recoverable-error log entry.
void registrarAgendas(Dispatcher& d, TAreaTarefas& area) {
    const std::string C = "TTarefaMetodos";
    d.registrar({.classe = C,
                 .nome = "getTipoPeriodicidade",
                 .verbo = V::Get,
                 .acesso = A::Admin,
                 .retorno = R::Valor,
                 .executar = [](Chamada&) -> ordered_json {
                     ordered_json j;
                     // The periodicity codes are sent as strings keyed by their Portuguese names,
                     // which is the form the client expects.
                     j["Diariamente"] = std::to_string(tpDiariamente);
                     j["Semanalmente"] = std::to_string(tpSemanalmente);
                     j["Mensalmente"] = std::to_string(tpMensalmente);
                     j["Anualmente"] = std::to_string(tpAnualmente);
                     return j;
                 }});
    d.registrar({.classe = C,
                 .nome = "getTipoDiaSemana",
                 .verbo = V::Get,
                 .acesso = A::Admin,
                 .retorno = R::Valor,
                 .executar = [](Chamada&) -> ordered_json {
                     ordered_json j;
                     const char* dias[] = {"Domingo",      "Segunda-feira", "Terça-feira", "Quarta-feira",
                                           "Quinta-feira", "Sexta-feira",   "Sábado"};
                     // Weekday codes run from 1 for "Domingo" to 7 for "Sábado". Example: i = 2
                     // stores "Terça-feira" → "3".
                     for (int i = 0; i < 7; ++i)
                         j[dias[i]] = std::to_string(i + 1);
                     return j;
                 }});
    {
        // Hundreds of schedules, each with its tasks' whole documents: written as text.
        d.registrar({.classe = C,
                     .nome = "getAgendamentos",
                     .verbo = V::Get,
                     .acesso = A::Admin,
                     .retorno = R::Valor,
                     .escrever = [&area](Chamada&, EscritorJson& e) {
                         // The time is taken once from the context's local clock before the read
                         // starts. Every schedule in the list is then judged against that same
                         // moment.
                         const DataHora agora = area.ctx().relogio().local();
                         lendo(area, [&](Conexao& con) { TRepositorioAgendas(con).escreverLista(agora, e); });
                     }});
    }
    d.registrar({.classe = C,
                 .nome = "inserirAgendamento",
                 .verbo = V::Post,
                 .parametros = {P{"jsAgenda", T::Objeto}},
                 .acesso = A::Admin,
                 .retorno = R::Envelope,
                 .executar = [&area](Chamada& c) -> ordered_json {
                     // The new schedule's id is returned inside the success envelope.
                     return Envelope::sucesso(inserirAgendamento(area, c.json(0)),
                                              "Agendamento incluído com sucesso.");
                 }});
    d.registrar({.classe = C,
                 .nome = "alterarAgendamento",
                 .verbo = V::Post,
                 .parametros = {P{"jsAgenda", T::Objeto}},
                 .acesso = A::Admin,
                 .retorno = R::Nenhum,
                 .executar = [&area](Chamada& c) -> ordered_json {
                     alterarAgendamento(area, c.json(0));
                     return nullptr;
                 }});
    d.registrar({.classe = C,
                 .nome = "excluirAgendamento",
                 .verbo = V::Post,
                 .parametros = {P{"jsAgenda", T::Objeto}},
                 .acesso = A::Admin,
                 .retorno = R::Nenhum,
                 .executar = [&area](Chamada& c) -> ordered_json {
                     excluirAgendamento(area, idDe(c.json(0)));
                     return nullptr;
                 }});
    d.registrar({.classe = C,
                 .nome = "verificarAPossibilidadeDeExecutarEsteAgendamentoAgora",
                 .verbo = V::Post,
                 .parametros = {P{"jsAgendamento", T::Objeto}},
                 .acesso = A::Admin,
                 .retorno = R::Valor,
                 .executar = [&area](Chamada& c) -> ordered_json {
                     // First of two steps: `perguntar` checks whether this caller may run the
                     // schedule now and returns the question or answer for the client.
                     return area.execucaoAgora().perguntar(c.chamador().id, idDe(c.json(0)));
                 }});
    d.registrar({.classe = C,
                 .nome = "executarAgendamentoAgora",
                 .verbo = V::Post,
                 .parametros = {P{"jsMensagemAgendamento", T::Objeto}},
                 .acesso = A::Admin,
                 .retorno = R::Valor,
                 .executar = [&area](Chamada& c) -> ordered_json {
                     // Second step: the client sends back the schedule id together with the
                     // `idRetornoConfirmacao` it received in the first step. A missing key reads
                     // as 0.
                     return area.execucaoAgora().confirmar(c.chamador().id, c.chamador().login,
                                                           idDe(c.json(0), "idAgendamento"),
                                                           idDe(c.json(0), "idRetornoConfirmacao"));
                 }});
    d.registrar({.classe = C,
                 .nome = "reagendar",
                 .verbo = V::Post,
                 .parametros = {P{"infoAgendamento", T::Objeto}},
                 .acesso = A::Admin,
                 .retorno = R::Nenhum,
                 .executar = [&area](Chamada& c) -> ordered_json {
                     reagendar(area, c.json(0));
                     return nullptr;
                 }});
    // The run history: administrators and log viewers, like the log.
    d.registrar({.classe = C,
                 .nome = "getExecucoesAgendamento",
                 .verbo = V::Get,
                 .parametros = {P{"idAgendamento", T::Inteiro}, P{"pagina", T::Inteiro}},
                 .acesso = A::Log,
                 .retorno = R::Valor,
                 .executar = [&area](Chamada& c) -> ordered_json {
                     // The unfiltered page passes 0 as the result filter. The filtered variant
                     // below passes the client's value in that same place.
                     return THistoricoExecucoes::pagina(area.ctx(), c.inteiro(0), c.inteiro(1), 0);
                 }});
    d.registrar(
        {.classe = C,
         .nome = "getExecucoesAgendamentoFiltro",
         .verbo = V::Get,
         .parametros = {P{"idAgendamento", T::Inteiro}, P{"pagina", T::Inteiro}, P{"resultado", T::Inteiro}},
         .acesso = A::Log,
         .retorno = R::Valor,
         .executar = [&area](Chamada& c) -> ordered_json {
             // Same page query as above, with the client's result code as the filter.
             return THistoricoExecucoes::pagina(area.ctx(), c.inteiro(0), c.inteiro(1), c.inteiro(2));
         }});
    d.registrar({.classe = C,
                 .nome = "inserirErroRecuperavel",
                 .verbo = V::Post,
                 .parametros = {P{"informacoes", T::Objeto}},
                 .acesso = A::Admin,
                 .retorno = R::Nenhum,
                 .executar = [&area](Chamada& c) -> ordered_json {
                     const auto& j = c.json(0);
                     // A warning that names the schedule and the task it concerns. A missing
                     // `mensagem` leaves only the prefix, and missing ids are logged as 0.
                     area.ctx().log().escrever(RegistroLog::aviso,
                                               "Erro recuperável: " +
                                                   LeitorJson::texto(j, "mensagem").value_or(""),
                                               nullptr, idDe(j, "idAgendamento"), idDe(j, "idTarefa"));
                     return nullptr;
                 }});
}

// Registers the methods for browsing the server's drives and files, and for reading and changing
// the systems folder setting.
void registrarArquivos(Dispatcher& d, TAreaTarefas& area) {
    const std::string C = "TTarefaMetodos";
    d.registrar({.classe = C,
                 .nome = "getUnidades",
                 .verbo = V::Get,
                 .parametros = {P{"todosTipos", T::Inteiro}},
                 .acesso = A::Admin,
                 .retorno = R::Valor,
                 .executar = [&area](Chamada& c) -> ordered_json {
                     return area.ambiente().unidades().letras(c.inteiro(0) != 0);
                 }});
    d.registrar({.classe = C,
                 .nome = "getPastas",
                 .verbo = V::Post,
                 .parametros = {P{"objCaminho", T::Objeto}},
                 .acesso = A::Admin,
                 .retorno = R::Valor,
                 .executar = [&area](Chamada& c) -> ordered_json {
                     ordered_json lista = ordered_json::array();
                     for (auto& p : area.ambiente().unidades().pastas(
                              LeitorJson::texto(c.json(0), "caminho").value_or(""))) {
                         ordered_json j;
                         // The level is sent as a string, following the other lookup tables in
                         // this file.
                         j["nivel"] = std::to_string(p.nivel);
                         j["nome"] = p.nome;
                         lista.push_back(j);
                     }
                     ordered_json r;
                     r["pastas"] = lista;
                     return r;
                 }});
    d.registrar({.classe = C,
                 .nome = "getArquivos",
                 .verbo = V::Post,
                 .parametros = {P{"objArquivos", T::Objeto}},
                 .acesso = A::Admin,
                 .retorno = R::Valor,
                 .executar = [&area](Chamada& c) -> ordered_json {
                     const auto& j = c.json(0);
                     std::vector<std::string> filtros;
                     // Each filter may be a plain value or an object with a "filtro" key, and both
                     // forms end up as strings. A missing or non-array "filtro" leaves the list
                     // empty.
                     if (j.contains("filtro") && j["filtro"].is_array())
                         for (auto& f : j["filtro"])
                             filtros.push_back(f.is_object() ? LeitorJson::texto(f, "filtro").value_or("")
                                                             : LeitorJson::textoDe(f));
                     ordered_json lista = ordered_json::array();
                     for (auto& a : area.ambiente().unidades().arquivos(
                              LeitorJson::texto(j, "caminho").value_or(""), filtros)) {
                         // Every file name is wrapped in its own object under "arquivos", inside a
                         // list that is also named "arquivos".
                         ordered_json x;
                         x["arquivos"] = a;
                         lista.push_back(x);
                     }
                     ordered_json r;
                     r["arquivos"] = lista;
                     return r;
                 }});
    d.registrar({.classe = C,
                 .nome = "getConfiguracaoTarefa",
                 .verbo = V::Get,
                 .acesso = A::Usuario,
                 .retorno = R::Valor,
                 .executar = [&area](Chamada&) -> ordered_json {
                     // Reports the path stored in the settings, which may differ from the folder
                     // in use until the next start.
                     TConfiguracaoTarefa c;
                     c.setCaminhoSistemas(area.ambiente().caminhoSistemasGravado());
                     return c.toJSON();
                 }});
    d.registrar({.classe = C,
                 .nome = "alterarConfiguracaoTarefa",
                 .verbo = V::Post,
                 .parametros = {P{"jsConfiguracao", T::Objeto}},
                 .acesso = A::Admin,
                 .retorno = R::Valor,
                 .executar = [&area](Chamada& c) -> ordered_json {
                     // The path is checked on an uppercased copy with forward slashes turned into
                     // backslashes, so "c:/x/qzmark/" and "C:\X\QZMARK\" pass or fail alike. The
                     // original text is the one stored.
                     std::string caminho = LeitorJson::texto(c.json(0), "caminhoSistemas").value_or("");
                     std::string u = vora::maiusculas(caminho);
                     std::replace(u.begin(), u.end(), '/', '\\');
                     auto real = area.ambiente().unidades().resolver(caminho);
                     // The `||` chain stops before `substr` whenever the path does not resolve or
                     // is shorter than 10 characters. The `u.size() < 8` test also keeps `substr`
                     // from getting a start index past the end of the string.
                     if (!real || caminho.size() < 10 || u.size() < 8 ||
                         u.substr(u.size() - 8) != "\\QZMARK\\")
                         throw ErroVORA("Caminho inválido para pasta dos sistemas.\nCaminho selecionado: '" +
                                        caminho + "'");
                     std::error_code ec;
                     // The `error_code` overload does not throw. A permission or lookup error
                     // reads as false, and the operator gets the "does not exist" message.
                     if (!std::filesystem::is_directory(*real, ec))
                         throw ErroVORA("A pasta '" + caminho + "' não existe no servidor.");
                     area.ambiente().gravarCaminhoSistemas(caminho);
                     // In use from the next start, as the settings window tells the operator.
                     TConfiguracaoTarefa gravada;
                     gravada.setCaminhoSistemas(caminho);
                     // The reply is built from the value just saved, not read back from the
                     // settings.
                     return gravada.toJSON();
                 }});
}

void registrarSincronizacao(Dispatcher& d, TAreaTarefas& area) {
    const std::string C = "TTarefaMetodos";
    // Every lambda below captures this synchronisation service by reference.
    auto& s = area.sincronizacao();
    d.registrar({.classe = C,
                 .nome = "basesJaForamSelecionadas",
                 .verbo = V::Get,
                 .acesso = A::Admin,
                 .retorno = R::Valor,
                 .executar = [&s](Chamada&) -> ordered_json { return s.basesJaForamSelecionadas(); }});
    d.registrar({.classe = C,
                 .nome = "verificarExisteBasesMarcadas",
                 .verbo = V::Get,
                 .acesso = A::Admin,
                 .retorno = R::Valor,
                 .executar = [&s](Chamada&) -> ordered_json { return s.existeBasesMarcadas(); }});
    d.registrar({.classe = C,
                 .nome = "getBases",
                 .verbo = V::Post,
                 .parametros = {P{"jsSistema", T::Objeto}},
                 .acesso = A::Admin,
                 .retorno = R::Valor,
                 .executar = [&s](Chamada& c) -> ordered_json { return s.bases(c.json(0)); }});
    d.registrar({.classe = C,
                 .nome = "getBasesSelecionadasSinc",
                 .verbo = V::Get,
                 .acesso = A::Admin,
                 .retorno = R::Valor,
                 .executar = [&s](Chamada&) -> ordered_json { return s.basesSelecionadas(); }});
    d.registrar({.classe = C,
                 .nome = "inserirBasesSincronizacao",
                 .verbo = V::Post,
                 .parametros = {P{"jsBasesSincronizacao", T::Vetor}},
                 .acesso = A::Admin,
                 .retorno = R::Envelope,
                 .executar = [&s](Chamada& c) -> ordered_json {
                     s.inserirBases(c.json(0));
                     // The count reported is the number of entries submitted, not a count returned
                     // by `inserirBases`.
                     return Envelope::sucesso(static_cast<int64_t>(c.json(0).size()),
                                              "Bases gravadas com sucesso.");
                 }});
    d.registrar({.classe = C,
                 .nome = "empresasJaForamSincronizadas",
                 .verbo = V::Get,
                 .acesso = A::Admin,
                 .retorno = R::Valor,
                 .executar = [&s](Chamada&) -> ordered_json { return s.empresasJaForamSincronizadas(); }});
    d.registrar({.classe = C,
                 .nome = "processarSincronizacao",
                 .verbo = V::Get,
                 .acesso = A::Admin,
                 .retorno = R::Envelope,
                 .executar = [&s](Chamada&) -> ordered_json { return s.processar(); }});
    {
        // Tens of thousands of rows: written as text, without a document first.
        d.registrar({.classe = C,
                     .nome = "getEmpresasSincronizacao",
                     .verbo = V::Post,
                     .parametros = {P{"jsOrdem", T::Objeto}},
                     .acesso = A::Admin,
                     .retorno = R::Valor,
                     .escrever =
                         [&s](Chamada& c, EscritorJson& e) {
                             // Without an "ordem" key the companies are ordered by "cnpj".
                             s.escreverEmpresas(LeitorJson::texto(c.json(0), "ordem").value_or("cnpj"), e);
                         },
                     .lembrar = true});
    }
    d.registrar({.classe = C,
                 .nome = "getOpecoesEmpresasSincronizacao",
                 .verbo = V::Post,
                 .parametros = {P{"jsCnpjSistema", T::Objeto}},
                 .acesso = A::Admin,
                 .retorno = R::Valor,
                 .executar = [&s](Chamada& c) -> ordered_json {
                     return s.opcoes(LeitorJson::texto(c.json(0), "cnpj").value_or(""),
                                     LeitorJson::texto(c.json(0), "sistema").value_or(""));
                 }});
    d.registrar({.classe = C,
                 .nome = "inserirEmpresasSincronizacao",
                 .verbo = V::Post,
                 .parametros = {P{"jsEmpresasSincronizacao", T::Vetor}},
                 .acesso = A::Admin,
                 .retorno = R::Envelope,
                 .executar = [&s](Chamada& c) -> ordered_json {
                     // This method and `atualizarEmpresaPorCNPJ` call the same routine and differ
                     // only in this flag, true here and false there.
                     s.inserirEmpresas(c.json(0), true);
                     return Envelope::sucesso(static_cast<int64_t>(c.json(0).size()),
                                              "Empresas gravadas com sucesso.");
                 }});
    d.registrar({.classe = C,
                 .nome = "atualizarEmpresaPorCNPJ",
                 .verbo = V::Post,
                 .parametros = {P{"jsEmpresasSincronizacao", T::Vetor}},
                 .acesso = A::Admin,
                 .retorno = R::Envelope,
                 .executar = [&s](Chamada& c) -> ordered_json {
                     s.inserirEmpresas(c.json(0), false);
                     return Envelope::sucesso(static_cast<int64_t>(c.json(0).size()),
                                              "Empresa atualizada com sucesso.");
                 }});
    d.registrar({.classe = C,
                 .nome = "existeConjuntoMarcadoParaSincronizar",
                 .verbo = V::Get,
                 .acesso = A::Admin,
                 .retorno = R::Valor,
                 .executar = [&s](Chamada&) -> ordered_json { return s.existeConjuntoMarcado(); }});
    d.registrar({.classe = C,
                 .nome = "verificarTarefaSincronizacaoJaExiste",
                 .verbo = V::Get,
                 .acesso = A::Admin,
                 .retorno = R::Valor,
                 .executar = [&area](Chamada&) -> ordered_json {
                     return lendo(area, [](Conexao& con) {
                         // `exceto` keeps its default of 0 here, so any stored synchronisation
                         // task makes the answer true.
                         return TRepositorioTarefas(con).existeDoTipo(ttSincronizacao);
                     });
                 }});
    d.registrar({.classe = C,
                 .nome = "getCampos",
                 .verbo = V::Post,
                 .parametros = {P{"jsCnpjSistema", T::Objeto}},
                 .acesso = A::Admin,
                 .retorno = R::Valor,
                 .executar = [&s](Chamada& c) -> ordered_json {
                     return s.campos(LeitorJson::texto(c.json(0), "sigla").value_or(""),
                                     LeitorJson::texto(c.json(0), "cnpj").value_or(""));
                 }});
    d.registrar({.classe = C,
                 .nome = "propagarSincInicialPorEmpresa",
                 .verbo = V::Post,
                 .parametros = {P{"jsDados", T::Vetor}},
                 .acesso = A::Admin,
                 .retorno = R::Envelope,
                 .executar = [&s](Chamada& c) -> ordered_json {
                     int n = s.propagarInicialPorEmpresa(c.json(0));
                     return Envelope::sucesso(n,
                                              "Dados propagados para " + std::to_string(n) + " sistema(s).");
                 }});
    d.registrar({.classe = C,
                 .nome = "processarSincronizacaoInicial",
                 .verbo = V::Post,
                 .parametros = {P{"jsSistema", T::Objeto}},
                 .acesso = A::Admin,
                 .retorno = R::Valor,
                 .executar = [&s](Chamada& c) -> ordered_json {
                     return s.processarInicial(LeitorJson::texto(c.json(0), "sigla").value_or(""),
                                               c.chamador().id);
                 }});
}

// Builds a seed task from the catalogue's field list for `tipo`. A field named in `valores` takes
// the given values and every other field takes the catalogue's default values. A name in `valores`
// that the catalogue does not list is dropped. Example: the "Script de teste" task sets only
// "editComandoExecutavel", and its other fields keep their defaults.
TRepositorioTarefas::Dados tarefa(int32_t id, const std::string& desc, int32_t tipo, const std::string& base,
                                  std::map<std::string, std::vector<std::string>> valores,
                                  std::vector<std::string> empresas = {}) {
    TRepositorioTarefas::Dados d;
    d.id = id;
    d.descricao = desc;
    d.tipo = tipo;
    d.sistema = TCatalogoTarefas::sistema(tipo);
    d.base = base;
    d.empresas = std::move(empresas);
    for (auto& f : TCatalogoTarefas::campos(tipo)) {
        // The field name is converted implicitly from the JSON value, which throws if the
        // catalogue entry is not a string.
        std::string nome = f["definicao"]["nome"];
        auto it = valores.find(nome);
        if (it != valores.end())
            d.valores[nome] = it->second;
        else
            for (auto& v : f["valores"])
                d.valores[nome].push_back(v.get<std::string>());
    }
    return d;
}

// Writes one schedule with `gravar` as a new row. An `id` of 0 takes `proximoId()`, so seed
// schedules can have fixed ids or ones the repository assigns.
void agenda(Conexao& con, int64_t agora, int32_t id, const std::string& desc, int32_t per, int64_t hora,
            int64_t data, int32_t tentativas, int32_t kind, std::vector<int32_t> tarefas) {
    TRepositorioAgendas agendas(con);
    TRepositorioAgendas::Dados a;
    a.id = id ? id : agendas.proximoId();
    a.descricao = desc;
    a.periodicidade = per;
    a.hora = hora;
    a.data = data;
    a.tentativas = tentativas;
    a.tipo = kind;
    a.tarefas = std::move(tarefas);
    agendas.gravar(a, agora, true);
}

// Fills a demo server: generated bases under the systems folder, sample files on two drives, a set
// of tasks with fixed ids, and schedules that point at them. Everything in the database is
// committed in one transaction.
void semearDemo(TAmbienteTarefas& area) {
    auto& ctx = area.ctx();
    // The seed comes from the "demo_seed" setting, default 1, so the same setting always generates
    // the same bases.
    auto semente = static_cast<uint32_t>(ctx.config().inteiro("demo_seed", 1));
    TGeradorDemo::gerarBases(area.raizSistemas(), semente);
    auto c = area.unidades().resolver("C:\\");
    auto dd = area.unidades().resolver("D:\\");
    // Sample files are created only when both drive letters resolve to real folders.
    if (c && dd) TGeradorDemo::gerarArquivosUnidades(*c, *dd);
    const int64_t agora = area.agora();
    const std::string iso = DataHora::deSegundos(agora).iso();
    // Truncates to a whole day. Example: agora = 100000 gives hoje = 86400, the start of day 1.
    const int64_t hoje = agora / 86400 * 86400;
    Transacao t(ctx.banco());
    auto& con = t.conexao();
    TRepositorioTarefas tarefas(con);
    tarefas.gravar(tarefa(idTarefaAtualizacao, "Atualização automática dos sistemas", ttAtualizacoes, "", {}),
                   iso, true);
    tarefas.gravar(tarefa(idTarefaEconsignado, "Download e-Consignado", ttEconsignado, "", {}), iso, true);
    tarefas.gravar(tarefa(10101, "Backup KORA Principal", ttBackup, "",
                          {{"comboSistemas", {"KORA-Escrita Fiscal"}},
                           {"listaBases", {"PRINCIPAL"}},
                           {"editCaminhoFinalBackup", {"D:\\BACKUP\\"}},
                           {"checkNomeComposto", {"TRUE"}}}),
                   iso, true);
    tarefas.gravar(tarefa(10102, "Script de teste", ttExterna, "",
                          {{"editComandoExecutavel", {"C:\\SCRIPTS\\teste.bat"}}}),
                   iso, true);
    tarefas.gravar(tarefa(10103, "Script com falha", ttExterna, "",
                          {{"editComandoExecutavel", {"C:\\SCRIPTS\\falha.bat"}}}),
                   iso, true);
    tarefas.gravar(tarefa(10104, "Download NF-e SAT/SC", ttDistribuicaoSatNfe, "PRINCIPAL", {},
                          {"1", "2", "3", "4", "5"}),
                   iso, true);
    tarefas.gravar(tarefa(10105, "Interligação KORA para TANE", ttInterligacao, "PRINCIPAL",
                          {{"comboTiposInterligacao", {std::to_string(tiKoraTane)}},
                           {"comboMesCompetencia", {"0"}},
                           {"comboTipoGeracaoKORA", {"0"}}},
                          {"1", "2", "3"}),
                   iso, true);
    tarefas.gravar(tarefa(10106, "Download Guia FGTS-Digital", ttGuiaFgts, "PRINCIPAL", {}), iso, true);
    // Weekly on Monday: the next Monday from today (1970-01-05 was a Monday).
    int64_t dia = hoje / 86400;
    // Day 0 % 7 is a Thursday, so a remainder of 4 is a Monday. The step `(4 - r + 7) % 7` counts
    // the days to the next Monday, and 7 more are added when today is itself a Monday, so the
    // result is always after today. Examples: r = 0 adds 4, r = 6 adds 5, r = 4 adds 7.
    int64_t segunda = (dia + ((4 - (dia % 7)) + 7) % 7 + ((dia % 7) == 4 ? 7 : 0)) * 86400;
    // The ids 10002 to 10004 are fixed, and the hour is given in seconds after midnight. Example:
    // 22 * 3600 is 22:00.
    agenda(con, agora, 10002, "Backup diário KORA", tpDiariamente, 22 * 3600, hoje, 0, taNormal, {10101});
    agenda(con, agora, 10003, "Rotinas semanais", tpSemanalmente, 7 * 3600 + 1800, segunda, 2, taNormal,
           {10102, 10104});
    // Replaces the day of today's date with 1 to get midnight on the first of the current month,
    // which is the start of the monthly schedules.
    DataHora diaDoMes = DataHora::deSegundos(hoje);
    diaDoMes.dia = 1;
    const int64_t primeiro = diaDoMes.segundos();
    agenda(con, agora, 10004, "Teste de falha", tpMensalmente, 8 * 3600, primeiro, 1, taNormal, {10103});
    agenda(con, agora, 0, "Atualização dos sistemas", tpDiariamente, 2 * 3600, hoje, 0, taNormal,
           {idTarefaAtualizacao});
    agenda(con, agora, 0, "e-Consignado", tpDiariamente, 8 * 3600, hoje, 0, taNormal, {idTarefaEconsignado});
    // The fifth of the month: four whole days after the first.
    int64_t cinco = primeiro + 4 * 86400;
    agenda(con, agora, 0, "Guias FGTS-Digital", tpMensalmente, 9 * 3600, cinco, 0, taNormal, {10106});
    t.confirmar();
}
} // namespace

// Registers all four groups before the scheduler starts, so none of the handlers is missing while
// it runs. At shutdown the scheduler is stopped before the area that holds it is discarded. The
// lambda keeps a pointer to the context and looks the area up again at that point.
void registrarTTarefaMetodos(Dispatcher& dispatcher, Contexto& ctx) {
    auto& area = TAreaTarefas::de(ctx);
    registrarTarefas(dispatcher, area);
    registrarAgendas(dispatcher, area);
    registrarArquivos(dispatcher, area);
    registrarSincronizacao(dispatcher, area);
    area.agendador().iniciar();
    Contexto* c = &ctx;
    ctx.aoEncerrar([c] {
        TAreaTarefas::de(*c).agendador().parar();
        TAreaTarefas::descartar(*c);
    });
}

// Starts the environment, then makes sure the log retention task exists and has exactly one
// internal schedule. That is committed in its own transaction before any demo data is seeded.
void semearTarefas(Contexto& ctx, bool demo) {
    auto& area = TAreaTarefas::de(ctx).ambiente();
    area.iniciar();
    const int64_t agora = area.agora();
    {
        Transacao t(ctx.banco());
        auto& con = t.conexao();
        TRepositorioTarefas tarefas(con);
        TRepositorioAgendas agendas(con);
        // The log retention task and its internal schedule: one of each, whatever an older server
        // left behind (it let the task be deleted, and a restart then added a second schedule).
        const std::string retencao = "Preservação dos Logs LGPD";
        // The task is written only when its id has no row, so a restart leaves an existing
        // retention task as it is.
        if (!tarefas.tipo(idTarefaRetencaoLog))
            tarefas.gravar(tarefa(idTarefaRetencaoLog, retencao, ttRetencaoLog, "", {}),
                           DataHora::deSegundos(agora).iso(), true);
        auto internas = agendas.internas(retencao);
        if (internas.empty()) {
            // With no internal schedule under that name, one is created: daily at 03:00, starting
            // from today's midnight.
            agenda(con, agora, 0, retencao, tpDiariamente, 3 * 3600, agora / 86400 * 86400, 0, taInterno,
                   {idTarefaRetencaoLog});
        } else {
            // Every internal schedule with this name except the first is deleted. Example: three
            // found leaves only `internas[0]`.
            for (size_t i = 1; i < internas.size(); ++i)
                agendas.excluir(internas[i]);
            // The surviving schedule is linked to the retention task again, which restores the
            // link if a deleted and re-created task had lost it.
            agendas.ligarTarefa(internas[0], idTarefaRetencaoLog);
        }
        t.confirmar();
    }
    // Demo seeding opens its own transaction after the one above has been confirmed.
    if (demo) semearDemo(area);
}
