#pragma once
// Small RAII access to one SQLite file (sibling bases, backup snapshots).
#include <cstdint>
#include <filesystem>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

class TArquivoSqlite {
public:
    // One prepared statement; bind indexes start at 1, columns at 0.
    class Comando {
    public:
        Comando(sqlite3* db, const std::string& sql);
        ~Comando();
        Comando(const Comando&) = delete;
        Comando& operator=(const Comando&) = delete;
        Comando& bind(int i, const std::string& v);
        Comando& bind(int i, int64_t v);
        Comando& bindNull(int i);
        bool passo(); // true while a row is available
        void executar();
        void reiniciar();
        int64_t inteiro(int c) const;
        std::string texto(int c) const;
        bool nulo(int c) const;
        int colunas() const;
        std::string nomeColuna(int c) const;

    private:
        sqlite3* db_;
        sqlite3_stmt* st_ = nullptr;
    };

    // criar=false fails when the file is missing, so a typo never creates an empty base.
    TArquivoSqlite(const std::filesystem::path& arquivo, bool criar);
    ~TArquivoSqlite();
    TArquivoSqlite(const TArquivoSqlite&) = delete;
    TArquivoSqlite& operator=(const TArquivoSqlite&) = delete;

    void executar(const std::string& sql);
    Comando preparar(const std::string& sql) { return Comando(db_, sql); }
    int64_t ultimoId() const;
    int alteracoes() const;
    sqlite3* handle() const { return db_; }
    const std::filesystem::path& arquivo() const { return arquivo_; }

    // Consistent copy through the online backup API (never a plain copy of a live file).
    void copiarPara(const std::filesystem::path& destino) const;

private:
    sqlite3* db_ = nullptr;
    std::filesystem::path arquivo_;
};
