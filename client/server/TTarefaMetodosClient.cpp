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

} // namespace

bool TTarefaMetodosClient::basesJaForamSelecionadas(const std::string& ARequestFilter) {
    return chamar(FbasesJaForamSelecionadasCommand, "GET", "TTarefaMetodos.basesJaForamSelecionadas",
                  TTarefaMetodos_basesJaForamSelecionadas, {}, ARequestFilter)
        .get<bool>();
}

bool TTarefaMetodosClient::empresasJaForamSincronizadas(const std::string& ARequestFilter) {
    return chamar(FempresasJaForamSincronizadasCommand, "GET", "TTarefaMetodos.empresasJaForamSincronizadas",
                  TTarefaMetodos_empresasJaForamSincronizadas, {}, ARequestFilter)
        .get<bool>();
}

bool TTarefaMetodosClient::existeConjuntoMarcadoParaSincronizar(const std::string& ARequestFilter) {
    return chamar(FexisteConjuntoMarcadoParaSincronizarCommand, "GET",
                  "TTarefaMetodos.existeConjuntoMarcadoParaSincronizar",
                  TTarefaMetodos_existeConjuntoMarcadoParaSincronizar, {}, ARequestFilter)
        .get<bool>();
}

bool TTarefaMetodosClient::processarSincronizacaoInicial(const nlohmann::ordered_json& jsSistema,
                                                         const std::string& ARequestFilter) {
    return chamar(FprocessarSincronizacaoInicialCommand, "POST",
                  "TTarefaMetodos.\"processarSincronizacaoInicial\"",
                  TTarefaMetodos_processarSincronizacaoInicial, {jsSistema}, ARequestFilter)
        .get<bool>();
}

bool TTarefaMetodosClient::verificarTarefaSincronizacaoJaExiste(const std::string& ARequestFilter) {
    return chamar(FverificarTarefaSincronizacaoJaExisteCommand, "GET",
                  "TTarefaMetodos.verificarTarefaSincronizacaoJaExiste",
                  TTarefaMetodos_verificarTarefaSincronizacaoJaExiste, {}, ARequestFilter)
        .get<bool>();
}

nlohmann::ordered_json TTarefaMetodosClient::processarSincronizacao(const std::string& ARequestFilter) {
    return chamar(FprocessarSincronizacaoCommand, "GET", "TTarefaMetodos.processarSincronizacao",
                  TTarefaMetodos_processarSincronizacao, {}, ARequestFilter);
}

nlohmann::ordered_json TTarefaMetodosClient::getBases(const nlohmann::ordered_json& jsSistema,
                                                      const std::string& ARequestFilter) {
    return chamar(FgetBasesCommand, "POST", "TTarefaMetodos.\"getBases\"", TTarefaMetodos_getBases,
                  {jsSistema}, ARequestFilter);
}

nlohmann::ordered_json TTarefaMetodosClient::getConfiguracaoTarefa(const std::string& ARequestFilter) {
    return chamar(FgetConfiguracaoTarefaCommand, "GET", "TTarefaMetodos.getConfiguracaoTarefa",
                  TTarefaMetodos_getConfiguracaoTarefa, {}, ARequestFilter);
}

nlohmann::ordered_json
TTarefaMetodosClient::alterarConfiguracaoTarefa(const nlohmann::ordered_json& jsConfiguracao,
                                                const std::string& ARequestFilter) {
    return chamar(FalterarConfiguracaoTarefaCommand, "POST", "TTarefaMetodos.\"alterarConfiguracaoTarefa\"",
                  TTarefaMetodos_alterarConfiguracaoTarefa, {jsConfiguracao}, ARequestFilter);
}

nlohmann::ordered_json TTarefaMetodosClient::getTipoPeriodicidade(const std::string& ARequestFilter) {
    return chamar(FgetTipoPeriodicidadeCommand, "GET", "TTarefaMetodos.getTipoPeriodicidade",
                  TTarefaMetodos_getTipoPeriodicidade, {}, ARequestFilter);
}

nlohmann::ordered_json TTarefaMetodosClient::inserirTarefa(const nlohmann::ordered_json& jsTarefa,
                                                           const std::string& ARequestFilter) {
    return chamar(FinserirTarefaCommand, "POST", "TTarefaMetodos.\"inserirTarefa\"",
                  TTarefaMetodos_inserirTarefa, {jsTarefa}, ARequestFilter);
}

