/*
 * Drives scheduled and on-demand task runs. A background thread started by iniciar() calls
 * processarVencidos every 15 seconds or on acordar(); that pass picks due schedules, moves each
 * one's due time on in reservar and hands the run to lancar, which starts a worker thread. Each
 * worker goes through executar: abrir records the schedule run, executarTarefa records and runs
 * each task through rodar's table of runners, and concluir closes the run and sets its retry
 * state. Shared state under m_ (active schedules and tasks, running count, finished thread ids)
 * lets the loop cap parallel runs and lets parar wait for workers, raise cancelar_ after the grace
 * period and join every thread.
 */
#include "backend/agenda/TAgendador.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>

#include "backend/Contexto.h"
#include "backend/DataHora.h"
#include "backend/RegistroLog.h"
#include "backend/Transacao.h"
#include "backend/agenda/TExecutorBackup.h"
#include "backend/agenda/TExecutorExterno.h"
#include "backend/agenda/TExecutorRetencaoLog.h"
#include "backend/agenda/TRepositorioExecucoes.h"
#include "backend/mensagens/TRepositorioMensagens.h"
#include "backend/sincronizacao/TSincronizacaoServidor.h"
#include "backend/tarefas/TAmbienteTarefas.h"
#include "backend/tarefas/TCatalogoTarefas.h"
#include "model/ErroVORA.h"
#include "model/TTiposTarefa.h"
#include "model/Tipos.h"

using nlohmann::ordered_json;

namespace {
// pularPerdidas compares against this value, so a schedule with no next due time is never counted
// as missed.
constexpr int64_t nunca = TRepositorioAgendas::nunca;

// An unknown type number appears as the bare number, e.g. type 99 gives "99".
std::string textoTipo(int32_t tipo) {
    return TCatalogoTarefas::conhecido(tipo) ? TCatalogoTarefas::texto(tipo) : std::to_string(tipo);
}

std::string dataHoraRegional(int64_t s) {
    return DataHora::deSegundos(s).formatarDataHora();
}

std::string iso(int64_t s) {
    return DataHora::deSegundos(s).iso();
}

} // namespace

const char* TAgendador::gravada(Origem origem) {
    switch (origem) {
    case Origem::novaTentativa:
        return "retry";
    case Origem::manual:
        return "manual";
    case Origem::tarefa:
        return "task";
    default:
        return "timer"; // a one-off time is the schedule's own time too
    }
}

// grupos_ is rooted at dataDir/run/external; limparRestosDeQueda asks the same object to end what
// a crash left running.
TAgendador::TAgendador(TAmbienteTarefas& ambiente, TSincronizacaoServidor& sincronizacao)
    : ambiente_(ambiente), sincronizacao_(sincronizacao),
      grupos_(std::filesystem::path(ambiente.ctx().dataDir()) / "run" / "external") {}

// Stopping here makes destruction wait for the workers and join every thread, since a std::thread
// still joinable when destroyed terminates the program.
TAgendador::~TAgendador() {
    parar();
}

void TAgendador::acordar() {
    cv_.notify_all();
}

// The cleanup runs before the thread exists, so the first pass never sees runs or due times left
// by a crash; iniciado_ keeps a second call from starting a second thread.
void TAgendador::iniciar() {
    limparRestosDeQueda();
    interromperAbertas();
    pularPerdidas();
    std::lock_guard<std::mutex> g(m_);
    if (iniciado_) return;
    iniciado_ = true;
    thread_ = std::thread([this] { laco(); });
}

void TAgendador::limparRestosDeQueda() {
    auto& ctx = ambiente_.ctx();
    // encerrarRestantes returns how many programs it ended; 0 writes nothing to the log.
    if (int n = grupos_.encerrarRestantes())
        ctx.log().escrever(RegistroLog::aviso,
                           std::to_string(n) +
                               " programa(s) externo(s) deixado(s) em execução pelo encerramento "
                               "anterior do Servidor VORA foram finalizados.");
    // The backup's temporary folder (TExecutorBackup) is named ".vora-backup-" and six characters.
    std::vector<std::string> destinos;
    {
        // Destinations are collected with a read connection that is released before any file is
        // touched.
        auto con = ctx.banco().ler();
        TRepositorioTarefas tarefas(*con);
        for (const auto& doc : tarefas.listar(ttBackup))
            if (auto d = tarefas.carregar(doc.value("id", 0)))
                destinos.push_back(d->valor("editCaminhoFinalBackup"));
    }
    int removidas = 0;
    for (const auto& destino : destinos) {
        // A destination that resolver cannot map is skipped.
        auto real = ambiente_.unidades().resolver(destino);
        if (!real) continue;
        std::error_code ec;
        // The error_code overloads make an unreadable folder end this loop instead of throwing.
        for (std::filesystem::directory_iterator it(*real, ec), fim; !ec && it != fim; it.increment(ec)) {
            const std::string nome = it->path().filename().string();
            std::error_code e2;
            // 19 is the 13-character prefix plus the six characters. symlink_status does not
            // follow links, so a link with that name is not a directory here and is left alone.
            if (nome.size() != 19 || !nome.starts_with(".vora-backup-") ||
                !std::filesystem::is_directory(it->symlink_status(e2)))
                continue;
            // A folder whose removal fails is not counted.
            std::filesystem::remove_all(it->path(), e2);
            if (!e2) ++removidas;
        }
    }
    if (removidas)
        ctx.log().escrever(RegistroLog::aviso,
                           std::to_string(removidas) +
                               " pasta(s) temporária(s) de backup interrompido foram removidas.");
}

