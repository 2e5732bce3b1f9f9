/*
 * Describes every remote method of the TTarefaMetodos service once, in a catalogue, and gives each
 * a thin typed call. The JSON methods pass the catalogue name, the arguments in parameter order
 * and the request filter to chamar and return its JSON; Booleano entries read it as bool, and void
 * methods discard it. The Texto methods look the entry up with metodo and return executarTexto's
 * raw answer text, for callers that parse it themselves. No envelope check or failure translation
 * happens here; TTarefaMetodos adds those.
 */
#include "client/server/TTarefaMetodosClient.h"

// The remote methods: verb, name, inputs, return value and service handling.
const TCatalogoRemoto& TTarefaMetodosClient::catalogo() {
    using M = TMetodoRemoto;
    // A function-local static, built on the first call with thread-safe initialisation and shared
    // by every client instance. Each entry gives the verb, the method name, the parameters as name
    // and type in call order, the return type, and an optional handling flag; only VerificaErro
    // and VerificaValidacao appear here. For example, inserirTarefa is a Post with one Objeto
    // parameter jsTarefa, returns Objeto and asks for check V. A name must match the string passed
    // to chamar or metodo exactly, and the parameter list must match the brace list those calls
    // send.
    static const TCatalogoRemoto tabela(
        "TTarefaMetodos",
        {
            {M::Get, "basesJaForamSelecionadas", {}, M::Booleano},
            {M::Get, "empresasJaForamSincronizadas", {}, M::Booleano},
            {M::Get, "existeConjuntoMarcadoParaSincronizar", {}, M::Booleano},
            {M::Post, "processarSincronizacaoInicial", {{"jsSistema", M::Objeto}}, M::Booleano},
            {M::Get, "verificarTarefaSincronizacaoJaExiste", {}, M::Booleano},
            {M::Get, "processarSincronizacao", {}, M::Objeto, M::VerificaErro},
            {M::Post, "getBases", {{"jsSistema", M::Objeto}}, M::Vetor},
            {M::Get, "getConfiguracaoTarefa", {}, M::Objeto},
            {M::Post, "alterarConfiguracaoTarefa", {{"jsConfiguracao", M::Objeto}}, M::Objeto},
            {M::Get, "getTipoPeriodicidade", {}, M::Objeto},
            {M::Post, "inserirTarefa", {{"jsTarefa", M::Objeto}}, M::Objeto, M::VerificaValidacao},
            {M::Post, "alterarTarefa", {{"jsTarefa", M::Objeto}}, M::Objeto, M::VerificaValidacao},
            {M::Post, "excluirTarefa", {{"jsTarefa", M::Objeto}}, M::SemRetorno},
            {M::Get, "getTarefasNaoContinuas", {}, M::Vetor},
            {M::Get, "getTarefasPorTipo", {{"tipo", M::Inteiro}}, M::Vetor},
            {M::Get, "getUnidades", {{"todosTipos", M::Inteiro}}, M::Objeto},
            {M::Get, "inicializarNovaTarefaPorTipo", {{"tipoTarefa", M::Inteiro}}, M::Objeto},
            {M::Get, "getAgendamentos", {}, M::Vetor},
            {M::Get, "getBasesSelecionadasSinc", {}, M::Vetor},
            {M::Post, "getEmpresasSincronizacao", {{"jsOrdem", M::Objeto}}, M::Vetor},
            {M::Post, "getOpecoesEmpresasSincronizacao", {{"jsCnpjSistema", M::Objeto}}, M::Vetor},
            {M::Post, "getCampos", {{"jsCnpjSistema", M::Objeto}}, M::Vetor},
            {M::Post, "alterarAgendamento", {{"jsAgenda", M::Objeto}}, M::SemRetorno},
            {M::Post, "excluirAgendamento", {{"jsAgenda", M::Objeto}}, M::SemRetorno},
            {M::Post, "inserirAgendamento", {{"jsAgenda", M::Objeto}}, M::Objeto, M::VerificaErro},
            {M::Post,
             "inserirBasesSincronizacao",
             {{"jsBasesSincronizacao", M::Vetor}},
             M::Objeto,
             M::VerificaErro},
            {M::Post, "propagarSincInicialPorEmpresa", {{"jsDados", M::Vetor}}, M::Objeto, M::VerificaErro},
            {M::Post,
             "atualizarEmpresaPorCNPJ",
             {{"jsEmpresasSincronizacao", M::Vetor}},
             M::Objeto,
             M::VerificaErro},
            {M::Post,
             "inserirEmpresasSincronizacao",
             {{"jsEmpresasSincronizacao", M::Vetor}},
             M::Objeto,
             M::VerificaErro},
            {M::Post,
             "verificarAPossibilidadeDeExecutarEsteAgendamentoAgora",
             {{"jsAgendamento", M::Objeto}},
             M::Objeto},
            {M::Get, "getSistemaPorTipoInterligacao", {{"tipo", M::Inteiro}}, M::Objeto},
            {M::Post, "executarAgendamentoAgora", {{"jsMensagemAgendamento", M::Objeto}}, M::Objeto},
            {M::Post, "getPastas", {{"objCaminho", M::Objeto}}, M::Objeto},
            {M::Post, "getArquivos", {{"objArquivos", M::Objeto}}, M::Objeto},
            {M::Get, "verificarExisteBasesMarcadas", {}, M::Booleano},
            {M::Get, "getTipoDiaSemana", {}, M::Objeto},
            {M::Get, "getCadastroTipoTarefas", {}, M::Objeto},
            {M::Get, "getTarefas", {}, M::Vetor},
            {M::Get, "getTotalDeTarefasPorTipo", {}, M::Vetor},
            {M::Post, "executarTarefa", {{"jsTarefa", M::Objeto}}, M::SemRetorno},
            {M::Post, "inserirErroRecuperavel", {{"informacoes", M::Objeto}}, M::SemRetorno},
            {M::Post, "reagendar", {{"infoAgendamento", M::Objeto}}, M::SemRetorno},
            {M::Get,
             "getExecucoesAgendamento",
             {{"idAgendamento", M::Inteiro}, {"pagina", M::Inteiro}},
             M::Objeto},
            {M::Get,
             "getExecucoesAgendamentoFiltro",
             {{"idAgendamento", M::Inteiro}, {"pagina", M::Inteiro}, {"resultado", M::Inteiro}},
             M::Objeto},
        });
    // Returning a reference is valid because the static table lives until the program ends.
    return tabela;
}

