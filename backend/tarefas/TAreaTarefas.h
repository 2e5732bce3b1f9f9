#pragma once
// State of the tasks area of one running server: drives, the active systems folder, the
// scheduler and the synchronisation. Found again through the server's Contexto.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "backend/arquivos/TUnidadesServidor.h"
#include "backend/sistemas/TSistemasIrmaos.h"

class Contexto;
class TAgendador;
class TSincronizacaoServidor;

class TAreaTarefas {
public:
    explicit TAreaTarefas(Contexto& ctx);
    ~TAreaTarefas();

    static TAreaTarefas& de(Contexto& ctx); // creates it on first use
    static void descartar(Contexto& ctx);

    Contexto& ctx() { return ctx_; }
    TUnidadesServidor& unidades() { return unidades_; }
    TSistemasIrmaos irmaos() const { return TSistemasIrmaos(raizSistemas_); }
    const std::filesystem::path& raizSistemas() const { return raizSistemas_; }
    const std::string& caminhoSistemasAtivo() const { return caminhoAtivo_; }
    TAgendador& agendador() { return *agendador_; }
    TSincronizacaoServidor& sincronizacao() { return *sincronizacao_; }

    // Now as local wall seconds (DataHora::segundos) from the server's clock.
    int64_t agora();
    std::string agoraIso();
    // Stored "caminhoSistemas" (server_settings), "C:\QZMARK\" when unset.
    std::string caminhoSistemasGravado();
    std::string configuracao(const std::string& chave, const std::string& padrao);
    void gravarConfiguracao(const std::string& chave, const std::string& valor);

    // Reads the drives and the stored systems folder; creates what is missing.
    void iniciar();

private:
    Contexto& ctx_;
    TUnidadesServidor unidades_;
    std::filesystem::path raizSistemas_;
    std::string caminhoAtivo_;
    std::unique_ptr<TAgendador> agendador_;
    std::unique_ptr<TSincronizacaoServidor> sincronizacao_;
};
