/*
 * Encrypts the stored password with libsodium secretbox under a random per-user key kept in a
 * file. proteger() creates the key when it is missing and stores prefix, nonce and ciphertext.
 * desproteger() passes legacy plain values straight through. Only a prefixed value reads the key
 * file or loads the library.
 */
#include "client/platform/ProtecaoSenhaLinux.h"

#include "client/platform/TBibliotecaLinux.h"
#include "model/ErroVORA.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <sodium.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#ifndef VORA_SONAME_SODIUM
#define VORA_SONAME_SODIUM "libsodium.so.23"
#endif

namespace {
// Marks a protected value, so it is never mistaken for a legacy plain password.
const QByteArray prefixo = QByteArrayLiteral("VORA-SB1:");

// libsodium, loaded when a password is first protected or read back: the login shows without
// it when no password is stored.
struct Sodio {
    int (*init)();
    void (*keygen)(unsigned char* chave);
    void (*aleatorio)(void* destino, size_t tamanho);
    int (*cifrar)(unsigned char* c, const unsigned char* m, unsigned long long n, const unsigned char* nonce,
                  const unsigned char* chave);
    int (*decifrar)(unsigned char* m, const unsigned char* c, unsigned long long n,
                    const unsigned char* nonce, const unsigned char* chave);
};

// Binds each function by name. A missing library or function, or a failed sodium_init, throws
// ErroVORA.
Sodio carregar() {
    const TBibliotecaLinux b(VORA_SONAME_SODIUM,
                             [](const std::string&) { throw ErroVORA("libsodium não pôde ser iniciada."); });
    Sodio s{};
    b.resolver(s.init, "sodium_init");
    b.resolver(s.keygen, "crypto_secretbox_keygen");
    b.resolver(s.aleatorio, "randombytes_buf");
    b.resolver(s.cifrar, "crypto_secretbox_easy");
    b.resolver(s.decifrar, "crypto_secretbox_open_easy");
    if (s.init() < 0) throw ErroVORA("libsodium não pôde ser iniciada.");
    return s;
}

// Loaded once; a failed load is tried again by the next caller.
const Sodio& sodio() {
    static const Sodio s = carregar();
    return s;
}
} // namespace

std::unique_ptr<ProtecaoSenha> ProtecaoSenha::criar() {
    return std::make_unique<ProtecaoSenhaLinux>();
}

ProtecaoSenhaLinux::ProtecaoSenhaLinux(QString arquivoChave)
    : fArquivoChave(arquivoChave.isEmpty() ? arquivoChavePadrao() : std::move(arquivoChave)) {}

QString ProtecaoSenhaLinux::arquivoChavePadrao() {
    const QString pasta = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir(pasta).filePath(QStringLiteral("VA Redovizud/ZeradovVORA.chave"));
}

QByteArray ProtecaoSenhaLinux::chave(bool criarSeFaltar) {
    QFile f(fArquivoChave);
    if (f.open(QIODevice::ReadOnly)) {
        const QByteArray k = f.readAll();
        // A key file of the wrong size counts as absent: it is replaced when creating is allowed,
        // and otherwise there is no key.
        if (k.size() == crypto_secretbox_KEYBYTES) return k;
        if (!criarSeFaltar) return {};
        f.close();
    } else if (!criarSeFaltar) {
        return {};
    }
    QDir().mkpath(QFileInfo(fArquivoChave).absolutePath());
    QByteArray k(crypto_secretbox_KEYBYTES, '\0');
    sodio().keygen(reinterpret_cast<unsigned char*>(k.data()));
    // Created with mode 0600 from the start: the key is never readable by others.
    const QByteArray nome = QFile::encodeName(fArquivoChave);
    const int fd = ::open(nome.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) return {};
    const bool ok = ::write(fd, k.constData(), static_cast<size_t>(k.size())) == k.size();
    ::fchmod(fd, 0600);
    ::close(fd);
    // A short write gives no key, so nothing is protected under a key that was not fully stored.
    return ok ? k : QByteArray();
}

QByteArray ProtecaoSenhaLinux::proteger(const std::string& senha) {
    // Loads the library before touching the key file, so a missing libsodium throws before any key
    // folder or file is made.
    const Sodio& na = sodio();
    const QByteArray k = chave(true);
    if (k.isEmpty()) throw ErroVORA("Não foi possível proteger a senha.");
    QByteArray nonce(crypto_secretbox_NONCEBYTES, '\0');
    na.aleatorio(nonce.data(), static_cast<size_t>(nonce.size()));
    QByteArray cifra(static_cast<qsizetype>(senha.size() + crypto_secretbox_MACBYTES), '\0');
    na.cifrar(reinterpret_cast<unsigned char*>(cifra.data()),
              reinterpret_cast<const unsigned char*>(senha.data()), senha.size(),
              reinterpret_cast<const unsigned char*>(nonce.constData()),
              reinterpret_cast<const unsigned char*>(k.constData()));
    // Layout: the 9-byte prefix, a 24-byte nonce, then the ciphertext with its 16-byte tag.
    // Example: a 5-byte password gives 9 + 24 + 21 = 54 bytes. A fresh nonce on each call makes
    // two protections of the same password differ.
    return prefixo + nonce + cifra;
}

std::string ProtecaoSenhaLinux::desproteger(const QVariant& armazenado) {
    // With no stored value the password is empty, and libsodium is never loaded.
    if (!armazenado.isValid() || armazenado.isNull()) return {};
    if (armazenado.typeId() != QMetaType::QByteArray)
        return armazenado.toString().toStdString(); // legacy plain text
    const QByteArray v = armazenado.toByteArray();
    // A binary value without the prefix is taken as the password's raw bytes.
    if (!v.startsWith(prefixo)) return std::string(v.constData(), static_cast<size_t>(v.size()));
    const QByteArray corpo = v.mid(prefixo.size());
    // Fewer than 24 + 16 = 40 bytes after the prefix cannot hold a nonce and a tag, so this gives
    // the empty text.
    if (corpo.size() < static_cast<qsizetype>(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES))
        return {};
    // The key is only read here, never created: with no key the value cannot be read back.
    const QByteArray k = chave(false);
    if (k.isEmpty()) return {};
    const QByteArray nonce = corpo.left(crypto_secretbox_NONCEBYTES);
    const QByteArray cifra = corpo.mid(crypto_secretbox_NONCEBYTES);
    // The plaintext is the ciphertext less the 16-byte tag. The size check above keeps this length
    // from going negative.
    std::string claro(static_cast<size_t>(cifra.size()) - crypto_secretbox_MACBYTES, '\0');
    // A wrong key or altered bytes fail authentication and give the empty text.
    if (sodio().decifrar(reinterpret_cast<unsigned char*>(claro.data()),
                         reinterpret_cast<const unsigned char*>(cifra.constData()),
                         static_cast<unsigned long long>(cifra.size()),
                         reinterpret_cast<const unsigned char*>(nonce.constData()),
                         reinterpret_cast<const unsigned char*>(k.constData())) != 0)
        return {};
    return claro;
}
