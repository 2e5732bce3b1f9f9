#pragma once
// The server's own settings (server_settings): the stored systems folder and the marks of the
// synchronisation's progress.
#include <optional>
#include <string>

class Conexao;

class TRepositorioAjustes {
public:
    explicit TRepositorioAjustes(Conexao& con) : con_(con) {}

    std::optional<std::string> ler(const std::string& chave);
    void gravar(const std::string& chave, const std::string& valor);

private:
    Conexao& con_;
};
