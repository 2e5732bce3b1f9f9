#include <gtest/gtest.h>

#include "backend/RespostasLembradas.h"

namespace {
std::string corpo(size_t bytes, char c) {
    return std::string(bytes, c);
}
} // namespace

// Only the generation an answer was read at gives it back; a newer one drops everything older;
// within one generation the oldest answers make room for a new one.
TEST(RespostasLembradas, GeracaoELimite) {
    RespostasLembradas r(100);
    r.guardar("a", 5, corpo(40, 'a'));
    ASSERT_TRUE(r.ler("a", 5));
    EXPECT_EQ(*r.ler("a", 5), std::string(40, 'a'));
    EXPECT_FALSE(r.ler("a", 6));
    EXPECT_FALSE(r.ler("b", 5));

    // Read before a write that has been kept since: never kept.
    r.guardar("b", 4, corpo(10, 'b'));
    EXPECT_FALSE(r.ler("b", 4));
    EXPECT_FALSE(r.ler("b", 5));

    r.guardar("b", 5, corpo(40, 'b'));
    r.guardar("c", 5, corpo(40, 'c')); // 120 > 100: "a", the oldest, goes
    EXPECT_FALSE(r.ler("a", 5));
    EXPECT_TRUE(r.ler("b", 5));
    EXPECT_TRUE(r.ler("c", 5));
    EXPECT_EQ(r.bytes(), 80u);

    r.guardar("b", 5, corpo(30, 'B')); // the same call again replaces its answer
    EXPECT_EQ(*r.ler("b", 5), std::string(30, 'B'));
    EXPECT_EQ(r.bytes(), 70u);

    r.guardar("grande", 5, corpo(101, 'g')); // larger than the whole room: not kept, nothing dropped
    EXPECT_FALSE(r.ler("grande", 5));
    EXPECT_EQ(r.bytes(), 70u);

    r.guardar("d", 7, corpo(5, 'd')); // a new generation: the older answers are gone
    EXPECT_FALSE(r.ler("b", 5));
    EXPECT_FALSE(r.ler("c", 7));
    EXPECT_TRUE(r.ler("d", 7));
    EXPECT_EQ(r.bytes(), 5u);
}
