#include "client/server/TTarefaMetodosClient.h"

namespace {

// Parameter descriptions in declaration order, the return value last.
const TDSRestParameterMetaData TTarefaMetodos_basesJaForamSelecionadas[] = {{"", 4, 4, "Boolean"}};
const TDSRestParameterMetaData TTarefaMetodos_empresasJaForamSincronizadas[] = {{"", 4, 4, "Boolean"}};
const TDSRestParameterMetaData TTarefaMetodos_existeConjuntoMarcadoParaSincronizar[] = {
    {"", 4, 4, "Boolean"}};
const TDSRestParameterMetaData TTarefaMetodos_processarSincronizacaoInicial[] = {
    {"jsSistema", 1, 37, "TJSONObject"}, {"", 4, 4, "Boolean"}};
const TDSRestParameterMetaData TTarefaMetodos_verificarTarefaSincronizacaoJaExiste[] = {
    {"", 4, 4, "Boolean"}};
const TDSRestParameterMetaData TTarefaMetodos_processarSincronizacao[] = {{"", 4, 37, "TJSONObject"}};
const TDSRestParameterMetaData TTarefaMetodos_getBases[] = {{"jsSistema", 1, 37, "TJSONObject"},
                                                            {"", 4, 37, "TJSONArray"}};
const TDSRestParameterMetaData TTarefaMetodos_getConfiguracaoTarefa[] = {{"", 4, 37, "TJSONObject"}};
const TDSRestParameterMetaData TTarefaMetodos_alterarConfiguracaoTarefa[] = {
    {"jsConfiguracao", 1, 37, "TJSONObject"}, {"", 4, 37, "TJSONObject"}};
const TDSRestParameterMetaData TTarefaMetodos_getTipoPeriodicidade[] = {{"", 4, 37, "TJSONObject"}};
const TDSRestParameterMetaData TTarefaMetodos_inserirTarefa[] = {{"jsTarefa", 1, 37, "TJSONObject"},
                                                                 {"", 4, 37, "TJSONObject"}};
const TDSRestParameterMetaData TTarefaMetodos_alterarTarefa[] = {{"jsTarefa", 1, 37, "TJSONObject"},
                                                                 {"", 4, 37, "TJSONObject"}};
const TDSRestParameterMetaData TTarefaMetodos_excluirTarefa[] = {{"jsTarefa", 1, 37, "TJSONObject"}};
const TDSRestParameterMetaData TTarefaMetodos_getTarefasNaoContinuas[] = {{"", 4, 37, "TJSONArray"}};
const TDSRestParameterMetaData TTarefaMetodos_getTarefasPorTipo[] = {{"tipo", 1, 6, "Integer"},
                                                                     {"", 4, 37, "TJSONArray"}};
const TDSRestParameterMetaData TTarefaMetodos_getUnidades[] = {{"todosTipos", 1, 6, "Integer"},
                                                               {"", 4, 37, "TJSONObject"}};
const TDSRestParameterMetaData TTarefaMetodos_inicializarNovaTarefaPorTipo[] = {
    {"tipoTarefa", 1, 6, "Integer"}, {"", 4, 37, "TJSONObject"}};
const TDSRestParameterMetaData TTarefaMetodos_getAgendamentos[] = {{"", 4, 37, "TJSONArray"}};
const TDSRestParameterMetaData TTarefaMetodos_getBasesSelecionadasSinc[] = {{"", 4, 37, "TJSONArray"}};
const TDSRestParameterMetaData TTarefaMetodos_getEmpresasSincronizacao[] = {{"jsOrdem", 1, 37, "TJSONObject"},
                                                                            {"", 4, 37, "TJSONArray"}};
const TDSRestParameterMetaData TTarefaMetodos_getOpecoesEmpresasSincronizacao[] = {
    {"jsCnpjSistema", 1, 37, "TJSONObject"}, {"", 4, 37, "TJSONArray"}};
const TDSRestParameterMetaData TTarefaMetodos_getCampos[] = {{"jsCnpjSistema", 1, 37, "TJSONObject"},
                                                             {"", 4, 37, "TJSONArray"}};
const TDSRestParameterMetaData TTarefaMetodos_alterarAgendamento[] = {{"jsAgenda", 1, 37, "TJSONObject"}};
const TDSRestParameterMetaData TTarefaMetodos_excluirAgendamento[] = {{"jsAgenda", 1, 37, "TJSONObject"}};
const TDSRestParameterMetaData TTarefaMetodos_inserirAgendamento[] = {{"jsAgenda", 1, 37, "TJSONObject"},
                                                                      {"", 4, 37, "TJSONObject"}};
const TDSRestParameterMetaData TTarefaMetodos_inserirBasesSincronizacao[] = {
    {"jsBasesSincronizacao", 1, 37, "TJSONArray"}, {"", 4, 37, "TJSONObject"}};
const TDSRestParameterMetaData TTarefaMetodos_propagarSincInicialPorEmpresa[] = {
    {"jsDados", 1, 37, "TJSONArray"}, {"", 4, 37, "TJSONObject"}};
const TDSRestParameterMetaData TTarefaMetodos_atualizarEmpresaPorCNPJ[] = {
    {"jsEmpresasSincronizacao", 1, 37, "TJSONArray"}, {"", 4, 37, "TJSONObject"}};
const TDSRestParameterMetaData TTarefaMetodos_inserirEmpresasSincronizacao[] = {
    {"jsEmpresasSincronizacao", 1, 37, "TJSONArray"}, {"", 4, 37, "TJSONObject"}};
const TDSRestParameterMetaData TTarefaMetodos_verificarAPossibilidadeDeExecutarEsteAgendamentoAgora[] = {
    {"jsAgendamento", 1, 37, "TJSONObject"}, {"", 4, 37, "TJSONObject"}};
const TDSRestParameterMetaData TTarefaMetodos_getSistemaPorTipoInterligacao[] = {{"tipo", 1, 6, "Integer"},
                                                                                 {"", 4, 37, "TJSONObject"}};
const TDSRestParameterMetaData TTarefaMetodos_executarAgendamentoAgora[] = {
    {"jsMensagemAgendamento", 1, 37, "TJSONObject"}, {"", 4, 37, "TJSONObject"}};
const TDSRestParameterMetaData TTarefaMetodos_getPastas[] = {{"objCaminho", 1, 37, "TJSONObject"},
                                                             {"", 4, 37, "TJSONObject"}};
const TDSRestParameterMetaData TTarefaMetodos_getArquivos[] = {{"objArquivos", 1, 37, "TJSONObject"},
                                                               {"", 4, 37, "TJSONObject"}};
const TDSRestParameterMetaData TTarefaMetodos_verificarExisteBasesMarcadas[] = {{"", 4, 4, "Boolean"}};
const TDSRestParameterMetaData TTarefaMetodos_getTipoDiaSemana[] = {{"", 4, 37, "TJSONObject"}};
const TDSRestParameterMetaData TTarefaMetodos_getCadastroTipoTarefas[] = {{"", 4, 37, "TJSONObject"}};
const TDSRestParameterMetaData TTarefaMetodos_getTarefas[] = {{"", 4, 37, "TJSONArray"}};
const TDSRestParameterMetaData TTarefaMetodos_getTotalDeTarefasPorTipo[] = {{"", 4, 37, "TJSONArray"}};
const TDSRestParameterMetaData TTarefaMetodos_executarTarefa[] = {{"jsTarefa", 1, 37, "TJSONObject"}};
const TDSRestParameterMetaData TTarefaMetodos_inserirErroRecuperavel[] = {
    {"informacoes", 1, 37, "TJSONObject"}};
const TDSRestParameterMetaData TTarefaMetodos_reagendar[] = {{"infoAgendamento", 1, 37, "TJSONObject"}};
const TDSRestParameterMetaData TTarefaMetodos_getExecucoesAgendamento[] = {
    {"idAgendamento", 1, 6, "Integer"}, {"pagina", 1, 6, "Integer"}, {"", 4, 37, "TJSONObject"}};
const TDSRestParameterMetaData TTarefaMetodos_getExecucoesAgendamentoFiltro[] = {
    {"idAgendamento", 1, 6, "Integer"},
    {"pagina", 1, 6, "Integer"},
    {"resultado", 1, 6, "Integer"},
    {"", 4, 37, "TJSONObject"}};

// The catalogue entries: verb, command text, parameters and service handling.
const TMetodoRemoto mbasesJaForamSelecionadas("GET", "TTarefaMetodos.basesJaForamSelecionadas",
                                              TTarefaMetodos_basesJaForamSelecionadas);
const TMetodoRemoto mempresasJaForamSincronizadas("GET", "TTarefaMetodos.empresasJaForamSincronizadas",
                                                  TTarefaMetodos_empresasJaForamSincronizadas);
const TMetodoRemoto
    mexisteConjuntoMarcadoParaSincronizar("GET", "TTarefaMetodos.existeConjuntoMarcadoParaSincronizar",
                                          TTarefaMetodos_existeConjuntoMarcadoParaSincronizar);
const TMetodoRemoto mprocessarSincronizacaoInicial("POST", "TTarefaMetodos.\"processarSincronizacaoInicial\"",
                                                   TTarefaMetodos_processarSincronizacaoInicial);
const TMetodoRemoto
    mverificarTarefaSincronizacaoJaExiste("GET", "TTarefaMetodos.verificarTarefaSincronizacaoJaExiste",
                                          TTarefaMetodos_verificarTarefaSincronizacaoJaExiste);
const TMetodoRemoto mprocessarSincronizacao("GET", "TTarefaMetodos.processarSincronizacao",
                                            TTarefaMetodos_processarSincronizacao,
                                            TMetodoRemoto::VerificaErro);
const TMetodoRemoto mgetBases("POST", "TTarefaMetodos.\"getBases\"", TTarefaMetodos_getBases);
const TMetodoRemoto mgetConfiguracaoTarefa("GET", "TTarefaMetodos.getConfiguracaoTarefa",
                                           TTarefaMetodos_getConfiguracaoTarefa);
const TMetodoRemoto malterarConfiguracaoTarefa("POST", "TTarefaMetodos.\"alterarConfiguracaoTarefa\"",
                                               TTarefaMetodos_alterarConfiguracaoTarefa);
const TMetodoRemoto mgetTipoPeriodicidade("GET", "TTarefaMetodos.getTipoPeriodicidade",
                                          TTarefaMetodos_getTipoPeriodicidade);
const TMetodoRemoto minserirTarefa("POST", "TTarefaMetodos.\"inserirTarefa\"", TTarefaMetodos_inserirTarefa,
                                   TMetodoRemoto::VerificaValidacao);
const TMetodoRemoto malterarTarefa("POST", "TTarefaMetodos.\"alterarTarefa\"", TTarefaMetodos_alterarTarefa,
                                   TMetodoRemoto::VerificaValidacao);
const TMetodoRemoto mexcluirTarefa("POST", "TTarefaMetodos.\"excluirTarefa\"", TTarefaMetodos_excluirTarefa);
const TMetodoRemoto mgetTarefasNaoContinuas("GET", "TTarefaMetodos.getTarefasNaoContinuas",
                                            TTarefaMetodos_getTarefasNaoContinuas);
const TMetodoRemoto mgetTarefasPorTipo("GET", "TTarefaMetodos.getTarefasPorTipo",
                                       TTarefaMetodos_getTarefasPorTipo);
const TMetodoRemoto mgetUnidades("GET", "TTarefaMetodos.getUnidades", TTarefaMetodos_getUnidades);
const TMetodoRemoto minicializarNovaTarefaPorTipo("GET", "TTarefaMetodos.inicializarNovaTarefaPorTipo",
                                                  TTarefaMetodos_inicializarNovaTarefaPorTipo);
const TMetodoRemoto mgetAgendamentos("GET", "TTarefaMetodos.getAgendamentos", TTarefaMetodos_getAgendamentos);
const TMetodoRemoto mgetBasesSelecionadasSinc("GET", "TTarefaMetodos.getBasesSelecionadasSinc",
                                              TTarefaMetodos_getBasesSelecionadasSinc);
const TMetodoRemoto mgetEmpresasSincronizacao("POST", "TTarefaMetodos.\"getEmpresasSincronizacao\"",
                                              TTarefaMetodos_getEmpresasSincronizacao);
const TMetodoRemoto mgetOpecoesEmpresasSincronizacao("POST",
                                                     "TTarefaMetodos.\"getOpecoesEmpresasSincronizacao\"",
                                                     TTarefaMetodos_getOpecoesEmpresasSincronizacao);
const TMetodoRemoto mgetCampos("POST", "TTarefaMetodos.\"getCampos\"", TTarefaMetodos_getCampos);
const TMetodoRemoto malterarAgendamento("POST", "TTarefaMetodos.\"alterarAgendamento\"",
                                        TTarefaMetodos_alterarAgendamento);
const TMetodoRemoto mexcluirAgendamento("POST", "TTarefaMetodos.\"excluirAgendamento\"",
                                        TTarefaMetodos_excluirAgendamento);
const TMetodoRemoto minserirAgendamento("POST", "TTarefaMetodos.\"inserirAgendamento\"",
                                        TTarefaMetodos_inserirAgendamento, TMetodoRemoto::VerificaErro);
const TMetodoRemoto minserirBasesSincronizacao("POST", "TTarefaMetodos.\"inserirBasesSincronizacao\"",
                                               TTarefaMetodos_inserirBasesSincronizacao,
                                               TMetodoRemoto::VerificaErro);
const TMetodoRemoto mpropagarSincInicialPorEmpresa("POST", "TTarefaMetodos.\"propagarSincInicialPorEmpresa\"",
                                                   TTarefaMetodos_propagarSincInicialPorEmpresa,
                                                   TMetodoRemoto::VerificaErro);
const TMetodoRemoto matualizarEmpresaPorCNPJ("POST", "TTarefaMetodos.\"atualizarEmpresaPorCNPJ\"",
                                             TTarefaMetodos_atualizarEmpresaPorCNPJ,
                                             TMetodoRemoto::VerificaErro);
const TMetodoRemoto minserirEmpresasSincronizacao("POST", "TTarefaMetodos.\"inserirEmpresasSincronizacao\"",
                                                  TTarefaMetodos_inserirEmpresasSincronizacao,
                                                  TMetodoRemoto::VerificaErro);
const TMetodoRemoto mverificarAPossibilidadeDeExecutarEsteAgendamentoAgora(
    "POST", "TTarefaMetodos.\"verificarAPossibilidadeDeExecutarEsteAgendamentoAgora\"",
    TTarefaMetodos_verificarAPossibilidadeDeExecutarEsteAgendamentoAgora);
const TMetodoRemoto mgetSistemaPorTipoInterligacao("GET", "TTarefaMetodos.getSistemaPorTipoInterligacao",
                                                   TTarefaMetodos_getSistemaPorTipoInterligacao);
const TMetodoRemoto mexecutarAgendamentoAgora("POST", "TTarefaMetodos.\"executarAgendamentoAgora\"",
                                              TTarefaMetodos_executarAgendamentoAgora);
const TMetodoRemoto mgetPastas("POST", "TTarefaMetodos.\"getPastas\"", TTarefaMetodos_getPastas);
const TMetodoRemoto mgetArquivos("POST", "TTarefaMetodos.\"getArquivos\"", TTarefaMetodos_getArquivos);
const TMetodoRemoto mverificarExisteBasesMarcadas("GET", "TTarefaMetodos.verificarExisteBasesMarcadas",
                                                  TTarefaMetodos_verificarExisteBasesMarcadas);
const TMetodoRemoto mgetTipoDiaSemana("GET", "TTarefaMetodos.getTipoDiaSemana",
                                      TTarefaMetodos_getTipoDiaSemana);
const TMetodoRemoto mgetCadastroTipoTarefas("GET", "TTarefaMetodos.getCadastroTipoTarefas",
                                            TTarefaMetodos_getCadastroTipoTarefas);
const TMetodoRemoto mgetTarefas("GET", "TTarefaMetodos.getTarefas", TTarefaMetodos_getTarefas);
const TMetodoRemoto mgetTotalDeTarefasPorTipo("GET", "TTarefaMetodos.getTotalDeTarefasPorTipo",
                                              TTarefaMetodos_getTotalDeTarefasPorTipo);
const TMetodoRemoto mexecutarTarefa("POST", "TTarefaMetodos.\"executarTarefa\"",
                                    TTarefaMetodos_executarTarefa);
const TMetodoRemoto minserirErroRecuperavel("POST", "TTarefaMetodos.\"inserirErroRecuperavel\"",
                                            TTarefaMetodos_inserirErroRecuperavel);
const TMetodoRemoto mreagendar("POST", "TTarefaMetodos.\"reagendar\"", TTarefaMetodos_reagendar);
const TMetodoRemoto mgetExecucoesAgendamento("GET", "TTarefaMetodos.getExecucoesAgendamento",
                                             TTarefaMetodos_getExecucoesAgendamento);
const TMetodoRemoto mgetExecucoesAgendamentoFiltro("GET", "TTarefaMetodos.getExecucoesAgendamentoFiltro",
                                                   TTarefaMetodos_getExecucoesAgendamentoFiltro);

} // namespace

