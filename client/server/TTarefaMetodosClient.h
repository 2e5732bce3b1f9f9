/*
 * Declares the client-side proxy for the TTarefaMetodos server class as a subclass of
 * TDSAdminRestClient, handing the base the connection, the ownership flag and this class's
 * catalogue. Arguments and results travel as nlohmann::ordered_json, as bool or as nothing. Every
 * method that returns a document, a bool or nothing takes ARequestFilter last, with the empty text
 * as its default. The four ...Texto methods take no filter and return the answer text unread. The
 * static metodos() list is one of the four catalogues TVoraCli joins into its command table, so an
 * entry in this catalogue is callable from the command line by its name.
 */
#pragma once

#include "client/server/TDSAdminRestClient.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Proxy of the server class TTarefaMetodos (tasks, schedules, server files and company synchronisation): one
// command per remote method, created and prepared on its first call and reused afterwards.
class TTarefaMetodosClient : public TDSAdminRestClient {
public:
    // The base receives the catalogue through catalogo() while it is being built, the same object
    // whose list metodos() exposes.
    TTarefaMetodosClient(TDSRestConnection* conexao, bool instanceOwner)
        : TDSAdminRestClient(conexao, instanceOwner, catalogo()) {}

    // The catalogue of this class's remote methods, in the server's order.
    static const TCatalogoRemoto& catalogo();
    // TVoraCli keeps pointers to these entries in a table that lives until the program ends, so
    // the catalogue they point into must outlive that table.
    static const std::vector<const TMetodoRemoto*>& metodos() { return catalogo().metodos(); }

