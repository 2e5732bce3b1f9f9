#pragma once
// Schedules in the main database (schedules, schedule_tasks), on the caller's connection or
// transaction: the documents, the operator's changes, the server's own schedules and the state
// the scheduler keeps in them (due times, retries, the run in progress). Times are local wall
// seconds (DataHora::segundos).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/Tipos.h"
#include <nlohmann/json.hpp>

class Conexao;
class DataHora;
class EscritorJson;

class TRepositorioAgendas {
public:
    struct Dados {
        int32_t id = 0;
        std::string descricao;
        int32_t periodicidade = tpDiariamente;
        int64_t hora = 0; // second of the day
        int64_t data = 0; // seconds at 00:00 of the reference date
        int32_t tentativas = 0;
        int32_t tentadas = 0;
        int32_t tipo = taNormal; // tipoAgendamento
        std::vector<int32_t> tarefas;
    };
    // What the run-now exchange and the changes of an operator check.
    struct Resumo {
        std::string descricao;
        int32_t tipo = taNormal;
        int tarefas = 0;
    };
    // One schedule as the scheduler sees it; "nunca" where nothing is set.
    static constexpr int64_t nunca = INT64_MAX;
    struct Situacao {
        Dados dados; // calendar, kind, retries; no task list
        int64_t proxima = nunca;
        int64_t retry = nunca;
        int64_t avulsa = nunca;
        std::vector<int32_t> tarefasRetry;
    };

    explicit TRepositorioAgendas(Conexao& con) : con_(con) {}

    // Every schedule's document, by id, as one array; "dataAtual"/"horaAtual" say `agora`.
    void escreverLista(const DataHora& agora, EscritorJson& e);

    std::optional<Resumo> resumo(int32_t id);
    // An operator's schedule (taNormal) that lists the task, if any (its description).
    std::optional<std::string> agendaDoOperadorCom(int32_t tarefa);

    // New (id from 10001) or changed schedules; the next run is computed from `agora`.
    int32_t inserir(const Dados& d, int64_t agora);
    void alterar(const Dados& d, int64_t agora);
    void excluir(int32_t id);
    // A one-off run at `quando`, before the regular ones go on.
    void reagendar(int32_t id, int64_t quando);
    // With the given id (seed and demo data).
    void gravar(const Dados& d, int64_t agora, bool novo);
    int32_t proximoId();

    // Internal schedules (taInterno) of this description, by id; and a task linked to one at the
    // end of its list unless linked already (seed).
    std::vector<int32_t> internas(const std::string& descricao);
    void ligarTarefa(int32_t agenda, int32_t tarefa);

    // The continuous schedule that runs a synchronisation task, and its removal with the task.
    void criarContinua(int32_t tarefa, int64_t agora);
    void excluirContinuaDe(int32_t tarefa);

    // The calendar's next due time after `depoisDe`; 0 for continuous schedules.
    static int64_t proximaExecucao(const Dados& d, int64_t depoisDe);

    // The scheduler's state.
    std::vector<Situacao> situacoes();
    void definirProxima(int32_t id, std::optional<int64_t> quando);
    void limparAvulsa(int32_t id);
    void limparRetry(int32_t id);
    // Description, kind, retries and tasks (in order) of a schedule about to run.
    std::optional<Dados> paraExecutar(int32_t id);
    // A regular run starts afresh: no failed attempts, no retry pending.
    void iniciarExecucao(int32_t id, int64_t execucao, bool regular);
    std::optional<int64_t> proximaGravada(int32_t id);
    void concluirExecucao(int32_t id);
    void concluirContinua(int32_t id, int64_t proxima);
    void concluirComTentativas(int32_t id, int32_t tentadas, std::optional<int64_t> retry,
                               const std::vector<int32_t>& tarefasRetry);
    // Runs left open by a crash.
    void liberarExecucoes();

private:
    Conexao& con_;
};
