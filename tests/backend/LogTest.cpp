/*
 * Covers the server log over HTTP. inserirLog writes entries. getMensagensDoLog returns entries in
 * ascending id order, at most log_page_limit of them: the newest ones when given -5, or those
 * after a given id. getLogPorPeriodo filters by calendar day and rejects a reversed or unreadable
 * range.
 */
#include <gtest/gtest.h>

#include "backend/DataHora.h"
#include "tests/backend/ServidorTeste.h"

using json = nlohmann::ordered_json;

TEST(Log, EntradasNovasEmOrdemComLimite) {
    // A limit of 10 with 25 entries written forces the page limit to apply.
    ServidorTeste s(ServidorTeste::Opcoes{{"log_page_limit", "10"}});
    for (int i = 0; i < 25; ++i) {
        auto r = s.post("TLogMetodos", "inserirLog",
                        json{{"mensagem", "Entrada " + std::to_string(i)}, {"tipo", 10005}});
        ASSERT_EQ(r.corpo, R"({"result":[]})");
    }
    auto todas = s.get("TLogMetodos", "getMensagensDoLog", {"-5"}).resultado()["mensagens"];
    ASSERT_EQ(todas.size(), 10u); // the newest ten, ascending
    EXPECT_EQ(todas[9]["mensagem"], "Entrada 24");
    EXPECT_LT(todas[0]["id"].get<int>(), todas[9]["id"].get<int>());
    // The entry at index 7 of the ten leaves only indexes 8 and 9 after it, so two entries are
    // expected.
    int ultimo = todas[7]["id"];
    auto depois =
        s.get("TLogMetodos", "getMensagensDoLog", {std::to_string(ultimo)}).resultado()["mensagens"];
    ASSERT_EQ(depois.size(), 2u);
    const json& e = depois[0];
    std::vector<std::string> chaves;
    for (auto it = e.begin(); it != e.end(); ++it)
        chaves.push_back(it.key());
    // The field order is checked as well, which ordered_json keeps as inserted.
    EXPECT_EQ(chaves,
              (std::vector<std::string>{"id", "mensagem", "codigoHistoricoAgendamento",
                                        "codigoHistoricoTarefa", "tipo", "dataHora", "jsRequisicao"}));
    EXPECT_EQ(e["tipo"], 10005);
    EXPECT_TRUE(e["jsRequisicao"].is_string());
    // An empty message is refused with 500.
    EXPECT_EQ(s.post("TLogMetodos", "inserirLog", json{{"mensagem", ""}}).status, 500);
}

TEST(Log, PorPeriodo) {
    ServidorTeste s;
    // A set clock: the day cannot turn between writing and asking.
    DataHora d;
    d.ano = 2026;
    d.mes = 12;
    d.dia = 16;
    d.hora = 23;
    d.minuto = 59;
    d.segundo = 59;
    // 23:59:59 plus one second puts the second entry at 00:00:00 on the 17th, on the other side of
    // the day boundary.
    s.ctx().relogio().fixar(d.paraPonto());
    s.post("TLogMetodos", "inserirLog", json{{"mensagem", "No dia 16"}});
    s.ctx().relogio().avancar(std::chrono::seconds(1));
    s.post("TLogMetodos", "inserirLog", json{{"mensagem", "No dia 17"}});
    auto r = s.get("TLogMetodos", "getLogPorPeriodo", {"16/12/2026", "16/12/2026"});
    ASSERT_EQ(r.status, 200) << r.corpo;
    std::vector<std::string> textos;
    for (const auto& e : r.resultado())
        if (e["mensagem"].get<std::string>().starts_with("No dia")) textos.push_back(e["mensagem"]);
    EXPECT_EQ(textos, std::vector<std::string>{"No dia 16"});
    // A start after the end and an unreadable date both give 400; a valid range with no entries
    // gives an empty list.
    EXPECT_EQ(s.get("TLogMetodos", "getLogPorPeriodo", {"02/01/2025", "01/01/2025"}).status, 400);
    EXPECT_EQ(s.get("TLogMetodos", "getLogPorPeriodo", {"x", "01/01/2025"}).status, 400);
    EXPECT_TRUE(s.get("TLogMetodos", "getLogPorPeriodo", {"01/01/2020", "02/01/2020"}).resultado().empty());
}
