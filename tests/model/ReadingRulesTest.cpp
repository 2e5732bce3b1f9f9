// How documents are read: the systems table, lists that append or replace, the task field rule,
// backslashes, request documents, fixed page counts and the base record's generic pair.
#include "model/ErroVORA.h"
#include "model/TAtributoConfiguracao.h"
#include "model/TAtributoSistema.h"
#include "model/TCampoFormulario.h"
#include "model/TConfiguracaoTarefa.h"
#include "model/TListaLogs.h"
#include "model/TMensagemAgendamento.h"
#include "model/TMensagensPaginadas.h"
#include "model/TSincCampos.h"
#include "model/TSincronizacao.h"
#include "model/TTarefa.h"
#include "model/TUsuario.h"

#include <gtest/gtest.h>

using nlohmann::ordered_json;

namespace {

// Setsigla upper-cases the code first and then looks it up exactly. "kora " keeps its trailing
// blank, misses the table and falls back to the values a fresh record has.
TEST(Sistema, SiglaAppliesTheSystemsTable) {
    struct Caso {
        std::string sigla, guardada;
        int id;
        std::string nome;
        bool visivel;
    };
    const Caso casos[] = {
        {"kora", "KORA", 10003, "KORA-Escrita Fiscal", true},
        {"Wexo", "WEXO", 10001, "WEXO-Correção/Depreciação", true},
        {"paxi", "PAXI", 10006, "PAXI-Editor de Arquivos da EFD", false},
        {"vorazeradov", "VORAZERADOV", 10011, "VORA-Zeradov", false},
        {"outro", "OUTRO", 11000, "Outro - Sistema não identificado", false},
        // Outside the table only the code changes.
        {"xyz", "XYZ", 10007, "VORA-Robô", true},
        {"kora ", "KORA ", 10007, "VORA-Robô", true},
    };
    for (const Caso& c : casos) {
        // Each case uses a new TSistema, so values set from the table cannot carry over from one
        // case to the next.
        TSistema s;
        s.Setsigla(c.sigla);
        EXPECT_EQ(s.sigla(), c.guardada);
        EXPECT_EQ(s.id(), c.id) << c.sigla;
        EXPECT_EQ(s.nome(), c.nome) << c.sigla;
        EXPECT_EQ(s.visivel(), c.visivel) << c.sigla;
    }
}

// A known sigla replaces the document's id (5 becomes 10002), while nome and visivel come from the
// document unchanged.
TEST(Sistema, KnownSiglaFixesTheIdButNotNameOrVisibility) {
    TSistema s;
    s.fromJSON(ordered_json::parse(R"({"id":5,"sigla":"luve","nome":"Folha","visivel":false})"));
    EXPECT_EQ(s.id(), 10002);
    EXPECT_EQ(s.sigla(), "LUVE");
    EXPECT_EQ(s.nome(), "Folha");
    EXPECT_FALSE(s.visivel());

    // With an unknown sigla the id comes from the document. The texts "42" and "true" are
    // converted to a number and a flag.
    TSistema desconhecido;
    desconhecido.fromJSON(ordered_json::parse(R"({"id":"42","sigla":"abc","nome":"Abc","visivel":"true"})"));
    EXPECT_EQ(desconhecido.id(), 42);
    EXPECT_EQ(desconhecido.nome(), "Abc");
    EXPECT_TRUE(desconhecido.visivel());

    TSistema ruim;
    // Here a non-numeric id raises EConvertError instead of reading as 0, unlike the base record's
    // generic pair further down.
    EXPECT_THROW(ruim.fromJSON(ordered_json::parse(R"({"id":"x1"})")), EConvertError);
}

TEST(Sistema, DescendantsReadTheirOwnKeys) {
    TAtributoSistema a;
    // The text "10003" under atributo is read into taVizualizar. clonar copies the record through
    // its document, so the "x" set just before it does not reach the copy.
    a.fromJSON(ordered_json::parse(
        R"({"descricaoAtributo":"Ver log","id":1,"sigla":"VORA","atributo":"10003","visivel":true})"));
    EXPECT_EQ(a.atributo(), taVizualizar);
    EXPECT_EQ(a.descricaoAtributo(), ""); // written, never read
    TAtributoSistema copia;
    a.setDescricaoAtributo("x");
    a.clonar(copia);
    EXPECT_EQ(copia.descricaoAtributo(), "");
    EXPECT_EQ(copia.atributo(), taVizualizar);

    TAtributoConfiguracao c;
    // The sigla TANE sets the id to 10004 through the systems table. The document's tipo of 10006
    // gives an empty text, while setTipo(10004) gives "Informação".
    c.fromJSON(ordered_json::parse(R"({"tipo":10006,"sigla":"TANE"})"));
    EXPECT_EQ(c.id(), 10004);
    EXPECT_EQ(c.getTipoTextual(), "");
    c.setTipo(10004);
    EXPECT_EQ(c.getTipoTextual(), "Informação");
}

TEST(Listas, MostListsAppendAndThreeReplace) {
    const auto grupo = ordered_json::parse(R"({"id":1,"permissoes":[{"id":1},{"id":2}]})");
    TGrupo g;
    // Reading the same group document twice gives 4 permissions, not 2, because this list appends.
    g.fromJSON(grupo);
    g.fromJSON(grupo);
    EXPECT_EQ(g.permissoes().Count(), 4);

    const auto pagina =
        ordered_json::parse(R"({"mensagens":[{"id":1},{"id":2}],"infoPaginacao":{"paginaAtual":1}})");
    TMensagensPaginadas p;
    // The messages list is replaced whenever its key is present, even by an empty array.
    // infoPaginacao keeps paginaAtual 1 when a later document lacks that key.
    p.fromJSON(pagina);
    p.fromJSON(ordered_json::parse(R"({"mensagens":[{"id":3}]})"));
    ASSERT_EQ(p.mensagens().Count(), 1);
    EXPECT_EQ(p.mensagens().Get(0)->id(), 3);
    EXPECT_EQ(p.infoPaginacao().paginaAtual(), 1);
    p.fromJSON(ordered_json::parse(R"({"mensagens":[]})"));
    EXPECT_EQ(p.mensagens().Count(), 0);
    p.fromJSON(ordered_json::parse(R"({"infoPaginacao":{"maximoPaginas":9}})")); // absent list stays
    EXPECT_EQ(p.infoPaginacao().maximoPaginas(), 9);

    TListaLogs logs;
    // The log list also replaces: after the second read, only the message with id 7 remains.
    logs.fromJSON(ordered_json::parse(R"({"mensagens":[{"id":1},{"id":2}]})"));
    logs.fromJSON(ordered_json::parse(R"({"mensagens":[{"id":7}]})"));
    ASSERT_EQ(logs.mensagens().Count(), 1);
    EXPECT_EQ(logs.mensagens().Get(0)->id(), 7);

    TCampoDef d;
    // Options replace as well, so only "c" survives the second read.
    d.fromJSON(ordered_json::parse(R"({"opcoes":[{"texto":"a","indiceOpcao":1},{"texto":"b"}]})"));
    d.fromJSON(ordered_json::parse(R"({"opcoes":[{"texto":"c","indiceOpcao":3}]})"));
    ASSERT_EQ(d.opcoes().Count(), 1);
    EXPECT_EQ(d.opcoes().Get(0)->texto(), "c");
}

TEST(Paginas, CountsAreAlwaysFive) {
    TMensagensPaginadas p;
    // Both counts read as 5, whatever the document holds (50 and 12 here).
    p.fromJSON(ordered_json::parse(R"({"limiteMensagensPorPagina":50,"quantidadeElementos":12})"));
    EXPECT_EQ(p.limiteMensagensPorPagina(), 5);
    EXPECT_EQ(p.quantidadeElementos(), 5);
}

// campo builds one field document: a definition with the given name and tipo 0, and a single
// value.
ordered_json campo(const std::string& nome, const std::string& valor) {
    return {{"definicao", {{"nome", nome}, {"tipo", 0}}}, {"valores", {valor}}};
}

TEST(Tarefa, FieldsFollowTheSameShapeRule) {
    const ordered_json doc = {{"id", 3},
                              {"tipoTarefa", 10004},
                              {"campos", {campo("a", "1"), campo("b", "2"), campo("c", "3")}},
                              {"sistema", {{"sigla", "kora"}}},
                              {"listaCodigosEmpresas", {"10", "20"}}};
    TTarefa t;
    // The lower-case sigla "kora" sets the system id to 10003 through the systems table.
    t.fromJSON(doc);
    ASSERT_EQ(t.campos().Count(), 3);
    EXPECT_EQ(t.sistema().id(), 10003);
    EXPECT_EQ(t.getCampoFormularioPorNome("b")->valores(), std::vector<std::string>{"2"});

    t.fromJSON(doc); // 3 = 3: updated by name, values appended
    ASSERT_EQ(t.campos().Count(), 3);
    EXPECT_EQ(t.getCampoFormularioPorNome("b")->valores(), (std::vector<std::string>{"2", "2"}));
    // The company codes append on each read, so two reads of two codes give four.
    EXPECT_EQ(t.listaCodigosEmpresas().size(), 4u);

    ordered_json dois = doc;
    dois["campos"] = {campo("a", "9"), campo("b", "9")};
    t.fromJSON(dois); // 2 against 3: ignored
    EXPECT_EQ(t.getCampoFormularioPorNome("a")->valores(), (std::vector<std::string>{"1", "1"}));

    ordered_json trocado = doc;
    trocado["campos"] = {campo("x", "9"), campo("b", "5"), campo("c", "6")};
    t.fromJSON(trocado); // an unknown name is skipped
    // The field "a" is absent from this document, so it keeps its two values. "b" gains "5" as its
    // third value, because fields are matched by name, not by position.
    EXPECT_EQ(t.getCampoFormularioPorNome("a")->valores().size(), 2u);
    EXPECT_EQ(t.getCampoFormularioPorNome("b")->valores().back(), "5");

    // An unknown name raises ErroVORA with the name in the message, rather than returning null.
    try {
        t.getCampoFormularioPorNome("zz");
        FAIL();
    } catch (const ErroVORA& e) {
        EXPECT_STREQ(e.what(), "Campo 'zz' não encontrado na lista de Campos da Tarefa.");
    }
}

TEST(Tarefa, OperationTexts) {
    EXPECT_EQ(TTarefa::getOperacaoTextual(10004), "Cópia de Segurança - Backup");
    EXPECT_EQ(TTarefa::getOperacaoTextual(10031), "Download Distribuição Nacional");
    // Each code in this list, including 0 and codes inside the valid span, raises ErroVORA with
    // the code quoted in the message.
    for (int invalido : {10003, 10016, 10019, 10030, 10000, 10032, 0}) {
        try {
            TTarefa::getOperacaoTextual(invalido);
            FAIL() << invalido;
        } catch (const ErroVORA& e) {
            EXPECT_EQ(std::string(e.what()), "TipoTarefa inválido '" + std::to_string(invalido) + "'.");
        }
    }
}

TEST(CampoFormulario, BackslashesAreDoubledOnTheWire) {
    TCampoFormulario c;
    c.valores().push_back("C:\\dados");
    // In memory the value holds one backslash. The JSON string holds two, which appear as four in
    // the dumped text, and reading the text back halves them again.
    const std::string texto = c.toJSON().dump();
    EXPECT_NE(texto.find(R"("C:\\\\dados")"), std::string::npos) << texto;
    TCampoFormulario lido;
    lido.fromJSON(ordered_json::parse(texto));
    EXPECT_EQ(lido.valores(), std::vector<std::string>{"C:\\dados"});
}

TEST(Log, ARequestDocumentNestedTooDeepStaysText) {
    // Writing such a document back would recurse once per level and overflow the stack.
    const std::string fundo = std::string(200000, '[') + std::string(200000, ']');
    TLog l;
    // The request text is parsed into a document only when it is shallow enough: 64 levels become
    // an array, while 200000 levels stay a string. Writing returns a string that still contains
    // the original text.
    l.fromJSON(ordered_json{{"jsRequisicao", fundo}});
    ASSERT_TRUE(l.jsRequisicao().is_string());
    EXPECT_NE(l.toJSON()["jsRequisicao"].get<std::string>().find(fundo), std::string::npos);

    const std::string raso = std::string(64, '[') + std::string(64, ']');
    TLog r;
    r.fromJSON(ordered_json{{"jsRequisicao", raso}});
    EXPECT_TRUE(r.jsRequisicao().is_array());
}

TEST(Log, RequestDocumentTravelsAsText) {
    TLog vazio;
    // An empty request is written as the text "null". A text holding JSON is parsed when read and
    // written back as compact text, and an object given directly is kept as it is.
    EXPECT_EQ(vazio.toJSON()["jsRequisicao"], "null");

    TLog l;
    l.fromJSON(ordered_json::parse(
        R"({"id":9,"tipo":"10999","dataHora":"16/12/2025 08:30:00","jsRequisicao":"{\"metodo\":\"x\"}"})"));
    EXPECT_EQ(l.tipo(), 10999);
    EXPECT_EQ(l.jsRequisicao()["metodo"], "x");
    EXPECT_EQ(l.toJSON()["jsRequisicao"], R"({"metodo":"x"})");

    TLog nulo;
    nulo.fromJSON(ordered_json::parse(R"({"jsRequisicao":"null"})"));
    EXPECT_TRUE(nulo.jsRequisicao().is_null());
    TLog objeto;
    objeto.fromJSON(ordered_json::parse(R"({"jsRequisicao":{"a":1}})"));
    EXPECT_EQ(objeto.jsRequisicao()["a"], 1);
}

TEST(Mensagem, ReadsFlagsDatesAndSystems) {
    TMensagem m;
    // The text "true" and the numeric text "10002" are converted. A day, month or hour written
    // without a leading zero is read, and the formatters pad it: "1/2/2024" becomes "01/02/2024".
    m.fromJSON(ordered_json::parse(R"({"id":4,"tipo":10002,"data":"1/2/2024","hora":"7:05:00",
        "visualizada":true,"notificada":"true","operacao":"10002",
        "sistemaOrigem":{"id":1,"sigla":"tane","nome":"T"},"sistemaDestino":{"sigla":"VORA"}})"));
    EXPECT_TRUE(m.visualizada());
    EXPECT_TRUE(m.notificada());
    EXPECT_EQ(m.operacao(), tovoraSaidas);
    // The sigla "tane" overrides the document's id of 1 with 10004.
    EXPECT_EQ(m.sistemaOrigem().id(), 10004);
    EXPECT_EQ(vora::formatarData(m.data()), "01/02/2024");
    EXPECT_EQ(vora::formatarHora(m.hora()), "07:05:00");

    TMensagem ruim;
    // An impossible calendar date such as 31 February raises EConvertError.
    EXPECT_THROW(ruim.fromJSON(ordered_json::parse(R"({"data":"31/02/2024"})")), EConvertError);
}

TEST(MensagemAgendamento, EscapedLineBreaksLeaveAsRealOnes) {
    TMensagemAgendamento m;
    m.fromJSON(ordered_json::parse(
        R"({"tipoMensagem":10006,"mensagem":"Executar agora?\\nSim ou não","flags":36})"));
    // mensagem() keeps the escaped backslash-n as two characters. getMensagem and toJSON turn it
    // into a real line break.
    EXPECT_EQ(m.getMensagem(), "Executar agora?\nSim ou não");
    EXPECT_EQ(m.mensagem(), "Executar agora?\\nSim ou não");
    EXPECT_EQ(m.toJSON()["mensagem"], "Executar agora?\nSim ou não");
    EXPECT_EQ(m.tipoMensagem(), 10006);
    EXPECT_EQ(m.flags(), 36);
}

TEST(GenericPair, ScalarsOnlyAndAbsentKeysKeepValues) {
    TConfiguracao c;
    c.setNotificar(true);
    c.setTempoVerificacaoNotificacao(7);
    // The generic pair writes scalar members only, and leaves out booleans and lists. When
    // reading, "12x" becomes 0 and the number 5 becomes the text "5". Keys absent from the
    // document leave 7 and true untouched.
    const ordered_json generico = c.TClasseBase::toJSON();
    EXPECT_FALSE(generico.contains("notificar")); // booleans are the record's own business
    EXPECT_FALSE(generico.contains("sistemasNotificacao"));
    c.fromJSON(ordered_json::parse(R"({"id":"12x","arquivoSom":5})"));
    EXPECT_EQ(c.id(), 0); // unreadable integers become 0
    EXPECT_EQ(c.arquivoSom(), "5");
    EXPECT_EQ(c.tempoVerificacaoNotificacao(), 7);
    EXPECT_TRUE(c.notificar());

    TSincCampos s;
    // Members held as text take numbers as text and write them back as text. The date text
    // "20240131" becomes the integer 20240131.
    s.fromJSON(ordered_json::parse(R"({"tipoOrgaoRegistro":2,"dataBaixa":"20240131","codigoEmpresa":15})"));
    EXPECT_EQ(s.tipoOrgaoRegistro(), "2");
    EXPECT_EQ(s.toJSON()["tipoOrgaoRegistro"], "2");
    EXPECT_EQ(s.dataBaixa(), 20240131);
    EXPECT_EQ(s.codigoEmpresa(), "15");
    TSincronizacao z;
    // "abc" reads as 0 and "12" as 12. sincronizar is a text member, so "TRUE" is kept exactly as
    // written.
    z.fromJSON(ordered_json::parse(R"({"codEmpresaKO":"abc","codEmpresaLU":"12","sincronizar":"TRUE"})"));
    EXPECT_EQ(z.codEmpresaKO(), 0);
    EXPECT_EQ(z.codEmpresaLU(), 12);
    EXPECT_EQ(z.sincronizar(), "TRUE");
}

TEST(Usuario, MissingGroupKeepsTheEmptyOne) {
    TUsuario u;
    // Without a "grupo" key, the user keeps its default group, whose permissions are written as an
    // empty array.
    u.fromJSON(ordered_json::parse(R"({"nome":"Ana","id":3})"));
    EXPECT_EQ(u.toJSON()["grupo"]["permissoes"], ordered_json::array());
    EXPECT_EQ(u.nome(), "Ana");
}

TEST(Textos, LogLabelsAreTwentyOneCharacters) {
    // Blanks included: the log window's column lines up on them.
    const std::pair<int, const char*> rotulos[] = {
        {10001, "Erro                 "}, {10002, "Aviso                "},
        {10003, "Início de Tarefa     "}, {10004, "Fim de Tarefa        "},
        {10005, "Evolução             "}, {10006, "Início de Agendamento"},
        {10007, "Fim de Agendamento   "}, {10008, ""},
        {10999, "------- DEBUG -------"}, {10000, "Não Identificado     "},
        {10009, "Não Identificado     "}, {12345, "Não Identificado     "},
    };
    // Every label is padded to 21 characters, except 10008, which has an empty label. Codes
    // outside the table, such as 10000, 10009 and 12345, share the padded "Não Identificado"
    // label.
    for (auto [tipo, rotulo] : rotulos)
        EXPECT_EQ(vora::rotuloTipoLog(tipo), rotulo) << tipo;
    // Each table maps codes on its own. For 10007, the window table has a text but
    // textoTipoMensagem returns an empty one.
    EXPECT_EQ(vora::textoOperacao(10004), "Cartão de Crédito");
    EXPECT_EQ(vora::textoTipoMensagemJanela(10007), "Erro no Certificado");
    EXPECT_EQ(vora::textoTipoMensagem(10007), "");
    EXPECT_EQ(TConfiguracaoTarefa().caminhoSistemas(), "C:\\QZMARK\\");
}

} // namespace
