#pragma once

#include "model/ErroVORA.h"

#include <string>

// A secure connection that could not be made, with the reason the operator reads: never the
// generic connection message, and never retried as if the server were only down.
class ErroCertificado : public ErroVORA {
public:
    enum class Motivo {
        Desconhecido, // no trust anchor of this computer signs it (a self-signed server)
        Alterado,     // not the public key pinned for this server
        Expirado,
        NomeErrado, // valid, but for another name
        SoHttp,     // the server answers plain HTTP to a secure client
        SoHttps,    // the server closes plain HTTP: it speaks HTTPS only
        Outro,
    };
    ErroCertificado(Motivo motivo, const std::string& texto) : ErroVORA(texto), fMotivo(motivo) {}
    Motivo motivo() const { return fMotivo; }

private:
    Motivo fMotivo;
};