// Runs still open from a crash are closed as interrupted, with the log entry and the message.
void TAgendador::interromperAbertas() {
    auto& ctx = ambiente_.ctx();
    std::vector<TRepositorioExecucoes::TarefaAberta> abertas;
    {
        // The open runs are copied into a vector so the read connection is gone before the write
        // transactions below start.
        auto con = ctx.banco().ler();
        abertas = TRepositorioExecucoes(*con).tarefasAbertas();
    }
    for (auto& a : abertas) {
        auto d = carregarTarefa(a.tarefa);
        // A task deleted since the crash is named by its id, and its message goes to siVORA.
        std::string desc = d ? d->descricao : std::to_string(a.tarefa);
        std::string texto = "A tarefa '" + desc + "' foi interrompida pelo encerramento do Servidor VORA.";
        {
            Transacao t(ctx.banco());
            TRepositorioExecucoes(t.conexao()).interromperTarefa(a.id, ambiente_.agoraIso());
            ctx.log().escrever(t.conexao(), RegistroLog::erro, texto, nullptr, 0, a.id);
            t.confirmar();
        }
        // Delivery comes after the commit and uses its own transaction, so the interruption stays
        // recorded even if delivery throws.
        entregar(d ? TRepositorioTarefas::sistemaEfetivo(*d) : siVORA, tmInterrupcao, "Tarefa interrompida",
                 texto, a.tarefa, 0, a.id);
    }
    // Once the tasks are handled, schedule runs still open are closed and liberarExecucoes is
    // called, all in one transaction.
    Transacao t(ctx.banco());
    TRepositorioExecucoes(t.conexao()).interromperAgendamentosAbertos(ambiente_.agoraIso());
    TRepositorioAgendas(t.conexao()).liberarExecucoes();
    t.confirmar();
}

// Due times missed while the server was down: a recent one still runs, older ones are skipped
// with a warning.
void TAgendador::pularPerdidas() {
    auto& ctx = ambiente_.ctx();
    const int64_t agora = ambiente_.agora();
    // Example with the default 60 minutes: at 12:00 a due time of 11:30 is left for the first pass
    // to run, while one of 10:45 is handled here.
    const int64_t graca = ctx.config().inteiro("missed_run_grace_minutes", 60) * 60;
    std::vector<TRepositorioAgendas::Situacao> perdidas;
    {
        auto con = ctx.banco().ler();
        for (auto& s : TRepositorioAgendas(*con).situacoes())
            if (s.proxima != nunca && s.proxima < agora - graca) perdidas.push_back(std::move(s));
    }
    for (const auto& p : perdidas) {
        const auto& d = p.dados;
        Transacao t(ctx.banco());
        // A continuous schedule resumes a minute from now with no warning; any other gets its next
        // due time computed from now, and a result of 0 clears the due time.
        const int64_t prox =
            d.periodicidade == tpContinuamente ? agora + 60 : TRepositorioAgendas::proximaExecucao(d, agora);
        TRepositorioAgendas(t.conexao())
            .definirProxima(d.id, prox ? std::optional<int64_t>(prox) : std::nullopt);
        if (d.periodicidade != tpContinuamente)
            ctx.log().escrever(t.conexao(), RegistroLog::aviso,
                               "Agendamento '" + d.descricao + "' não executado em " +
                                   dataHoraRegional(p.proxima) + ": servidor fora do ar.");
        t.confirmar();
    }
}