bool TTarefaMetodosClient::basesJaForamSelecionadas(const std::string& ARequestFilter) {
    return chamar(mbasesJaForamSelecionadas, {}, ARequestFilter).get<bool>();
}

bool TTarefaMetodosClient::empresasJaForamSincronizadas(const std::string& ARequestFilter) {
    return chamar(mempresasJaForamSincronizadas, {}, ARequestFilter).get<bool>();
}

bool TTarefaMetodosClient::existeConjuntoMarcadoParaSincronizar(const std::string& ARequestFilter) {
    return chamar(mexisteConjuntoMarcadoParaSincronizar, {}, ARequestFilter).get<bool>();
}

bool TTarefaMetodosClient::processarSincronizacaoInicial(const nlohmann::ordered_json& jsSistema,
                                                         const std::string& ARequestFilter) {
    return chamar(mprocessarSincronizacaoInicial, {jsSistema}, ARequestFilter).get<bool>();
}

bool TTarefaMetodosClient::verificarTarefaSincronizacaoJaExiste(const std::string& ARequestFilter) {
    return chamar(mverificarTarefaSincronizacaoJaExiste, {}, ARequestFilter).get<bool>();
}

nlohmann::ordered_json TTarefaMetodosClient::processarSincronizacao(const std::string& ARequestFilter) {
    return chamar(mprocessarSincronizacao, {}, ARequestFilter);
}

