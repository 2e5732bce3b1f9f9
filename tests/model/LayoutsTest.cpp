// Every record's document, key for key and in writing order, for a new record.
#include "model/TAgenda.h"
#include "model/TAtributoConfiguracao.h"
#include "model/TAtributoSistema.h"
#include "model/TCampoFormulario.h"
#include "model/TConfiguracaoTarefa.h"
#include "model/TExecucoesPaginadas.h"
#include "model/TListaLogs.h"
#include "model/TMensagemAgendamento.h"
#include "model/TMensagensPaginadas.h"
#include "model/TNotificacao.h"
#include "model/TSincCampos.h"
#include "model/TSincronizacao.h"
#include "model/TUsuario.h"

#include "model/ErroVORA.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// One parameter case: registro names the case and labels failures, criar builds a fresh default
// record each time the test runs, and documento is the expected compact text, where "$SIS" stands
// for the system body below.
struct Layout {
    const char* registro;
    std::function<std::unique_ptr<TClasseBase>()> criar;
    const char* documento;
};

// Wraps make_unique<T> so the case list can be built once while each run still gets its own new
// record.
template <class T> std::function<std::unique_ptr<TClasseBase>()> novo() {
    return [] { return std::make_unique<T>(); };
}

const std::string sistemaVora = R"("id":10007,"sigla":"VORA","nome":"VORA-Rob\u00f4","visivel":true)";

class LayoutsTest : public ::testing::TestWithParam<Layout> {};

TEST_P(LayoutsTest, NewRecordWritesItsKeysInOrder) {
    const Layout& l = GetParam();
    std::string esperado = l.documento;
    // Each search starts again from the beginning. The loop ends because the inserted text has no
    // "$SIS" in it.
    for (size_t p; (p = esperado.find("$SIS")) != std::string::npos;)
        esperado.replace(p, 4, sistemaVora);
    // dump(-1, ' ', true) gives compact text with no whitespace and ASCII escapes. Because whole
    // strings are compared, a key out of order fails just as a wrong value does.
    const auto doc = l.criar()->toJSON();
    EXPECT_EQ(doc.dump(-1, ' ', true), esperado) << l.registro;
}

