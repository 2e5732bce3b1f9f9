#pragma once
// The server log (log_entries), on the caller's connection or transaction: appending, the
// listings in the wire layout, and the old entries the retention task archives and deletes.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class Conexao;

class TRepositorioLog {
public:
    struct Entrada {
        int64_t id = 0;
        std::string registradoEm; // ISO
        int32_t tipo = 0;
        std::string texto;
        std::optional<std::string> requisicao;
        int64_t agendamento = 0;
        int64_t tarefa = 0;
    };

    explicit TRepositorioLog(Conexao& con) : con_(con) {}

    // Returns the new id; ids only grow.
    int64_t inserir(const std::string& quando, int32_t tipo, const std::string& texto,
                    const std::optional<std::string>& requisicao, int64_t agendamento, int64_t tarefa);
    // Entries after `ultimo`, ascending; when more are pending, the newest `limite` of them.
    nlohmann::ordered_json depoisDe(int64_t ultimo, int64_t limite);
    // Entries logged on the days from inicio to fim (ISO dates), ascending, at most `limite`.
    nlohmann::ordered_json periodo(const std::string& inicio, const std::string& fim, int64_t limite);
    // Entries logged before `limite` (ISO), ascending.
    std::vector<Entrada> anteriores(const std::string& limite);
    void excluirAnteriores(const std::string& limite, int64_t ateId);

private:
    Conexao& con_;
};