// chamar returns the answer's JSON. get<bool> throws the JSON library's type_error when the server
// sends anything but a boolean, and that error leaves here untranslated.
bool TTarefaMetodosClient::basesJaForamSelecionadas(const std::string& ARequestFilter) {
    return chamar("basesJaForamSelecionadas", {}, ARequestFilter).get<bool>();
}

bool TTarefaMetodosClient::empresasJaForamSincronizadas(const std::string& ARequestFilter) {
    return chamar("empresasJaForamSincronizadas", {}, ARequestFilter).get<bool>();
}

bool TTarefaMetodosClient::existeConjuntoMarcadoParaSincronizar(const std::string& ARequestFilter) {
    return chamar("existeConjuntoMarcadoParaSincronizar", {}, ARequestFilter).get<bool>();
}

// jsSistema travels as the single Objeto parameter, and the filter is passed unchanged to chamar.
bool TTarefaMetodosClient::processarSincronizacaoInicial(const nlohmann::ordered_json& jsSistema,
                                                         const std::string& ARequestFilter) {
    return chamar("processarSincronizacaoInicial", {jsSistema}, ARequestFilter).get<bool>();
}

bool TTarefaMetodosClient::verificarTarefaSincronizacaoJaExiste(const std::string& ARequestFilter) {
    return chamar("verificarTarefaSincronizacaoJaExiste", {}, ARequestFilter).get<bool>();
}

// Returns the server's object as it arrives. TTarefaMetodos runs check E on the same object and
// returns nothing instead.
nlohmann::ordered_json TTarefaMetodosClient::processarSincronizacao(const std::string& ARequestFilter) {
    return chamar("processarSincronizacao", {}, ARequestFilter);
}

