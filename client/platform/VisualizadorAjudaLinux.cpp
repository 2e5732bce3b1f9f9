#include "client/platform/VisualizadorAjudaLinux.h"

#include <QApplication>
#include <QFileInfo>
#include <QUrl>

VisualizadorAjuda& VisualizadorAjuda::padrao() {
    static VisualizadorAjudaLinux padrao;
    return padrao;
}

void VisualizadorAjudaLinux::mostrar(int contexto) {
    // One help window at a time, like the help viewer closed by its title.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == titulo) w->close();

    const QString pagina = VisualizadorAjuda::pagina(contexto);
    if (!QFileInfo::exists(pagina)) return;
    // Asked from a modal dialog (the login, a message box), the help is a window of that
    // dialog's own: the dialog's modality does not block it, so its links and its close button
    // work while the dialog waits. It closes with the dialog.
    auto* janela = new QTextBrowser(QApplication::activeModalWidget());
    janela->setWindowFlags(Qt::Window);
    janela->setAttribute(Qt::WA_DeleteOnClose);
    janela->setObjectName(QStringLiteral("janelaAjuda"));
    janela->setWindowTitle(titulo);
    janela->setOpenExternalLinks(true);
    janela->setSearchPaths({VisualizadorAjuda::pasta()});
    janela->setSource(QUrl::fromLocalFile(pagina));
    janela->resize(640, 480);
    janela->show();
    fJanela = janela;
}
