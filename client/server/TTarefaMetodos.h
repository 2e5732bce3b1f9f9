/*
 * Declares the service form of the task client. Its constructors are inherited unchanged, and each
 * operation takes only its business arguments, without the base client's ARequestFilter. Results
 * are bool, void, a JSON value, the answer's text or a list of records. A member declared here
 * hides every base member of the same name, so the base overloads that take ARequestFilter cannot
 * be called through this type without qualification.
 */
#pragma once

#include "client/server/TTarefaMetodosClient.h"

#include "model/TListaGenerica.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <string>

// Forward declarations are enough here, because this header names TTarefa and TAgenda only inside
// unique_ptr<TListaGenerica<...>> return types; the .cpp includes their full headers.
class TAgenda;
class TTarefa;

// Service layer over TTarefaMetodosClient: title preparation, envelope checks and the translation
// of every failure into an ErroVORA with the operator's text.
class TTarefaMetodos : public TTarefaMetodosClient {
public:
    using TTarefaMetodosClient::TTarefaMetodosClient;

    bool basesJaForamSelecionadas();
    bool empresasJaForamSincronizadas();
    bool existeConjuntoMarcadoParaSincronizar();
    bool processarSincronizacaoInicial(const nlohmann::ordered_json& jsSistema);
    bool verificarTarefaSincronizacaoJaExiste();
    // Returns void even though the base returns the server's object, because check E
    // (VerificaErro) consumes that object.
    void processarSincronizacao();
    nlohmann::ordered_json getBases(const nlohmann::ordered_json& jsSistema);
    nlohmann::ordered_json getConfiguracaoTarefa();
    nlohmann::ordered_json alterarConfiguracaoTarefa(const nlohmann::ordered_json& jsConfiguracao);
    nlohmann::ordered_json getTipoPeriodicidade();
    // The three task writes return void: inserirTarefa and alterarTarefa report through check V,
    // and excluirTarefa has no return value to check.
    void inserirTarefa(const nlohmann::ordered_json& jsTarefa);
    void alterarTarefa(const nlohmann::ordered_json& jsTarefa);
    void excluirTarefa(const nlohmann::ordered_json& jsTarefa);
    nlohmann::ordered_json getTarefasNaoContinuas();
    nlohmann::ordered_json getTarefasPorTipo(int32_t tipo);
    // The large listings read straight from the answer's text into records (model/TListagens.h):
    // the same records and failures as their documents read through fromJSON.
    std::unique_ptr<TListaGenerica<TTarefa>> getTarefasPorTipoRegistros(int32_t tipo);
    std::unique_ptr<TListaGenerica<TTarefa>> getTarefasRegistros();
    std::unique_ptr<TListaGenerica<TAgenda>> getAgendamentosRegistros();
    nlohmann::ordered_json getUnidades(int32_t todosTipos);
    nlohmann::ordered_json inicializarNovaTarefaPorTipo(int32_t tipoTarefa);
    nlohmann::ordered_json getAgendamentos();
    nlohmann::ordered_json getBasesSelecionadasSinc();
    nlohmann::ordered_json getEmpresasSincronizacao(const nlohmann::ordered_json& jsOrdem);
    // The answer's text, failures translated; the envelope is the reader's (TLeitorEmpresasSinc).
    std::string getEmpresasSincronizacaoTexto(const nlohmann::ordered_json& jsOrdem);
    nlohmann::ordered_json getOpecoesEmpresasSincronizacao(const nlohmann::ordered_json& jsCnpjSistema);
    nlohmann::ordered_json getCampos(const nlohmann::ordered_json& jsCnpjSistema);
    // alterarAgendamento and excluirAgendamento have no return value, and inserirAgendamento goes
    // through check E; all three are void here.
    void alterarAgendamento(const nlohmann::ordered_json& jsAgenda);
    void excluirAgendamento(const nlohmann::ordered_json& jsAgenda);
    void inserirAgendamento(const nlohmann::ordered_json& jsAgenda);
    // These four send a JSON array, declared as a Vetor parameter in the catalogue, and return
    // void after check E.
    void inserirBasesSincronizacao(const nlohmann::ordered_json& jsBasesSincronizacao);
    void propagarSincInicialPorEmpresa(const nlohmann::ordered_json& jsDados);
    void atualizarEmpresaPorCNPJ(const nlohmann::ordered_json& jsEmpresasSincronizacao);
    void inserirEmpresasSincronizacao(const nlohmann::ordered_json& jsEmpresasSincronizacao);
    nlohmann::ordered_json
    verificarAPossibilidadeDeExecutarEsteAgendamentoAgora(const nlohmann::ordered_json& jsAgendamento);
    nlohmann::ordered_json getSistemaPorTipoInterligacao(int32_t tipo);
    nlohmann::ordered_json executarAgendamentoAgora(const nlohmann::ordered_json& jsMensagemAgendamento);
    nlohmann::ordered_json getPastas(const nlohmann::ordered_json& objCaminho);
    nlohmann::ordered_json getArquivos(const nlohmann::ordered_json& objArquivos);
    nlohmann::ordered_json getExecucoesAgendamento(int32_t idAgendamento, int32_t pagina);
    nlohmann::ordered_json getExecucoesAgendamentoFiltro(int32_t idAgendamento, int32_t pagina,
                                                         int32_t resultado);
};
