#include <gtest/gtest.h>

#include "tests/backend/ServidorTeste.h"

TEST(Protocolo, HandShakeSemCredenciais) {
    ServidorTeste s;
    auto r = s.bruto("GET", "/datasnap/rest/TLogMetodos/handShake/");
    ASSERT_EQ(r.status, 200) << r.corpo;
    EXPECT_EQ(r.resultado()["servidor"], "VORA");
    EXPECT_EQ(r.resultado()["formatoDataCurta"], "dd/mm/yyyy");
    EXPECT_EQ(r.cabecalho("Cache-Control"), "no-store");
    EXPECT_NE(r.cabecalho("Content-Type").find("application/json"), std::string::npos);
}
