#pragma once
// Small text helpers shared by the client and the server, so that trimming, letter case and
// length limits read the same everywhere. Texts are UTF-8.
#include <cstddef>
#include <string>
#include <string_view>

namespace vora {

// Without leading and trailing blanks and control characters (tabs, line breaks).
std::string aparar(std::string_view texto);
// ASCII letters in upper or lower case; every other byte unchanged. For codes, siglas, file
// extensions and keys, which are ASCII.
std::string maiusculas(std::string texto);
std::string minusculas(std::string texto);
// Lower case of ASCII and Latin-1 letters ("Ç" becomes "ç", "É" becomes "é"), accents kept:
// how the operator's text filters compare while ignoring letter case.
std::string dobrarCaixa(std::string texto);
// Number of characters (UTF-8 code points), for the length limits an operator reads.
std::size_t caracteres(std::string_view texto);

} // namespace vora
