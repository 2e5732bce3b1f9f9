#include "backend/agenda/TAgendador.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <sstream>

#include "backend/Consulta.h"
#include "backend/Contexto.h"
#include "backend/DataHora.h"
#include "backend/Transacao.h"
#include "backend/agenda/TExecutorBackup.h"
#include "backend/agenda/TExecutorExterno.h"
#include "backend/agenda/TExecutorRetencaoLog.h"
#include "backend/agenda/TRepositorioAgendas.h"
#include "backend/mensagens/CaixaMensagens.h"
#include "backend/sincronizacao/TSincronizacaoServidor.h"
#include "backend/tarefas/TAreaTarefas.h"
#include "backend/tarefas/TCatalogoTarefas.h"
#include "backend/tarefas/TRepositorioTarefas.h"
#include "model/ErroVORA.h"

using nlohmann::ordered_json;

namespace {
std::string textoTipo(int32_t tipo) {
    return TCatalogoTarefas::conhecido(tipo) ? TCatalogoTarefas::texto(tipo) : std::to_string(tipo);
}

std::string dataHoraRegional(int64_t s) {
    return DataHora::deSegundos(s).formatarDataHora();
}

std::string iso(int64_t s) {
    return DataHora::deSegundos(s).iso();
}

std::optional<int64_t> deIso(const std::string& texto) {
    auto d = DataHora::deIso(texto);
    return d ? std::optional<int64_t>(d->segundos()) : std::nullopt;
}

int64_t segundoDoDia(const std::string& texto) {
    auto d = DataHora::deIso(texto);
    return d ? d->hora * 3600 + d->minuto * 60 + d->segundo : 0;
}

std::vector<int32_t> lerIds(const std::string& s) {
    std::vector<int32_t> r;
    std::stringstream ss(s);
    std::string x;
    while (std::getline(ss, x, ','))
        if (!x.empty()) r.push_back(std::stoi(x));
    return r;
}

ordered_json pergunta(int tipo, const std::string& mensagem, int flags, int32_t agenda) {
    ordered_json j;
    j["tipoMensagem"] = tipo;
    j["titulo"] = tipo == 0 ? "" : "Executar Agendamento";
    j["mensagem"] = mensagem;
    j["flags"] = flags;
    j["idRetornoConfirmacao"] = 0;
    j["idAgendamento"] = agenda;
    return j;
}
} // namespace

TAgendador::TAgendador(TAreaTarefas& area) : area_(area) {}

TAgendador::~TAgendador() {
    parar();
}

void TAgendador::acordar() {
    cv_.notify_all();
}

void TAgendador::iniciar() {
    interromperAbertas("");
    // Missed due times: a recent one still runs, older ones are skipped with a warning.
    auto& ctx = area_.ctx();
    const int64_t agora = area_.agora();
    const int64_t graca = ctx.config().inteiro("missed_run_grace_minutes", 60) * 60;
    struct Perdida {
        int32_t id;
        std::string descricao;
        int64_t quando;
        TRepositorioAgendas::Dados d;
    };
    std::vector<Perdida> perdidas;
    {
        auto con = ctx.banco().ler();
        Consulta q(*con,
                   "SELECT id, description, next_run_at, periodicity, time_of_day, ref_date FROM schedules "
                   "WHERE next_run_at IS NOT NULL");
        while (q.proxima()) {
            auto quando = deIso(q.texto(2));
            if (!quando || *quando >= agora - graca) continue;
            Perdida p{q.inteiro(0), q.texto(1), *quando, {}};
            p.d.periodicidade = q.inteiro(3);
            p.d.hora = segundoDoDia(q.texto(4));
            p.d.data = deIso(q.texto(5)).value_or(0);
            perdidas.push_back(p);
        }
    }
    for (auto& p : perdidas) {
        Transacao t(ctx.banco());
        int64_t prox =
            p.d.periodicidade == 10005 ? agora + 60 : TRepositorioAgendas::proximaExecucao(p.d, agora);
        Consulta(t.conexao(), "UPDATE schedules SET next_run_at = ? WHERE id = ?",
                 prox ? std::optional<std::string>(iso(prox)) : std::nullopt, p.id)
            .executar();
        if (p.d.periodicidade != 10005)
            ctx.log().escrever(t.conexao(), 10002,
                               "Agendamento '" + p.descricao + "' não executado em " +
                                   dataHoraRegional(p.quando) + ": servidor fora do ar.");
        t.confirmar();
    }
    std::lock_guard<std::mutex> g(m_);
    if (iniciado_) return;
    iniciado_ = true;
    thread_ = std::thread([this] { laco(); });
}