void TAgendador::parar() {
    {
        std::lock_guard<std::mutex> g(m_);
        // Only the first call goes on; the destructor's call after an explicit parar() returns
        // here.
        if (parar_) return;
        parar_ = true;
    }
    // Waking the loop makes it see parar_ at once instead of up to 15 seconds later; joining it
    // means no new run can be launched from the loop afterwards.
    cv_.notify_all();
    if (thread_.joinable()) thread_.join();
    const int graca = static_cast<int>(ambiente_.ctx().config().inteiro("shutdown_grace_seconds", 30));
    {
        std::unique_lock<std::mutex> l(m_);
        // Example with the default 30: runs that end within 30 s finish normally; otherwise
        // cancelar_ is raised, and the second wait lasts until every worker has decremented
        // execucoes_, however long that takes.
        if (!ocioso_.wait_for(l, std::chrono::seconds(graca), [this] { return execucoes_ == 0; }))
            cancelar_ = true;
        ocioso_.wait(l, [this] { return execucoes_ == 0; });
    }
    // Every worker has passed its final decrement here, so joining them all only waits for their
    // last lines.
    limparThreads(true);
}

void TAgendador::aguardarOcioso() {
    std::unique_lock<std::mutex> l(m_);
    // Returns at once when nothing is running.
    ocioso_.wait(l, [this] { return execucoes_ == 0; });
}

void TAgendador::limparThreads(bool todas) {
    std::list<std::thread> juntar;
    {
        // Threads are moved out under m_ and joined after the lock is released: a worker locks m_
        // to record its end, so joining while holding m_ could deadlock.
        std::lock_guard<std::mutex> g(m_);
        for (auto it = trabalhos_.begin(); it != trabalhos_.end();) {
            auto c = std::find(concluidos_.begin(), concluidos_.end(), it->get_id());
            // With todas every thread is taken, finished or not; otherwise only those whose id is
            // in concluidos_, meaning their function has reached its end.
            if (todas || c != concluidos_.end()) {
                if (c != concluidos_.end()) concluidos_.erase(c);
                // it++ moves past the node before splice transfers it into juntar.
                juntar.splice(juntar.end(), trabalhos_, it++);
            } else {
                ++it;
            }
        }
    }
    for (auto& t : juntar)
        if (t.joinable()) t.join();
}

// An exception from a pass is logged and the loop goes on; finished workers are joined after each
// pass.
void TAgendador::laco() {
    for (;;) {
        try {
            processarVencidos();
        } catch (const std::exception& e) {
            ambiente_.ctx().log().escrever(RegistroLog::erro, std::string("Falha no agendador: ") + e.what());
        }
        limparThreads(false);
        std::unique_lock<std::mutex> l(m_);
        // A stop requested while the pass above ran must not wait for the timeout.
        if (!parar_) cv_.wait_for(l, std::chrono::seconds(15));
        if (parar_) return;
    }
}

bool TAgendador::agendaEmExecucao(int32_t agenda) {
    std::lock_guard<std::mutex> g(m_);
    return agendasAtivas_.count(agenda) > 0;
}

bool TAgendador::tarefaEmExecucao(int32_t tarefa) {
    std::lock_guard<std::mutex> g(m_);
    return tarefasAtivas_.count(tarefa) > 0;
}

void TAgendador::processarVencidos() {
    // verificando_ keeps the thread and a test call from running two passes at once over the same
    // due times.
    std::lock_guard<std::mutex> passe(verificando_);
    const int64_t agora = ambiente_.agora();
    // Values below 1 are raised to 1, so at least one run can always start.
    const int maximo =
        static_cast<int>(std::max<int64_t>(1, ambiente_.ctx().config().inteiro("max_parallel_runs", 2)));
    for (const auto& v : vencidas(agora)) {
        const int32_t id = v.situacao.dados.id;
        bool ocupada, cheio;
        {
            std::lock_guard<std::mutex> g(m_);
            // Checked for each schedule, so a stop ends the pass promptly.
            if (parar_) return;
            ocupada = agendasAtivas_.count(id) > 0;
            cheio = execucoes_ >= maximo;
        }
        if (cheio && !ocupada) break; // the rest waits, in due order
        // A busy schedule still reaches reservar even when the pool is full, so its due time moves
        // on and the skip is logged instead of the same time coming up every pass.
        if (!reservar(v, agora)) continue;
        Pedido p;
        p.agenda = id;
        // A one-off time runs as horario, so abrir resets the failed-attempt count as for a
        // regular run.
        p.origem = v.origem == Origem::novaTentativa ? Origem::novaTentativa : Origem::horario;
        // A retry runs only the tasks that failed last time.
        if (v.origem == Origem::novaTentativa) p.tarefas = v.situacao.tarefasRetry;
        lancar(p);
    }
}

