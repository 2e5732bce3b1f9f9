/*
 * Checks the task-type catalogue through its static lookups. It covers the display text of each
 * type code, the ErroVORA raised for codes outside the catalogue, whether a type can be created,
 * the field definitions a type's document starts with, and the system a type belongs to. Expected
 * values are written out literally, so any change to a type's text, field list, field key order or
 * system link fails here.
 */
#include <gtest/gtest.h>

#include "backend/tarefas/TCatalogoTarefas.h"
#include "model/ErroVORA.h"

TEST(TarefaCatalogo, TextosECodigosInvalidos) {
    EXPECT_EQ(TCatalogoTarefas::texto(10004), "Cópia de Segurança - Backup");
    EXPECT_EQ(TCatalogoTarefas::texto(10030), "Download NFCom Distribuição SAT/SC");
    // Each code must throw ErroVORA with the exact quoted message. Reaching ADD_FAILURE means
    // texto returned instead of throwing. Zero is included so it is checked like any other unknown
    // code.
    for (int c : {10003, 10016, 10019, 10000, 10032, 0}) {
        try {
            TCatalogoTarefas::texto(c);
            ADD_FAILURE() << c;
        } catch (const ErroVORA& e) {
            EXPECT_EQ(std::string(e.what()), "TipoTarefa inválido '" + std::to_string(c) + "'.");
        }
    }
    // criavel is separate from texto: 10018 is refused while 10030, which has a text above, is
    // accepted.
    EXPECT_FALSE(TCatalogoTarefas::criavel(10018));
    EXPECT_TRUE(TCatalogoTarefas::criavel(10030));
    EXPECT_EQ(TCatalogoTarefas::tiposConhecidos().size(), 27u);
}

TEST(TarefaCatalogo, CamposDoBackupAlinhadosComOsSistemas) {
    auto c = TCatalogoTarefas::campos(10004);
    ASSERT_EQ(c.size(), 9u);
    EXPECT_EQ(c[0]["definicao"]["nome"], "comboSistemas");
    EXPECT_EQ(c[0]["definicao"]["opcoes"].size(), 6u);
    EXPECT_EQ(c[0]["definicao"]["opcoes"][5]["texto"], "VORA-Robô");
    EXPECT_EQ(c[0]["definicao"]["requerido"], true);
    EXPECT_EQ(c[2]["definicao"]["tamanhoEntrada"], 255);
    EXPECT_EQ(c[2]["definicao"]["requerido"], true);
    EXPECT_EQ(c[4]["valores"], nlohmann::ordered_json::array({"FALSE"}));
    EXPECT_EQ(c[1]["valores"], nlohmann::ordered_json::array());
    // Key order of a field definition is the documented one.
    std::vector<std::string> chaves;
    // items() on ordered_json walks keys in insertion order, so this compares the exact order in
    // which the catalogue builds a definition.
    for (auto& [k, v] : c[0]["definicao"].items())
        chaves.push_back(k);
    EXPECT_EQ(chaves,
              (std::vector<std::string>{"nome", "titulo", "tamanho", "tamanhoEntrada", "MaxVal", "minVal",
                                        "tabela", "estrutura", "tipo", "requerido", "opcoes"}));
    EXPECT_EQ(TCatalogoTarefas::sistema(10004), 10008);
    EXPECT_EQ(TCatalogoTarefas::sistema(10014), 10003);
}

TEST(TarefaCatalogo, OutrosConjuntos) {
    auto i = TCatalogoTarefas::campos(10006);
    ASSERT_EQ(i.size(), 5u);
    EXPECT_EQ(i[0]["definicao"]["opcoes"][1]["indiceOpcao"], 10002);
    EXPECT_EQ(TCatalogoTarefas::campos(10010)[0]["definicao"]["tamanhoEntrada"], 1000);
    EXPECT_EQ(TCatalogoTarefas::campos(10017)[3]["valores"][0], "TRUE");
    EXPECT_EQ(TCatalogoTarefas::campos(10014)[0]["definicao"]["opcoes"][0]["indiceOpcao"], 10002);
    // A type with no fields gives an empty list rather than throwing.
    EXPECT_TRUE(TCatalogoTarefas::campos(10002).empty());
    EXPECT_EQ(TCatalogoTarefas::sistemaJson(10010)["sigla"], "INT");
}