void TAgendador::parar() {
    {
        std::lock_guard<std::mutex> g(m_);
        if (parar_) return;
        parar_ = true;
    }
    cv_.notify_all();
    if (thread_.joinable()) thread_.join();
    const int graca = static_cast<int>(area_.ctx().config().inteiro("shutdown_grace_seconds", 30));
    {
        std::unique_lock<std::mutex> l(m_);
        if (!ocioso_.wait_for(l, std::chrono::seconds(graca), [this] { return execucoes_ == 0; }))
            cancelar_ = true;
        ocioso_.wait(l, [this] { return execucoes_ == 0; });
    }
    limparThreads(true);
}

void TAgendador::aguardarOcioso() {
    std::unique_lock<std::mutex> l(m_);
    ocioso_.wait(l, [this] { return execucoes_ == 0; });
}

void TAgendador::limparThreads(bool todas) {
    std::list<std::thread> juntar;
    {
        std::lock_guard<std::mutex> g(m_);
        for (auto it = trabalhos_.begin(); it != trabalhos_.end();) {
            auto c = std::find(concluidos_.begin(), concluidos_.end(), it->get_id());
            if (todas || c != concluidos_.end()) {
                if (c != concluidos_.end()) concluidos_.erase(c);
                juntar.splice(juntar.end(), trabalhos_, it++);
            } else {
                ++it;
            }
        }
    }
    for (auto& t : juntar)
        if (t.joinable()) t.join();
}