nlohmann::ordered_json TTarefaMetodosClient::getBases(const nlohmann::ordered_json& jsSistema,
                                                      const std::string& ARequestFilter) {
    return chamar(mgetBases, {jsSistema}, ARequestFilter);
}

nlohmann::ordered_json TTarefaMetodosClient::getConfiguracaoTarefa(const std::string& ARequestFilter) {
    return chamar(mgetConfiguracaoTarefa, {}, ARequestFilter);
}

nlohmann::ordered_json
TTarefaMetodosClient::alterarConfiguracaoTarefa(const nlohmann::ordered_json& jsConfiguracao,
                                                const std::string& ARequestFilter) {
    return chamar(malterarConfiguracaoTarefa, {jsConfiguracao}, ARequestFilter);
}

nlohmann::ordered_json TTarefaMetodosClient::getTipoPeriodicidade(const std::string& ARequestFilter) {
    return chamar(mgetTipoPeriodicidade, {}, ARequestFilter);
}

nlohmann::ordered_json TTarefaMetodosClient::inserirTarefa(const nlohmann::ordered_json& jsTarefa,
                                                           const std::string& ARequestFilter) {
    return chamar(minserirTarefa, {jsTarefa}, ARequestFilter);
}

nlohmann::ordered_json TTarefaMetodosClient::alterarTarefa(const nlohmann::ordered_json& jsTarefa,
                                                           const std::string& ARequestFilter) {
    return chamar(malterarTarefa, {jsTarefa}, ARequestFilter);
}

