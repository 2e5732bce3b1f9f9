/*
 * Gives each remote task, schedule and synchronisation operation its service form. Most methods
 * name their catalogue entry through metodo and pass themselves as the proxy to
 * TServicoRemoto::operacao, with the arguments in the entry's parameter order; operacao runs the
 * call, applies the envelope check the entry asks for and turns failures into ErroVORA. The result
 * type chosen for operacao follows the entry: bool for Booleano, void for entries with SemRetorno,
 * VerificaErro or VerificaValidacao, and the JSON value otherwise. The three record listings and
 * the companies' text skip operacao and wrap a text call from TTarefaMetodosClient in
 * traduzirFalhas directly.
 */
#include "client/server/TTarefaMetodos.h"

#include "client/server/TServicoRemoto.h"
#include "model/TAgenda.h"
#include "model/TListagens.h"
#include "model/TTarefa.h"

// A Booleano entry with no handling flag, so executar hands back the proxy's value and operacao
// reads it with get<bool>. A non-boolean answer throws the JSON library's exception, which
// traduzirFalhas turns into an ErroVORA carrying its what() text.
bool TTarefaMetodos::basesJaForamSelecionadas() {
    return TServicoRemoto::operacao<bool>(*this, metodo("basesJaForamSelecionadas"), {});
}

bool TTarefaMetodos::empresasJaForamSincronizadas() {
    return TServicoRemoto::operacao<bool>(*this, metodo("empresasJaForamSincronizadas"), {});
}

bool TTarefaMetodos::existeConjuntoMarcadoParaSincronizar() {
    return TServicoRemoto::operacao<bool>(*this, metodo("existeConjuntoMarcadoParaSincronizar"), {});
}

// jsSistema goes as the entry's single Objeto parameter. The answer is read as a boolean, as in
// the other Booleano operations.
bool TTarefaMetodos::processarSincronizacaoInicial(const nlohmann::ordered_json& jsSistema) {
    return TServicoRemoto::operacao<bool>(*this, metodo("processarSincronizacaoInicial"), {jsSistema});
}

bool TTarefaMetodos::verificarTarefaSincronizacaoJaExiste() {
    return TServicoRemoto::operacao<bool>(*this, metodo("verificarTarefaSincronizacaoJaExiste"), {});
}

// The entry carries VerificaErro, so executar runs check E on the returned object and yields
// nothing. The object is dropped here, while TTarefaMetodosClient::processarSincronizacao returns
// it.
void TTarefaMetodos::processarSincronizacao() {
    TServicoRemoto::operacao<void>(*this, metodo("processarSincronizacao"), {});
}

nlohmann::ordered_json TTarefaMetodos::getBases(const nlohmann::ordered_json& jsSistema) {
    return TServicoRemoto::operacao<nlohmann::ordered_json>(*this, metodo("getBases"), {jsSistema});
}

nlohmann::ordered_json TTarefaMetodos::getConfiguracaoTarefa() {
    return TServicoRemoto::operacao<nlohmann::ordered_json>(*this, metodo("getConfiguracaoTarefa"), {});
}

// The entry has no handling flag, so no envelope check runs on the returned object; it reaches the
// caller exactly as the proxy gave it.
nlohmann::ordered_json
TTarefaMetodos::alterarConfiguracaoTarefa(const nlohmann::ordered_json& jsConfiguracao) {
    return TServicoRemoto::operacao<nlohmann::ordered_json>(*this, metodo("alterarConfiguracaoTarefa"),
                                                            {jsConfiguracao});
}

nlohmann::ordered_json TTarefaMetodos::getTipoPeriodicidade() {
    return TServicoRemoto::operacao<nlohmann::ordered_json>(*this, metodo("getTipoPeriodicidade"), {});
}

// The entry carries VerificaValidacao, so executar applies check V and returns nothing. The result
// of check V reaches the caller only as an exception.
void TTarefaMetodos::inserirTarefa(const nlohmann::ordered_json& jsTarefa) {
    TServicoRemoto::operacao<void>(*this, metodo("inserirTarefa"), {jsTarefa});
}

void TTarefaMetodos::alterarTarefa(const nlohmann::ordered_json& jsTarefa) {
    TServicoRemoto::operacao<void>(*this, metodo("alterarTarefa"), {jsTarefa});
}

// A SemRetorno entry: nothing is read from the answer, and only translated failures reach the
// caller.
void TTarefaMetodos::excluirTarefa(const nlohmann::ordered_json& jsTarefa) {
    TServicoRemoto::operacao<void>(*this, metodo("excluirTarefa"), {jsTarefa});
}

