#include "client/platform/InstanciaUnicaLinux.h"

#include <QDir>
#include <QStandardPaths>

std::unique_ptr<InstanciaUnica> InstanciaUnica::criar(const std::string& nome) {
    return std::make_unique<InstanciaUnicaLinux>(nome);
}

InstanciaUnicaLinux::InstanciaUnicaLinux(const std::string& nome) : fNome(nome) {}

QString InstanciaUnicaLinux::caminho() const {
    QString pasta = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (pasta.isEmpty()) pasta = QDir::tempPath();
    return QDir(pasta).filePath(QString::fromStdString(fNome) + QStringLiteral(".lock"));
}

bool InstanciaUnicaLinux::adquirir() {
    if (fTrava && fTrava->isLocked()) return true;
    fTrava = std::make_unique<QLockFile>(caminho());
    // Age alone never makes the lock stale: only a holder that no longer runs does.
    fTrava->setStaleLockTime(0);
    if (fTrava->tryLock(0)) {
        fErro = 0;
        return true;
    }
    fErro = static_cast<int>(fTrava->error());
    return false;
}

bool InstanciaUnicaLinux::liberar() {
    // Like the never-closed mutex handle: the lock stays held until the process ends.
    fErro = 0;
    return true;
}