void TTarefaMetodosClient::excluirTarefa(const nlohmann::ordered_json& jsTarefa,
                                         const std::string& ARequestFilter) {
    chamar(mexcluirTarefa, {jsTarefa}, ARequestFilter);
}

nlohmann::ordered_json TTarefaMetodosClient::getTarefasNaoContinuas(const std::string& ARequestFilter) {
    return chamar(mgetTarefasNaoContinuas, {}, ARequestFilter);
}

nlohmann::ordered_json TTarefaMetodosClient::getTarefasPorTipo(int32_t tipo,
                                                               const std::string& ARequestFilter) {
    return chamar(mgetTarefasPorTipo, {tipo}, ARequestFilter);
}

std::string TTarefaMetodosClient::getTarefasPorTipoTexto(int32_t tipo) {
    return executarTexto(mgetTarefasPorTipo, {tipo});
}

std::string TTarefaMetodosClient::getAgendamentosTexto() {
    return executarTexto(mgetAgendamentos, {});
}

std::string TTarefaMetodosClient::getTarefasTexto() {
    return executarTexto(mgetTarefas, {});
}

nlohmann::ordered_json TTarefaMetodosClient::getUnidades(int32_t todosTipos,
                                                         const std::string& ARequestFilter) {
    return chamar(mgetUnidades, {todosTipos}, ARequestFilter);
}