// What is due now, earliest first: a one-off time, then the regular one, then a retry.
std::vector<TAgendador::Vencida> TAgendador::vencidas(int64_t agora) {
    std::vector<Vencida> r;
    {
        auto con = ambiente_.ctx().banco().ler();
        for (auto& s : TRepositorioAgendas(*con).situacoes()) {
            Vencida v;
            // At most one due time per schedule is taken per pass; any other that is also due
            // stays stored and comes up in a later pass.
            if (s.avulsa <= agora) {
                v.quando = s.avulsa;
                v.origem = Origem::avulsa;
            } else if (s.proxima <= agora) {
                v.quando = s.proxima;
                v.origem = Origem::horario;
            } else if (s.retry <= agora) {
                v.quando = s.retry;
                v.origem = Origem::novaTentativa;
            } else {
                continue;
            }
            v.situacao = std::move(s);
            r.push_back(std::move(v));
        }
    }
    // stable_sort keeps the repository order among equal times.
    std::stable_sort(r.begin(), r.end(),
                     [](const Vencida& a, const Vencida& b) { return a.quando < b.quando; });
    return r;
}

// Moves the schedule's due time on. False when the schedule still runs: that due time is skipped
// (with a warning, except for retries and the continuous schedule).
bool TAgendador::reservar(const Vencida& v, int64_t agora) {
    auto& ctx = ambiente_.ctx();
    const auto& d = v.situacao.dados;
    // The due time is consumed even when the schedule is busy, so a skipped time is not found
    // again on the next pass.
    const bool ocupada = agendaEmExecucao(d.id);
    Transacao t(ctx.banco());
    TRepositorioAgendas agendas(t.conexao());
    if (v.origem == Origem::avulsa) {
        agendas.limparAvulsa(d.id);
    } else if (v.origem == Origem::horario) {
        // Example: a continuous schedule at 12:00 with the default 300 s gets 12:05 whatever its
        // old time; a regular one gets its next time after now, and 0 clears it.
        const int64_t prox = d.periodicidade == tpContinuamente
                                 ? agora + ctx.config().inteiro("continuous_interval_seconds", 300)
                                 : TRepositorioAgendas::proximaExecucao(d, std::max(agora, v.quando));
        agendas.definirProxima(d.id, prox ? std::optional<int64_t>(prox) : std::nullopt);
    } else {
        agendas.limparRetry(d.id);
    }
    if (ocupada && v.origem != Origem::novaTentativa && d.tipo != taContinuo)
        ctx.log().escrever(t.conexao(), RegistroLog::aviso,
                           "Agendamento '" + d.descricao + "' não executado em " +
                               dataHoraRegional(v.quando) + ": a execução anterior ainda está em andamento.");
    t.confirmar();
    return !ocupada;
}

void TAgendador::lancar(Pedido p) {
    std::lock_guard<std::mutex> g(m_);
    if (parar_) return;
    // Counted before the thread starts, so the next check in processarVencidos already sees the
    // slot as taken.
    ++execucoes_;
    // 0 marks the schedule busy before its run id exists; abrir writes the id later.
    if (p.agenda) agendasAtivas_[p.agenda] = 0;
    // tarefasAtivas_ is a multiset: each run adds one entry per task and removes exactly one, so a
    // task in two runs stays marked until both end.
    for (int32_t t : p.tarefas)
        tarefasAtivas_.insert(t);
    // p is copied into the closure, because the argument goes away when lancar returns.
    trabalhos_.emplace_back([this, p] {
        try {
            executar(p);
        } catch (const std::exception& e) {
            ambiente_.ctx().log().escrever(RegistroLog::erro,
                                           std::string("Falha na execução do agendamento: ") + e.what());
        }
        // Reached after success or after a logged std::exception, so the counters are released and
        // ocioso_ waiters woken in both cases.
        std::lock_guard<std::mutex> g2(m_);
        --execucoes_;
        if (p.agenda) agendasAtivas_.erase(p.agenda);
        for (int32_t t : p.tarefas) {
            auto it = tarefasAtivas_.find(t);
            if (it != tarefasAtivas_.end()) tarefasAtivas_.erase(it);
        }
        // The id tells limparThreads that this thread can be joined.
        concluidos_.push_back(std::this_thread::get_id());
        ocioso_.notify_all();
    });
}