    // This method and the next three bool methods, like verificarExisteBasesMarcadas further down,
    // are declared to return a plain bool. processarSincronizacaoInicial is the only one of them
    // that sends a JSON argument.
    bool basesJaForamSelecionadas(const std::string& ARequestFilter = std::string());
    bool empresasJaForamSincronizadas(const std::string& ARequestFilter = std::string());
    bool existeConjuntoMarcadoParaSincronizar(const std::string& ARequestFilter = std::string());
    bool processarSincronizacaoInicial(const nlohmann::ordered_json& jsSistema,
                                       const std::string& ARequestFilter = std::string());
    bool verificarTarefaSincronizacaoJaExiste(const std::string& ARequestFilter = std::string());
    // Sends nothing but the filter yet returns a document, unlike processarSincronizacaoInicial
    // above, which sends a document and returns only a bool.
    nlohmann::ordered_json processarSincronizacao(const std::string& ARequestFilter = std::string());
    nlohmann::ordered_json getBases(const nlohmann::ordered_json& jsSistema,
                                    const std::string& ARequestFilter = std::string());
    nlohmann::ordered_json getConfiguracaoTarefa(const std::string& ARequestFilter = std::string());
    nlohmann::ordered_json alterarConfiguracaoTarefa(const nlohmann::ordered_json& jsConfiguracao,
                                                     const std::string& ARequestFilter = std::string());
    nlohmann::ordered_json getTipoPeriodicidade(const std::string& ARequestFilter = std::string());
    nlohmann::ordered_json inserirTarefa(const nlohmann::ordered_json& jsTarefa,
                                         const std::string& ARequestFilter = std::string());
    nlohmann::ordered_json alterarTarefa(const nlohmann::ordered_json& jsTarefa,
                                         const std::string& ARequestFilter = std::string());
    // Declared void, like alterarAgendamento, excluirAgendamento, executarTarefa,
    // inserirErroRecuperavel and reagendar, so the caller gets no value back.
    void excluirTarefa(const nlohmann::ordered_json& jsTarefa,
                       const std::string& ARequestFilter = std::string());
    nlohmann::ordered_json getTarefasNaoContinuas(const std::string& ARequestFilter = std::string());
    // getTarefasPorTipoTexto below takes the same tipo but no filter, and returns the answer text
    // instead of a document.
    nlohmann::ordered_json getTarefasPorTipo(int32_t tipo, const std::string& ARequestFilter = std::string());
    // The large listings' answer texts unread ({"result":[[...]]}), for TListagens to read
    // straight into records.
    std::string getTarefasPorTipoTexto(int32_t tipo);
    std::string getAgendamentosTexto();
    std::string getTarefasTexto();
    nlohmann::ordered_json getUnidades(int32_t todosTipos, const std::string& ARequestFilter = std::string());
    nlohmann::ordered_json inicializarNovaTarefaPorTipo(int32_t tipoTarefa,
                                                        const std::string& ARequestFilter = std::string());
    nlohmann::ordered_json getAgendamentos(const std::string& ARequestFilter = std::string());
    nlohmann::ordered_json getBasesSelecionadasSinc(const std::string& ARequestFilter = std::string());
    // Returns a parsed document. getEmpresasSincronizacaoTexto takes the same jsOrdem but no
    // filter, and returns the unread text that TLeitorEmpresasSinc reads row by row.
    nlohmann::ordered_json getEmpresasSincronizacao(const nlohmann::ordered_json& jsOrdem,
                                                    const std::string& ARequestFilter = std::string());
    // The listing's answer text unread ({"result":[[...]]}): tens of thousands of rows are read
    // straight into the grid's rows instead of a document.
    std::string getEmpresasSincronizacaoTexto(const nlohmann::ordered_json& jsOrdem);
    // This method and getCampos both send a jsCnpjSistema document and return a document.
    nlohmann::ordered_json getOpecoesEmpresasSincronizacao(const nlohmann::ordered_json& jsCnpjSistema,
                                                           const std::string& ARequestFilter = std::string());
    nlohmann::ordered_json getCampos(const nlohmann::ordered_json& jsCnpjSistema,
                                     const std::string& ARequestFilter = std::string());
    void alterarAgendamento(const nlohmann::ordered_json& jsAgenda,
                            const std::string& ARequestFilter = std::string());
    void excluirAgendamento(const nlohmann::ordered_json& jsAgenda,
                            const std::string& ARequestFilter = std::string());
    // Unlike alterarAgendamento and excluirAgendamento just above, which return nothing,
    // inserirAgendamento returns a document.
    nlohmann::ordered_json inserirAgendamento(const nlohmann::ordered_json& jsAgenda,
                                              const std::string& ARequestFilter = std::string());
    nlohmann::ordered_json inserirBasesSincronizacao(const nlohmann::ordered_json& jsBasesSincronizacao,
                                                     const std::string& ARequestFilter = std::string());
    nlohmann::ordered_json propagarSincInicialPorEmpresa(const nlohmann::ordered_json& jsDados,
                                                         const std::string& ARequestFilter = std::string());
    nlohmann::ordered_json atualizarEmpresaPorCNPJ(const nlohmann::ordered_json& jsEmpresasSincronizacao,
                                                   const std::string& ARequestFilter = std::string());
    nlohmann::ordered_json inserirEmpresasSincronizacao(const nlohmann::ordered_json& jsEmpresasSincronizacao,
                                                        const std::string& ARequestFilter = std::string());
    // Despite the verificar prefix, this returns a document rather than a bool, unlike
    // verificarTarefaSincronizacaoJaExiste and verificarExisteBasesMarcadas.
    nlohmann::ordered_json
    verificarAPossibilidadeDeExecutarEsteAgendamentoAgora(const nlohmann::ordered_json& jsAgendamento,
                                                          const std::string& ARequestFilter = std::string());
    nlohmann::ordered_json getSistemaPorTipoInterligacao(int32_t tipo,
                                                         const std::string& ARequestFilter = std::string());
    nlohmann::ordered_json executarAgendamentoAgora(const nlohmann::ordered_json& jsMensagemAgendamento,
                                                    const std::string& ARequestFilter = std::string());
    nlohmann::ordered_json getPastas(const nlohmann::ordered_json& objCaminho,
                                     const std::string& ARequestFilter = std::string());
    nlohmann::ordered_json getArquivos(const nlohmann::ordered_json& objArquivos,
                                       const std::string& ARequestFilter = std::string());
    bool verificarExisteBasesMarcadas(const std::string& ARequestFilter = std::string());
    nlohmann::ordered_json getTipoDiaSemana(const std::string& ARequestFilter = std::string());
    nlohmann::ordered_json getCadastroTipoTarefas(const std::string& ARequestFilter = std::string());
    nlohmann::ordered_json getTarefas(const std::string& ARequestFilter = std::string());
    nlohmann::ordered_json getTotalDeTarefasPorTipo(const std::string& ARequestFilter = std::string());
    void executarTarefa(const nlohmann::ordered_json& jsTarefa,
                        const std::string& ARequestFilter = std::string());
    void inserirErroRecuperavel(const nlohmann::ordered_json& informacoes,
                                const std::string& ARequestFilter = std::string());
    void reagendar(const nlohmann::ordered_json& infoAgendamento,
                   const std::string& ARequestFilter = std::string());
    // A page of the run history (TExecucoesPaginadas): one schedule's runs, or every schedule's
    // with idAgendamento 0; the second also keeps one outcome (ResultadoExecucao, 0 any).
    nlohmann::ordered_json getExecucoesAgendamento(int32_t idAgendamento, int32_t pagina,
                                                   const std::string& ARequestFilter = std::string());
    // Takes idAgendamento and pagina in the same positions as getExecucoesAgendamento, then
    // resultado before the filter.
    nlohmann::ordered_json getExecucoesAgendamentoFiltro(int32_t idAgendamento, int32_t pagina,
                                                         int32_t resultado,
                                                         const std::string& ARequestFilter = std::string());
};