nlohmann::ordered_json TTarefaMetodosClient::alterarTarefa(const nlohmann::ordered_json& jsTarefa,
                                                           const std::string& ARequestFilter) {
    return chamar(FalterarTarefaCommand, "POST", "TTarefaMetodos.\"alterarTarefa\"",
                  TTarefaMetodos_alterarTarefa, {jsTarefa}, ARequestFilter);
}

void TTarefaMetodosClient::excluirTarefa(const nlohmann::ordered_json& jsTarefa,
                                         const std::string& ARequestFilter) {
    chamar(FexcluirTarefaCommand, "POST", "TTarefaMetodos.\"excluirTarefa\"", TTarefaMetodos_excluirTarefa,
           {jsTarefa}, ARequestFilter);
}

nlohmann::ordered_json TTarefaMetodosClient::getTarefasNaoContinuas(const std::string& ARequestFilter) {
    return chamar(FgetTarefasNaoContinuasCommand, "GET", "TTarefaMetodos.getTarefasNaoContinuas",
                  TTarefaMetodos_getTarefasNaoContinuas, {}, ARequestFilter);
}

nlohmann::ordered_json TTarefaMetodosClient::getTarefasPorTipo(int32_t tipo,
                                                               const std::string& ARequestFilter) {
    return chamar(FgetTarefasPorTipoCommand, "GET", "TTarefaMetodos.getTarefasPorTipo",
                  TTarefaMetodos_getTarefasPorTipo, {tipo}, ARequestFilter);
}

nlohmann::ordered_json TTarefaMetodosClient::getUnidades(int32_t todosTipos,
                                                         const std::string& ARequestFilter) {
    return chamar(FgetUnidadesCommand, "GET", "TTarefaMetodos.getUnidades", TTarefaMetodos_getUnidades,
                  {todosTipos}, ARequestFilter);
}

nlohmann::ordered_json TTarefaMetodosClient::inicializarNovaTarefaPorTipo(int32_t tipoTarefa,
                                                                          const std::string& ARequestFilter) {
    return chamar(FinicializarNovaTarefaPorTipoCommand, "GET", "TTarefaMetodos.inicializarNovaTarefaPorTipo",
                  TTarefaMetodos_inicializarNovaTarefaPorTipo, {tipoTarefa}, ARequestFilter);
}

nlohmann::ordered_json TTarefaMetodosClient::getAgendamentos(const std::string& ARequestFilter) {
    return chamar(FgetAgendamentosCommand, "GET", "TTarefaMetodos.getAgendamentos",
                  TTarefaMetodos_getAgendamentos, {}, ARequestFilter);
}

nlohmann::ordered_json TTarefaMetodosClient::getBasesSelecionadasSinc(const std::string& ARequestFilter) {
    return chamar(FgetBasesSelecionadasSincCommand, "GET", "TTarefaMetodos.getBasesSelecionadasSinc",
                  TTarefaMetodos_getBasesSelecionadasSinc, {}, ARequestFilter);
}

nlohmann::ordered_json TTarefaMetodosClient::getEmpresasSincronizacao(const nlohmann::ordered_json& jsOrdem,
                                                                      const std::string& ARequestFilter) {
    return chamar(FgetEmpresasSincronizacaoCommand, "POST", "TTarefaMetodos.\"getEmpresasSincronizacao\"",
                  TTarefaMetodos_getEmpresasSincronizacao, {jsOrdem}, ARequestFilter);
}

nlohmann::ordered_json
TTarefaMetodosClient::getOpecoesEmpresasSincronizacao(const nlohmann::ordered_json& jsCnpjSistema,
                                                      const std::string& ARequestFilter) {
    return chamar(FgetOpecoesEmpresasSincronizacaoCommand, "POST",
                  "TTarefaMetodos.\"getOpecoesEmpresasSincronizacao\"",
                  TTarefaMetodos_getOpecoesEmpresasSincronizacao, {jsCnpjSistema}, ARequestFilter);
}

