/*
 * Keeps an optional override folder in a function-local static and derives two folders from it,
 * each ending in a separator: caminho() for resources and saida() for output, which falls back to
 * the user's writable data folder.
 */
#include "client/messages/TPastaPrograma.h"

#include "client/platform/PastaRecursos.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
QString& pastaDefinida() {
    static QString pasta;
    return pasta;
}

QString comSeparador(QString pasta) {
    // Either '/' or the native separator counts as the ending, so a path already ending in one is
    // not given a second.
    if (!pasta.endsWith(QLatin1Char('/')) && !pasta.endsWith(QDir::separator())) pasta += QLatin1Char('/');
    return pasta;
}
} // namespace

QString TPastaPrograma::caminho() {
    return comSeparador(pastaDefinida().isEmpty() ? PastaRecursos::atual() : pastaDefinida());
}

QString TPastaPrograma::saida() {
    const QString programa = caminho();
    // A folder set through definir is returned as is, without the writability check.
    if (!pastaDefinida().isEmpty() || QFileInfo(programa).isWritable()) return programa;
    const QString dados = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    QDir().mkpath(dados);
    return comSeparador(dados);
}

void TPastaPrograma::definir(const QString& pasta) {
    pastaDefinida() = pasta;
}
