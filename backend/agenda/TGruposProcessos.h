#pragma once
// Process groups of the external programs being run, recorded on disk while they run, so that a
// server starting after a crash (kill -9, power loss) ends whatever its predecessor left running.
#include <sys/types.h>

#include <filesystem>

class TGruposProcessos {
public:
    // Records live in `pasta` (created when missing), one file per group named by its id.
    explicit TGruposProcessos(std::filesystem::path pasta);

    void registrar(pid_t grupo);
    void esquecer(pid_t grupo);
    // Kills every recorded group that is still alive and forgets them all; returns how many were
    // killed. Only groups this server started: a leader's start time must match its record.
    int encerrarRestantes();

private:
    std::filesystem::path pasta_;
};
