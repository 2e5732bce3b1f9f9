// Ownership of the generic list, and deep copies through the JSON layout.
#include "model/TListaGenerica.h"
#include "model/TPermissao.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// TContado counts its live instances in a static member, so a test can see which elements the list
// deleted. The counter outlives each test, so every test resets it before use.
struct TContado : TClasseBase {
    static inline int vivos = 0;
    int valor;
    explicit TContado(int v = 0) : valor(v) { ++vivos; }
    ~TContado() override { --vivos; }
};

TEST(ListaGenerica, OwnsItsElements) {
    TContado::vivos = 0;
    {
        TListaGenerica<TContado> l;
        // Add returns the index of the new slot: 0, 1 and 2 here. After Delete(0), the list holds
        // 2 and 3, and index 2 is past the end.
        EXPECT_EQ(l.Add(new TContado(1)), 0);
        EXPECT_EQ(l.Add(new TContado(2)), 1);
        EXPECT_EQ(l.Add(new TContado(3)), 2);
        l.Delete(0);
        EXPECT_EQ(TContado::vivos, 2);
        EXPECT_EQ(l.Get(0)->valor, 2); // later elements move down
        EXPECT_THROW(l.Get(2), std::out_of_range);
        EXPECT_THROW(l.Delete(-1), std::out_of_range);
        EXPECT_EQ(TContado::vivos, 2); // nothing destroyed by a bad index
        // The null pointer takes index 2, and deleting that slot leaves a count of 2.
        l.Add(nullptr);
        l.Delete(2); // a null slot is just removed
        EXPECT_EQ(l.Count(), 2);
    }
    // Destroying the list deletes the two elements it still holds.
    EXPECT_EQ(TContado::vivos, 0);
}

TEST(ListaGenerica, PutHandsTheOldElementToTheCaller) {
    TContado::vivos = 0;
    TContado* antigo = new TContado(1);
    {
        TListaGenerica<TContado> l;
        l.Add(antigo);
        // Put overwrites slot 0 without deleting the element it held, so the test must delete
        // antigo itself. Clear deletes what remains.
        l.Put(0, new TContado(2));
        EXPECT_EQ(TContado::vivos, 2);
    }
    EXPECT_EQ(TContado::vivos, 1); // only the new one went with the list
    EXPECT_EQ(antigo->valor, 1);
    delete antigo;
    TListaGenerica<TContado> l;
    l.Add(new TContado);
    l.Clear();
    EXPECT_EQ(l.Count(), 0);
    EXPECT_EQ(TContado::vivos, 0);
}

TEST(Clonar, CopiesListsAsDistinctRecords) {
    auto* origem = new TPermissao;
    origem->setDescricao("Tudo");
    for (const char* s : {"KORA", "LUVE"}) {
        auto* a = new TAtributoSistema;
        a->Setsigla(s);
        a->setAtributo(taPermitirTudo);
        origem->sistemas().Add(a);
    }
    TPermissao copia;
    origem->clonar(copia);
    ASSERT_EQ(copia.sistemas().Count(), 2);
    // The copy holds its own objects, so deleting origem afterwards must leave every value in the
    // copy readable.
    EXPECT_NE(copia.sistemas().Get(0), origem->sistemas().Get(0));
    delete origem;
    EXPECT_EQ(copia.sistemas().Get(1)->sigla(), "LUVE");
    EXPECT_EQ(copia.sistemas().Get(1)->atributo(), taPermitirTudo);
    EXPECT_EQ(copia.descricao(), "Tudo");
}

} // namespace