nlohmann::ordered_json TTarefaMetodosClient::inicializarNovaTarefaPorTipo(int32_t tipoTarefa,
                                                                          const std::string& ARequestFilter) {
    return chamar(minicializarNovaTarefaPorTipo, {tipoTarefa}, ARequestFilter);
}

nlohmann::ordered_json TTarefaMetodosClient::getAgendamentos(const std::string& ARequestFilter) {
    return chamar(mgetAgendamentos, {}, ARequestFilter);
}

nlohmann::ordered_json TTarefaMetodosClient::getBasesSelecionadasSinc(const std::string& ARequestFilter) {
    return chamar(mgetBasesSelecionadasSinc, {}, ARequestFilter);
}

nlohmann::ordered_json TTarefaMetodosClient::getEmpresasSincronizacao(const nlohmann::ordered_json& jsOrdem,
                                                                      const std::string& ARequestFilter) {
    return chamar(mgetEmpresasSincronizacao, {jsOrdem}, ARequestFilter);
}

std::string TTarefaMetodosClient::getEmpresasSincronizacaoTexto(const nlohmann::ordered_json& jsOrdem) {
    return executarTexto(mgetEmpresasSincronizacao, {jsOrdem});
}

nlohmann::ordered_json
TTarefaMetodosClient::getOpecoesEmpresasSincronizacao(const nlohmann::ordered_json& jsCnpjSistema,
                                                      const std::string& ARequestFilter) {
    return chamar(mgetOpecoesEmpresasSincronizacao, {jsCnpjSistema}, ARequestFilter);
}

