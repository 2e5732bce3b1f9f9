#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "backend/Conexao.h"

// A parameterised statement on a connection: bind with the constructor, step with proxima().
//   Consulta q(con, "SELECT name FROM users WHERE id = ?", id);
//   while (q.proxima()) nome = q.texto(0);
class Consulta {
public:
    template <typename... Args>
    Consulta(Conexao& con, const std::string& sql, const Args&... args) : con_(con), st_(con.preparar(sql)) {
        int i = 1;
        (ligar(i++, args), ...);
    }
    ~Consulta();
    Consulta(const Consulta&) = delete;
    Consulta& operator=(const Consulta&) = delete;

    // Next row; false at the end.
    bool proxima();
    // Runs a statement without rows; returns the number of changed rows.
    int executar();

    bool nulo(int coluna) const;
    int32_t inteiro(int coluna) const;
    int64_t inteiro64(int coluna) const;
    double real(int coluna) const;
    std::string texto(int coluna) const;
    // The same text without a copy: valid until the next step or the end of the statement.
    std::string_view vista(int coluna) const;

    void ligar(int i, int32_t v);
    void ligar(int i, int64_t v);
    void ligar(int i, bool v);
    void ligar(int i, double v);
    void ligar(int i, const std::string& v);
    void ligar(int i, std::string_view v);
    void ligar(int i, const char* v);
    void ligar(int i, std::nullptr_t);
    template <typename T> void ligar(int i, const std::optional<T>& v) {
        if (v)
            ligar(i, *v);
        else
            ligar(i, nullptr);
    }

private:
    Conexao& con_;
    sqlite3_stmt* st_;
};
