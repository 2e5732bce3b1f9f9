#pragma once
// The external task: each non-blank line one command, run as a real process without a shell
// (".bat"/".cmd" through /bin/sh), output logged, killed with its process group on timeout.
#include <atomic>
#include <string>
#include <vector>

#include "backend/agenda/TResultadoTarefa.h"

class TGruposProcessos;
class TUnidadesServidor;

class TExecutorExterno {
public:
    static constexpr int kMaxLinhas = 200;
    static constexpr size_t kMaxColunas = 1000;

    // `cancelar` ends the running process at once (server shutdown). Each program's process group
    // is recorded in `grupos` while it runs, and its leader dies with the server.
    static TResultadoTarefa executar(const std::vector<std::string>& linhas,
                                     const TUnidadesServidor& unidades, int timeoutSegundos,
                                     const TResultadoTarefa::Registro& registrar,
                                     const std::atomic<bool>* cancelar = nullptr,
                                     TGruposProcessos* grupos = nullptr);

    // Tokens of a line: blanks separate, double quotes group (and are removed).
    static std::vector<std::string> separar(const std::string& linha);
    static std::vector<std::string> comandos(const std::vector<std::string>& valores); // non-blank lines
};