nlohmann::ordered_json TTarefaMetodosClient::getCampos(const nlohmann::ordered_json& jsCnpjSistema,
                                                       const std::string& ARequestFilter) {
    return chamar(mgetCampos, {jsCnpjSistema}, ARequestFilter);
}

void TTarefaMetodosClient::alterarAgendamento(const nlohmann::ordered_json& jsAgenda,
                                              const std::string& ARequestFilter) {
    chamar(malterarAgendamento, {jsAgenda}, ARequestFilter);
}

void TTarefaMetodosClient::excluirAgendamento(const nlohmann::ordered_json& jsAgenda,
                                              const std::string& ARequestFilter) {
    chamar(mexcluirAgendamento, {jsAgenda}, ARequestFilter);
}

nlohmann::ordered_json TTarefaMetodosClient::inserirAgendamento(const nlohmann::ordered_json& jsAgenda,
                                                                const std::string& ARequestFilter) {
    return chamar(minserirAgendamento, {jsAgenda}, ARequestFilter);
}

nlohmann::ordered_json
TTarefaMetodosClient::inserirBasesSincronizacao(const nlohmann::ordered_json& jsBasesSincronizacao,
                                                const std::string& ARequestFilter) {
    return chamar(minserirBasesSincronizacao, {jsBasesSincronizacao}, ARequestFilter);
}