void TAgendador::executar(const Pedido& p) {
    Execucao e;
    e.pedido = p;
    e.tarefas = p.tarefas;
    if (p.agenda) {
        // A schedule deleted after being queued ends the run here with nothing recorded.
        if (!abrir(e)) return;
        // e.agenda.tentadas is the number of failed attempts stored so far, e.g. "nova tentativa 1
        // de 3" after one failure.
        const std::string origem = p.origem == Origem::horario ? "horário programado"
                                   : p.origem == Origem::novaTentativa
                                       ? "nova tentativa " + std::to_string(e.agenda.tentadas) + " de " +
                                             std::to_string(e.agenda.tentativas)
                                       : "execução manual por " + p.login;
        escrever(e, RegistroLog::inicioAgendamento,
                 "Início do agendamento " + std::to_string(p.agenda) + " '" + e.agenda.descricao + "' (" +
                     origem + ").");
    }
    executarTarefas(e);
    // A direct task run has no schedule record to close.
    if (!p.agenda) return;
    escrever(e, RegistroLog::fimAgendamento,
             "Fim do agendamento " + std::to_string(p.agenda) + " '" + e.agenda.descricao +
                 "': " + std::to_string(e.sucessos) + " de " + std::to_string(e.tarefas.size()) +
                 " tarefa(s) com sucesso.");
    if (e.continua) {
        // A continuous run that changed nothing and failed nothing leaves no trace but a debugging line.
        auto& log = ambiente_.ctx().log();
        // alterou is also set by any task that did not succeed, so a failing continuous run writes
        // its whole deferred log.
        if (e.alterou)
            for (auto& [tipo, texto] : e.adiados)
                log.escrever(tipo, texto, nullptr, e.id, 0);
        else
            log.depurar("Agendamento contínuo " + std::to_string(p.agenda) + ": nada a sincronizar.");
    }
    concluir(e);
}

// Records the start of a schedule's run; false when the schedule no longer exists.
bool TAgendador::abrir(Execucao& e) {
    const Pedido& p = e.pedido;
    {
        Transacao t(ambiente_.ctx().banco());
        TRepositorioAgendas agendas(t.conexao());
        // Looking up the schedule and opening its run row share one transaction, so a run row
        // exists only for a schedule that was found.
        auto d = agendas.paraExecutar(p.agenda);
        if (!d) return false;
        e.agenda = *d;
        // A retry or a request with its own task list keeps it; otherwise every task of the
        // schedule runs.
        if (e.tarefas.empty()) e.tarefas = d->tarefas;
        e.id = TRepositorioExecucoes(t.conexao())
                   .abrirAgendamento(p.agenda, gravada(p.origem), p.usuario, ambiente_.agoraIso());
        // A regular run starts afresh: the count of failed attempts goes back to 0.
        const bool regular = p.origem == Origem::horario;
        if (regular) e.agenda.tentadas = 0;
        agendas.iniciarExecucao(p.agenda, e.id, regular);
        t.confirmar();
    }
    e.continua = e.agenda.tipo == taContinuo;
    std::lock_guard<std::mutex> g(m_);
    // Replaces the 0 placeholder lancar stored with the run id.
    agendasAtivas_[p.agenda] = e.id;
    // Tasks taken from the schedule are marked here; those in p.tarefas were already marked by
    // lancar.
    for (int32_t x : e.tarefas)
        if (std::find(p.tarefas.begin(), p.tarefas.end(), x) == p.tarefas.end()) tarefasAtivas_.insert(x);
    return true;
}

// Continuous runs keep their lines in adiados; others write at once against run e.id with no task
// run id.
void TAgendador::escrever(Execucao& e, int tipo, const std::string& texto) {
    if (e.continua)
        e.adiados.push_back({tipo, texto});
    else
        ambiente_.ctx().log().escrever(tipo, texto, nullptr, e.id, 0);
}

// The tasks in list order; a failing task does not stop the next.
void TAgendador::executarTarefas(Execucao& e) {
    for (int32_t tarefa : e.tarefas) {
        auto r = executarTarefa(e, tarefa);
        // A task that is neither a success nor an error, such as an unavailable one, is not
        // retried but still keeps the run from "ok".
        if (r.situacao == TResultadoTarefa::sucesso) ++e.sucessos;
        if (r.situacao == TResultadoTarefa::erro) e.falhas.push_back(tarefa);
        e.interrompida |= r.situacao == TResultadoTarefa::interrompida;
        e.alterou |= r.alterou || r.situacao != TResultadoTarefa::sucesso;
    }
}

