/*
 * Finds the client's resource and module folders from the executable's folder. It tries the folder
 * beside the executable first and the installed layout second. atual() passes this process's own
 * folder to localizar().
 */
#include "client/platform/PastaRecursos.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#ifndef VORA_RECURSOS_INSTALADOS
#define VORA_RECURSOS_INSTALADOS "../share/vora"
#endif

#ifndef VORA_MODULOS_INSTALADOS
#define VORA_MODULOS_INSTALADOS "../lib/vora"
#endif

QString PastaRecursos::modulo(const QString& pastaExecutavel, const QString& arquivo) {
    const QDir junto(pastaExecutavel);
    if (QFileInfo::exists(junto.filePath(arquivo))) return junto.absoluteFilePath(arquivo);
    // Example: an executable in /usr/bin gives /usr/bin/../lib/vora/libvora-som.so, cleaned to
    // /usr/lib/vora/libvora-som.so. This path is returned even when that file does not exist.
    return QDir::cleanPath(junto.absoluteFilePath(QStringLiteral(VORA_MODULOS_INSTALADOS "/") + arquivo));
}

QString PastaRecursos::relativaInstalada() {
    return QStringLiteral(VORA_RECURSOS_INSTALADOS);
}

QString PastaRecursos::localizar(const QString& pastaExecutavel) {
    const QDir junto(pastaExecutavel);
    // Any one of the three subfolders is enough to pick the executable's own folder.
    for (const char* sub : {"help", "templates", "sons"})
        if (QFileInfo(junto.filePath(QLatin1String(sub))).isDir()) return junto.absolutePath();
    const QFileInfo instalada(junto.filePath(relativaInstalada()));
    if (instalada.isDir()) return QDir::cleanPath(instalada.absoluteFilePath());
    return junto.absolutePath();
}

QString PastaRecursos::atual() {
    return localizar(QCoreApplication::applicationDirPath());
}
