#pragma once

#include "client/platform/VisualizadorAjuda.h"

#include <QPointer>
#include <QTextBrowser>

// A help window of our own ("Ajuda VORA") that shows the HTML pages of the help folder and
// follows their links.
class VisualizadorAjudaLinux : public VisualizadorAjuda {
public:
    void mostrar(int contexto) override;

    // The window opened last, while it is open.
    QTextBrowser* janela() const { return fJanela; }

    static inline const QString titulo = QStringLiteral("Ajuda VORA");

private:
    QPointer<QTextBrowser> fJanela;
};