void TAgendador::laco() {
    for (;;) {
        try {
            processarVencidos();
        } catch (const std::exception& e) {
            area_.ctx().log().escrever(10001, std::string("Falha no agendador: ") + e.what());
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
    std::lock_guard<std::mutex> passe(verificando_);
    auto& ctx = area_.ctx();
    const int64_t agora = area_.agora();
    const int maximo = static_cast<int>(std::max<int64_t>(1, ctx.config().inteiro("max_parallel_runs", 2)));
    struct Vencida {
        int64_t quando;
        int32_t id;
        std::string descricao, origem;
        int32_t kind, tentadas, tentativas;
        TRepositorioAgendas::Dados d;
        std::vector<int32_t> tarefas;
    };
    std::vector<Vencida> vencidas;
    {
        auto con = ctx.banco().ler();
        Consulta q(*con,
                   "SELECT id, description, kind, periodicity, time_of_day, ref_date, next_run_at, retry_at, "
                   "one_off_at, failed_attempts, retries_allowed, retry_task_ids FROM schedules");
        while (q.proxima()) {
            Vencida v{};
            v.id = q.inteiro(0);
            v.descricao = q.texto(1);
            v.kind = q.inteiro(2);
            v.d.periodicidade = q.inteiro(3);
            v.d.hora = segundoDoDia(q.texto(4));
            v.d.data = deIso(q.texto(5)).value_or(0);
            v.tentadas = q.inteiro(9);
            v.tentativas = q.inteiro(10);
            constexpr int64_t nunca = INT64_MAX;
            const int64_t proxima = q.nulo(6) ? nunca : deIso(q.texto(6)).value_or(nunca);
            const int64_t retry = q.nulo(7) ? nunca : deIso(q.texto(7)).value_or(nunca);
            const int64_t avulsa = q.nulo(8) ? nunca : deIso(q.texto(8)).value_or(nunca);
            if (avulsa <= agora) {
                v.quando = avulsa;
                v.origem = "once";
            } else if (proxima <= agora) {
                v.quando = proxima;
                v.origem = "timer";
            } else if (retry <= agora) {
                v.quando = retry;
                v.origem = "retry";
                v.tarefas = lerIds(q.texto(11));
            } else {
                continue;
            }
            vencidas.push_back(v);
        }
    }
    std::sort(vencidas.begin(), vencidas.end(), [](auto& a, auto& b) { return a.quando < b.quando; });
    for (auto& v : vencidas) {
        bool ocupada, cheio;
        {
            std::lock_guard<std::mutex> g(m_);
            if (parar_) return;
            ocupada = agendasAtivas_.count(v.id) > 0;
            cheio = execucoes_ >= maximo;
        }
        if (cheio && !ocupada) break; // the rest waits, in due order
        Transacao t(ctx.banco());
        auto& con = t.conexao();
        if (v.origem == "once") {
            Consulta(con, "UPDATE schedules SET one_off_at = NULL WHERE id = ?", v.id).executar();
        } else if (v.origem == "timer") {
            int64_t prox = v.d.periodicidade == 10005
                               ? agora + ctx.config().inteiro("continuous_interval_seconds", 300)
                               : TRepositorioAgendas::proximaExecucao(v.d, std::max(agora, v.quando));
            Consulta(con, "UPDATE schedules SET next_run_at = ? WHERE id = ?",
                     prox ? std::optional<std::string>(iso(prox)) : std::nullopt, v.id)
                .executar();
        } else {
            Consulta(con, "UPDATE schedules SET retry_at = NULL WHERE id = ?", v.id).executar();
        }
        if (ocupada) {
            if (v.origem != "retry" && v.kind != 10004)
                ctx.log().escrever(con, 10002,
                                   "Agendamento '" + v.descricao + "' não executado em " +
                                       dataHoraRegional(v.quando) +
                                       ": a execução anterior ainda está em andamento.");
            t.confirmar();
            continue;
        }
        t.confirmar();
        Pedido p;
        p.agenda = v.id;
        p.origem = v.origem == "retry" ? "retry" : "timer";
        p.tarefas = v.tarefas;
        p.previsto = v.quando;
        lancar(p);
    }
}

void TAgendador::lancar(Pedido p) {
    std::lock_guard<std::mutex> g(m_);
    if (parar_) return;
    ++execucoes_;
    if (p.agenda) agendasAtivas_[p.agenda] = 0;
    for (int32_t t : p.tarefas)
        tarefasAtivas_.insert(t);
    trabalhos_.emplace_back([this, p] {
        try {
            executar(p);
        } catch (const std::exception& e) {
            area_.ctx().log().escrever(10001, std::string("Falha na execução do agendamento: ") + e.what());
        }
        std::lock_guard<std::mutex> g2(m_);
        --execucoes_;
        if (p.agenda) agendasAtivas_.erase(p.agenda);
        for (int32_t t : p.tarefas) {
            auto it = tarefasAtivas_.find(t);
            if (it != tarefasAtivas_.end()) tarefasAtivas_.erase(it);
        }
        concluidos_.push_back(std::this_thread::get_id());
        ocioso_.notify_all();
    });
}

void TAgendador::executar(const Pedido& p) {
    auto& ctx = area_.ctx();
    std::string descricao;
    int32_t kind = 10001, tentativas = 0, tentadas = 0;
    std::vector<int32_t> tarefas = p.tarefas;
    int64_t execucao = 0;
    const bool manual = p.origem == "manual" || p.origem == "task";
    if (p.agenda) {
        Transacao t(ctx.banco());
        auto& con = t.conexao();
        {
            Consulta q(
                con, "SELECT description, kind, retries_allowed, failed_attempts FROM schedules WHERE id = ?",
                p.agenda);
            if (!q.proxima()) return;
            descricao = q.texto(0);
            kind = q.inteiro(1);
            tentativas = q.inteiro(2);
            tentadas = q.inteiro(3);
        }
        if (tarefas.empty()) {
            Consulta q(con, "SELECT task_id FROM schedule_tasks WHERE schedule_id = ? ORDER BY position",
                       p.agenda);
            while (q.proxima())
                tarefas.push_back(q.inteiro(0));
        }
        Consulta(con,
                 "INSERT INTO schedule_runs (schedule_id, origin, user_id, started_at, status) VALUES (?, ?, "
                 "?, ?, 'running')",
                 p.agenda, p.origem, p.usuario, area_.agoraIso())
            .executar();
        execucao = con.ultimoId();
        // A regular run starts afresh: the count of failed attempts goes back to 0.
        if (p.origem == "timer") {
            tentadas = 0;
            Consulta(
                con,
                "UPDATE schedules SET failed_attempts = 0, retry_at = NULL, current_run_id = ? WHERE id = ?",
                execucao, p.agenda)
                .executar();
        } else {
            Consulta(con, "UPDATE schedules SET current_run_id = ? WHERE id = ?", execucao, p.agenda)
                .executar();
        }
        t.confirmar();
        std::lock_guard<std::mutex> g(m_);
        agendasAtivas_[p.agenda] = execucao;
        for (int32_t x : tarefas)
            if (std::find(p.tarefas.begin(), p.tarefas.end(), x) == p.tarefas.end()) tarefasAtivas_.insert(x);
    }
    const bool continuo = kind == 10004;
    std::vector<std::pair<int, std::string>> adiados;
    auto escrever = [&](int tipo, const std::string& texto) {
        if (continuo)
            adiados.push_back({tipo, texto});
        else
            ctx.log().escrever(tipo, texto, nullptr, execucao, 0);
    };
    if (p.agenda) {
        std::string origem = p.origem == "timer"   ? "horário programado"
                             : p.origem == "retry" ? "nova tentativa " + std::to_string(tentadas) + " de " +
                                                         std::to_string(tentativas)
                                                   : "execução manual por " + p.login;
        escrever(10006, "Início do agendamento " + std::to_string(p.agenda) + " '" + descricao + "' (" +
                            origem + ").");
    }
    int sucessos = 0;
    bool alterou = false, falhou = false, interrompida = false;
    std::vector<int32_t> falhas;
    for (int32_t tarefa : tarefas) {
        int64_t idTarefa = 0;
        auto r = executarTarefa(tarefa, execucao, manual ? p.usuario : 0, continuo,
                                continuo ? &adiados : nullptr, idTarefa);
        if (r.situacao == TResultadoTarefa::sucesso) ++sucessos;
        if (r.situacao == TResultadoTarefa::erro) {
            falhou = true;
            falhas.push_back(tarefa);
        }
        interrompida |= r.situacao == TResultadoTarefa::interrompida;
        alterou |= r.alterou || r.situacao != TResultadoTarefa::sucesso;
    }
    if (p.agenda)
        escrever(10007, "Fim do agendamento " + std::to_string(p.agenda) + " '" + descricao +
                            "': " + std::to_string(sucessos) + " de " + std::to_string(tarefas.size()) +
                            " tarefa(s) com sucesso.");
    if (continuo) {
        if (alterou)
            for (auto& [tipo, texto] : adiados)
                ctx.log().escrever(tipo, texto, nullptr, execucao, 0);
        else
            ctx.log().depurar("Agendamento contínuo " + std::to_string(p.agenda) + ": nada a sincronizar.");
    }
    if (!p.agenda) return;

    const int64_t fim = area_.agora();
    std::vector<std::pair<int32_t, std::string>> esgotadas;
    {
        Transacao t(ctx.banco());
        auto& con = t.conexao();
        // "ok" only when every task succeeded; otherwise the worst thing that happened.
        const char* status = falhou                                         ? "error"
                             : interrompida                                 ? "interrupted"
                             : sucessos == static_cast<int>(tarefas.size()) ? "ok"
                                                                            : "unavailable";
        Consulta(con, "UPDATE schedule_runs SET ended_at = ?, status = ? WHERE id = ?", iso(fim), status,
                 execucao)
            .executar();
        if (continuo) {
            int64_t intervalo = ctx.config().inteiro("continuous_interval_seconds", 300);
            Consulta(con, "UPDATE schedules SET current_run_id = 0, next_run_at = ? WHERE id = ?",
                     iso(fim + intervalo), p.agenda)
                .executar();
        } else if (p.origem == "timer" || p.origem == "retry") {
            std::optional<std::string> retry;
            std::string idsRetry;
            if (falhou) {
                ++tentadas;
                std::optional<int64_t> proxima;
                {
                    Consulta q(con, "SELECT next_run_at FROM schedules WHERE id = ?", p.agenda);
                    if (q.proxima() && !q.nulo(0)) proxima = deIso(q.texto(0));
                }
                int64_t quando = fim + ctx.config().inteiro("retry_interval_minutes", 10) * 60;
                if (tentadas <= tentativas && (!proxima || quando < *proxima)) {
                    retry = iso(quando);
                    for (int32_t f : falhas)
                        idsRetry += (idsRetry.empty() ? "" : ",") + std::to_string(f);
                } else {
                    for (int32_t f : falhas)
                        esgotadas.push_back({f, descricao});
                }
            } else if (p.origem == "retry") {
                tentadas = 0;
            }
            Consulta(con,
                     "UPDATE schedules SET current_run_id = 0, failed_attempts = ?, retry_at = ?, "
                     "retry_task_ids = ? WHERE id = ?",
                     tentadas, retry, idsRetry, p.agenda)
                .executar();
        } else {
            Consulta(con, "UPDATE schedules SET current_run_id = 0 WHERE id = ?", p.agenda).executar();
        }
        t.confirmar();
    }
    for (auto& [tarefa, desc] : esgotadas) {
        int32_t sistema = 10007;
        {
            auto c = ctx.banco().ler();
            TRepositorioTarefas repo(area_);
            if (auto d = repo.carregar(*c, tarefa)) sistema = TRepositorioTarefas::sistemaEfetivo(*d);
        }
        entregar(sistema, 10002, "Falha no agendamento",
                 "O agendamento '" + desc + "' falhou após " + std::to_string(tentadas) + " tentativa(s).",
                 tarefa, 0, 0);
    }
}

TResultadoTarefa TAgendador::executarTarefa(int32_t tarefa, int64_t execucao, int32_t usuario, bool continuo,
                                            std::vector<std::pair<int, std::string>>* adiados,
                                            int64_t& idExecucaoTarefa) {
    auto& ctx = area_.ctx();
    std::optional<TRepositorioTarefas::Dados> d;
    {
        auto con = ctx.banco().ler();
        TRepositorioTarefas repo(area_);
        d = repo.carregar(*con, tarefa);
    }
    if (!d) {
        ctx.log().escrever(10001, "Tarefa " + std::to_string(tarefa) + " não encontrada.", nullptr, execucao,
                           0);
        return TResultadoTarefa::falha("", "Tarefa não encontrada.");
    }
    {
        Transacao t(ctx.banco());
        Consulta(t.conexao(),
                 "INSERT INTO task_runs (schedule_run_id, task_id, started_at, status) VALUES (?, ?, ?, "
                 "'running')",
                 execucao, tarefa, area_.agoraIso())
            .executar();
        idExecucaoTarefa = t.conexao().ultimoId();
        t.confirmar();
    }
    const int64_t idTarefaExec = idExecucaoTarefa;
    auto escrever = [&](int tipo, const std::string& texto) {
        if (adiados)
            adiados->push_back({tipo, texto});
        else
            ctx.log().escrever(tipo, texto, nullptr, execucao, idTarefaExec);
    };
    const std::string nome = std::to_string(d->id) + " '" + d->descricao + "'";
    escrever(10003, "Início da tarefa " + nome + " (" + textoTipo(d->tipo) + ").");
    TResultadoTarefa r;
    try {
        switch (d->tipo) {
        case 10004: {
            TExecutorBackup::Parametros p;
            p.sigla = TRepositorioTarefas::siglaBackup(*d);
            for (auto& b : d->valores["listaBases"])
                if (!b.empty()) p.bases.push_back(b);
            auto destino = area_.unidades().resolver(d->valor("editCaminhoFinalBackup"));
            if (!destino) {
                r = TResultadoTarefa::falha("Falha no backup", "Caminho inválido: '" +
                                                                   d->valor("editCaminhoFinalBackup") + "'.");
                escrever(10001, r.mensagem);
                break;
            }
            p.destino = *destino;
            p.nomeComposto = d->marcado("checkNomeComposto");
            p.filtros = d->valor("editFiltros");
            p.copiarRupa = d->marcado("checkCopiarRUPA");
            p.copiarCache = d->marcado("checkCopiarCache");
            p.xmlEsocial = d->marcado("checkXmlEsocial");
            p.xmlReinf = d->marcado("checkXmlReinf");
            for (auto& e : d->empresas) {
                try {
                    p.empresasExcluir.push_back(std::stoi(e));
                } catch (...) {
                }
            }
            p.raizSistemas = area_.raizSistemas();
            p.bancoVora = std::filesystem::path(ctx.dataDir()) / "vora.sqlite";
            p.agora = area_.agora();
            r = TExecutorBackup::executar(p, escrever, &area_.unidades());
            break;
        }
        case 10010:
            r = TExecutorExterno::executar(
                d->valores["editComandoExecutavel"], area_.unidades(),
                static_cast<int>(ctx.config().inteiro("external_timeout_seconds", 1800)), escrever,
                &cancelar_);
            break;
        case 10013:
            r = area_.sincronizacao().propagar(escrever);
            break;
        case 10018:
            r = TExecutorRetencaoLog::executar(
                ctx, static_cast<int>(ctx.config().inteiro("log_retention_days", 180)), area_.agora(),
                escrever);
            break;
        default: {
            std::string corpo =
                "A tarefa '" + d->descricao + "' (" + std::to_string(d->tipo) + " - " + textoTipo(d->tipo) +
                ") não está disponível neste servidor de referência. Nenhuma ação foi executada.";
            escrever(10001, corpo);
            r.situacao = TResultadoTarefa::indisponivel;
            r.titulo = "Tarefa não disponível";
            r.mensagem = corpo;
            r.resumo = "não disponível";
            break;
        }
        }
    } catch (const std::exception& e) {
        r = TResultadoTarefa::falha("Falha na tarefa",
                                    std::string("A tarefa '") + d->descricao + "' falhou: " + e.what());
        escrever(10001, r.mensagem);
    }
    if (r.situacao == TResultadoTarefa::interrompida) {
        r.titulo = "Tarefa interrompida";
        r.mensagem = "A tarefa '" + d->descricao + "' foi interrompida pelo encerramento do Servidor VORA.";
        escrever(10001, r.mensagem);
    }
    escrever(10004, "Fim da tarefa " + nome + ": " + r.textoResultado() + ".");
    {
        Transacao t(ctx.banco());
        Consulta(t.conexao(), "UPDATE task_runs SET ended_at = ?, status = ?, summary = ? WHERE id = ?",
                 area_.agoraIso(), r.status(), r.resumo, idTarefaExec)
            .executar();
        t.confirmar();
    }
    (void)continuo;
    if (!r.titulo.empty() && (r.alterou || r.situacao != TResultadoTarefa::sucesso)) {
        int tipo = r.situacao == TResultadoTarefa::sucesso        ? 10003
                   : r.situacao == TResultadoTarefa::interrompida ? 10001
                                                                  : 10002;
        entregar(TRepositorioTarefas::sistemaEfetivo(*d), tipo, r.titulo, r.mensagem, d->id, usuario,
                 idTarefaExec);
    }
    return r;
}

void TAgendador::entregar(int32_t sistema, int tipo, const std::string& titulo, const std::string& corpo,
                          int32_t tarefa, int32_t usuarioExtra, int64_t execucaoTarefa) {
    auto& ctx = area_.ctx();
    NovaMensagem m;
    m.sistemaOrigem = 10007;
    m.sistemaDestino = sistema;
    m.tipo = tipo;
    m.titulo = titulo;
    m.mensagem = corpo;
    m.identificador = std::to_string(tarefa);
    m.operacao = 10007;
    m.execucaoTarefa = execucaoTarefa;
    Transacao t(ctx.banco());
    CaixaMensagens::entregarAosDestinatarios(t.conexao(), ctx.relogio(), m, usuarioExtra);
    t.confirmar();
}

void TAgendador::interromperAbertas(const std::string&) {
    auto& ctx = area_.ctx();
    struct Aberta {
        int64_t id;
        int32_t tarefa;
    };
    std::vector<Aberta> abertas;
    {
        auto con = ctx.banco().ler();
        Consulta q(*con, "SELECT id, task_id FROM task_runs WHERE ended_at IS NULL");
        while (q.proxima())
            abertas.push_back({q.inteiro64(0), q.inteiro(1)});
    }
    for (auto& a : abertas) {
        std::optional<TRepositorioTarefas::Dados> d;
        {
            auto con = ctx.banco().ler();
            d = TRepositorioTarefas(area_).carregar(*con, a.tarefa);
        }
        std::string desc = d ? d->descricao : std::to_string(a.tarefa);
        std::string texto = "A tarefa '" + desc + "' foi interrompida pelo encerramento do Servidor VORA.";
        {
            Transacao t(ctx.banco());
            Consulta(t.conexao(), "UPDATE task_runs SET ended_at = ?, status = 'interrupted' WHERE id = ?",
                     area_.agoraIso(), a.id)
                .executar();
            ctx.log().escrever(t.conexao(), 10001, texto, nullptr, 0, a.id);
            t.confirmar();
        }
        entregar(d ? TRepositorioTarefas::sistemaEfetivo(*d) : 10007, 10001, "Tarefa interrompida", texto,
                 a.tarefa, 0, a.id);
    }
    Transacao t(ctx.banco());
    Consulta(t.conexao(),
             "UPDATE schedule_runs SET ended_at = ?, status = 'interrupted' WHERE ended_at IS NULL",
             area_.agoraIso())
        .executar();
    Consulta(t.conexao(), "UPDATE schedules SET current_run_id = 0 WHERE current_run_id <> 0").executar();
    t.confirmar();
}

TAgendador::Verificacao TAgendador::verificar(int32_t agenda) {
    Verificacao v;
    v.tipo = 10002;
    auto con = area_.ctx().banco().ler();
    int32_t kind;
    {
        Consulta q(*con, "SELECT description, kind FROM schedules WHERE id = ?", agenda);
        if (agenda == 0 || !q.proxima()) {
            v.texto = "Salve o agendamento antes de executá-lo.";
            return v;
        }
        v.descricao = q.texto(0);
        kind = q.inteiro(1);
    }
    if (kind != 10001) {
        v.texto = "Este agendamento é executado automaticamente pelo servidor.";
        return v;
    }
    if (agendaEmExecucao(agenda)) {
        v.texto = "O agendamento '" + v.descricao + "' já está em execução.";
        return v;
    }
    {
        Consulta q(*con, "SELECT count(*) FROM schedule_tasks WHERE schedule_id = ?", agenda);
        v.tarefas = q.proxima() ? q.inteiro(0) : 0;
    }
    if (v.tarefas == 0) {
        v.texto = "O agendamento '" + v.descricao + "' não possui tarefas vinculadas.";
        return v;
    }
    v.tipo = 10006;
    v.texto = "Deseja executar agora o agendamento '" + v.descricao +
              "'?\nTarefas: " + std::to_string(v.tarefas) + ".";
    return v;
}

ordered_json TAgendador::perguntar(int32_t usuario, int32_t agenda) {
    auto v = verificar(agenda);
    if (v.tipo != 10006) return pergunta(10002, v.texto, 0, agenda);
    {
        std::lock_guard<std::mutex> g(m_);
        pendentes_[{usuario, agenda}] = area_.agora() + 300;
    }
    return pergunta(10006, v.texto, 36, agenda);
}

ordered_json TAgendador::confirmar(int32_t usuario, const std::string& login, int32_t agenda,
                                   int32_t resposta) {
    bool pendente = false;
    {
        std::lock_guard<std::mutex> g(m_);
        auto it = pendentes_.find({usuario, agenda});
        if (it != pendentes_.end()) {
            pendente = it->second >= area_.agora();
            pendentes_.erase(it);
        }
    }
    if (resposta != 6) return pergunta(0, "", 0, agenda);
    if (!pendente) return pergunta(10002, "Confirmação expirada. Clique em 'Executar' novamente.", 0, agenda);
    auto v = verificar(agenda);
    if (v.tipo != 10006) return pergunta(10002, v.texto, 0, agenda);
    Pedido p;
    p.agenda = agenda;
    p.origem = "manual";
    p.usuario = usuario;
    p.login = login;
    lancar(p);
    return pergunta(10004,
                    "Execução do agendamento '" + v.descricao +
                        "' iniciada. Acompanhe o resultado em Mensagens e no Log.",
                    0, agenda);
}

void TAgendador::executarTarefa(int32_t tarefa, int32_t usuario, const std::string& login) {
    {
        auto con = area_.ctx().banco().ler();
        Consulta q(*con, "SELECT 1 FROM tasks WHERE id = ?", tarefa);
        if (!q.proxima()) throw ErroVORA("Tarefa não encontrada.");
    }
    if (tarefaEmExecucao(tarefa)) throw ErroVORA("A tarefa já está em execução.");
    Pedido p;
    p.origem = "task";
    p.usuario = usuario;
    p.login = login;
    p.tarefas = {tarefa};
    lancar(p);
}

void TAgendador::criarAgendaContinua(Conexao& con, int32_t tarefa) {
    TRepositorioAgendas::Dados d;
    d.id = TRepositorioAgendas::proximoId(con);
    d.descricao = "Sincronização dos Cadastros";
    d.periodicidade = 10005;
    d.tipo = 10004;
    d.tentativas = 0;
    d.tarefas = {tarefa};
    TRepositorioAgendas::gravar(con, d, area_.agora(), true);
}