nlohmann::ordered_json
TTarefaMetodosClient::propagarSincInicialPorEmpresa(const nlohmann::ordered_json& jsDados,
                                                    const std::string& ARequestFilter) {
    return chamar(mpropagarSincInicialPorEmpresa, {jsDados}, ARequestFilter);
}

nlohmann::ordered_json
TTarefaMetodosClient::atualizarEmpresaPorCNPJ(const nlohmann::ordered_json& jsEmpresasSincronizacao,
                                              const std::string& ARequestFilter) {
    return chamar(matualizarEmpresaPorCNPJ, {jsEmpresasSincronizacao}, ARequestFilter);
}

nlohmann::ordered_json
TTarefaMetodosClient::inserirEmpresasSincronizacao(const nlohmann::ordered_json& jsEmpresasSincronizacao,
                                                   const std::string& ARequestFilter) {
    return chamar(minserirEmpresasSincronizacao, {jsEmpresasSincronizacao}, ARequestFilter);
}

nlohmann::ordered_json TTarefaMetodosClient::verificarAPossibilidadeDeExecutarEsteAgendamentoAgora(
    const nlohmann::ordered_json& jsAgendamento, const std::string& ARequestFilter) {
    return chamar(mverificarAPossibilidadeDeExecutarEsteAgendamentoAgora, {jsAgendamento}, ARequestFilter);
}

nlohmann::ordered_json
TTarefaMetodosClient::getSistemaPorTipoInterligacao(int32_t tipo, const std::string& ARequestFilter) {
    return chamar(mgetSistemaPorTipoInterligacao, {tipo}, ARequestFilter);
}

nlohmann::ordered_json
TTarefaMetodosClient::executarAgendamentoAgora(const nlohmann::ordered_json& jsMensagemAgendamento,
                                               const std::string& ARequestFilter) {
    return chamar(mexecutarAgendamentoAgora, {jsMensagemAgendamento}, ARequestFilter);
}

nlohmann::ordered_json TTarefaMetodosClient::getPastas(const nlohmann::ordered_json& objCaminho,
                                                       const std::string& ARequestFilter) {
    return chamar(mgetPastas, {objCaminho}, ARequestFilter);
}

nlohmann::ordered_json TTarefaMetodosClient::getArquivos(const nlohmann::ordered_json& objArquivos,
                                                         const std::string& ARequestFilter) {
    return chamar(mgetArquivos, {objArquivos}, ARequestFilter);
}

bool TTarefaMetodosClient::verificarExisteBasesMarcadas(const std::string& ARequestFilter) {
    return chamar(mverificarExisteBasesMarcadas, {}, ARequestFilter).get<bool>();
}

nlohmann::ordered_json TTarefaMetodosClient::getTipoDiaSemana(const std::string& ARequestFilter) {
    return chamar(mgetTipoDiaSemana, {}, ARequestFilter);
}

