#include "client/platform/VisualizadorAjuda.h"

#include "client/platform/PastaRecursos.h"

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
    return QDir(PastaRecursos::atual()).filePath(QStringLiteral("help"));
}

void VisualizadorAjuda::definirPasta(const QString& p) {
    pastaDefinida = p;
}

QString VisualizadorAjuda::pagina(int contexto) {
    return QDir(pasta()).filePath(QString::number(contexto) + QStringLiteral(".html"));
}