// Records the end of a schedule's run, its next run and its retry state.
void TAgendador::concluir(Execucao& e) {
    auto& ctx = ambiente_.ctx();
    const int32_t id = e.pedido.agenda;
    const int64_t fim = ambiente_.agora();
    std::vector<int32_t> esgotadas;
    {
        Transacao t(ctx.banco());
        TRepositorioAgendas agendas(t.conexao());
        // "ok" only when every task succeeded; otherwise the worst thing that happened.
        const char* status = !e.falhas.empty()                                  ? "error"
                             : e.interrompida                                   ? "interrupted"
                             : e.sucessos == static_cast<int>(e.tarefas.size()) ? "ok"
                                                                                : "unavailable";
        // Example: 3 tasks with 2 successes and 1 unavailable give "unavailable"; any error gives
        // "error" even if another task was interrupted.
        TRepositorioExecucoes(t.conexao()).fecharAgendamento(e.id, status, iso(fim));
        // A continuous schedule's next time counts from the end of this run, and no retry is ever
        // set for it.
        if (e.continua)
            agendas.concluirContinua(id, fim + ctx.config().inteiro("continuous_interval_seconds", 300));
        else if (e.pedido.origem == Origem::horario || e.pedido.origem == Origem::novaTentativa)
            esgotadas = atualizarTentativas(e, agendas, fim);
        else
            agendas.concluirExecucao(id); // manual runs never touch the retry state
        t.confirmar();
    }
    // Messages go out after the commit, each in its own transaction.
    avisarEsgotadas(e, esgotadas);
}

// A failed run is retried (only its failed tasks) while attempts remain and the retry comes
// before the next regular run; returns the tasks whose retries are exhausted.
std::vector<int32_t> TAgendador::atualizarTentativas(Execucao& e, TRepositorioAgendas& agendas, int64_t fim) {
    const int32_t id = e.pedido.agenda;
    std::optional<int64_t> retry;
    std::vector<int32_t> tarefasRetry, esgotadas;
    // Starts from the count abrir loaded, already 0 for a regular run.
    int32_t tentadas = e.agenda.tentadas;
    if (!e.falhas.empty()) {
        ++tentadas;
        auto proxima = agendas.proximaGravada(id);
        // Example with tentativas 3 and the default 10 minutes: a run ending at 10:00 with
        // tentadas becoming 2 retries at 10:10 if the next regular run is 11:00; if that is 10:05,
        // or tentadas would reach 4, the failed tasks are exhausted instead.
        const int64_t quando = fim + ambiente_.ctx().config().inteiro("retry_interval_minutes", 10) * 60;
        if (tentadas <= e.agenda.tentativas && (!proxima || quando < *proxima)) {
            retry = quando;
            tarefasRetry = e.falhas;
        } else {
            esgotadas = e.falhas;
        }
    } else if (e.pedido.origem == Origem::novaTentativa) {
        // A retry that succeeded clears the count; a clean regular run keeps the 0 set in abrir.
        tentadas = 0;
    }
    agendas.concluirComTentativas(id, tentadas, retry, tarefasRetry);
    // Kept in e so that avisarEsgotadas reports the updated count.
    e.agenda.tentadas = tentadas;
    return esgotadas;
}

void TAgendador::avisarEsgotadas(const Execucao& e, const std::vector<int32_t>& esgotadas) {
    // Each exhausted task gets its own message, sent to the task's effective system.
    for (int32_t tarefa : esgotadas) {
        auto d = carregarTarefa(tarefa);
        entregar(d ? TRepositorioTarefas::sistemaEfetivo(*d) : siVORA, tmErro, "Falha no agendamento",
                 "O agendamento '" + e.agenda.descricao + "' falhou após " +
                     std::to_string(e.agenda.tentadas) + " tentativa(s).",
                 tarefa, 0, 0);
    }
}

std::optional<TRepositorioTarefas::Dados> TAgendador::carregarTarefa(int32_t tarefa) {
    auto con = ambiente_.ctx().banco().ler();
    return TRepositorioTarefas(*con).carregar(tarefa);
}

