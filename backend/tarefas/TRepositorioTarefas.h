#pragma once
// Tasks in the main database (tasks, task_fields, task_field_values, task_companies), on the
// caller's connection or transaction. Documents in the wire layout; no validation here.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

class Conexao;
class EscritorJson;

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

    explicit TRepositorioTarefas(Conexao& con) : con_(con) {}

    std::optional<Dados> carregar(int32_t id);
    nlohmann::ordered_json documento(int32_t id); // null when missing
    // The documents of every task some schedule lists, by id, each read once.
    std::vector<std::pair<int32_t, nlohmann::ordered_json>> documentosEmAgendas();
    // Every task by id; tipo 0 = all types.
    nlohmann::ordered_json listar(int32_t tipo);
    // The same list written as text, in the bytes the document would be dumped in, without building
    // it: a thousand tasks are a megabyte.
    void escreverLista(int32_t tipo, EscritorJson& e);
    // The tasks an operator may put in a schedule: none of type 10013 and none that belongs to
    // one of the server's own schedules (kinds other than 10001).
    nlohmann::ordered_json listarNaoContinuas();
    // (type, number of tasks) for the types that have tasks, by type.
    std::vector<std::pair<int32_t, int32_t>> totaisPorTipo();
    bool existeDoTipo(int32_t tipo, int32_t exceto = 0);
    std::optional<int32_t> tipo(int32_t id);

    // A new task (ids from 10101); returns its id.
    int32_t inserir(const Dados& d, const std::string& agoraIso);
    void alterar(const Dados& d, const std::string& agoraIso);
    // The task and its links to schedules.
    void excluir(int32_t id);
    // With the given id (seed and demo data); the field definitions always come from the catalogue.
    void gravar(const Dados& d, const std::string& agoraIso, bool novo);

    // The system whose bases, companies and message recipients the task uses.
    static int32_t sistemaEfetivo(const Dados& d);
    static std::string siglaBackup(const Dados& d); // "KORA" ... from "comboSistemas", "" when none

private:
    // Documents of the tasks whose ids `selecao` gives (one of the fixed queries of the .cpp, ?1 bound
    // to `parametro`), by id, with a handful of queries whatever their number.
    std::vector<std::pair<int32_t, nlohmann::ordered_json>> documentosDe(const char* selecao,
                                                                         int32_t parametro);

    Conexao& con_;
};
