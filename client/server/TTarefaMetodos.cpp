#include "client/server/TTarefaMetodos.h"

#include "client/server/TServicoRemoto.h"
#include "model/TAgenda.h"
#include "model/TListagens.h"
#include "model/TTarefa.h"

bool TTarefaMetodos::basesJaForamSelecionadas() {
    return TServicoRemoto::traduzirFalhas([&] { return TTarefaMetodosClient::basesJaForamSelecionadas(); });
}

bool TTarefaMetodos::empresasJaForamSincronizadas() {
    return TServicoRemoto::traduzirFalhas(
        [&] { return TTarefaMetodosClient::empresasJaForamSincronizadas(); });
}

bool TTarefaMetodos::existeConjuntoMarcadoParaSincronizar() {
    return TServicoRemoto::traduzirFalhas(
        [&] { return TTarefaMetodosClient::existeConjuntoMarcadoParaSincronizar(); });
}

bool TTarefaMetodos::processarSincronizacaoInicial(const nlohmann::ordered_json& jsSistema) {
    return TServicoRemoto::traduzirFalhas(
        [&] { return TTarefaMetodosClient::processarSincronizacaoInicial(jsSistema); });
}

bool TTarefaMetodos::verificarTarefaSincronizacaoJaExiste() {
    return TServicoRemoto::traduzirFalhas(
        [&] { return TTarefaMetodosClient::verificarTarefaSincronizacaoJaExiste(); });
}

void TTarefaMetodos::processarSincronizacao() {
    TServicoRemoto::traduzirFalhas(
        [&] { TServicoRemoto::verificarErro(TTarefaMetodosClient::processarSincronizacao()); });
}

nlohmann::ordered_json TTarefaMetodos::getBases(const nlohmann::ordered_json& jsSistema) {
    return TServicoRemoto::traduzirFalhas([&] { return TTarefaMetodosClient::getBases(jsSistema); });
}

nlohmann::ordered_json TTarefaMetodos::getConfiguracaoTarefa() {
    return TServicoRemoto::traduzirFalhas([&] { return TTarefaMetodosClient::getConfiguracaoTarefa(); });
}

nlohmann::ordered_json
TTarefaMetodos::alterarConfiguracaoTarefa(const nlohmann::ordered_json& jsConfiguracao) {
    return TServicoRemoto::traduzirFalhas(
        [&] { return TTarefaMetodosClient::alterarConfiguracaoTarefa(jsConfiguracao); });
}

nlohmann::ordered_json TTarefaMetodos::getTipoPeriodicidade() {
    return TServicoRemoto::traduzirFalhas([&] { return TTarefaMetodosClient::getTipoPeriodicidade(); });
}

void TTarefaMetodos::inserirTarefa(const nlohmann::ordered_json& jsTarefa) {
    TServicoRemoto::traduzirFalhas(
        [&] { TServicoRemoto::verificarValidacao(TTarefaMetodosClient::inserirTarefa(jsTarefa)); });
}

void TTarefaMetodos::alterarTarefa(const nlohmann::ordered_json& jsTarefa) {
    TServicoRemoto::traduzirFalhas(
        [&] { TServicoRemoto::verificarValidacao(TTarefaMetodosClient::alterarTarefa(jsTarefa)); });
}

void TTarefaMetodos::excluirTarefa(const nlohmann::ordered_json& jsTarefa) {
    TServicoRemoto::traduzirFalhas([&] { TTarefaMetodosClient::excluirTarefa(jsTarefa); });
}

nlohmann::ordered_json TTarefaMetodos::getTarefasNaoContinuas() {
    return TServicoRemoto::traduzirFalhas([&] { return TTarefaMetodosClient::getTarefasNaoContinuas(); });
}

nlohmann::ordered_json TTarefaMetodos::getTarefasPorTipo(int32_t tipo) {
    return TServicoRemoto::traduzirFalhas([&] { return TTarefaMetodosClient::getTarefasPorTipo(tipo); });
}

std::unique_ptr<TListaGenerica<TTarefa>> TTarefaMetodos::getTarefasPorTipoRegistros(int32_t tipo) {
    return TServicoRemoto::traduzirFalhas([&] {
        std::string texto = TTarefaMetodosClient::getTarefasPorTipoTexto(tipo);
        return TListagens::tarefas(texto);
    });
}

std::unique_ptr<TListaGenerica<TTarefa>> TTarefaMetodos::getTarefasRegistros() {
    return TServicoRemoto::traduzirFalhas([&] {
        std::string texto = TTarefaMetodosClient::getTarefasTexto();
        return TListagens::tarefas(texto);
    });
}

std::unique_ptr<TListaGenerica<TAgenda>> TTarefaMetodos::getAgendamentosRegistros() {
    return TServicoRemoto::traduzirFalhas([&] {
        std::string texto = TTarefaMetodosClient::getAgendamentosTexto();
        return TListagens::agendas(texto);
    });
}

nlohmann::ordered_json TTarefaMetodos::getUnidades(int32_t todosTipos) {
    return TServicoRemoto::traduzirFalhas([&] { return TTarefaMetodosClient::getUnidades(todosTipos); });
}

nlohmann::ordered_json TTarefaMetodos::inicializarNovaTarefaPorTipo(int32_t tipoTarefa) {
    return TServicoRemoto::traduzirFalhas(
        [&] { return TTarefaMetodosClient::inicializarNovaTarefaPorTipo(tipoTarefa); });
}

nlohmann::ordered_json TTarefaMetodos::getAgendamentos() {
    return TServicoRemoto::traduzirFalhas([&] { return TTarefaMetodosClient::getAgendamentos(); });
}

