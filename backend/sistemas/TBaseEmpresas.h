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
    // A company's tax number as the synchronisation pairs them; baixada when closed.
    struct Inscricao {
        int32_t codigo = 0;
        std::string inscricaoFederal;
        bool baixada = false;
    };

    // Opens an existing base; criar=true makes the file and its tables (demo, tests). A base whose
    // schema holds code (views, triggers, computed columns) is refused with ErroVORA.
    TBaseEmpresas(const std::filesystem::path& arquivo, bool criar = false, const std::string& sigla = "");
    // Opens an existing base read-only, where nothing is written.
    struct SomenteLeitura {};
    TBaseEmpresas(const std::filesystem::path& arquivo, SomenteLeitura);

    std::vector<TRegistroEmpresa> empresas();
    std::optional<TRegistroEmpresa> empresa(int32_t codigo);
    bool existe(int32_t codigo);
    // In code order.
    std::vector<Inscricao> inscricoes();
    // Inserts with the record's code (or the next one when 0); returns the code.
    int32_t inserir(const TRegistroEmpresa& r);
    // Writes columns 1..25 and updated_at; false when the code is missing.
    bool gravarCampos(const TRegistroEmpresa& r, const std::string& atualizadoEm);
    void iniciar() { db_.executar("BEGIN IMMEDIATE"); }
    void confirmar() { db_.executar("COMMIT"); }
    void desfazer();
    // Refuses every write on this connection from now on.
    void somenteLeitura() { db_.executar("PRAGMA query_only = 1"); }
    // Deletes these companies in one transaction and compacts the file (copies that leave them out).
    void excluirECompactar(const std::vector<int32_t>& codigos);
    TArquivoSqlite& arquivo() { return db_; }

private:
    void verificarEsquema();
    TRegistroEmpresa ler(TArquivoSqlite::Comando& c);
    TArquivoSqlite db_;
};