// One task: its run record, its log entries and the message to its recipients.
TResultadoTarefa TAgendador::executarTarefa(Execucao& e, int32_t tarefa) {
    auto& ctx = ambiente_.ctx();
    auto d = carregarTarefa(tarefa);
    // A missing task gets no task run record and is returned as a falha result.
    if (!d) {
        ctx.log().escrever(RegistroLog::erro, "Tarefa " + std::to_string(tarefa) + " não encontrada.",
                           nullptr, e.id, 0);
        return TResultadoTarefa::falha("", "Tarefa não encontrada.");
    }
    int64_t idTarefa;
    {
        Transacao t(ctx.banco());
        // The task run row is committed before the task starts, so after a crash it is still open
        // for interromperAbertas.
        idTarefa = TRepositorioExecucoes(t.conexao()).abrirTarefa(e.id, tarefa, ambiente_.agoraIso());
        t.confirmar();
    }
    // The runner's log lines go through this, tagged with both the schedule run and the task run.
    auto escrever = [&](int tipo, const std::string& texto) {
        if (e.continua)
            e.adiados.push_back({tipo, texto});
        else
            ctx.log().escrever(tipo, texto, nullptr, e.id, idTarefa);
    };
    const std::string nome = std::to_string(d->id) + " '" + d->descricao + "'";
    escrever(RegistroLog::inicioTarefa, "Início da tarefa " + nome + " (" + textoTipo(d->tipo) + ").");
    TResultadoTarefa r;
    try {
        // A runner exception becomes a failure result, so the task record is still closed and the
        // following tasks still run.
        r = rodar(*d, escrever);
    } catch (const std::exception& ex) {
        r = TResultadoTarefa::falha("Falha na tarefa",
                                    std::string("A tarefa '") + d->descricao + "' falhou: " + ex.what());
        escrever(RegistroLog::erro, r.mensagem);
    }
    // The text is replaced so the message matches the one interromperAbertas sends after a crash.
    if (r.situacao == TResultadoTarefa::interrompida) {
        r.titulo = "Tarefa interrompida";
        r.mensagem = "A tarefa '" + d->descricao + "' foi interrompida pelo encerramento do Servidor VORA.";
        escrever(RegistroLog::erro, r.mensagem);
    }
    escrever(RegistroLog::fimTarefa, "Fim da tarefa " + nome + ": " + r.textoResultado() + ".");
    {
        Transacao t(ctx.banco());
        TRepositorioExecucoes(t.conexao()).fecharTarefa(idTarefa, r.status(), r.resumo, ambiente_.agoraIso());
        t.confirmar();
    }
    // A runner that leaves titulo empty sends nothing; a successful one sends only when it changed
    // something.
    if (!r.titulo.empty() && (r.alterou || r.situacao != TResultadoTarefa::sucesso)) {
        const int tipo = r.situacao == TResultadoTarefa::sucesso        ? tmSucesso
                         : r.situacao == TResultadoTarefa::interrompida ? tmInterrupcao
                                                                        : tmErro;
        // Who started a run by hand gets its messages too.
        const bool manual = e.pedido.origem == Origem::manual || e.pedido.origem == Origem::tarefa;
        entregar(TRepositorioTarefas::sistemaEfetivo(*d), tipo, r.titulo, r.mensagem, d->id,
                 manual ? e.pedido.usuario : 0, idTarefa);
    }
    return r;
}

// The runner the task-type table names for the task's type.
TResultadoTarefa TAgendador::rodar(const TRepositorioTarefas::Dados& d,
                                   const TResultadoTarefa::Registro& escrever) {
    using X = TTiposTarefa::Executor;
    using Corredor = TResultadoTarefa (TAgendador::*)(const TRepositorioTarefas::Dados&,
                                                      const TResultadoTarefa::Registro&);
    // Built once on first use; a type unknown to TTiposTarefa, or whose executor has no entry,
    // gets the unavailable result below.
    static const std::map<X, Corredor> corredores = {{X::backup, &TAgendador::rodarBackup},
                                                     {X::externo, &TAgendador::rodarExterno},
                                                     {X::sincronizacao, &TAgendador::rodarSincronizacao},
                                                     {X::retencaoLog, &TAgendador::rodarRetencaoLog}};
    const TTiposTarefa::Tipo* tipo = TTiposTarefa::tipo(d.tipo);
    const auto it = corredores.find(tipo ? tipo->executor : X::nenhum);
    if (it != corredores.end()) return (this->*it->second)(d, escrever);
    const std::string corpo =
        "A tarefa '" + d.descricao + "' (" + std::to_string(d.tipo) + " - " + textoTipo(d.tipo) +
        ") não está disponível neste servidor de referência. Nenhuma ação foi executada.";
    escrever(RegistroLog::erro, corpo);
    TResultadoTarefa r;
    r.situacao = TResultadoTarefa::indisponivel;
    r.titulo = "Tarefa não disponível";
    r.mensagem = corpo;
    r.resumo = "não disponível";
    return r;
}

TResultadoTarefa TAgendador::rodarExterno(const TRepositorioTarefas::Dados& d,
                                          const TResultadoTarefa::Registro& escrever) {
    // A task without this key runs with an empty command list.
    auto it = d.valores.find("editComandoExecutavel");
    // cancelar_ is passed by address, so the flag parar() raises after the grace period is visible
    // while the program runs.
    return TExecutorExterno::executar(
        it == d.valores.end() ? std::vector<std::string>{} : it->second, ambiente_.unidades(),
        static_cast<int>(ambiente_.ctx().config().inteiro("external_timeout_seconds", 1800)), escrever,
        &cancelar_, &grupos_);
}

