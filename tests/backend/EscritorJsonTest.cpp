/*
 * Tests that EscritorJson, which appends JSON text to a caller-owned std::string, produces exactly
 * the bytes that nlohmann's ordered_json dump gives for the same value. The writer is driven by
 * paired open/close calls and key calls, and it must place commas and colons itself. Each test
 * builds the expected document separately and compares whole strings. Texts with broken UTF-8,
 * nested structures, and fragments written once and pasted several times are each checked this
 * way.
 */
#include "backend/EscritorJson.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

using nlohmann::ordered_json;

namespace {
std::string comoDump(const ordered_json& j) {
    return j.dump(-1, ' ', true, ordered_json::error_handler_t::replace);
}
} // namespace

// Every text writes the bytes the server's documents are dumped with, broken UTF-8 included.
TEST(EscritorJson, TextosComoODump) {
    // The explicit length 14 keeps the embedded NUL, which a plain literal would cut off. The
    // later cases cover a lone lead byte, 0xFF, a truncated sequence, an overlong form, a
    // surrogate, a code point above U+10FFFF, and broken sequences at the start and end of the
    // text.
    const std::string casos[] = {
        "",
        "texto simples 123",
        "aspas \" e barra \\ e /",
        std::string("nulo \0 no meio", 14),
        "controle \x01\x08\t\n\x0b\x0c\r\x1f fim",
        "apagar \x7f",
        "Preservação dos Logs — São Paulo",
        "emoji \xF0\x9F\x98\x80 e \xE2\x82\xAC",
        "solto \xC3 no meio",
        "byte \xFF inválido",
        "cortado no fim \xE2\x82",
        "longo demais \xC0\xAF",
        "metade de par \xED\xA0\x80 x",
        "acima do limite \xF4\x90\x80\x80",
        "\xE2\x82\xE2\x82\xAC",
        "\xF0\x9F\x98",
    };
    for (const auto& c : casos) {
        std::string s;
        EscritorJson(s).texto(c);
        // The streamed dump is printed only when a case fails, to show which input differed.
        EXPECT_EQ(s, comoDump(ordered_json(c)))
            << ordered_json(c).dump(-1, ' ', true, ordered_json::error_handler_t::replace);
    }
}

// Commas, keys, nesting and the scalar kinds come out as the document would have them.
TEST(EscritorJson, EstruturaComoODocumento) {
    ordered_json esperado = ordered_json::array();
    esperado.push_back({{"id", 10001},
                        {"nome", "Ação"},
                        {"ativo", true},
                        {"vazio", nullptr},
                        {"lista", ordered_json::array({1, -2, std::numeric_limits<int64_t>::min()})},
                        {"objetoVazio", ordered_json::object()},
                        {"vetorVazio", ordered_json::array()},
                        {"definicao", {{"campo", "x"}, {"opcoes", {"a", "b"}}}}});
    esperado.push_back(ordered_json::object());
    esperado.push_back(false);

    std::string s;
    EscritorJson e(s);
    // Keys come either through chave followed by a value call, or through the two-argument forms
    // that write key and value together. The writer tracks nesting to know when a comma is due.
    e.abrirVetor();
    e.abrirObjeto();
    e.inteiro("id", 10001);
    e.texto("nome", "Ação");
    e.chave("ativo");
    e.booleano(true);
    e.chave("vazio");
    e.nulo();
    e.chave("lista");
    e.abrirVetor();
    e.inteiro(1);
    e.inteiro(-2);
    // The most negative int64 has no positive counterpart, so it checks that digits come out
    // without negating the value.
    e.inteiro(std::numeric_limits<int64_t>::min());
    e.fecharVetor();
    e.chave("objetoVazio");
    e.abrirObjeto();
    e.fecharObjeto();
    e.chave("vetorVazio");
    e.abrirVetor();
    e.fecharVetor();
    e.chave("definicao");
    // A whole ordered_json value is inserted as the value of the pending key.
    e.documento(esperado[0]["definicao"]);
    e.fecharObjeto();
    e.abrirObjeto();
    e.fecharObjeto();
    e.booleano(false);
    e.fecharVetor();
    EXPECT_EQ(s, comoDump(esperado));
}

// A value (or a key) written once and copied into several places reads as the document with it
// repeated.
TEST(EscritorJson, ValorJaEscritoRepetido) {
    const ordered_json tarefa{
        {"id", 10101}, {"descricao", "Cópia \"diária\""}, {"campos", ordered_json::array()}};
    std::string pronto;
    // The document is serialised once here, then reused verbatim as array elements below.
    EscritorJson(pronto).documento(tarefa);

    ordered_json esperado = ordered_json::array();
    std::string s;
    EscritorJson e(s);
    e.abrirVetor();
    for (int i = 0; i < 3; ++i) {
        esperado.push_back({{"id", i}, {"tarefas", {tarefa, tarefa}}});
        e.abrirObjeto();
        e.inteiro("id", i);
        // A key escaped once and written again as it is.
        static const std::string tarefas = EscritorJson::escrita("tarefas");
        e.chaveEscrita(tarefas);
        e.abrirVetor();
        e.escrito(pronto);
        e.escrito(pronto);
        e.fecharVetor();
        e.fecharObjeto();
    }
    e.fecharVetor();
    EXPECT_EQ(s, comoDump(esperado));
}