nlohmann::ordered_json TTarefaMetodosClient::getCampos(const nlohmann::ordered_json& jsCnpjSistema,
                                                       const std::string& ARequestFilter) {
    return chamar(FgetCamposCommand, "POST", "TTarefaMetodos.\"getCampos\"", TTarefaMetodos_getCampos,
                  {jsCnpjSistema}, ARequestFilter);
}

void TTarefaMetodosClient::alterarAgendamento(const nlohmann::ordered_json& jsAgenda,
                                              const std::string& ARequestFilter) {
    chamar(FalterarAgendamentoCommand, "POST", "TTarefaMetodos.\"alterarAgendamento\"",
           TTarefaMetodos_alterarAgendamento, {jsAgenda}, ARequestFilter);
}

void TTarefaMetodosClient::excluirAgendamento(const nlohmann::ordered_json& jsAgenda,
                                              const std::string& ARequestFilter) {
    chamar(FexcluirAgendamentoCommand, "POST", "TTarefaMetodos.\"excluirAgendamento\"",
           TTarefaMetodos_excluirAgendamento, {jsAgenda}, ARequestFilter);
}

nlohmann::ordered_json TTarefaMetodosClient::inserirAgendamento(const nlohmann::ordered_json& jsAgenda,
                                                                const std::string& ARequestFilter) {
    return chamar(FinserirAgendamentoCommand, "POST", "TTarefaMetodos.\"inserirAgendamento\"",
                  TTarefaMetodos_inserirAgendamento, {jsAgenda}, ARequestFilter);
}

nlohmann::ordered_json
TTarefaMetodosClient::inserirBasesSincronizacao(const nlohmann::ordered_json& jsBasesSincronizacao,
                                                const std::string& ARequestFilter) {
    return chamar(FinserirBasesSincronizacaoCommand, "POST", "TTarefaMetodos.\"inserirBasesSincronizacao\"",
                  TTarefaMetodos_inserirBasesSincronizacao, {jsBasesSincronizacao}, ARequestFilter);
}

nlohmann::ordered_json
TTarefaMetodosClient::propagarSincInicialPorEmpresa(const nlohmann::ordered_json& jsDados,
                                                    const std::string& ARequestFilter) {
    return chamar(FpropagarSincInicialPorEmpresaCommand, "POST",
                  "TTarefaMetodos.\"propagarSincInicialPorEmpresa\"",
                  TTarefaMetodos_propagarSincInicialPorEmpresa, {jsDados}, ARequestFilter);
}

nlohmann::ordered_json
TTarefaMetodosClient::atualizarEmpresaPorCNPJ(const nlohmann::ordered_json& jsEmpresasSincronizacao,
                                              const std::string& ARequestFilter) {
    return chamar(FatualizarEmpresaPorCNPJCommand, "POST", "TTarefaMetodos.\"atualizarEmpresaPorCNPJ\"",
                  TTarefaMetodos_atualizarEmpresaPorCNPJ, {jsEmpresasSincronizacao}, ARequestFilter);
}

nlohmann::ordered_json
TTarefaMetodosClient::inserirEmpresasSincronizacao(const nlohmann::ordered_json& jsEmpresasSincronizacao,
                                                   const std::string& ARequestFilter) {
    return chamar(FinserirEmpresasSincronizacaoCommand, "POST",
                  "TTarefaMetodos.\"inserirEmpresasSincronizacao\"",
                  TTarefaMetodos_inserirEmpresasSincronizacao, {jsEmpresasSincronizacao}, ARequestFilter);
}

nlohmann::ordered_json TTarefaMetodosClient::verificarAPossibilidadeDeExecutarEsteAgendamentoAgora(
    const nlohmann::ordered_json& jsAgendamento, const std::string& ARequestFilter) {
    return chamar(FverificarAPossibilidadeDeExecutarEsteAgendamentoAgoraCommand, "POST",
                  "TTarefaMetodos.\"verificarAPossibilidadeDeExecutarEsteAgendamentoAgora\"",
                  TTarefaMetodos_verificarAPossibilidadeDeExecutarEsteAgendamentoAgora, {jsAgendamento},
                  ARequestFilter);
}

nlohmann::ordered_json
TTarefaMetodosClient::getSistemaPorTipoInterligacao(int32_t tipo, const std::string& ARequestFilter) {
    return chamar(FgetSistemaPorTipoInterligacaoCommand, "GET",
                  "TTarefaMetodos.getSistemaPorTipoInterligacao",
                  TTarefaMetodos_getSistemaPorTipoInterligacao, {tipo}, ARequestFilter);
}

