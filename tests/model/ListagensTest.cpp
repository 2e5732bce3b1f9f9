// The schedules and task listings read straight from the answer's text (TListagens) against the
// document path they replace: for every text, the same records or the same failure.
#include "model/TAgenda.h"
#include "model/TListagens.h"
#include "model/TTarefa.h"
#include "tests/comum/RegistrosPorDocumento.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

template <class T, class Ler> ResultadoListagem peloLeitor(const std::string& texto, Ler ler) {
    std::string copia = texto;
    return resultadoDe([&] { return registrosEscritos(*ler(copia)); });
}

std::string mostrar(const ResultadoListagem& r) {
    if (r.falhou) return "falha (" + r.tipoFalha + "): " + r.falha;
    std::string t;
    for (const std::string& x : r.registros)
        t += x + "\n";
    return t;
}

const std::string tarefa =
    R"({"id":7,"descricao":"Backup \"diário\" – ç","sistema":{"id":10008,"sigla":"BKP","nome":"Backup","visivel":false},)"
    R"("tipoTarefa":10004,"campos":[{"definicao":{"tipo":3,"nome":"PASTA","titulo":"Pasta","requerido":true,)"
    R"("tamanho":200,"tamanhoEntrada":50,"MaxVal":0,"minVal":0,"opcoes":[{"texto":"A","indiceOpcao":0},)"
    R"({"texto":"B","indiceOpcao":1}],"tabela":"","estrutura":""},"valores":["C:\\\\dados","x"]}],)"
    R"("base":"BASE1","listaCodigosEmpresas":["1","22"]})";

std::string agenda(const std::string& membros = "") {
    return R"({"id":3,"descricao":"Noite","dataAtual":"17/12/2026","horaAtual":"11:00:00","tentadas":1,)"
           R"("numeroTentativas":3,"idAgendamentoTemporario":0,"tarefas":[)" +
           tarefa + R"(],"tipoPeriodicidade":2,"hora":"23:30:00","data":"17/12/2026","tipoAgendamento":0)" +
           membros + "}";
}

std::string resposta(const std::string& lista) {
    return R"({"result":[)" + lista + "]}";
}

} // namespace

TEST(Listagens, ReadTheRecordsAsTheServerWritesThem) {
    std::string texto = resposta("[" + agenda() + "," + agenda() + "]");
    const auto agendas = TListagens::agendas(texto);
    ASSERT_EQ(agendas->Count(), 2);
    const TAgenda& a = *agendas->Get(1);
    EXPECT_EQ(a.id(), 3);
    EXPECT_EQ(a.descricao(), "Noite");
    EXPECT_EQ(a.tentadas(), 1);
    EXPECT_EQ(a.tipoPeriodicidade(), 2);
    ASSERT_EQ(a.tarefas().Count(), 1);
    const TTarefa& t = *a.tarefas().Get(0);
    EXPECT_EQ(t.descricao(), "Backup \"diário\" – ç");
    EXPECT_EQ(t.sistema().sigla(), "BKP");
    EXPECT_EQ(t.sistema().id(), 10008);
    ASSERT_EQ(t.campos().Count(), 1);
    EXPECT_EQ(t.campos().Get(0)->definicao().nome(), "PASTA");
    EXPECT_TRUE(t.campos().Get(0)->definicao().requerido());
    EXPECT_EQ(t.campos().Get(0)->definicao().opcoes().Count(), 2);
    EXPECT_EQ(t.campos().Get(0)->valores(), (std::vector<std::string>{"C:\\dados", "x"}));
    EXPECT_EQ(t.listaCodigosEmpresas(), (std::vector<std::string>{"1", "22"}));
    EXPECT_EQ(mostrar(peloLeitor<TAgenda>(texto, &TListagens::agendas)),
              mostrar(registrosPorDocumento<TAgenda>(texto)));
}

