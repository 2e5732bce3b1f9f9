#include "client/server/cli/TVoraCli.h"

#include "client/server/TCM.h"
#include "model/ErroVORA.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <utility>

namespace {

using Argumentos = std::vector<nlohmann::ordered_json>;
using Chamada = std::function<std::optional<nlohmann::ordered_json>(TCM&, const Argumentos&)>;

struct Metodo {
    const char* nome;
    std::vector<std::pair<const char*, char>> parametros; // S text, I integer, O/A JSON
    Chamada chamar;
};

std::string texto(const Argumentos& a, std::size_t i) {
    return a.at(i).get<std::string>();
}
int32_t inteiro(const Argumentos& a, std::size_t i) {
    return a.at(i).get<int32_t>();
}

std::optional<nlohmann::ordered_json> Resultado(nlohmann::ordered_json v) {
    return v;
}
std::optional<nlohmann::ordered_json> Resultado(int32_t v) {
    return nlohmann::ordered_json(v);
}
std::optional<nlohmann::ordered_json> Resultado(bool v) {
    return nlohmann::ordered_json(v);
}

// Every remote method, in the server's order; service operations where the client has one.
const std::vector<Metodo>& metodos() {
    static const std::vector<Metodo> lista = {
        {"TCadastroMetodos.autenticaUsuario",
         {{"usuario", 'S'}, {"senha", 'S'}},
         [](TCM& cm, const Argumentos& a) -> std::optional<nlohmann::ordered_json> {
             return Resultado(cm.getCadastroMetodos()->autenticaUsuario(texto(a, 0), texto(a, 1)));
         }},
        {"TCadastroMetodos.getUsuarioPorId",
         {{"id", 'I'}},
         [](TCM& cm, const Argumentos& a) -> std::optional<nlohmann::ordered_json> {
             return Resultado(cm.getCadastroMetodos()->getUsuarioPorId(inteiro(a, 0)));
         }},
        {"TCadastroMetodos.getUsuarios",
         {},
         [](TCM& cm, const Argumentos&) -> std::optional<nlohmann::ordered_json> {
             return Resultado(cm.getCadastroMetodos()->getUsuarios());
         }},
        {"TCadastroMetodos.inserirUsuario",
         {{"JSONUsuario", 'O'}},
         [](TCM& cm, const Argumentos& a) -> std::optional<nlohmann::ordered_json> {
             return Resultado(cm.getCadastroMetodos()->inserirUsuario(a[0]));
         }},
        {"TCadastroMetodos.deletarUsuario",
         {{"JSONUsuario", 'O'}},
         [](TCM& cm, const Argumentos& a) -> std::optional<nlohmann::ordered_json> {
             cm.getCadastroMetodos()->deletarUsuario(a[0]);
             return std::nullopt;
         }},
        {"TCadastroMetodos.alterarUsuario",
         {{"JSONUsuario", 'O'}},
         [](TCM& cm, const Argumentos& a) -> std::optional<nlohmann::ordered_json> {
             cm.getCadastroMetodos()->alterarUsuario(a[0]);
             return std::nullopt;
         }},
        {"TCadastroMetodos.getGrupos",
         {},
         [](TCM& cm, const Argumentos&) -> std::optional<nlohmann::ordered_json> {
             return Resultado(cm.getCadastroMetodos()->getGrupos());
         }},
        {"TCadastroMetodos.inserirGrupo",
         {{"JSONGrupo", 'O'}},
         [](TCM& cm, const Argumentos& a) -> std::optional<nlohmann::ordered_json> {
             return Resultado(cm.getCadastroMetodos()->inserirGrupo(a[0]));
         }},
        {"TCadastroMetodos.deletarGrupo",
         {{"JSONGrupo", 'O'}},
         [](TCM& cm, const Argumentos& a) -> std::optional<nlohmann::ordered_json> {
             cm.getCadastroMetodos()->deletarGrupo(a[0]);
             return std::nullopt;
         }},
        {"TCadastroMetodos.alterarGrupo",
         {{"JSONGrupo", 'O'}},
         [](TCM& cm, const Argumentos& a) -> std::optional<nlohmann::ordered_json> {
             cm.getCadastroMetodos()->alterarGrupo(a[0]);
             return std::nullopt;
         }},
        {"TCadastroMetodos.getGrupoPorId",
         {{"id", 'I'}},
         [](TCM& cm, const Argumentos& a) -> std::optional<nlohmann::ordered_json> {
             return Resultado(cm.getCadastroMetodos()->getGrupoPorId(inteiro(a, 0)));
         }},
        {"TCadastroMetodos.getPermissoes",
         {},
         [](TCM& cm, const Argumentos&) -> std::optional<nlohmann::ordered_json> {
             return Resultado(cm.getCadastroMetodos()->getPermissoes());
         }},
        {"TCadastroMetodos.inserirPermissao",
         {{"JSONPermissao", 'O'}},
         [](TCM& cm, const Argumentos& a) -> std::optional<nlohmann::ordered_json> {
             return Resultado(cm.getCadastroMetodos()->inserirPermissao(a[0]));
         }},
        {"TCadastroMetodos.deletarPermissao",
         {{"JSONPermissao", 'O'}},
         [](TCM& cm, const Argumentos& a) -> std::optional<nlohmann::ordered_json> {
             cm.getCadastroMetodos()->deletarPermissao(a[0]);
             return std::nullopt;
         }},
        {"TCadastroMetodos.alterarPermissao",
         {{"JSONPermissao", 'O'}},
         [](TCM& cm, const Argumentos& a) -> std::optional<nlohmann::ordered_json> {
             cm.getCadastroMetodos()->alterarPermissao(a[0]);
             return std::nullopt;
         }},
        {"TCadastroMetodos.getSistemas",
         {},
         [](TCM& cm, const Argumentos&) -> std::optional<nlohmann::ordered_json> {
             return Resultado(cm.getCadastroMetodos()->getSistemas());
         }},
        {"TCadastroMetodos.getAtributos",
         {},
         [](TCM& cm, const Argumentos&) -> std::optional<nlohmann::ordered_json> {
             return Resultado(cm.getCadastroMetodos()->getAtributos());
         }},
        {"TCadastroMetodos.getTipoMensagens",
         {},
         [](TCM& cm, const Argumentos&) -> std::optional<nlohmann::ordered_json> {
             return Resultado(cm.getCadastroMetodos()->getTipoMensagens());
         }},
        {"TCadastroMetodos.getEmpresasDoGrupo",
         {{"jsEmpresasGrupo", 'O'}},
         [](TCM& cm, const Argumentos& a) -> std::optional<nlohmann::ordered_json> {
             return Resultado(cm.getCadastroMetodos()->getEmpresasDoGrupo(a[0]));
         }},
        {"TMensagemMetodos.getNotificacao",
         {{"id_usuario", 'I'}},
         [](TCM& cm, const Argumentos& a) -> std::optional<nlohmann::ordered_json> {
             return Resultado(cm.getMensagemMetodos()->getNotificacao(inteiro(a, 0)));
         }},
        {"TMensagemMetodos.marcarMensagemVisualizada",
         {{"id_mensagem", 'I'}, {"id_usuario", 'I'}},
         [](TCM& cm, const Argumentos& a) -> std::optional<nlohmann::ordered_json> {
             cm.getMensagemMetodos()->marcarMensagemVisualizada(inteiro(a, 0), inteiro(a, 1));
             return std::nullopt;
         }},
        {"TMensagemMetodos.excluirMensagem",
         {{"id_mensagem", 'I'}, {"id_usuario", 'I'}},
         [](TCM& cm, const Argumentos& a) -> std::optional<nlohmann::ordered_json> {
             cm.getMensagemMetodos()->excluirMensagem(inteiro(a, 0), inteiro(a, 1));
             return std::nullopt;
         }},
        {"TMensagemMetodos.getResumoMensagensPorUsuario",
         {{"id_usuario", 'I'}},
         [](TCM& cm, const Argumentos& a) -> std::optional<nlohmann::ordered_json> {
             return Resultado(cm.getMensagemMetodos()->getResumoMensagensPorUsuario(inteiro(a, 0)));
         }},
        {"TMensagemMetodos.getMensagensPaginadas",
         {{"id_usuario", 'I'}, {"pagina", 'I'}, {"titulo", 'S'}},
         [](TCM& cm, const Argumentos& a) -> std::optional<nlohmann::ordered_json> {
             return Resultado(
                 cm.getMensagemMetodos()->getMensagensPaginadas(inteiro(a, 0), inteiro(a, 1), texto(a, 2)));
         }},
        {"TMensagemMetodos.getMensagensFiltroTipo",
         {{"id_usuario", 'I'}, {"pagina", 'I'}, {"tipo", 'I'}, {"titulo", 'S'}},
         [](TCM& cm, const Argumentos& a) -> std::optional<nlohmann::ordered_json> {
             return Resultado(cm.getMensagemMetodos()->getMensagensFiltroTipo(inteiro(a, 0), inteiro(a, 1),
                                                                              inteiro(a, 2), texto(a, 3)));
         }},
        {"TMensagemMetodos.getMensagensFiltroData",
         {{"id_usuario", 'I'}, {"pagina", 'I'}, {"data", 'S'}, {"titulo", 'S'}},
         [](TCM& cm, const Argumentos& a) -> std::optional<nlohmann::ordered_json> {
             return Resultado(cm.getMensagemMetodos()->getMensagensFiltroData(inteiro(a, 0), inteiro(a, 1),
                                                                              texto(a, 2), texto(a, 3)));
         }},
        {"TMensagemMetodos.excluirTodasMensagensPorUsuario",
         {{"id_usuario", 'I'}, {"titulo", 'S'}},
         [](TCM& cm, const Argumentos& a) -> std::optional<nlohmann::ordered_json> {
             cm.getMensagemMetodos()->excluirTodasMensagensPorUsuario(inteiro(a, 0), texto(a, 1));
             return std::nullopt;
         }},
        {"TMensagemMetodos.excluirMensagensUsuarioFiltroData",
         {{"id_usuario", 'I'}, {"data", 'S'}, {"titulo", 'S'}},
         [](TCM& cm, const Argumentos& a) -> std::optional<nlohmann::ordered_json> {
             cm.getMensagemMetodos()->excluirMensagensUsuarioFiltroData(inteiro(a, 0), texto(a, 1),
                                                                        texto(a, 2));
             return std::nullopt;
         }},
        {"TMensagemMetodos.excluirMensagensUsuarioFiltroTipo",
         {{"id_usuario", 'I'}, {"tipo", 'I'}, {"titulo", 'S'}},
         [](TCM& cm, const Argumentos& a) -> std::optional<nlohmann::ordered_json> {
             cm.getMensagemMetodos()->excluirMensagensUsuarioFiltroTipo(inteiro(a, 0), inteiro(a, 1),
                                                                        texto(a, 2));
             return std::nullopt;
         }},
        {"TMensagemMetodos.getMensagensPorUsuario",
         {{"id_usuario", 'I'}},
         [](TCM& cm, const Argumentos& a) -> std::optional<nlohmann::ordered_json> {
             return Resultado(
                 cm.getMensagemMetodos()->TMensagemMetodosClient::getMensagensPorUsuario(inteiro(a, 0)));
         }},
        {"TMensagemMetodos.inserirMensagem",
         {{"mensagem", 'O'}},
         [](TCM& cm, const Argumentos& a) -> std::optional<nlohmann::ordered_json> {
             return Resultado(cm.getMensagemMetodos()->TMensagemMetodosClient::inserirMensagem(a[0]));
         }},
        {"TMensagemMetodos.getNotificacaoAtualizacao",
         {{"id_usuario", 'I'}},
         [](TCM& cm, const Argumentos& a) -> std::optional<nlohmann::ordered_json> {
             return Resultado(
                 cm.getMensagemMetodos()->TMensagemMetodosClient::getNotificacaoAtualizacao(inteiro(a, 0)));
         }},
        {"TTarefaMetodos.basesJaForamSelecionadas",
         {},
         [](TCM& cm, const Argumentos&) -> std::optional<nlohmann::ordered_json> {
             return Resultado(cm.getTarefaMetodos()->basesJaForamSelecionadas());
         }},
        {"TTarefaMetodos.empresasJaForamSincronizadas",
         {},
         [](TCM& cm, const Argumentos&) -> std::optional<nlohmann::ordered_json> {
             return Resultado(cm.getTarefaMetodos()->empresasJaForamSincronizadas());
         }},
        {"TTarefaMetodos.existeConjuntoMarcadoParaSincronizar",
         {},
         [](TCM& cm, const Argumentos&) -> std::optional<nlohmann::ordered_json> {
             return Resultado(cm.getTarefaMetodos()->existeConjuntoMarcadoParaSincronizar());
         }},
        {"TTarefaMetodos.processarSincronizacaoInicial",
         {{"jsSistema", 'O'}},
         [](TCM& cm, const Argumentos& a) -> std::optional<nlohmann::ordered_json> {
             return Resultado(cm.getTarefaMetodos()->processarSincronizacaoInicial(a[0]));
         }},
        {"TTarefaMetodos.verificarTarefaSincronizacaoJaExiste",
         {},
         [](TCM& cm, const Argumentos&) -> std::optional<nlohmann::ordered_json> {
             return Resultado(cm.getTarefaMetodos()->verificarTarefaSincronizacaoJaExiste());
         }},
        {"TTarefaMetodos.processarSincronizacao",
         {},
         [](TCM& cm, const Argumentos&) -> std::optional<nlohmann::ordered_json> {
             cm.getTarefaMetodos()->processarSincronizacao();
             return std::nullopt;
         }},
        {"TTarefaMetodos.getBases",
         {{"jsSistema", 'O'}},
         [](TCM& cm, const Argumentos& a) -> std::optional<nlohmann::ordered_json> {
             return Resultado(cm.getTarefaMetodos()->getBases(a[0]));
         }},
        {"TTarefaMetodos.getConfiguracaoTarefa",
         {},
         [](TCM& cm, const Argumentos&) -> std::optional<nlohmann::ordered_json> {
             return Resultado(cm.getTarefaMetodos()->getConfiguracaoTarefa());
         }},
        {"TTarefaMetodos.alterarConfiguracaoTarefa",
         {{"jsConfiguracao", 'O'}},
         [](TCM& cm, const Argumentos& a) -> std::optional<nlohmann::ordered_json> {
             return Resultado(cm.getTarefaMetodos()->alterarConfiguracaoTarefa(a[0]));
         }},
        {"TTarefaMetodos.getTipoPeriodicidade",
         {},
         [](TCM& cm, const Argumentos&) -> std::optional<nlohmann::ordered_json> {
             return Resultado(cm.getTarefaMetodos()->getTipoPeriodicidade());
         }},
        {"TTarefaMetodos.inserirTarefa",
         {{"jsTarefa", 'O'}},
         [](TCM& cm, const Argumentos& a) -> std::optional<nlohmann::ordered_json> {
             cm.getTarefaMetodos()->inserirTarefa(a[0]);
             return std::nullopt;
         }},
        {"TTarefaMetodos.alterarTarefa",
         {{"jsTarefa", 'O'}},
         [](TCM& cm, const Argumentos& a) -> std::optional<nlohmann::ordered_json> {
             cm.getTarefaMetodos()->alterarTarefa(a[0]);
             return std::nullopt;
         }},
        {"TTarefaMetodos.excluirTarefa",
         {{"jsTarefa", 'O'}},
         [](TCM& cm, const Argumentos& a) -> std::optional<nlohmann::ordered_json> {
             cm.getTarefaMetodos()->excluirTarefa(a[0]);
             return std::nullopt;
         }},
        {"TTarefaMetodos.getTarefasNaoContinuas",
         {},
         [](TCM& cm, const Argumentos&) -> std::optional<nlohmann::ordered_json> {
             return Resultado(cm.getTarefaMetodos()->getTarefasNaoContinuas());
         }},
        {"TTarefaMetodos.getTarefasPorTipo",
         {{"tipo", 'I'}},
         [](TCM& cm, const Argumentos& a) -> std::optional<nlohmann::ordered_json> {
             return Resultado(cm.getTarefaMetodos()->getTarefasPorTipo(inteiro(a, 0)));
         }},
        {"TTarefaMetodos.getUnidades",
         {{"todosTipos", 'I'}},
         [](TCM& cm, const Argumentos& a) -> std::optional<nlohmann::ordered_json> {
             return Resultado(cm.getTarefaMetodos()->getUnidades(inteiro(a, 0)));
         }},
        {"TTarefaMetodos.inicializarNovaTarefaPorTipo",
         {{"tipoTarefa", 'I'}},
         [](TCM& cm, const Argumentos& a) -> std::optional<nlohmann::ordered_json> {
             return Resultado(cm.getTarefaMetodos()->inicializarNovaTarefaPorTipo(inteiro(a, 0)));
         }},
        {"TTarefaMetodos.getAgendamentos",
         {},
         [](TCM& cm, const Argumentos&) -> std::optional<nlohmann::ordered_json> {
             return Resultado(cm.getTarefaMetodos()->getAgendamentos());
         }},
        {"TTarefaMetodos.getBasesSelecionadasSinc",
         {},
         [](TCM& cm, const Argumentos&) -> std::optional<nlohmann::ordered_json> {
             return Resultado(cm.getTarefaMetodos()->getBasesSelecionadasSinc());
         }},
        {"TTarefaMetodos.getEmpresasSincronizacao",
         {{"jsOrdem", 'O'}},
         [](TCM& cm, const Argumentos& a) -> std::optional<nlohmann::ordered_json> {
             return Resultado(cm.getTarefaMetodos()->getEmpresasSincronizacao(a[0]));
         }},
        {"TTarefaMetodos.getOpecoesEmpresasSincronizacao",
         {{"jsCnpjSistema", 'O'}},
         [](TCM& cm, const Argumentos& a) -> std::optional<nlohmann::ordered_json> {
             return Resultado(cm.getTarefaMetodos()->getOpecoesEmpresasSincronizacao(a[0]));
         }},
        {"TTarefaMetodos.getCampos",
         {{"jsCnpjSistema", 'O'}},
         [](TCM& cm, const Argumentos& a) -> std::optional<nlohmann::ordered_json> {
             return Resultado(cm.getTarefaMetodos()->getCampos(a[0]));
         }},
        {"TTarefaMetodos.alterarAgendamento",
         {{"jsAgenda", 'O'}},
         [](TCM& cm, const Argumentos& a) -> std::optional<nlohmann::ordered_json> {
             cm.getTarefaMetodos()->alterarAgendamento(a[0]);
             return std::nullopt;
         }},
        {"TTarefaMetodos.excluirAgendamento",
         {{"jsAgenda", 'O'}},
         [](TCM& cm, const Argumentos& a) -> std::optional<nlohmann::ordered_json> {
             cm.getTarefaMetodos()->excluirAgendamento(a[0]);
             return std::nullopt;
         }},
        {"TTarefaMetodos.inserirAgendamento",
         {{"jsAgenda", 'O'}},
         [](TCM& cm, const Argumentos& a) -> std::optional<nlohmann::ordered_json> {
             cm.getTarefaMetodos()->inserirAgendamento(a[0]);
             return std::nullopt;
         }},
        {"TTarefaMetodos.inserirBasesSincronizacao",
         {{"jsBasesSincronizacao", 'A'}},
         [](TCM& cm, const Argumentos& a) -> std::optional<nlohmann::ordered_json> {
             cm.getTarefaMetodos()->inserirBasesSincronizacao(a[0]);
             return std::nullopt;
         }},
        {"TTarefaMetodos.propagarSincInicialPorEmpresa",
         {{"jsDados", 'A'}},
         [](TCM& cm, const Argumentos& a) -> std::optional<nlohmann::ordered_json> {
             cm.getTarefaMetodos()->propagarSincInicialPorEmpresa(a[0]);
             return std::nullopt;
         }},
        {"TTarefaMetodos.atualizarEmpresaPorCNPJ",
         {{"jsEmpresasSincronizacao", 'A'}},
         [](TCM& cm, const Argumentos& a) -> std::optional<nlohmann::ordered_json> {
             cm.getTarefaMetodos()->atualizarEmpresaPorCNPJ(a[0]);
             return std::nullopt;
         }},
        {"TTarefaMetodos.inserirEmpresasSincronizacao",
         {{"jsEmpresasSincronizacao", 'A'}},
         [](TCM& cm, const Argumentos& a) -> std::optional<nlohmann::ordered_json> {
             cm.getTarefaMetodos()->inserirEmpresasSincronizacao(a[0]);
             return std::nullopt;
         }},
        {"TTarefaMetodos.verificarAPossibilidadeDeExecutarEsteAgendamentoAgora",
         {{"jsAgendamento", 'O'}},
         [](TCM& cm, const Argumentos& a) -> std::optional<nlohmann::ordered_json> {
             return Resultado(
                 cm.getTarefaMetodos()->verificarAPossibilidadeDeExecutarEsteAgendamentoAgora(a[0]));
         }},
        {"TTarefaMetodos.getSistemaPorTipoInterligacao",
         {{"tipo", 'I'}},
         [](TCM& cm, const Argumentos& a) -> std::optional<nlohmann::ordered_json> {
             return Resultado(cm.getTarefaMetodos()->getSistemaPorTipoInterligacao(inteiro(a, 0)));
         }},
        {"TTarefaMetodos.executarAgendamentoAgora",
         {{"jsMensagemAgendamento", 'O'}},
         [](TCM& cm, const Argumentos& a) -> std::optional<nlohmann::ordered_json> {
             return Resultado(cm.getTarefaMetodos()->executarAgendamentoAgora(a[0]));
         }},
        {"TTarefaMetodos.getPastas",
         {{"objCaminho", 'O'}},
         [](TCM& cm, const Argumentos& a) -> std::optional<nlohmann::ordered_json> {
             return Resultado(cm.getTarefaMetodos()->getPastas(a[0]));
         }},
        {"TTarefaMetodos.getArquivos",
         {{"objArquivos", 'O'}},
         [](TCM& cm, const Argumentos& a) -> std::optional<nlohmann::ordered_json> {
             return Resultado(cm.getTarefaMetodos()->getArquivos(a[0]));
         }},
        {"TTarefaMetodos.verificarExisteBasesMarcadas",
         {},
         [](TCM& cm, const Argumentos&) -> std::optional<nlohmann::ordered_json> {
             return Resultado(cm.getTarefaMetodos()->TTarefaMetodosClient::verificarExisteBasesMarcadas());
         }},
        {"TTarefaMetodos.getTipoDiaSemana",
         {},
         [](TCM& cm, const Argumentos&) -> std::optional<nlohmann::ordered_json> {
             return Resultado(cm.getTarefaMetodos()->TTarefaMetodosClient::getTipoDiaSemana());
         }},
        {"TTarefaMetodos.getCadastroTipoTarefas",
         {},
         [](TCM& cm, const Argumentos&) -> std::optional<nlohmann::ordered_json> {
             return Resultado(cm.getTarefaMetodos()->TTarefaMetodosClient::getCadastroTipoTarefas());
         }},
        {"TTarefaMetodos.getTarefas",
         {},
         [](TCM& cm, const Argumentos&) -> std::optional<nlohmann::ordered_json> {
             return Resultado(cm.getTarefaMetodos()->TTarefaMetodosClient::getTarefas());
         }},
        {"TTarefaMetodos.getTotalDeTarefasPorTipo",
         {},
         [](TCM& cm, const Argumentos&) -> std::optional<nlohmann::ordered_json> {
             return Resultado(cm.getTarefaMetodos()->TTarefaMetodosClient::getTotalDeTarefasPorTipo());
         }},
        {"TTarefaMetodos.executarTarefa",
         {{"jsTarefa", 'O'}},
         [](TCM& cm, const Argumentos& a) -> std::optional<nlohmann::ordered_json> {
             cm.getTarefaMetodos()->TTarefaMetodosClient::executarTarefa(a[0]);
             return std::nullopt;
         }},
        {"TTarefaMetodos.inserirErroRecuperavel",
         {{"informacoes", 'O'}},
         [](TCM& cm, const Argumentos& a) -> std::optional<nlohmann::ordered_json> {
             cm.getTarefaMetodos()->TTarefaMetodosClient::inserirErroRecuperavel(a[0]);
             return std::nullopt;
         }},
        {"TTarefaMetodos.reagendar",
         {{"infoAgendamento", 'O'}},
         [](TCM& cm, const Argumentos& a) -> std::optional<nlohmann::ordered_json> {
             cm.getTarefaMetodos()->TTarefaMetodosClient::reagendar(a[0]);
             return std::nullopt;
         }},
        {"TLogMetodos.handShake",
         {},
         [](TCM& cm, const Argumentos&) -> std::optional<nlohmann::ordered_json> {
             return Resultado(cm.getLogMetodos()->handShake());
         }},
        {"TLogMetodos.getMensagensDoLog",
         {{"UltimoLog", 'I'}},
         [](TCM& cm, const Argumentos& a) -> std::optional<nlohmann::ordered_json> {
             return Resultado(cm.getLogMetodos()->getMensagensDoLog(inteiro(a, 0)));
         }},
        {"TLogMetodos.getLogPorPeriodo",
         {{"strDataInicial", 'S'}, {"strDataFinal", 'S'}},
         [](TCM& cm, const Argumentos& a) -> std::optional<nlohmann::ordered_json> {
             return Resultado(
                 cm.getLogMetodos()->TLogMetodosClient::getLogPorPeriodo(texto(a, 0), texto(a, 1)));
         }},
        {"TLogMetodos.inserirLog",
         {{"jsLog", 'O'}},
         [](TCM& cm, const Argumentos& a) -> std::optional<nlohmann::ordered_json> {
             cm.getLogMetodos()->TLogMetodosClient::inserirLog(a[0]);
             return std::nullopt;
         }},
    };
    return lista;
}

const char* nomeTipo(char t) {
    switch (t) {
    case 'S':
        return "String";
    case 'I':
        return "Integer";
    case 'A':
        return "TJSONArray";
    default:
        return "TJSONObject";
    }
}

void ajuda(std::ostream& saida) {
    saida << "uso: vora-cli [--host H] [--port P] [--user U] Classe.metodo [ARG ...]\n"
             "A senha de --user vem da variável de ambiente VORA_PASSWORD.\n"
             "Inteiros e textos como digitados; parâmetros JSON como texto JSON.\n"
             "Saída: o resultado em JSON compacto; código 0 sucesso, 1 falha, 2 uso incorreto.\n\n"
             "Métodos:\n";
    for (const auto& m : metodos()) {
        saida << "  " << m.nome;
        for (const auto& [nome, tipo] : m.parametros)
            saida << " <" << nome << ':' << nomeTipo(tipo) << '>';
        saida << '\n';
    }
}

bool lerInteiro(const std::string& texto, int32_t& valor) {
    const auto [fim, erro] = std::from_chars(texto.data(), texto.data() + texto.size(), valor);
    return !texto.empty() && erro == std::errc() && fim == texto.data() + texto.size();
}

} // namespace

