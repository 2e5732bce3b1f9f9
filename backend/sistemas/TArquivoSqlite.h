#pragma once
// Small RAII access to one SQLite file (sibling bases, backup snapshots). These files come from
// outside the server, so they are treated as data, never as code: the schema is not trusted,
// triggers and views do not run, and every statement has a time and work limit (and ends at once
// when the server stops).
#include <atomic>
#include <chrono>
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
        Comando(TArquivoSqlite& arquivo, const std::string& sql);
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
        TArquivoSqlite& arquivo_;
        sqlite3_stmt* st_ = nullptr;
        bool iniciado_ = false;
    };

    // criar=false fails when the file is missing, so a typo never creates an empty base;
    // somenteLeitura opens it read-only.
    TArquivoSqlite(const std::filesystem::path& arquivo, bool criar, bool somenteLeitura = false);
    ~TArquivoSqlite();
    TArquivoSqlite(const TArquivoSqlite&) = delete;
    TArquivoSqlite& operator=(const TArquivoSqlite&) = delete;

    void executar(const std::string& sql);
    Comando preparar(const std::string& sql) { return Comando(*this, sql); }
    int64_t ultimoId() const;
    int alteracoes() const;
    sqlite3* handle() const { return db_; }
    const std::filesystem::path& arquivo() const { return arquivo_; }

    // Consistent copy through the online backup API (never a plain copy of a live file).
    void copiarPara(const std::filesystem::path& destino) const;

    // Limits of every statement from now on (the server sets them from its configuration).
    static void definirLimites(std::chrono::seconds tempo, uint64_t passos);
    // Interrupts every statement running on any open file, and every later one on those files:
    // the server is stopping.
    static void interromperTodas();

private:
    friend class Comando;
    static int progresso(void* arquivo);
    // A statement starts: its time and work are counted from here.
    void iniciarConsulta();
    [[noreturn]] void falhar(const std::string& onde) const;

    sqlite3* db_ = nullptr;
    std::filesystem::path arquivo_;
    std::chrono::steady_clock::time_point prazo_{};
    uint64_t passos_ = 0;
    std::atomic<bool> interrompida_{false};
};
