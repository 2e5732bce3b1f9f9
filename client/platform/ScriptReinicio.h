#pragma once

#include <memory>
#include <string>

// The restart procedure's script: written beside the executable, it waits two seconds and
// starts one fresh copy of the client.
class ScriptReinicio {
public:
    virtual ~ScriptReinicio() = default;

    // File name of the script ("exevora.sh" here, "exevora.bat" on Windows).
    virtual std::string nomeArquivo() const = 0;
    // File name of the client's executable that the script starts ("VORA", "VORA.exe").
    virtual std::string nomeExecutavel() const = 0;
    // Writes the script for the program in `pasta` into that folder (replacing it), or where
    // this user may write when the folder is the system's; returns its path; throws ErroVORA
    // when it cannot be written.
    virtual std::string escrever(const std::string& pasta) = 0;
    // Starts the script without waiting for it, detached from this process.
    virtual bool lancar(const std::string& caminho) = 0;

    static std::unique_ptr<ScriptReinicio> criar();
};
