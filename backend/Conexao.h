#pragma once
#include <cstdint>
#include <map>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

// One SQLite connection with its prepared statements kept for reuse.
class Conexao {
public:
    explicit Conexao(const std::string& caminho);
    ~Conexao();
    Conexao(const Conexao&) = delete;
    Conexao& operator=(const Conexao&) = delete;

    sqlite3* handle() const { return db_; }
    void executar(const std::string& sql);
    // Cached statement, reset and unbound; owned by the connection.
    sqlite3_stmt* preparar(const std::string& sql);
    int64_t ultimoId() const;
    int alteracoes() const;
    [[noreturn]] void falhar(const std::string& contexto) const;

private:
    sqlite3* db_ = nullptr;
    std::map<std::string, sqlite3_stmt*> cache_;
};
