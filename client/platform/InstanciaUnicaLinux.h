#pragma once

#include "client/platform/InstanciaUnica.h"

#include <QLockFile>

#include <memory>

// A QLockFile named after the lock in the user's runtime folder, held for the process's life;
// a lock left by a dead process is recovered.
class InstanciaUnicaLinux : public InstanciaUnica {
public:
    explicit InstanciaUnicaLinux(const std::string& nome);

    bool adquirir() override;
    bool liberar() override;
    int ultimoErro() const override { return fErro; }

    QString caminho() const;

private:
    std::string fNome;
    std::unique_ptr<QLockFile> fTrava;
    int fErro = 0;
};