// The name generator uses registro, so each case is reported as
// …/NewRecordWritesItsKeysInOrder/TSistema and so on; the names must stay unique and valid as
// identifiers. In these defaults, an unset date is day 0 ("30/12/1899") and an unset time is
// "00:00:00". TAtributoSistema's keys sit among the system's own keys instead of nesting a system
// object. TUsuario embeds its whole group and configuration documents.
INSTANTIATE_TEST_SUITE_P(
    Registros, LayoutsTest,
    ::testing::Values(
        Layout{"TSistema", novo<TSistema>(), "{$SIS}"},
        Layout{
            "TAtributoSistema", novo<TAtributoSistema>(),
            R"({"descricaoAtributo":"","id":10007,"sigla":"VORA","nome":"VORA-Rob\u00f4","atributo":0,"visivel":true})"},
        Layout{"TAtributoConfiguracao", novo<TAtributoConfiguracao>(), R"({"tipo":0,$SIS})"},
        Layout{
            "TConfiguracao", novo<TConfiguracao>(),
            R"({"id":0,"arquivoSom":"","tempoVerificacaoNotificacao":0,"notificar":false,"utilizarSom":false,)"
            R"("atualizarSistemasQz":false,"sistemasNotificacao":[]})"},
        Layout{"TGrupo", novo<TGrupo>(), R"({"id":0,"descricao":"","permissoes":[]})"},
        Layout{"TPermissao", novo<TPermissao>(), R"({"descricao":"","id":0,"sistemas":[]})"},
        Layout{"TUsuario", novo<TUsuario>(),
               R"({"nome":"","usuario":"","senha":"","id":0,"grupo":{"id":0,"descricao":"","permissoes":[]},)"
               R"("configuracao":{"id":0,"arquivoSom":"","tempoVerificacaoNotificacao":0,"notificar":false,)"
               R"("utilizarSom":false,"atualizarSistemasQz":false,"sistemasNotificacao":[]}})"},
        Layout{
            "TTarefa", novo<TTarefa>(),
            R"({"id":0,"descricao":"","sistema":{$SIS},"tipoTarefa":0,"base":"","campos":[],"listaCodigosEmpresas":[]})"},
        Layout{"TCampoFormulario", novo<TCampoFormulario>(),
               R"({"definicao":{"nome":"","titulo":"","tamanho":0,"tamanhoEntrada":0,"MaxVal":0,"minVal":0,)"
               R"("tabela":"","estrutura":"","tipo":0,"requerido":false,"opcoes":[]},"valores":[]})"},
        Layout{"TOpcoesCampo", novo<TOpcoesCampo>(), R"({"texto":"","indiceOpcao":0})"},
        Layout{"TAgenda", novo<TAgenda>(),
               R"({"id":0,"descricao":"","dataAtual":"","horaAtual":"","tentadas":0,"numeroTentativas":0,)"
               R"("idAgendamentoTemporario":0,"tarefas":[],"tipoPeriodicidade":0,"hora":"00:00:00",)"
               R"("data":"30/12/1899","tipoAgendamento":10001})"},
        Layout{"TConfiguracaoTarefa", novo<TConfiguracaoTarefa>(), R"({"caminhoSistemas":"C:\\QZMARK\\"})"},
        Layout{
            "TMensagemAgendamento", novo<TMensagemAgendamento>(),
            R"({"tipoMensagem":0,"titulo":"","mensagem":"","flags":0,"idRetornoConfirmacao":0,"idAgendamento":0})"},
        Layout{"TMensagem", novo<TMensagem>(),
               R"({"id":0,"sistemaDestino":{$SIS},"sistemaOrigem":{$SIS},"cpfCnpj":"","tipo":0,"titulo":"",)"
               R"("mensagem":"","identificador":"","numeroDocumento":0,"linha":0,"registro":"","campo":0,)"
               R"("lancamento":0,"nomeEmpresa":"","data":"30/12/1899","hora":"00:00:00","operacao":10007,)"
               R"("visualizada":false,"notificada":false})"},
        Layout{"TPaginacao", novo<TPaginacao>(), R"({"maximoPaginas":0,"paginaAtual":0})"},
        Layout{"TMensagensPaginadas", novo<TMensagensPaginadas>(),
               R"({"infoPaginacao":{"maximoPaginas":0,"paginaAtual":0},"limiteMensagensPorPagina":5,)"
               R"("quantidadeElementos":5,"mensagens":[]})"},
        Layout{"TLog", novo<TLog>(),
               R"({"id":0,"mensagem":"","codigoHistoricoAgendamento":0,"codigoHistoricoTarefa":0,"tipo":0,)"
               R"("dataHora":"30/12/1899","jsRequisicao":"null"})"},
        Layout{"TListaLogs", novo<TListaLogs>(), R"({"mensagens":[]})"},
        Layout{"TExecucaoTarefa", novo<TExecucaoTarefa>(),
               R"({"id":0,"idTarefa":0,"tipo":0,"descricao":"","duracao":0,"resultado":0,"resumo":"",)"
               R"("inicio":"","fim":""})"},
        Layout{"TExecucaoAgendamento", novo<TExecucaoAgendamento>(),
               R"({"id":0,"idAgendamento":0,"descricaoAgendamento":"","origem":0,"usuario":"","duracao":0,)"
               R"("resultado":0,"inicio":"","fim":"","tarefas":[]})"},
        Layout{"TExecucoesPaginadas", novo<TExecucoesPaginadas>(),
               R"({"infoPaginacao":{"maximoPaginas":0,"paginaAtual":0},"limiteExecucoesPorPagina":0,)"
               R"("quantidadeElementos":0,"execucoes":[]})"},
        Layout{"TNotificacao", novo<TNotificacao>(), R"({"listaDescricao":[],"tipo":10001})"},
        Layout{
            "TSincronizacao", novo<TSincronizacao>(),
            R"({"sistema":"","base":"","sincronizar":"","cnpj":"","baseKO":"","codEmpresaKO":0,"baseLU":"",)"
            R"("codEmpresaLU":0,"baseTA":"","codEmpresaTA":0,"baseWE":"","codEmpresaWE":0,"baseMI":"",)"
            R"("codEmpresaMI":0,"codEmpresa":0,"sincronizacaoInicial":""})"},
        Layout{
            "TSincCampos", novo<TSincCampos>(),
            R"({"sistema":"","grupo":"","codigoEmpresa":"","inscricaoFederal":"","inscricaoEstadual":"",)"
            R"("inscricaoMunicipal":"","nome":"","nomeExtenso":"","nomeFantasia":"","logradouro":"",)"
            R"("numero":"","endereco":"","complemento":"","bairro":"","cep":"","codigoIbge":"",)"
            R"("codigoFederal":"","cidade":"","estado":"","telefone":"","email":"","web":"","dataBaixa":0,)"
            R"("motivoBaixa":"","dataAlteracaoOrgaoRegistro":0,"inscricaoOrgaoRegistro":"",)"
            R"("tipoOrgaoRegistro":"","chancelaOrgaoRegistro":"","protocoloOrgaoRegistro":""})"}),
    [](const ::testing::TestParamInfo<Layout>& info) { return std::string(info.param.registro); });