nlohmann::ordered_json TTarefaMetodos::getTarefasNaoContinuas() {
    return TServicoRemoto::operacao<nlohmann::ordered_json>(*this, metodo("getTarefasNaoContinuas"), {});
}

// The int32_t becomes a JSON number in the argument list, filling the entry's Inteiro parameter
// tipo.
nlohmann::ordered_json TTarefaMetodos::getTarefasPorTipo(int32_t tipo) {
    return TServicoRemoto::operacao<nlohmann::ordered_json>(*this, metodo("getTarefasPorTipo"), {tipo});
}

// Fetches the raw text of getTarefasPorTipo and builds the records with TListagens::tarefas, with
// both steps inside traduzirFalhas. A transport failure becomes MensagemConexao, and any
// std::exception from parsing becomes an ErroVORA with its what() text. No envelope check from
// TServicoRemoto runs on this path.
std::unique_ptr<TListaGenerica<TTarefa>> TTarefaMetodos::getTarefasPorTipoRegistros(int32_t tipo) {
    return TServicoRemoto::traduzirFalhas([&] {
        std::string texto = TTarefaMetodosClient::getTarefasPorTipoTexto(tipo);
        return TListagens::tarefas(texto);
    });
}

// Takes the same path over the getTarefas entry. This class has no JSON method for that entry, so
// these records are its only service-level form.
std::unique_ptr<TListaGenerica<TTarefa>> TTarefaMetodos::getTarefasRegistros() {
    return TServicoRemoto::traduzirFalhas([&] {
        std::string texto = TTarefaMetodosClient::getTarefasTexto();
        return TListagens::tarefas(texto);
    });
}

// Agenda records are built from the getAgendamentos text through TListagens::agendas, not tarefas.
std::unique_ptr<TListaGenerica<TAgenda>> TTarefaMetodos::getAgendamentosRegistros() {
    return TServicoRemoto::traduzirFalhas([&] {
        std::string texto = TTarefaMetodosClient::getAgendamentosTexto();
        return TListagens::agendas(texto);
    });
}

nlohmann::ordered_json TTarefaMetodos::getUnidades(int32_t todosTipos) {
    return TServicoRemoto::operacao<nlohmann::ordered_json>(*this, metodo("getUnidades"), {todosTipos});
}

nlohmann::ordered_json TTarefaMetodos::inicializarNovaTarefaPorTipo(int32_t tipoTarefa) {
    return TServicoRemoto::operacao<nlohmann::ordered_json>(*this, metodo("inicializarNovaTarefaPorTipo"),
                                                            {tipoTarefa});
}

nlohmann::ordered_json TTarefaMetodos::getAgendamentos() {
    return TServicoRemoto::operacao<nlohmann::ordered_json>(*this, metodo("getAgendamentos"), {});
}

nlohmann::ordered_json TTarefaMetodos::getBasesSelecionadasSinc() {
    return TServicoRemoto::operacao<nlohmann::ordered_json>(*this, metodo("getBasesSelecionadasSinc"), {});
}

nlohmann::ordered_json TTarefaMetodos::getEmpresasSincronizacao(const nlohmann::ordered_json& jsOrdem) {
    return TServicoRemoto::operacao<nlohmann::ordered_json>(*this, metodo("getEmpresasSincronizacao"),
                                                            {jsOrdem});
}

// The qualified call is required. This method hides the base method of the same name and
// signature, so an unqualified call would recurse into itself.
std::string TTarefaMetodos::getEmpresasSincronizacaoTexto(const nlohmann::ordered_json& jsOrdem) {
    return TServicoRemoto::traduzirFalhas(
        [&] { return TTarefaMetodosClient::getEmpresasSincronizacaoTexto(jsOrdem); });
}

nlohmann::ordered_json
TTarefaMetodos::getOpecoesEmpresasSincronizacao(const nlohmann::ordered_json& jsCnpjSistema) {
    return TServicoRemoto::operacao<nlohmann::ordered_json>(*this, metodo("getOpecoesEmpresasSincronizacao"),
                                                            {jsCnpjSistema});
}

nlohmann::ordered_json TTarefaMetodos::getCampos(const nlohmann::ordered_json& jsCnpjSistema) {
    return TServicoRemoto::operacao<nlohmann::ordered_json>(*this, metodo("getCampos"), {jsCnpjSistema});
}

