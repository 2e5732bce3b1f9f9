#include "client/messages/TPastaPrograma.h"

#include <QCoreApplication>
#include <QDir>

namespace {
QString& pastaDefinida() {
    static QString pasta;
    return pasta;
}
} // namespace

QString TPastaPrograma::caminho() {
    QString pasta = pastaDefinida().isEmpty() ? QCoreApplication::applicationDirPath() : pastaDefinida();
    if (!pasta.endsWith(QLatin1Char('/')) && !pasta.endsWith(QDir::separator())) pasta += QLatin1Char('/');
    return pasta;
}

void TPastaPrograma::definir(const QString& pasta) {
    pastaDefinida() = pasta;
}