TResultadoTarefa TAgendador::rodarSincronizacao(const TRepositorioTarefas::Dados&,
                                                const TResultadoTarefa::Registro& escrever) {
    return sincronizacao_.propagar(escrever);
}

TResultadoTarefa TAgendador::rodarRetencaoLog(const TRepositorioTarefas::Dados&,
                                              const TResultadoTarefa::Registro& escrever) {
    return TExecutorRetencaoLog::executar(
        ambiente_.ctx(), static_cast<int>(ambiente_.ctx().config().inteiro("log_retention_days", 180)),
        ambiente_.agora(), escrever);
}

TResultadoTarefa TAgendador::rodarBackup(const TRepositorioTarefas::Dados& d,
                                         const TResultadoTarefa::Registro& escrever) {
    TExecutorBackup::Parametros p;
    p.sigla = TRepositorioTarefas::siglaBackup(d);
    // Empty entries in listaBases are dropped.
    if (auto it = d.valores.find("listaBases"); it != d.valores.end())
        for (auto& b : it->second)
            if (!b.empty()) p.bases.push_back(b);
    auto destino = ambiente_.unidades().resolver(d.valor("editCaminhoFinalBackup"));
    // A destination that cannot be resolved fails the task before anything is copied.
    if (!destino) {
        auto r = TResultadoTarefa::falha("Falha no backup",
                                         "Caminho inválido: '" + d.valor("editCaminhoFinalBackup") + "'.");
        escrever(RegistroLog::erro, r.mensagem);
        return r;
    }
    p.destino = *destino;
    p.nomeComposto = d.marcado("checkNomeComposto");
    p.filtros = d.valor("editFiltros");
    p.copiarRupa = d.marcado("checkCopiarRUPA");
    p.copiarCache = d.marcado("checkCopiarCache");
    p.xmlEsocial = d.marcado("checkXmlEsocial");
    p.xmlReinf = d.marcado("checkXmlReinf");
    for (auto& e : d.empresas) {
        // Entries that std::stoi cannot parse are ignored.
        try {
            p.empresasExcluir.push_back(std::stoi(e));
        } catch (...) {
        }
    }
    p.raizSistemas = ambiente_.raizSistemas();
    p.bancoVora = std::filesystem::path(ambiente_.ctx().dataDir()) / "vora.sqlite";
    p.pastaDados = ambiente_.ctx().dataDir();
    p.agora = ambiente_.agora();
    return TExecutorBackup::executar(p, escrever, &ambiente_.unidades());
}

// identificador carries the task id as text; callers pass 0 as usuarioExtra when no extra
// recipient applies.
void TAgendador::entregar(int32_t sistema, int tipo, const std::string& titulo, const std::string& corpo,
                          int32_t tarefa, int32_t usuarioExtra, int64_t execucaoTarefa) {
    auto& ctx = ambiente_.ctx();
    NovaMensagem m;
    m.sistemaOrigem = siVORA;
    m.sistemaDestino = sistema;
    m.tipo = tipo;
    m.titulo = titulo;
    m.mensagem = corpo;
    m.identificador = std::to_string(tarefa);
    m.operacao = tovoraOutros;
    m.execucaoTarefa = execucaoTarefa;
    Transacao t(ctx.banco());
    TRepositorioMensagens(t.conexao()).entregarAosDestinatarios(ctx.relogio(), m, usuarioExtra);
    t.confirmar();
}

// The schedule is checked only later, in abrir, so an unknown id produces no run and no error.
void TAgendador::executarAgendamento(int32_t agenda, int32_t usuario, const std::string& login) {
    Pedido p;
    p.agenda = agenda;
    p.origem = Origem::manual;
    p.usuario = usuario;
    p.login = login;
    lancar(p);
}

// Existence is checked with a short read connection released before the run is launched.
void TAgendador::executarTarefa(int32_t tarefa, int32_t usuario, const std::string& login) {
    {
        auto con = ambiente_.ctx().banco().ler();
        if (!TRepositorioTarefas(*con).tipo(tarefa)) throw ErroVORA("Tarefa não encontrada.");
    }
    if (tarefaEmExecucao(tarefa)) throw ErroVORA("A tarefa já está em execução.");
    Pedido p;
    p.origem = Origem::tarefa;
    p.usuario = usuario;
    p.login = login;
    p.tarefas = {tarefa};
    lancar(p);
}
