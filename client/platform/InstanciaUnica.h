#pragma once

#include <memory>
#include <string>

// The named lock that tells whether another copy of the client is running ("Zeradov VORA").
class InstanciaUnica {
public:
    virtual ~InstanciaUnica() = default;

    // Creates the lock and asks for ownership. True when this copy now owns it; false when
    // another process holds it (or it cannot be created).
    virtual bool adquirir() = 0;
    // Gives up ownership. The name stays taken until the process ends, as a named mutex whose
    // handle is never closed. Returns false on failure.
    virtual bool liberar() = 0;
    // The system error code of the last failure (0 when none).
    virtual int ultimoErro() const = 0;

    static std::unique_ptr<InstanciaUnica> criar(const std::string& nome);
};
