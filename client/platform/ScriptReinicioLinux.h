#pragma once

#include "client/platform/ScriptReinicio.h"

// "exevora.sh": the same four steps as the Windows batch file, for /bin/sh.
class ScriptReinicioLinux : public ScriptReinicio {
public:
    std::string nomeArquivo() const override { return "exevora.sh"; }
    std::string nomeExecutavel() const override { return "VORA"; }
    std::string escrever(const std::string& pasta) override;
    bool lancar(const std::string& caminho) override;

    // The script's text for the program at `programa`.
    static std::string conteudo(const std::string& programa);
};
