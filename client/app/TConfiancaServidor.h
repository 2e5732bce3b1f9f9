#pragma once

#include <QString>

class QSettings;
struct TCertificadoServidor;

// Which servers this user trusts over HTTPS beyond the system's trust store: the public key the
// operator accepted for a server and port, kept with the stored server settings as libcurl's
// pinned public key ("sha256//<base64>").
class TConfiancaServidor {
public:
    static QString pinoGuardado(QSettings& chave, const QString& servidor, int porta);
    static void guardar(QSettings& chave, const QString& servidor, int porta, const QString& pino);
    static void esquecer(QSettings& chave, const QString& servidor, int porta);

    // SHA-256 of the certificate, "AB:CD:...", as the server prints it at start.
    static QString impressaoDigital(const TCertificadoServidor& c);
    // "sha256//" + base64 of the SHA-256 of its SubjectPublicKeyInfo; empty when it does not read.
    static QString pino(const TCertificadoServidor& c);
    // The question shown before trusting it.
    static QString pergunta(const QString& servidor, int porta, const TCertificadoServidor& c);

    // Loopback: nobody else sees that traffic.
    static bool local(const QString& servidor);

private:
    static QString nomeValor(const QString& servidor, int porta);
};