// getBases is declared Vetor in the catalogue; the JSON comes back as the server sent it, and no
// type is checked here.
nlohmann::ordered_json TTarefaMetodosClient::getBases(const nlohmann::ordered_json& jsSistema,
                                                      const std::string& ARequestFilter) {
    return chamar("getBases", {jsSistema}, ARequestFilter);
}

nlohmann::ordered_json TTarefaMetodosClient::getConfiguracaoTarefa(const std::string& ARequestFilter) {
    return chamar("getConfiguracaoTarefa", {}, ARequestFilter);
}

nlohmann::ordered_json
TTarefaMetodosClient::alterarConfiguracaoTarefa(const nlohmann::ordered_json& jsConfiguracao,
                                                const std::string& ARequestFilter) {
    return chamar("alterarConfiguracaoTarefa", {jsConfiguracao}, ARequestFilter);
}

nlohmann::ordered_json TTarefaMetodosClient::getTipoPeriodicidade(const std::string& ARequestFilter) {
    return chamar("getTipoPeriodicidade", {}, ARequestFilter);
}

// Returns the object that the service layer submits to check V; callers of this method get it
// unchecked.
nlohmann::ordered_json TTarefaMetodosClient::inserirTarefa(const nlohmann::ordered_json& jsTarefa,
                                                           const std::string& ARequestFilter) {
    return chamar("inserirTarefa", {jsTarefa}, ARequestFilter);
}

nlohmann::ordered_json TTarefaMetodosClient::alterarTarefa(const nlohmann::ordered_json& jsTarefa,
                                                           const std::string& ARequestFilter) {
    return chamar("alterarTarefa", {jsTarefa}, ARequestFilter);
}

// excluirTarefa is SemRetorno, so whatever chamar returns is discarded.
void TTarefaMetodosClient::excluirTarefa(const nlohmann::ordered_json& jsTarefa,
                                         const std::string& ARequestFilter) {
    chamar("excluirTarefa", {jsTarefa}, ARequestFilter);
}

nlohmann::ordered_json TTarefaMetodosClient::getTarefasNaoContinuas(const std::string& ARequestFilter) {
    return chamar("getTarefasNaoContinuas", {}, ARequestFilter);
}

// tipo becomes a JSON number in the initializer list, filling the Inteiro parameter.
nlohmann::ordered_json TTarefaMetodosClient::getTarefasPorTipo(int32_t tipo,
                                                               const std::string& ARequestFilter) {
    return chamar("getTarefasPorTipo", {tipo}, ARequestFilter);
}

// The text variants take no ARequestFilter. They look the entry up with metodo and return
// executarTexto's answer text as is, which TTarefaMetodos parses with TListagens. The
// getTarefasPorTipo entry serves both this method and the JSON call above, with the same argument.
std::string TTarefaMetodosClient::getTarefasPorTipoTexto(int32_t tipo) {
    return executarTexto(metodo("getTarefasPorTipo"), {tipo});
}

std::string TTarefaMetodosClient::getAgendamentosTexto() {
    return executarTexto(metodo("getAgendamentos"), {});
}

// getTarefas has no JSON method in TTarefaMetodos, so its records there come through this text.
std::string TTarefaMetodosClient::getTarefasTexto() {
    return executarTexto(metodo("getTarefas"), {});
}

nlohmann::ordered_json TTarefaMetodosClient::getUnidades(int32_t todosTipos,
                                                         const std::string& ARequestFilter) {
    return chamar("getUnidades", {todosTipos}, ARequestFilter);
}

nlohmann::ordered_json TTarefaMetodosClient::inicializarNovaTarefaPorTipo(int32_t tipoTarefa,
                                                                          const std::string& ARequestFilter) {
    return chamar("inicializarNovaTarefaPorTipo", {tipoTarefa}, ARequestFilter);
}

nlohmann::ordered_json TTarefaMetodosClient::getAgendamentos(const std::string& ARequestFilter) {
    return chamar("getAgendamentos", {}, ARequestFilter);
}

