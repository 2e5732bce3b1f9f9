#pragma once

#include "client/platform/ProtecaoSenha.h"

#include <QString>

// libsodium secretbox with a random key of this user, kept in a file only they can read
// (0600) in their config folder.
class ProtecaoSenhaLinux : public ProtecaoSenha {
public:
    // `arquivoChave` empty: the default key file of the user's config folder.
    explicit ProtecaoSenhaLinux(QString arquivoChave = {});

    QByteArray proteger(const std::string& senha) override;
    std::string desproteger(const QVariant& armazenado) override;

    const QString& arquivoChave() const { return fArquivoChave; }
    static QString arquivoChavePadrao();

private:
    // The key, created on first use; empty when it can be neither read nor created.
    QByteArray chave(bool criarSeFaltar);

    QString fArquivoChave;
};