nlohmann::ordered_json
TTarefaMetodosClient::executarAgendamentoAgora(const nlohmann::ordered_json& jsMensagemAgendamento,
                                               const std::string& ARequestFilter) {
    return chamar(FexecutarAgendamentoAgoraCommand, "POST", "TTarefaMetodos.\"executarAgendamentoAgora\"",
                  TTarefaMetodos_executarAgendamentoAgora, {jsMensagemAgendamento}, ARequestFilter);
}

nlohmann::ordered_json TTarefaMetodosClient::getPastas(const nlohmann::ordered_json& objCaminho,
                                                       const std::string& ARequestFilter) {
    return chamar(FgetPastasCommand, "POST", "TTarefaMetodos.\"getPastas\"", TTarefaMetodos_getPastas,
                  {objCaminho}, ARequestFilter);
}

nlohmann::ordered_json TTarefaMetodosClient::getArquivos(const nlohmann::ordered_json& objArquivos,
                                                         const std::string& ARequestFilter) {
    return chamar(FgetArquivosCommand, "POST", "TTarefaMetodos.\"getArquivos\"", TTarefaMetodos_getArquivos,
                  {objArquivos}, ARequestFilter);
}

bool TTarefaMetodosClient::verificarExisteBasesMarcadas(const std::string& ARequestFilter) {
    return chamar(FverificarExisteBasesMarcadasCommand, "GET", "TTarefaMetodos.verificarExisteBasesMarcadas",
                  TTarefaMetodos_verificarExisteBasesMarcadas, {}, ARequestFilter)
        .get<bool>();
}

nlohmann::ordered_json TTarefaMetodosClient::getTipoDiaSemana(const std::string& ARequestFilter) {
    return chamar(FgetTipoDiaSemanaCommand, "GET", "TTarefaMetodos.getTipoDiaSemana",
                  TTarefaMetodos_getTipoDiaSemana, {}, ARequestFilter);
}

nlohmann::ordered_json TTarefaMetodosClient::getCadastroTipoTarefas(const std::string& ARequestFilter) {
    return chamar(FgetCadastroTipoTarefasCommand, "GET", "TTarefaMetodos.getCadastroTipoTarefas",
                  TTarefaMetodos_getCadastroTipoTarefas, {}, ARequestFilter);
}

nlohmann::ordered_json TTarefaMetodosClient::getTarefas(const std::string& ARequestFilter) {
    return chamar(FgetTarefasCommand, "GET", "TTarefaMetodos.getTarefas", TTarefaMetodos_getTarefas, {},
                  ARequestFilter);
}

nlohmann::ordered_json TTarefaMetodosClient::getTotalDeTarefasPorTipo(const std::string& ARequestFilter) {
    return chamar(FgetTotalDeTarefasPorTipoCommand, "GET", "TTarefaMetodos.getTotalDeTarefasPorTipo",
                  TTarefaMetodos_getTotalDeTarefasPorTipo, {}, ARequestFilter);
}

void TTarefaMetodosClient::executarTarefa(const nlohmann::ordered_json& jsTarefa,
                                          const std::string& ARequestFilter) {
    chamar(FexecutarTarefaCommand, "POST", "TTarefaMetodos.\"executarTarefa\"", TTarefaMetodos_executarTarefa,
           {jsTarefa}, ARequestFilter);
}

void TTarefaMetodosClient::inserirErroRecuperavel(const nlohmann::ordered_json& informacoes,
                                                  const std::string& ARequestFilter) {
    chamar(FinserirErroRecuperavelCommand, "POST", "TTarefaMetodos.\"inserirErroRecuperavel\"",
           TTarefaMetodos_inserirErroRecuperavel, {informacoes}, ARequestFilter);
}

void TTarefaMetodosClient::reagendar(const nlohmann::ordered_json& infoAgendamento,
                                     const std::string& ARequestFilter) {
    chamar(FreagendarCommand, "POST", "TTarefaMetodos.\"reagendar\"", TTarefaMetodos_reagendar,
           {infoAgendamento}, ARequestFilter);
}
