/*
 * Derives the identity of a server certificate and keeps per-server trust decisions in the
 * settings. The PEM text is turned into DER bytes, which are either hashed whole for the
 * fingerprint the operator compares, or walked with a minimal DER reader down to the
 * SubjectPublicKeyInfo. The hash of that element becomes the pin stored under a key built from the
 * server and port. The question text and the loopback test serve the login's choice between
 * trusting and warning.
 */
#include "client/app/TConfiancaServidor.h"

#include "client/server/TCertificadoServidor.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDateTime>
#include <QSettings>

namespace {

// Only the first PEM block counts. The result is empty when a marker is missing or the two are out
// of order, and the hashes below then work on no bytes.
QByteArray der(const TCertificadoServidor& c) {
    QByteArray texto = QByteArray::fromStdString(c.pem);
    const int inicio = texto.indexOf("-----BEGIN CERTIFICATE-----");
    const int fim = texto.indexOf("-----END CERTIFICATE-----");
    if (inicio < 0 || fim < inicio) return {};
    // 27 is the length of the BEGIN marker, so the slice holds only the base64 body; simplified()
    // turns line breaks into single spaces, which are then removed.
    texto = texto.mid(inicio + 27, fim - inicio - 27);
    return QByteArray::fromBase64(texto.simplified().replace(' ', ""));
}

// One DER element at `pos`: its tag, where its content starts and its length; false past the end.
bool elemento(const QByteArray& d, int pos, int& tag, int& conteudo, int& tamanho) {
    // At least a tag byte and a length byte must remain.
    if (pos + 2 > d.size()) return false;
    tag = static_cast<unsigned char>(d[pos]);
    int n = static_cast<unsigned char>(d[pos + 1]);
    conteudo = pos + 2;
    // In the long form, the low seven bits give how many length bytes follow, and more than three
    // is refused. For example, 0x82 0x01 0x2C reads as a length of 300.
    if (n & 0x80) {
        const int bytes = n & 0x7f;
        if (bytes < 1 || bytes > 3 || conteudo + bytes > d.size()) return false;
        n = 0;
        for (int i = 0; i < bytes; ++i)
            n = (n << 8) | static_cast<unsigned char>(d[conteudo + i]);
        conteudo += bytes;
    }
    tamanho = n;
    // The whole content must fit in the buffer, so callers can slice it without further bounds
    // checks.
    return conteudo + tamanho <= d.size();
}

QString data(const std::string& texto, std::time_t t) {
    // A zero time means the date was not parsed, so the server's own text is shown as it came.
    if (t == 0) return QString::fromStdString(texto);
    return QDateTime::fromSecsSinceEpoch(t).toString(QStringLiteral("dd/MM/yyyy HH:mm"));
}

} // namespace

QString TConfiancaServidor::nomeValor(const QString& servidor, int porta) {
    // One value per server and port; '/' would open a settings group.
    QString s = servidor;
    // For example, server "a/b" with port 443 becomes "certificados/a_b_443".
    s.replace(QLatin1Char('/'), QLatin1Char('_'));
    return QStringLiteral("certificados/") + s + QLatin1Char('_') + QString::number(porta);
}

QString TConfiancaServidor::pinoGuardado(QSettings& chave, const QString& servidor, int porta) {
    return chave.value(nomeValor(servidor, porta)).toString();
}

void TConfiancaServidor::guardar(QSettings& chave, const QString& servidor, int porta, const QString& pino) {
    chave.setValue(nomeValor(servidor, porta), pino);
    // Written at once, so a settings object opened later reads the new pin.
    chave.sync();
}

void TConfiancaServidor::esquecer(QSettings& chave, const QString& servidor, int porta) {
    chave.remove(nomeValor(servidor, porta));
    chave.sync();
}

QString TConfiancaServidor::impressaoDigital(const TCertificadoServidor& c) {
    const QByteArray h = QCryptographicHash::hash(der(c), QCryptographicHash::Sha256);
    return QString::fromLatin1(h.toHex(':').toUpper());
}

QString TConfiancaServidor::pino(const TCertificadoServidor& c) {
    // Certificate ::= SEQUENCE { tbsCertificate SEQUENCE { [0] version OPTIONAL, serialNumber,
    // signature, issuer, validity, subject, subjectPublicKeyInfo, ... }, ... }
    const QByteArray d = der(c);
    int tag = 0, conteudo = 0, tamanho = 0;
    // The outer Certificate and then the tbsCertificate must both be SEQUENCEs (tag 0x30);
    // afterwards conteudo points inside the tbsCertificate.
    if (!elemento(d, 0, tag, conteudo, tamanho) || tag != 0x30) return {};
    if (!elemento(d, conteudo, tag, conteudo, tamanho) || tag != 0x30) return {};
    int pos = conteudo;
    if (!elemento(d, pos, tag, conteudo, tamanho)) return {};
    // The explicitly tagged version is optional and is skipped only when present. Otherwise pos
    // stays on the serial number, which is counted as the first of the five fields.
    if (tag == 0xA0) pos = conteudo + tamanho; // the version
    for (int campo = 0; campo < 5; ++campo) {  // serial, signature, issuer, validity, subject
        if (!elemento(d, pos, tag, conteudo, tamanho)) return {};
        pos = conteudo + tamanho;
    }
    if (!elemento(d, pos, tag, conteudo, tamanho) || tag != 0x30) return {};
    // The slice includes the SPKI's own tag and length bytes, so the pin hashes the whole encoded
    // element.
    const QByteArray spki = d.mid(pos, conteudo + tamanho - pos);
    return QStringLiteral("sha256//") +
           QString::fromLatin1(QCryptographicHash::hash(spki, QCryptographicHash::Sha256).toBase64());
}

QString TConfiancaServidor::pergunta(const QString& servidor, int porta, const TCertificadoServidor& c) {
    return QStringLiteral("O servidor %1:%2 apresentou um certificado que este computador não conhece.\n\n"
                          "Impressão digital SHA-256:\n%3\n\nVálido de %4 até %5.\n\n"
                          "Confira a impressão digital com o administrador do Servidor VORA. "
                          "Confiar neste servidor?")
        .arg(servidor)
        .arg(porta)
        .arg(impressaoDigital(c))
        .arg(data(c.validoDe, c.inicio), data(c.validoAte, c.fim));
}

bool TConfiancaServidor::local(const QString& servidor) {
    // Only these textual loopback forms count; a name that merely resolves to loopback, or any
    // other IPv6 spelling, does not.
    const QString s = servidor.trimmed().toLower();
    return s == QLatin1String("localhost") || s == QLatin1String("::1") || s == QLatin1String("[::1]") ||
           s.startsWith(QLatin1String("127."));
}
