#pragma once
// What the tasks area's services share in one running server: the drives, the active systems
// folder and the clock in local wall seconds.
#include <cstdint>
#include <filesystem>
#include <string>

#include "backend/arquivos/TUnidadesServidor.h"
#include "backend/sistemas/TSistemasIrmaos.h"

class Contexto;

class TAmbienteTarefas {
public:
    explicit TAmbienteTarefas(Contexto& ctx) : ctx_(ctx) {}

    Contexto& ctx() { return ctx_; }
    TUnidadesServidor& unidades() { return unidades_; }
    TSistemasIrmaos irmaos() const { return TSistemasIrmaos(raizSistemas_); }
    const std::filesystem::path& raizSistemas() const { return raizSistemas_; }
    const std::string& caminhoSistemasAtivo() const { return caminhoAtivo_; }

    // Now as local wall seconds (DataHora::segundos) from the server's clock.
    int64_t agora();
    std::string agoraIso();
    // Stored "caminhoSistemas", "C:\QZMARK\" when unset; a new one takes effect at the next start.
    std::string caminhoSistemasGravado();
    void gravarCaminhoSistemas(const std::string& caminho);

    // Reads the drives and the stored systems folder; creates what is missing.
    void iniciar();

private:
    Contexto& ctx_;
    TUnidadesServidor unidades_;
    std::filesystem::path raizSistemas_;
    std::string caminhoAtivo_;
};
