#pragma once
// Users, their notification settings, groups and permissions in the main database, on the
// caller's connection or transaction, and their documents in the wire layout. User documents
// never carry a stored password ("senha" is "").
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/cadastro/ConfiguracaoUsuario.h"

class Conexao;

class TRepositorioCadastros {
public:
    // What a change of a user starts from.
    struct Credencial {
        std::string login;
        std::string hash;
        int32_t grupo = 0;
        int64_t versao = 0;
    };
    // What a login is checked against; the version changes with the password or the group.
    struct Acesso {
        int32_t id = 0;
        std::string login;
        std::string hash;
        int64_t versao = 0;
        int32_t grupo = 0;
    };

    explicit TRepositorioCadastros(Conexao& con) : con_(con) {}

    // Documents, by id; the lists in id order.
    std::optional<nlohmann::ordered_json> usuario(int32_t id);
    std::optional<nlohmann::ordered_json> grupo(int32_t id);
    std::optional<nlohmann::ordered_json> permissao(int32_t id);
    nlohmann::ordered_json configuracao(int32_t idUsuario);
    nlohmann::ordered_json usuarios();
    nlohmann::ordered_json grupos();
    nlohmann::ordered_json permissoes();

    // Users.
    std::optional<Credencial> credencial(int32_t id);
    std::optional<Acesso> acesso(const std::string& login);
    bool loginEmUso(const std::string& login, int32_t exceto = 0);
    // A new user (id 0: the next one from 10004); returns the id.
    int32_t inserirUsuario(const std::string& login, const std::string& nome, const std::string& hash,
                           int32_t grupo, int32_t id = 0);
    // Writes the name and only the other columns given; a new password or group bumps the
    // credential version, which drops cached credentials.
    void alterarUsuario(int32_t id, const std::string& nome, const std::optional<std::string>& login,
                        std::optional<int32_t> grupo, const std::optional<std::string>& hash);
    bool excluirUsuario(int32_t id);
    // A built-in administrator: created once, its password hash replaced at every start.
    void semearUsuarioEmbutido(int32_t id, const std::string& login, const std::string& nome,
                               const std::string& hash);

    ConfiguracaoUsuario lerConfiguracao(int32_t idUsuario);
    void gravarConfiguracao(int32_t idUsuario, const ConfiguracaoUsuario& c);

    // Groups (new ids from 10002; 10001 is the administrators').
    bool grupoExiste(int32_t id);
    bool grupoTemUsuarios(int32_t id);
    // The group links a permission granting "Visualizar Log" (or everything) on VORA.
    bool grupoVisualizaLog(int32_t id);
    int32_t inserirGrupo(const std::string& descricao, int32_t id = 0);
    bool renomearGrupo(int32_t id, const std::string& descricao);
    bool excluirGrupo(int32_t id);
    // The group's permissions in this order, duplicates dropped; ErroVORA on an unknown one.
    void gravarPermissoesDoGrupo(int32_t idGrupo, const std::vector<int32_t>& permissoes);
    void semearGrupoAdministradores();

    // Permissions (ids from 10001) and their (system, attribute) grants.
    bool permissaoVinculada(int32_t id);
    int32_t inserirPermissao(const std::string& descricao, int32_t id = 0);
    bool renomearPermissao(int32_t id, const std::string& descricao);
    bool excluirPermissao(int32_t id);
    void gravarConcessoes(int32_t idPermissao, const std::vector<std::pair<int32_t, int32_t>>& concessoes);

private:
    int32_t proximoId(const char* tabela, int32_t minimo);
    Conexao& con_;
};
