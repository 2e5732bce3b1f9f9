#pragma once

#include <QString>

// Opens the help page of a help context (the number each window carries as its
// "contextoAjuda" property).
class VisualizadorAjuda {
public:
    virtual ~VisualizadorAjuda() = default;

    // Closes an open help window titled "Ajuda VORA", then opens the page of `contexto`
    // without waiting. A missing viewer or page shows nothing and reports nothing.
    virtual void mostrar(int contexto) = 0;

    // The implementation in use (tests may replace it; not owned; nullptr = default).
    static VisualizadorAjuda& atual();
    static VisualizadorAjuda* definir(VisualizadorAjuda* v);

    // The help folder: "help" beside the executable, unless set (tests).
    static QString pasta();
    static void definirPasta(const QString& pasta);
    // Path of the page of `contexto` in the help folder ("<n>.html").
    static QString pagina(int contexto);

private:
    // This system's viewer (defined in the platform's own file).
    static VisualizadorAjuda& padrao();
};