nlohmann::ordered_json TTarefaMetodosClient::getBasesSelecionadasSinc(const std::string& ARequestFilter) {
    return chamar("getBasesSelecionadasSinc", {}, ARequestFilter);
}

nlohmann::ordered_json TTarefaMetodosClient::getEmpresasSincronizacao(const nlohmann::ordered_json& jsOrdem,
                                                                      const std::string& ARequestFilter) {
    return chamar("getEmpresasSincronizacao", {jsOrdem}, ARequestFilter);
}

// The service layer only translates this call's failures; checking the envelope inside the text is
// left to whoever reads it.
std::string TTarefaMetodosClient::getEmpresasSincronizacaoTexto(const nlohmann::ordered_json& jsOrdem) {
    return executarTexto(metodo("getEmpresasSincronizacao"), {jsOrdem});
}

nlohmann::ordered_json
TTarefaMetodosClient::getOpecoesEmpresasSincronizacao(const nlohmann::ordered_json& jsCnpjSistema,
                                                      const std::string& ARequestFilter) {
    return chamar("getOpecoesEmpresasSincronizacao", {jsCnpjSistema}, ARequestFilter);
}

nlohmann::ordered_json TTarefaMetodosClient::getCampos(const nlohmann::ordered_json& jsCnpjSistema,
                                                       const std::string& ARequestFilter) {
    return chamar("getCampos", {jsCnpjSistema}, ARequestFilter);
}

// alterarAgendamento and excluirAgendamento are SemRetorno and discard the answer.
// inserirAgendamento below returns its object, which the service layer runs check E on.
void TTarefaMetodosClient::alterarAgendamento(const nlohmann::ordered_json& jsAgenda,
                                              const std::string& ARequestFilter) {
    chamar("alterarAgendamento", {jsAgenda}, ARequestFilter);
}

void TTarefaMetodosClient::excluirAgendamento(const nlohmann::ordered_json& jsAgenda,
                                              const std::string& ARequestFilter) {
    chamar("excluirAgendamento", {jsAgenda}, ARequestFilter);
}

nlohmann::ordered_json TTarefaMetodosClient::inserirAgendamento(const nlohmann::ordered_json& jsAgenda,
                                                                const std::string& ARequestFilter) {
    return chamar("inserirAgendamento", {jsAgenda}, ARequestFilter);
}

// The four synchronisation writes from here send a parameter declared Vetor. Each returns the
// object that the service layer runs check E on.
nlohmann::ordered_json
TTarefaMetodosClient::inserirBasesSincronizacao(const nlohmann::ordered_json& jsBasesSincronizacao,
                                                const std::string& ARequestFilter) {
    return chamar("inserirBasesSincronizacao", {jsBasesSincronizacao}, ARequestFilter);
}

nlohmann::ordered_json
TTarefaMetodosClient::propagarSincInicialPorEmpresa(const nlohmann::ordered_json& jsDados,
                                                    const std::string& ARequestFilter) {
    return chamar("propagarSincInicialPorEmpresa", {jsDados}, ARequestFilter);
}

nlohmann::ordered_json
TTarefaMetodosClient::atualizarEmpresaPorCNPJ(const nlohmann::ordered_json& jsEmpresasSincronizacao,
                                              const std::string& ARequestFilter) {
    return chamar("atualizarEmpresaPorCNPJ", {jsEmpresasSincronizacao}, ARequestFilter);
}

nlohmann::ordered_json
TTarefaMetodosClient::inserirEmpresasSincronizacao(const nlohmann::ordered_json& jsEmpresasSincronizacao,
                                                   const std::string& ARequestFilter) {
    return chamar("inserirEmpresasSincronizacao", {jsEmpresasSincronizacao}, ARequestFilter);
}

// The entry has no handling flag in either layer, so this object is returned unchecked here and in
// TTarefaMetodos.
nlohmann::ordered_json TTarefaMetodosClient::verificarAPossibilidadeDeExecutarEsteAgendamentoAgora(
    const nlohmann::ordered_json& jsAgendamento, const std::string& ARequestFilter) {
    return chamar("verificarAPossibilidadeDeExecutarEsteAgendamentoAgora", {jsAgendamento}, ARequestFilter);
}