int TVoraCli::executar(const std::vector<std::string>& argumentos, const char* senha, std::ostream& saida,
                       std::ostream& erro) {
    std::string host = "127.0.0.1";
    int32_t porta = 50000;
    std::optional<std::string> usuario;
    std::size_t i = 0;
    for (; i < argumentos.size(); ++i) {
        const std::string& a = argumentos[i];
        if (a == "--help" || a == "-h") {
            ajuda(saida);
            return 0;
        }
        if (a.rfind("--", 0) != 0) break;
        if (i + 1 >= argumentos.size() || (a != "--host" && a != "--port" && a != "--user")) {
            erro << "vora-cli: opção inválida '" << a << "' (veja --help)\n";
            return 2;
        }
        const std::string& valor = argumentos[++i];
        if (a == "--host") {
            host = valor;
        } else if (a == "--user") {
            usuario = valor;
        } else if (!lerInteiro(valor, porta) || porta <= 0 || porta > 65535) {
            erro << "vora-cli: porta inválida '" << valor << "'\n";
            return 2;
        }
    }
    if (i >= argumentos.size()) {
        ajuda(erro);
        return 2;
    }
    const std::string& nome = argumentos[i++];
    const Metodo* metodo = nullptr;
    for (const auto& m : metodos())
        if (nome == m.nome) metodo = &m;
    if (!metodo) {
        erro << "vora-cli: método desconhecido '" << nome << "' (veja --help)\n";
        return 2;
    }
    if (argumentos.size() - i != metodo->parametros.size()) {
        erro << "vora-cli: " << nome << " espera " << metodo->parametros.size() << " argumento(s)\n";
        return 2;
    }
    Argumentos valores;
    for (const auto& [param, tipo] : metodo->parametros) {
        const std::string& a = argumentos[i++];
        if (tipo == 'S') {
            valores.emplace_back(a);
        } else if (tipo == 'I') {
            int32_t v = 0;
            if (!lerInteiro(a, v)) {
                erro << "vora-cli: '" << param << "' deve ser um inteiro: '" << a << "'\n";
                return 2;
            }
            valores.emplace_back(v);
        } else {
            auto v = nlohmann::ordered_json::parse(a, nullptr, false);
            if (v.is_discarded()) {
                erro << "vora-cli: '" << param << "' deve ser um JSON válido\n";
                return 2;
            }
            valores.push_back(std::move(v));
        }
    }

    TCM cm;
    cm.DSRestConnection1().setHost(host);
    cm.DSRestConnection1().setPort(porta);
    if (usuario) cm.DSRestConnection1().setCredenciais(*usuario, senha ? senha : "");
    try {
        const auto resultado = metodo->chamar(cm, valores);
        if (resultado)
            saida << resultado->dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace)
                  << '\n';
        return 0;
    } catch (const std::exception& e) {
        erro << e.what() << '\n';
        return 1;
    }
}