nlohmann::ordered_json TTarefaMetodosClient::getCadastroTipoTarefas(const std::string& ARequestFilter) {
    return chamar(mgetCadastroTipoTarefas, {}, ARequestFilter);
}

nlohmann::ordered_json TTarefaMetodosClient::getTarefas(const std::string& ARequestFilter) {
    return chamar(mgetTarefas, {}, ARequestFilter);
}

nlohmann::ordered_json TTarefaMetodosClient::getTotalDeTarefasPorTipo(const std::string& ARequestFilter) {
    return chamar(mgetTotalDeTarefasPorTipo, {}, ARequestFilter);
}

void TTarefaMetodosClient::executarTarefa(const nlohmann::ordered_json& jsTarefa,
                                          const std::string& ARequestFilter) {
    chamar(mexecutarTarefa, {jsTarefa}, ARequestFilter);
}

void TTarefaMetodosClient::inserirErroRecuperavel(const nlohmann::ordered_json& informacoes,
                                                  const std::string& ARequestFilter) {
    chamar(minserirErroRecuperavel, {informacoes}, ARequestFilter);
}

void TTarefaMetodosClient::reagendar(const nlohmann::ordered_json& infoAgendamento,
                                     const std::string& ARequestFilter) {
    chamar(mreagendar, {infoAgendamento}, ARequestFilter);
}

nlohmann::ordered_json TTarefaMetodosClient::getExecucoesAgendamento(int32_t idAgendamento, int32_t pagina,
                                                                     const std::string& ARequestFilter) {
    return chamar(mgetExecucoesAgendamento, {idAgendamento, pagina}, ARequestFilter);
}

nlohmann::ordered_json
TTarefaMetodosClient::getExecucoesAgendamentoFiltro(int32_t idAgendamento, int32_t pagina, int32_t resultado,
                                                    const std::string& ARequestFilter) {
    return chamar(mgetExecucoesAgendamentoFiltro, {idAgendamento, pagina, resultado}, ARequestFilter);
}

const std::vector<const TMetodoRemoto*>& TTarefaMetodosClient::metodos() {
    static const std::vector<const TMetodoRemoto*> lista = {
        &mbasesJaForamSelecionadas,
        &mempresasJaForamSincronizadas,
        &mexisteConjuntoMarcadoParaSincronizar,
        &mprocessarSincronizacaoInicial,
        &mverificarTarefaSincronizacaoJaExiste,
        &mprocessarSincronizacao,
        &mgetBases,
        &mgetConfiguracaoTarefa,
        &malterarConfiguracaoTarefa,
        &mgetTipoPeriodicidade,
        &minserirTarefa,
        &malterarTarefa,
        &mexcluirTarefa,
        &mgetTarefasNaoContinuas,
        &mgetTarefasPorTipo,
        &mgetUnidades,
        &minicializarNovaTarefaPorTipo,
        &mgetAgendamentos,
        &mgetBasesSelecionadasSinc,
        &mgetEmpresasSincronizacao,
        &mgetOpecoesEmpresasSincronizacao,
        &mgetCampos,
        &malterarAgendamento,
        &mexcluirAgendamento,
        &minserirAgendamento,
        &minserirBasesSincronizacao,
        &mpropagarSincInicialPorEmpresa,
        &matualizarEmpresaPorCNPJ,
        &minserirEmpresasSincronizacao,
        &mverificarAPossibilidadeDeExecutarEsteAgendamentoAgora,
        &mgetSistemaPorTipoInterligacao,
        &mexecutarAgendamentoAgora,
        &mgetPastas,
        &mgetArquivos,
        &mverificarExisteBasesMarcadas,
        &mgetTipoDiaSemana,
        &mgetCadastroTipoTarefas,
        &mgetTarefas,
        &mgetTotalDeTarefasPorTipo,
        &mexecutarTarefa,
        &minserirErroRecuperavel,
        &mreagendar,
        &mgetExecucoesAgendamento,
        &mgetExecucoesAgendamentoFiltro,
    };
    return lista;
}