TEST(Listagens, AgreeWithTheDocumentPathOnEveryText) {
    const std::string semHora = R"({"id":1,"hora":"","data":"")";
    // Texts for both listings: the schedules listing reads each element as a schedule, the task
    // listing as a task.
    const std::vector<std::string> textos = {
        resposta("[" + agenda() + "]"),
        resposta("[" + tarefa + "," + tarefa + "]"),
        // Forms the server does not write, read through the document: a repeated member (the
        // last counts), texts for numbers and numbers for texts, out-of-range numbers, a record
        // or member of another kind.
        resposta("[" + agenda(R"(,"descricao":"outra","tarefas":[])") + "]"),
        resposta(
            R"([{"id":" 12 ","descricao":5,"tentadas":2.0,"numeroTentativas":4294967296,"tipoAgendamento":true}])"),
        resposta(R"([{"id":7,"sistema":{"id":"10003","sigla":"kora"},"tipoTarefa":-0,"base":null}])"),
        resposta(R"([{"id":7,"sistema":{"sigla":"KORA","id":5,"nome":"N","visivel":"true"}}])"),
        resposta(R"([{"sistema":5,"campos":{},"listaCodigosEmpresas":[1,"2",null]}])"),
        resposta(
            R"([{"campos":[5,{"definicao":[],"valores":["a\\\\b",7]},{"definicao":{"opcoes":[1,{}],"requerido":"true"}}]}])"),
        resposta(R"([{"tarefas":5},7,"x",null,[]])"),
        resposta(R"([{"tarefas":[5,{"id":2,"id":3}],"x":{"y":[1,{"z":null}]}}])"),
        // Failures a record's reading raises: the first record's, and within a schedule its tasks'
        // before its date's.
        resposta(R"([{"id":1,"sistema":{"id":"x"}}])"),
        resposta(R"([{"id":1,"sistema":{"id":2147483648}}])"),
        resposta("[" + semHora + "}]"),
        resposta(R"([{"data":"99/99/9999","tarefas":[{"sistema":{"id":"y"}}]}])"),
        resposta(R"([{"data":"99/99/9999"},{"sistema":{"id":"z"}}])"),
        // ... but only for the return value, and after the server's error and an invalid text.
        R"({"result":[[{"sistema":{"id":"x"}}],[]]})",
        R"({"result":[[{"sistema":{"id":"x"}}]],"error":"Acesso negado."})",
        R"({"result":[[{"sistema":{"id":"x"}}]] x)",
        R"({"result":[[{"sistema":{"id":"x"}},]]})",
        // The envelope.
        R"({"result":[[{"id":1}],[{"id":2}]],"y":[]})",
        R"({"result":[[{"id":1}]],"result":[[{"id":2}]]})",
        R"({"result":[]})",
        R"({"result":[5]})",
        R"({"result":{}})",
        R"({"error":{"codigo":5}})",
        R"([[{"id":1}]])",
        "",
        "\xEF\xBB\xBF{\"result\":[[{\"id\":1}]]}",
        std::string("{\"result\":[[{\"id\":1}]]}\0x", 26),
        "{\"result\":[[{\"descricao\":\"\xC0\xAF\"}]]}",
        R"({"result":[[{"descricao":"\ud800"}]]})",
        R"({"result":[[{"id":01}]]})",
        // Depth: the document reader's limit inside a record.
        resposta("[{\"x\":" + std::string(60, '[') + std::string(60, ']') + "}]"),
        resposta("[{\"x\":" + std::string(61, '[') + "1" + std::string(61, ']') + "}]"),
        resposta("[{\"campos\":[{\"definicao\":{\"x\":" + std::string(58, '[') + std::string(58, ']') +
                 "}}]}]"),
        resposta("[{\"campos\":[{\"definicao\":{\"x\":" + std::string(59, '[') + "1" + std::string(59, ']') +
                 "}}]}]"),
    };
    for (const std::string& t : textos) {
        EXPECT_EQ(mostrar(peloLeitor<TAgenda>(t, &TListagens::agendas)),
                  mostrar(registrosPorDocumento<TAgenda>(t)))
            << t;
        EXPECT_EQ(mostrar(peloLeitor<TTarefa>(t, &TListagens::tarefas)),
                  mostrar(registrosPorDocumento<TTarefa>(t)))
            << t;
    }
}