// Both schedule changes are SemRetorno, while inserirAgendamento below carries VerificaErro; all
// three return void here.
void TTarefaMetodos::alterarAgendamento(const nlohmann::ordered_json& jsAgenda) {
    TServicoRemoto::operacao<void>(*this, metodo("alterarAgendamento"), {jsAgenda});
}

void TTarefaMetodos::excluirAgendamento(const nlohmann::ordered_json& jsAgenda) {
    TServicoRemoto::operacao<void>(*this, metodo("excluirAgendamento"), {jsAgenda});
}

void TTarefaMetodos::inserirAgendamento(const nlohmann::ordered_json& jsAgenda) {
    TServicoRemoto::operacao<void>(*this, metodo("inserirAgendamento"), {jsAgenda});
}

// The four synchronisation writes take Vetor parameters in the catalogue and carry VerificaErro,
// so each runs check E and returns nothing.
void TTarefaMetodos::inserirBasesSincronizacao(const nlohmann::ordered_json& jsBasesSincronizacao) {
    TServicoRemoto::operacao<void>(*this, metodo("inserirBasesSincronizacao"), {jsBasesSincronizacao});
}

void TTarefaMetodos::propagarSincInicialPorEmpresa(const nlohmann::ordered_json& jsDados) {
    TServicoRemoto::operacao<void>(*this, metodo("propagarSincInicialPorEmpresa"), {jsDados});
}

void TTarefaMetodos::atualizarEmpresaPorCNPJ(const nlohmann::ordered_json& jsEmpresasSincronizacao) {
    TServicoRemoto::operacao<void>(*this, metodo("atualizarEmpresaPorCNPJ"), {jsEmpresasSincronizacao});
}

void TTarefaMetodos::inserirEmpresasSincronizacao(const nlohmann::ordered_json& jsEmpresasSincronizacao) {
    TServicoRemoto::operacao<void>(*this, metodo("inserirEmpresasSincronizacao"), {jsEmpresasSincronizacao});
}

// The entry has no handling flag, so the returned object is passed on unchecked for the caller to
// inspect.
nlohmann::ordered_json TTarefaMetodos::verificarAPossibilidadeDeExecutarEsteAgendamentoAgora(
    const nlohmann::ordered_json& jsAgendamento) {
    return TServicoRemoto::operacao<nlohmann::ordered_json>(
        *this, metodo("verificarAPossibilidadeDeExecutarEsteAgendamentoAgora"), {jsAgendamento});
}

nlohmann::ordered_json TTarefaMetodos::getSistemaPorTipoInterligacao(int32_t tipo) {
    return TServicoRemoto::operacao<nlohmann::ordered_json>(*this, metodo("getSistemaPorTipoInterligacao"),
                                                            {tipo});
}

nlohmann::ordered_json
TTarefaMetodos::executarAgendamentoAgora(const nlohmann::ordered_json& jsMensagemAgendamento) {
    return TServicoRemoto::operacao<nlohmann::ordered_json>(*this, metodo("executarAgendamentoAgora"),
                                                            {jsMensagemAgendamento});
}

nlohmann::ordered_json TTarefaMetodos::getPastas(const nlohmann::ordered_json& objCaminho) {
    return TServicoRemoto::operacao<nlohmann::ordered_json>(*this, metodo("getPastas"), {objCaminho});
}

nlohmann::ordered_json TTarefaMetodos::getArquivos(const nlohmann::ordered_json& objArquivos) {
    return TServicoRemoto::operacao<nlohmann::ordered_json>(*this, metodo("getArquivos"), {objArquivos});
}

// The brace list must follow the entry's parameter order, idAgendamento and then pagina.
nlohmann::ordered_json TTarefaMetodos::getExecucoesAgendamento(int32_t idAgendamento, int32_t pagina) {
    return TServicoRemoto::operacao<nlohmann::ordered_json>(*this, metodo("getExecucoesAgendamento"),
                                                            {idAgendamento, pagina});
}

// resultado is added as a third Inteiro after the same two arguments, again in catalogue order.
nlohmann::ordered_json TTarefaMetodos::getExecucoesAgendamentoFiltro(int32_t idAgendamento, int32_t pagina,
                                                                     int32_t resultado) {
    return TServicoRemoto::operacao<nlohmann::ordered_json>(*this, metodo("getExecucoesAgendamentoFiltro"),
                                                            {idAgendamento, pagina, resultado});
}
