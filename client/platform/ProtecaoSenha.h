#pragma once

#include <QByteArray>
#include <QVariant>

#include <memory>
#include <string>

// Per-user protection of the stored password: only this user on this machine can read it back.
class ProtecaoSenha {
public:
    virtual ~ProtecaoSenha() = default;

    // The protected form of `senha`, to be stored as a binary value.
    virtual QByteArray proteger(const std::string& senha) = 0;
    // The password from a stored value: a protected value is unprotected; a plain text value
    // (written by an earlier installation) is the password itself. A protected value that
    // cannot be read back gives the empty text.
    virtual std::string desproteger(const QVariant& armazenado) = 0;

    static std::unique_ptr<ProtecaoSenha> criar();
};