nlohmann::ordered_json TTarefaMetodos::getBasesSelecionadasSinc() {
    return TServicoRemoto::traduzirFalhas([&] { return TTarefaMetodosClient::getBasesSelecionadasSinc(); });
}

nlohmann::ordered_json TTarefaMetodos::getEmpresasSincronizacao(const nlohmann::ordered_json& jsOrdem) {
    return TServicoRemoto::traduzirFalhas(
        [&] { return TTarefaMetodosClient::getEmpresasSincronizacao(jsOrdem); });
}

std::string TTarefaMetodos::getEmpresasSincronizacaoTexto(const nlohmann::ordered_json& jsOrdem) {
    return TServicoRemoto::traduzirFalhas(
        [&] { return TTarefaMetodosClient::getEmpresasSincronizacaoTexto(jsOrdem); });
}

nlohmann::ordered_json
TTarefaMetodos::getOpecoesEmpresasSincronizacao(const nlohmann::ordered_json& jsCnpjSistema) {
    return TServicoRemoto::traduzirFalhas(
        [&] { return TTarefaMetodosClient::getOpecoesEmpresasSincronizacao(jsCnpjSistema); });
}

nlohmann::ordered_json TTarefaMetodos::getCampos(const nlohmann::ordered_json& jsCnpjSistema) {
    return TServicoRemoto::traduzirFalhas([&] { return TTarefaMetodosClient::getCampos(jsCnpjSistema); });
}

void TTarefaMetodos::alterarAgendamento(const nlohmann::ordered_json& jsAgenda) {
    TServicoRemoto::traduzirFalhas([&] { TTarefaMetodosClient::alterarAgendamento(jsAgenda); });
}

void TTarefaMetodos::excluirAgendamento(const nlohmann::ordered_json& jsAgenda) {
    TServicoRemoto::traduzirFalhas([&] { TTarefaMetodosClient::excluirAgendamento(jsAgenda); });
}

void TTarefaMetodos::inserirAgendamento(const nlohmann::ordered_json& jsAgenda) {
    TServicoRemoto::traduzirFalhas(
        [&] { TServicoRemoto::verificarErro(TTarefaMetodosClient::inserirAgendamento(jsAgenda)); });
}

void TTarefaMetodos::inserirBasesSincronizacao(const nlohmann::ordered_json& jsBasesSincronizacao) {
    TServicoRemoto::traduzirFalhas([&] {
        TServicoRemoto::verificarErro(TTarefaMetodosClient::inserirBasesSincronizacao(jsBasesSincronizacao));
    });
}

void TTarefaMetodos::propagarSincInicialPorEmpresa(const nlohmann::ordered_json& jsDados) {
    TServicoRemoto::traduzirFalhas(
        [&] { TServicoRemoto::verificarErro(TTarefaMetodosClient::propagarSincInicialPorEmpresa(jsDados)); });
}

void TTarefaMetodos::atualizarEmpresaPorCNPJ(const nlohmann::ordered_json& jsEmpresasSincronizacao) {
    TServicoRemoto::traduzirFalhas([&] {
        TServicoRemoto::verificarErro(TTarefaMetodosClient::atualizarEmpresaPorCNPJ(jsEmpresasSincronizacao));
    });
}

void TTarefaMetodos::inserirEmpresasSincronizacao(const nlohmann::ordered_json& jsEmpresasSincronizacao) {
    TServicoRemoto::traduzirFalhas([&] {
        TServicoRemoto::verificarErro(
            TTarefaMetodosClient::inserirEmpresasSincronizacao(jsEmpresasSincronizacao));
    });
}

nlohmann::ordered_json TTarefaMetodos::verificarAPossibilidadeDeExecutarEsteAgendamentoAgora(
    const nlohmann::ordered_json& jsAgendamento) {
    return TServicoRemoto::traduzirFalhas([&] {
        return TTarefaMetodosClient::verificarAPossibilidadeDeExecutarEsteAgendamentoAgora(jsAgendamento);
    });
}

nlohmann::ordered_json TTarefaMetodos::getSistemaPorTipoInterligacao(int32_t tipo) {
    return TServicoRemoto::traduzirFalhas(
        [&] { return TTarefaMetodosClient::getSistemaPorTipoInterligacao(tipo); });
}

nlohmann::ordered_json
TTarefaMetodos::executarAgendamentoAgora(const nlohmann::ordered_json& jsMensagemAgendamento) {
    return TServicoRemoto::traduzirFalhas(
        [&] { return TTarefaMetodosClient::executarAgendamentoAgora(jsMensagemAgendamento); });
}

nlohmann::ordered_json TTarefaMetodos::getPastas(const nlohmann::ordered_json& objCaminho) {
    return TServicoRemoto::traduzirFalhas([&] { return TTarefaMetodosClient::getPastas(objCaminho); });
}

nlohmann::ordered_json TTarefaMetodos::getArquivos(const nlohmann::ordered_json& objArquivos) {
    return TServicoRemoto::traduzirFalhas([&] { return TTarefaMetodosClient::getArquivos(objArquivos); });
}

nlohmann::ordered_json TTarefaMetodos::getExecucoesAgendamento(int32_t idAgendamento, int32_t pagina) {
    return TServicoRemoto::traduzirFalhas(
        [&] { return TTarefaMetodosClient::getExecucoesAgendamento(idAgendamento, pagina); });
}

nlohmann::ordered_json TTarefaMetodos::getExecucoesAgendamentoFiltro(int32_t idAgendamento, int32_t pagina,
                                                                     int32_t resultado) {
    return TServicoRemoto::traduzirFalhas([&] {
        return TTarefaMetodosClient::getExecucoesAgendamentoFiltro(idAgendamento, pagina, resultado);
    });
}
