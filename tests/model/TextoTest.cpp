// The text helpers the client and the server share.
#include "model/Texto.h"

#include <gtest/gtest.h>

TEST(Texto, TrimCaseFoldAndLength) {
    struct Caso {
        std::string entrada, aparado, maiusculo, minusculo, dobrado;
        size_t caracteres;
    };
    const Caso casos[] = {
        {"", "", "", "", "", 0},
        {" \t\r\n ", "", " \t\r\n ", " \t\r\n ", " \t\r\n ", 5},
        {"  Kora Principal\n", "Kora Principal", "  KORA PRINCIPAL\n", "  kora principal\n",
         "  kora principal\n", 17},
        // Accented letters keep their accents; only dobrarCaixa folds their case.
        {"AÇÃO Éé ç", "AÇÃO Éé ç", "AÇÃO Éé ç", "aÇÃo Éé ç", "ação éé ç", 9},
        {"Relatório × Índice", "Relatório × Índice", "RELATóRIO × ÍNDICE", "relatório × Índice",
         "relatório × índice", 18},
        // A filter never matches a different letter: "a" is not "á".
        {"Á", "Á", "Á", "Á", "á", 1},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(vora::aparar(c.entrada), c.aparado) << c.entrada;
        EXPECT_EQ(vora::maiusculas(c.entrada), c.maiusculo) << c.entrada;
        EXPECT_EQ(vora::minusculas(c.entrada), c.minusculo) << c.entrada;
        EXPECT_EQ(vora::dobrarCaixa(c.entrada), c.dobrado) << c.entrada;
        EXPECT_EQ(vora::caracteres(c.entrada), c.caracteres) << c.entrada;
    }
    EXPECT_NE(vora::dobrarCaixa("Á"), vora::dobrarCaixa("a"));
}
