#pragma once

#include <QString>

// The program's folder (the executable's, with a trailing separator): templates, sounds and the
// printed "msg.txt" live there. Tests point it at a temporary folder.
class TPastaPrograma {
public:
    static QString caminho();
    // An empty text goes back to the executable's folder.
    static void definir(const QString& pasta);
};