// Each record reads its own document back to the same document.
TEST(Layouts, FilledRecordsSurviveWriteAndRead) {
    // Builds a user three levels deep: a group holding a permission with one system attribute,
    // plus a configuration with one notification attribute.
    TUsuario u;
    u.setNome("Ana");
    u.setUsuario("ana");
    u.setId(12);
    u.grupo().setId(10001);
    auto* p = new TPermissao;
    p->setDescricao("Log");
    auto* a = new TAtributoSistema;
    a->Setsigla("kora");
    a->setAtributo(taVizualizar);
    p->sistemas().Add(a);
    u.grupo().permissoes().Add(p);
    u.configuracao().setNotificar(true);
    u.configuracao().setTempoVerificacaoNotificacao(3);
    auto* ac = new TAtributoConfiguracao;
    ac->Setsigla("LUVE");
    ac->setTipo(10002);
    u.configuracao().sistemasNotificacao().Add(ac);

    // Reading the written document and writing it again must give the same document, so no key set
    // above is lost on the way.
    TUsuario lido;
    lido.fromJSON(u.toJSON());
    EXPECT_EQ(lido.toJSON(), u.toJSON());
    // The nested attribute read back carries the id 10003, which the test expects for the sigla it
    // was given in lower case.
    EXPECT_EQ(lido.grupo().permissoes().Get(0)->sistemas().Get(0)->id(), 10003);
    EXPECT_EQ(lido.configuracao().sistemasNotificacao().Get(0)->tipo(), 10002);
    EXPECT_TRUE(lido.configuracao().notificar());

    // An agenda with a nested task. Its enums travel as numbers, and its date and time use the
    // default regional text formats.
    TAgenda ag;
    ag.setTipoPeriodicidade(tpMensalmente);
    ag.setData(vora::codificarData(2025, 12, 16));
    ag.setHora(vora::codificarHora(8, 5, 9));
    auto* t = new TTarefa;
    t->setTipoTarefa(10031);
    // The company codes are strings; both must appear unchanged in the document written next.
    t->listaCodigosEmpresas() = {"1", "22"};
    ag.tarefas().Add(t);
    const auto doc = ag.toJSON();
    EXPECT_EQ(doc["tipoPeriodicidade"], 10003);
    EXPECT_EQ(doc["tarefas"][0]["tipoTarefa"], 10031);
    EXPECT_EQ(doc["data"], "16/12/2025");
    EXPECT_EQ(doc["hora"], "08:05:09");
    TAgenda ag2;
    ag2.fromJSON(doc);
    EXPECT_EQ(ag2.toJSON(), doc);
}

// A run still going has no end ("" both ways); a bad time is an error.
TEST(Layouts, RunsWithAndWithoutAnEnd) {
    // The first run is still going: its "fim" is empty and its "inicio" is a date alone, which
    // means midnight. The second run has a finished start and end at 07:30:00 and 07:30:03.
    const auto doc = nlohmann::ordered_json::parse(
        R"({"infoPaginacao":{"maximoPaginas":1,"paginaAtual":1},"limiteExecucoesPorPagina":50,)"
        R"("quantidadeElementos":2,"execucoes":[{"id":2,"idAgendamento":10003,"descricaoAgendamento":"Rotinas",)"
        R"("origem":10002,"usuario":"admin","duracao":65,"resultado":10004,"inicio":"16/12/2026",)"
        R"("fim":"","tarefas":[{"id":5,"idTarefa":10102,"tipo":10010,"descricao":"Script","duracao":65,)"
        R"("resultado":10004,"resumo":"","inicio":"16/12/2026","fim":""}]},{"id":1,"idAgendamento":10003,)"
        R"("descricaoAgendamento":"Rotinas","origem":10001,"usuario":"","duracao":3,"resultado":10002,)"
        R"("inicio":"15/12/2026 07:30:00","fim":"15/12/2026 07:30:03","tarefas":[]}]})");
    TExecucoesPaginadas p;
    p.fromJSON(doc);
    ASSERT_EQ(p.execucoes().Count(), 2);
    const TExecucaoAgendamento* e = p.execucoes().Get(0);
    // An empty "fim" reads as 0, and the date-only start reads as midnight of 16/12/2026.
    EXPECT_EQ(e->fim(), 0);
    EXPECT_EQ(e->inicio(), vora::codificarData(2026, 12, 16));
    // The task's result 10004 reads as reEmExecucao.
    EXPECT_EQ(e->tarefas().Get(0)->resultado(), reEmExecucao);
    EXPECT_EQ(p.execucoes().Get(1)->fim(), vora::codificarData(2026, 12, 15) + vora::codificarHora(7, 30, 3));
    // Midnight travels as the date alone, as every date and time of the wire does.
    EXPECT_EQ(p.toJSON(), doc);
    TExecucaoTarefa t;
    // A document holding only an unreadable "inicio" is enough for fromJSON to raise
    // EConvertError.
    EXPECT_THROW(t.fromJSON(nlohmann::ordered_json{{"inicio", "ontem"}}), EConvertError);
}

} // namespace
