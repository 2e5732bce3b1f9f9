#pragma once

#include <string>
#include <vector>

class TMensagem;

// The rich-text template a message is shown and printed with ("templates/mensagem.rtf" beside
// the executable). Filling replaces each placeholder by the message's value; only the body is
// escaped, so that its braces and backslashes read literally and its line breaks become
// paragraphs.
class TTemplateMensagem {
public:
    // Reads the file as lines of text; a file that cannot be read raises ErroVORA.
    void carregar(const std::string& caminho);
    const std::vector<std::string>& linhas() const { return fLinhas; }
    // The whole text (lines joined by CR LF) with every placeholder replaced.
    std::string preencher(const TMensagem& mensagem) const;

    static std::string escaparCorpo(const std::string& corpo);
    // Every occurrence, left to right, without rescanning what was inserted.
    static std::string substituirTodos(const std::string& texto, const std::string& de,
                                       const std::string& para);

private:
    std::vector<std::string> fLinhas;
};
