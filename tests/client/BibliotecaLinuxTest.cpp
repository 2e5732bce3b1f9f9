#include "client/platform/TBibliotecaLinux.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

// The loader behind libcurl and libsodium: functions bound by name, every failure handed to the
// caller's own error with its reason.
TEST(BibliotecaLinux, BindsByNameAndHandsFailuresToTheCaller) {
    std::vector<std::string> falhas;
    const auto falha = [&falhas](const std::string& motivo) {
        falhas.push_back(motivo);
        throw std::runtime_error(motivo);
    };
    EXPECT_THROW(TBibliotecaLinux("libvora-inexistente.so.9", falha), std::runtime_error);
    ASSERT_EQ(falhas.size(), 1u);
    EXPECT_NE(falhas[0].find("libvora-inexistente.so.9"), std::string::npos) << falhas[0];

    const TBibliotecaLinux libc("libc.so.6", falha);
    std::size_t (*comprimento)(const char*) = nullptr;
    libc.resolver(comprimento, "strlen");
    ASSERT_NE(comprimento, nullptr);
    EXPECT_EQ(comprimento("VORA"), 4u);
    int (*ausente)() = nullptr;
    EXPECT_THROW(libc.resolver(ausente, "vora_funcao_inexistente"), std::runtime_error);
    EXPECT_EQ(falhas.back(), "vora_funcao_inexistente não encontrada");
}