nlohmann::ordered_json
TTarefaMetodosClient::getSistemaPorTipoInterligacao(int32_t tipo, const std::string& ARequestFilter) {
    return chamar("getSistemaPorTipoInterligacao", {tipo}, ARequestFilter);
}

nlohmann::ordered_json
TTarefaMetodosClient::executarAgendamentoAgora(const nlohmann::ordered_json& jsMensagemAgendamento,
                                               const std::string& ARequestFilter) {
    return chamar("executarAgendamentoAgora", {jsMensagemAgendamento}, ARequestFilter);
}

nlohmann::ordered_json TTarefaMetodosClient::getPastas(const nlohmann::ordered_json& objCaminho,
                                                       const std::string& ARequestFilter) {
    return chamar("getPastas", {objCaminho}, ARequestFilter);
}

nlohmann::ordered_json TTarefaMetodosClient::getArquivos(const nlohmann::ordered_json& objArquivos,
                                                         const std::string& ARequestFilter) {
    return chamar("getArquivos", {objArquivos}, ARequestFilter);
}

// This method and the others down to reagendar have no counterpart in TTarefaMetodos, so they are
// called on this client with the filter.
bool TTarefaMetodosClient::verificarExisteBasesMarcadas(const std::string& ARequestFilter) {
    return chamar("verificarExisteBasesMarcadas", {}, ARequestFilter).get<bool>();
}

nlohmann::ordered_json TTarefaMetodosClient::getTipoDiaSemana(const std::string& ARequestFilter) {
    return chamar("getTipoDiaSemana", {}, ARequestFilter);
}

nlohmann::ordered_json TTarefaMetodosClient::getCadastroTipoTarefas(const std::string& ARequestFilter) {
    return chamar("getCadastroTipoTarefas", {}, ARequestFilter);
}

// The JSON form of the same listing that getTarefasTexto fetches as raw text.
nlohmann::ordered_json TTarefaMetodosClient::getTarefas(const std::string& ARequestFilter) {
    return chamar("getTarefas", {}, ARequestFilter);
}

nlohmann::ordered_json TTarefaMetodosClient::getTotalDeTarefasPorTipo(const std::string& ARequestFilter) {
    return chamar("getTotalDeTarefasPorTipo", {}, ARequestFilter);
}

// executarTarefa, inserirErroRecuperavel and reagendar are SemRetorno posts, and each discards the
// answer.
void TTarefaMetodosClient::executarTarefa(const nlohmann::ordered_json& jsTarefa,
                                          const std::string& ARequestFilter) {
    chamar("executarTarefa", {jsTarefa}, ARequestFilter);
}

void TTarefaMetodosClient::inserirErroRecuperavel(const nlohmann::ordered_json& informacoes,
                                                  const std::string& ARequestFilter) {
    chamar("inserirErroRecuperavel", {informacoes}, ARequestFilter);
}

void TTarefaMetodosClient::reagendar(const nlohmann::ordered_json& infoAgendamento,
                                     const std::string& ARequestFilter) {
    chamar("reagendar", {infoAgendamento}, ARequestFilter);
}

// idAgendamento and pagina are sent in that order, matching the entry; no range is checked on
// pagina here.
nlohmann::ordered_json TTarefaMetodosClient::getExecucoesAgendamento(int32_t idAgendamento, int32_t pagina,
                                                                     const std::string& ARequestFilter) {
    return chamar("getExecucoesAgendamento", {idAgendamento, pagina}, ARequestFilter);
}

// resultado is added as a third Inteiro after the same two arguments, and all three go in the
// catalogue's order.
nlohmann::ordered_json
TTarefaMetodosClient::getExecucoesAgendamentoFiltro(int32_t idAgendamento, int32_t pagina, int32_t resultado,
                                                    const std::string& ARequestFilter) {
    return chamar("getExecucoesAgendamentoFiltro", {idAgendamento, pagina, resultado}, ARequestFilter);
}
