/*
 * Holds the process-wide help viewer and help folder. Tests can override each one; otherwise they
 * fall back to the platform's default viewer and the resources folder's help subfolder.
 */
#include "client/platform/VisualizadorAjuda.h"

#include "client/platform/PastaRecursos.h"

#include <QDir>

namespace {
VisualizadorAjuda* visualizadorInstalado = nullptr;
QString pastaAjudaDefinida;
} // namespace

VisualizadorAjuda& VisualizadorAjuda::atual() {
    return visualizadorInstalado ? *visualizadorInstalado : padrao();
}

// Returns the viewer that was installed before, so a test can put it back.
VisualizadorAjuda* VisualizadorAjuda::definir(VisualizadorAjuda* v) {
    VisualizadorAjuda* anterior = visualizadorInstalado;
    visualizadorInstalado = v;
    return anterior;
}

QString VisualizadorAjuda::pasta() {
    if (!pastaAjudaDefinida.isEmpty()) return pastaAjudaDefinida;
    return QDir(PastaRecursos::atual()).filePath(QStringLiteral("help"));
}

void VisualizadorAjuda::definirPasta(const QString& p) {
    pastaAjudaDefinida = p;
}

QString VisualizadorAjuda::pagina(int contexto) {
    // Example: context 12 gives <help folder>/12.html.
    return QDir(pasta()).filePath(QString::number(contexto) + QStringLiteral(".html"));
}
