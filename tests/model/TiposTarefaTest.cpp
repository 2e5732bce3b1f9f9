#include <gtest/gtest.h>

#include "model/TTiposTarefa.h"

#include <set>
#include <string>

// The table's rows agree with each other: one row a code, an entry of the catalogue window
// whole, a field named once in its type.
TEST(TiposTarefa, CadaLinhaCoerente) {
    std::set<TipoTarefa> codigos;
    std::set<std::string> botoes;
    for (const TTiposTarefa::Tipo& t : TTiposTarefa::todos()) {
        EXPECT_TRUE(codigos.insert(t.codigo).second) << t.codigo;
        EXPECT_EQ(TTiposTarefa::tipo(t.codigo), &t);
        if (t.criavel || t.nomeNoRegistro) {
            EXPECT_NE(t.nome, nullptr) << t.codigo;
        }
        const bool noCatalogo = t.grupo != TTiposTarefa::Grupo::nenhum;
        EXPECT_EQ(noCatalogo, t.criavel) << t.codigo;
        EXPECT_EQ(t.botao != nullptr && t.legenda != nullptr && t.tituloEditor != nullptr, noCatalogo)
            << t.codigo;
        if (t.botao) {
            EXPECT_TRUE(botoes.insert(t.botao).second) << t.botao;
        }
        if (!t.campos) continue;
        std::set<std::string> nomes;
        for (const auto& f : t.campos())
            EXPECT_TRUE(nomes.insert(f["definicao"]["nome"].get<std::string>()).second) << t.codigo;
    }
    EXPECT_EQ(TTiposTarefa::tipo(10016), nullptr);
    EXPECT_EQ(TTiposTarefa::nome(ttNotasSat), nullptr);
}
