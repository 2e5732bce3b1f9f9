#pragma once
// The companies table of one sibling base file (base.sqlite).
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/sistemas/TArquivoSqlite.h"
#include "backend/sistemas/TRegistroEmpresa.h"

class TBaseEmpresas {
public:
    // Opens an existing base; criar=true makes the file and its tables (demo, tests).
    TBaseEmpresas(const std::filesystem::path& arquivo, bool criar = false, const std::string& sigla = "");

    std::vector<TRegistroEmpresa> empresas();
    std::optional<TRegistroEmpresa> empresa(int32_t codigo);
    bool existe(int32_t codigo);
    // Inserts with the record's code (or the next one when 0); returns the code.
    int32_t inserir(const TRegistroEmpresa& r);
    // Writes columns 1..25 and updated_at; false when the code is missing.
    bool gravarCampos(const TRegistroEmpresa& r, const std::string& atualizadoEm);
    void iniciar() { db_.executar("BEGIN IMMEDIATE"); }
    void confirmar() { db_.executar("COMMIT"); }
    void desfazer();
    TArquivoSqlite& arquivo() { return db_; }

private:
    TRegistroEmpresa ler(TArquivoSqlite::Comando& c);
    TArquivoSqlite db_;
};
