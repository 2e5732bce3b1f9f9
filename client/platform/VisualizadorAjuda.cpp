#include "client/platform/VisualizadorAjuda.h"

#include <QCoreApplication>
#include <QDir>

namespace {
VisualizadorAjuda* instalado = nullptr;
QString pastaDefinida;
} // namespace

VisualizadorAjuda& VisualizadorAjuda::atual() {
    return instalado ? *instalado : padrao();
}

VisualizadorAjuda* VisualizadorAjuda::definir(VisualizadorAjuda* v) {
    VisualizadorAjuda* anterior = instalado;
    instalado = v;
    return anterior;
}

QString VisualizadorAjuda::pasta() {
    if (!pastaDefinida.isEmpty()) return pastaDefinida;
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("help"));
}

void VisualizadorAjuda::definirPasta(const QString& p) {
    pastaDefinida = p;
}

QString VisualizadorAjuda::pagina(int contexto) {
    return QDir(pasta()).filePath(QString::number(contexto) + QStringLiteral(".html"));
}
