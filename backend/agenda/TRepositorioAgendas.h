#pragma once
// Schedules in the main database: documents out, validated documents in.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class Conexao;
class TAreaTarefas;

class TRepositorioAgendas {
public:
    struct Dados {
        int32_t id = 0;
        std::string descricao;
        int32_t periodicidade = 10001;
        int64_t hora = 0; // second of the day
        int64_t data = 0; // DataHora seconds at 00:00 of the reference date
        int32_t tentativas = 0;
        int32_t tentadas = 0;
        int32_t tipo = 10001; // tipoAgendamento
        std::vector<int32_t> tarefas;
    };

    explicit TRepositorioAgendas(TAreaTarefas& area) : area_(area) {}

    nlohmann::ordered_json documento(Conexao& con, int32_t id); // null when missing
    nlohmann::ordered_json listar();
    int32_t inserir(const nlohmann::ordered_json& doc);
    void alterar(const nlohmann::ordered_json& doc);
    void excluir(int32_t id);
    void reagendar(const nlohmann::ordered_json& info);

    // Raw insertion (seed, demo, internal schedules); next run computed from `agora`.
    static void gravar(Conexao& con, const Dados& d, int64_t agora, bool novo);
    static int32_t proximoId(Conexao& con);
    static int64_t proximaExecucao(const Dados& d, int64_t depoisDe);

private:
    Dados ler(const nlohmann::ordered_json& doc);
    TAreaTarefas& area_;
};
