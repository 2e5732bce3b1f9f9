#pragma once
// Tasks in the main database: documents out, validated documents in.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class Conexao;
class TAreaTarefas;

class TRepositorioTarefas {
public:
    struct Dados {
        int32_t id = 0;
        std::string descricao;
        int32_t tipo = 0;
        int32_t sistema = 0; // stored "sistema"
        std::string base;
        std::vector<std::string> empresas;
        std::map<std::string, std::vector<std::string>> valores; // single backslashes

        std::string valor(const std::string& campo) const; // first value or ""
        bool marcado(const std::string& campo) const;      // "TRUE"
    };

    explicit TRepositorioTarefas(TAreaTarefas& area) : area_(area) {}

    std::optional<Dados> carregar(Conexao& con, int32_t id);
    nlohmann::ordered_json documento(Conexao& con, int32_t id); // null when missing
    // Every task by id; tipo 0 = all types.
    nlohmann::ordered_json listar(int32_t tipo);
    // The tasks an operator may put in a schedule: none of type 10013 and none that belongs to
    // one of the server's own schedules (kinds other than 10001).
    nlohmann::ordered_json listarNaoContinuas();

    // Both throw ErroVORA with the operator's text (check V).
    int32_t inserir(const nlohmann::ordered_json& doc);
    void alterar(const nlohmann::ordered_json& doc);
    void excluir(int32_t id);

    // The system whose bases, companies and message recipients the task uses.
    static int32_t sistemaEfetivo(const Dados& d);
    static std::string siglaBackup(const Dados& d); // "KORA" ... from "comboSistemas", "" when none

    // Raw insertion with a given id and no validation (seed and demo data).
    static void gravar(Conexao& con, const Dados& d, const std::string& agoraIso, bool novo);

private:
    Dados ler(const nlohmann::ordered_json& doc);
    void validar(const Dados& d);
    TAreaTarefas& area_;
};
