// The listing reader of the synchronisation window against the document reader it replaces: for
// every text, the same rows or the same failure.
#include "client/sync/TLeitorEmpresasSinc.h"
#include "model/ErroVORA.h"
#include "tests/comum/ListagemPorDocumento.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

namespace {

using Linha = TLeitorEmpresasSinc::Linha;
using Resultado = std::variant<std::vector<Linha>, std::string>;

// Renders either outcome as one string, so both readers can be compared with a single EXPECT_EQ
// and a mismatch prints readably. A failure becomes "falha: " plus its message. A row becomes a
// bracketed group holding cnpj and sincronizar, then one "|base,codEmpresa,options" part per
// system. Example: a row with only cnpj "1" gives "[1|", then "|,,-" for each system, then "]".
std::string mostrar(const Resultado& r) {
    if (const auto* erro = std::get_if<std::string>(&r)) return "falha: " + *erro;
    std::string t;
    for (const Linha& l : std::get<std::vector<Linha>>(r)) {
        t += "[" + l.cnpj + "|" + l.sincronizar;
        for (int s = 0; s < TLeitorEmpresasSinc::sistemas; ++s)
            t += "|" + l.base[s] + "," + l.codEmpresa[s] + "," +
                 (l.temOpcoes[s] ? std::to_string(l.opcoes[s]) : std::string("-"));
        t += "]";
    }
    return t;
}

// Turns an ErroVORA into the string alternative holding its what() text, which is the same shape
// listagemPorDocumento returns, so failures compare by message. Other exception types escape and
// fail the test.
Resultado peloLeitor(const std::string& texto) {
    try {
        return TLeitorEmpresasSinc::ler(texto);
    } catch (const ErroVORA& e) {
        return std::string(e.what());
    }
}

// aninhado(2, "1") gives "[[1]]". With an empty inner text it is n empty arrays nested inside one
// another.
std::string aninhado(int n, const std::string& dentro) {
    return std::string(static_cast<size_t>(n), '[') + dentro + std::string(static_cast<size_t>(n), ']');
}

// Puts the members in one row object inside the listing inside "result", so the row sits four
// containers deep. For example, comLinha(R"("cnpj":"1")") is {"result":[[{"cnpj":"1"}]]}.
std::string comLinha(const std::string& membros) {
    return R"({"result":[[{)" + membros + R"(}]]})";
}

} // namespace

TEST(LeitorEmpresasSinc, ReadsAListingAsTheServerWritesIt) {
    const std::string texto =
        R"({"result":[[{"sistema":"","base":"","sincronizar":"TRUE","cnpj":"11222333000181","baseKO":"BASE1",)"
        R"("codEmpresaKO":12,"baseLU":"NENHUM*RESULTADO","codEmpresaLU":0,"baseTA":"MAIS*DE*1*RESULTADO",)"
        R"("codEmpresaTA":0,"baseWE":"BASE2","codEmpresaWE":7,"baseMI":"NENHUM*RESULTADO","codEmpresaMI":0,)"
        R"("codEmpresa":0,"sincronizacaoInicial":"","quantidadeOpcoesLU":3,"quantidadeOpcoesMI":1}]]})";
    const auto linhas = TLeitorEmpresasSinc::ler(texto);
    ASSERT_EQ(linhas.size(), 1u);
    const Linha& l = linhas[0];
    EXPECT_EQ(l.cnpj, "11222333000181");
    EXPECT_EQ(l.sincronizar, "TRUE");
    // Slots follow the suffixes KO, LU, TA, WE, MI in that order, so baseWE's "BASE2" lands at
    // index 3.
    EXPECT_EQ(l.base, (std::array<std::string, 5>{"BASE1", "NENHUM*RESULTADO", "MAIS*DE*1*RESULTADO", "BASE2",
                                                  "NENHUM*RESULTADO"}));
    // Numeric codes are kept as their JSON text, so 12 becomes "12".
    EXPECT_EQ(l.codEmpresa, (std::array<std::string, 5>{"12", "0", "0", "7", "0"}));
    // temOpcoes is true only where a quantidadeOpcoes member was present, which is LU and MI here.
    // The other slots keep opcoes at 0.
    EXPECT_EQ(l.temOpcoes, (std::array<bool, 5>{false, true, false, false, true}));
    EXPECT_EQ(l.opcoes, (std::array<int32_t, 5>{0, 3, 0, 0, 1}));
    // Beyond the field checks, the same text must give the same rendering through the document
    // reader.
    EXPECT_EQ(mostrar(peloLeitor(texto)), mostrar(listagemPorDocumento(texto)));
}

