#pragma once
// Company synchronisation between the sibling systems: base selection, processing, the
// operator's choices, initial synchronisation and propagation.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/agenda/TResultadoTarefa.h"
#include "backend/sincronizacao/TRepositorioSincronizacao.h"

class EscritorJson;
class TAmbienteTarefas;

class TSincronizacaoServidor {
public:
    static constexpr const char* kNenhum = TRepositorioSincronizacao::kNenhum;
    static constexpr const char* kVarios = TRepositorioSincronizacao::kVarios;
    using Linha = TRepositorioSincronizacao::Linha;

    explicit TSincronizacaoServidor(TAmbienteTarefas& ambiente) : ambiente_(ambiente) {}

    bool basesJaForamSelecionadas();
    bool existeBasesMarcadas();
    nlohmann::ordered_json bases(const nlohmann::ordered_json& sistema);
    nlohmann::ordered_json basesSelecionadas();
    void inserirBases(const nlohmann::ordered_json& lista);
    bool empresasJaForamSincronizadas();
    nlohmann::ordered_json processar(); // envelope
    // The company listing, written straight as its text (tens of thousands of rows).
    void escreverEmpresas(const std::string& ordem, EscritorJson& e);
    nlohmann::ordered_json opcoes(const std::string& cnpj, const std::string& sistema);
    void inserirEmpresas(const nlohmann::ordered_json& lista, bool comSincronizar);
    bool existeConjuntoMarcado();
    nlohmann::ordered_json campos(const std::string& sigla, const std::string& cnpj);
    int propagarInicialPorEmpresa(const nlohmann::ordered_json& lista);
    bool processarInicial(const std::string& sigla, int32_t usuario);
    // The synchronisation task's run.
    TResultadoTarefa propagar(const TResultadoTarefa::Registro& registrar);

private:
    TAmbienteTarefas& ambiente_;
};
