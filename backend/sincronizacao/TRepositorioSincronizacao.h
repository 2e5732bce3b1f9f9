#pragma once
// The saved base selection and the synchronisation table (sync_bases, sync_companies,
// sync_occurrences), on the caller's connection or transaction.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

class Conexao;
class EscritorJson;

class TRepositorioSincronizacao {
public:
    static constexpr const char* kNenhum = "NENHUM*RESULTADO";
    static constexpr const char* kVarios = "MAIS*DE*1*RESULTADO";

    // One company by tax number: per sibling system (KORA, LUVE, TANE, WEXO, MIRO) its base, code
    // and whether the operator chose them.
    struct Linha {
        std::string cnpj;
        std::string sincronizar = "FALSE";
        std::array<std::string, 5> base;
        std::array<int32_t, 5> codigo{};
        std::array<int, 5> escolha{};
        // Occurrences of the company in each system (sync_occurrences), kept by the processing.
        std::array<int32_t, 5> ocorrencias{};
        std::string inicial;
        std::string atualizado;
        // Systems resolved to one base and code.
        int resolvidos() const;
    };
    struct BaseSalva {
        std::string sistema, base, sincronizar;
    };
    struct Ocorrencia {
        std::string base;
        int32_t codigo;
    };

    explicit TRepositorioSincronizacao(Conexao& con) : con_(con) {}

    // The saved selection, by system and base.
    std::vector<BaseSalva> bases();
    bool existeBaseMarcada();
    void substituirBases(const std::vector<BaseSalva>& bases);

    std::map<std::string, Linha> linhas();
    std::optional<Linha> linha(const std::string& cnpj);
    void gravar(const Linha& l);
    // After an initial synchronisation: the company takes part from now on.
    void marcarSincronizada(const std::string& cnpj, const std::string& agora);
    bool existeLinhaMarcada();
    // Every row as a synchronisation record, by tax number, or by one system's code (sistema 0-4;
    // unresolved codes last, then tax number), written as one array.
    void escreverListagem(int sistema, EscritorJson& e);

    // Where processing found each tax number.
    std::vector<Ocorrencia> ocorrencias(const std::string& cnpj, const std::string& sigla);
    // False when the table holds that occurrence already.
    bool inserirOcorrencia(const std::string& cnpj, const std::string& sigla, const std::string& base,
                           int32_t codigo);
    // The table and the occurrences, before a new processing fills them.
    void limpar();

private:
    Conexao& con_;
};