// Agreement is the whole check: for each text, both readers must produce the same rows or the same
// failure message, so no expected output is written by hand.
TEST(LeitorEmpresasSinc, AgreesWithTheDocumentReaderOnEveryText) {
    const std::vector<std::string> textos = {
        // Members in any order, unknown ones of every kind, absent ones.
        comLinha(R"("baseMI":"B","x":{"y":[1,{"z":null}]},"cnpj":"1","w":[],"v":true,"u":-1.5e3)"),
        comLinha(R"("codEmpresaKO":12,"codEmpresaKO":13,"cnpj":"a","cnpj":"b")"),
        R"({"result":[[{}, 5, "texto", null, [], {"cnpj":"9"}]]})",
        // Escaped and non-ASCII text.
        comLinha(R"("cnpj":"\u00e7\u00E3o \"x\" \\ \/ \b\f\n\r\t \ud83d\ude00","baseKO":"Ação ✓ 😀")"),
        comLinha(R"("baseKO":"\u0000")"),
        // Values that are not strings become their JSON form, as a record reads them.
        comLinha(R"("codEmpresaKO":-0,"codEmpresaLU":-12,"codEmpresaTA":1.0,"codEmpresaWE":2.5e-1,)"
                 R"("codEmpresaMI":18446744073709551615,"baseKO":18446744073709551616,)"
                 R"("baseLU":-9223372036854775809,"baseTA":1e400,"baseWE":null,"baseMI":false,)"
                 R"("cnpj":{"a":[1,"b"]},"sincronizar":[true])"),
        // Option counts in every form a record accepts or refuses.
        comLinha(R"("quantidadeOpcoesKO":" +4 ","quantidadeOpcoesLU":2.0,"quantidadeOpcoesTA":"x",)"
                 R"("quantidadeOpcoesWE":null,"quantidadeOpcoesMI":4294967296)"),
        comLinha(
            R"("quantidadeOpcoesKO":-2147483648,"quantidadeOpcoesLU":2147483648,"quantidadeOpcoesTA":[])"),
        // The return value is the last element of "result"; other members are ignored.
        R"({"x":1,"result":[[{"cnpj":"1"}],[{"cnpj":"2"},{"cnpj":"3"}]],"y":[]})",
        R"({"result":[[{"cnpj":"1"}],5]})",
        R"({"result":[]})",
        R"({"result":[[]]})",
        R"({"result":[[{"cnpj":"1"}]],"result":[[{"cnpj":"2"}]]})",
        " \t\r\n{ \"result\" : [ [ { \"cnpj\" : \"1\" } ] ] } \n",
        "\xEF\xBB\xBF{\"result\":[[]]}",
        // Failures: the server's text, or an invalid answer.
        R"({"error":"Acesso negado."})",
        R"({"result":[[]],"error":{"codigo":5}})",
        R"({"error":1.5,"result":[[]]})",
        R"({"result":{}})",
        R"({"result":[[]],"result":5})",
        R"({"resultado":[[]]})",
        R"([[{"cnpj":"1"}]])",
        "",
        "   ",
        "null",
        R"({"result":[[{"cnpj":"1"}]]} x)",
        R"({"result":[[{"cnpj":"1"}]])",
        R"({"result":[[{"cnpj":"1"},]]})",
        R"({"result":[[{"cnpj" "1"}]]})",
        R"({"result":[[{"cnpj":01}]]})",
        R"({"result":[[{"cnpj":1.}]]})",
        R"({"result":[[{"cnpj":-}]]})",
        R"({"result":[[{"cnpj":1e}]]})",
        R"({"result":[[{"cnpj":tru}]]})",
        R"({"result":[[{"cnpj":"\x"}]]})",
        R"({"result":[[{"cnpj":"\u12"}]]})",
        R"({"result":[[{"cnpj":"\ud800"}]]})",
        R"({"result":[[{"cnpj":"\udc00"}]]})",
        R"({"result":[[{"cnpj":"\ud800\u0041"}]]})",
        "{\"result\":[[{\"cnpj\":\"a\tb\"}]]}",
        "{\"result\":[[{\"cnpj\":\"\xC0\xAF\"}]]}",
        "{\"result\":[[{\"cnpj\":\"\xED\xA0\x80\"}]]}",
        "{\"result\":[[{\"cnpj\":\"\xF4\x90\x80\x80\"}]]}",
        "{\"result\":[[{\"cnpj\":\"\xE2\x82\"}]]}",
        "{\"result\":[[{\"cnpj\":\"\xFF\"}]]}",
        "\xEF\xBB{\"result\":[[]]}",
        std::string("{\"result\":[[]]}\0", 16),
        // Depth: the document reader's limit, inside a row and around the listing.
        comLinha("\"x\":" + aninhado(60, "1")),
        comLinha("\"x\":" + aninhado(61, "1")),
        comLinha("\"x\":" + aninhado(61, "")),
        comLinha("\"x\":" + aninhado(62, "")),
        comLinha("\"cnpj\":" + aninhado(61, "")),
        R"({"result":)" + aninhado(64, "") + "}",
        R"({"result":)" + aninhado(66, "") + "}",
    };
    // The input text is streamed on failure, so the report names the case that failed.
    for (const std::string& t : textos)
        EXPECT_EQ(mostrar(peloLeitor(t)), mostrar(listagemPorDocumento(t))) << t;
}

