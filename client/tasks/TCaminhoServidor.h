#pragma once

#include <string>
#include <vector>

// Paths of the server's file system ("X:\PASTA\ARQUIVO.BAT") as plain text. The server is
// another machine, usually Windows: these paths must never go through the workstation's file
// system classes (QDir, QFileInfo), which would resolve them locally. Letter case is ignored in
// comparisons, as the server's drives do.
class TCaminhoServidor {
public:
    // "C:" of "C:\PASTA\", "" when the text does not start with a drive letter and a colon.
    static std::string unidade(const std::string& caminho);
    // Everything up to and including the last backslash ("C:\A\B\x.bat" -> "C:\A\B\");
    // "" when there is no backslash.
    static std::string pastaDe(const std::string& caminho);
    // What follows the last backslash ("C:\A\x.bat" -> "x.bat"); the whole text when none.
    static std::string nomeDe(const std::string& caminho);
    // The folder names after the drive ("C:\A\B\" -> {"A", "B"}); empty segments are skipped.
    static std::vector<std::string> pastas(const std::string& caminho);
    // `caminho` with a backslash at the end (unchanged when it already has one).
    static std::string comBarraFinal(const std::string& caminho);
    // `texto` without any carriage return or line feed (a memo may hold them).
    static std::string semQuebras(const std::string& texto);
    // Equal ignoring the letter case of ASCII letters.
    static bool iguais(const std::string& a, const std::string& b);
};