// Unlike the agreement test, this one pins the limit itself. It also checks that lerJsonLimitado
// discards exactly the texts the listing reader refuses.
TEST(LeitorEmpresasSinc, DepthLimitIsTheDocumentReaders) {
    // Deep enough to be refused by both, and just inside the limit for both.
    const std::string fundo = comLinha("\"x\":" + aninhado(200, ""));
    EXPECT_EQ(mostrar(peloLeitor(fundo)), "falha: Resposta inválida do servidor.");
    EXPECT_TRUE(vora::lerJsonLimitado(fundo).is_discarded());
    // At the limit: 64 levels counting the envelope, "result", the listing and the row.
    const std::string noLimite = comLinha("\"x\":" + aninhado(60, "1"));
    EXPECT_EQ(TLeitorEmpresasSinc::ler(noLimite).size(), 1u);
    EXPECT_FALSE(vora::lerJsonLimitado(noLimite).is_discarded());
    // 61 arrays make 65 levels, one past the limit, so both readers must refuse.
    const std::string alemDoLimite = comLinha("\"x\":" + aninhado(61, "1"));
    EXPECT_EQ(mostrar(peloLeitor(alemDoLimite)), "falha: Resposta inválida do servidor.");
    EXPECT_TRUE(vora::lerJsonLimitado(alemDoLimite).is_discarded());
    // 30 arrays make 34 levels, well inside the limit, where the rendering must also match the
    // document reader's.
    const std::string raso = comLinha("\"x\":" + aninhado(30, "1"));
    EXPECT_EQ(mostrar(peloLeitor(raso)), mostrar(listagemPorDocumento(raso)));
    EXPECT_FALSE(vora::lerJsonLimitado(raso).is_discarded());
}
