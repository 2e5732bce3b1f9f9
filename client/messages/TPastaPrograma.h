#pragma once

#include <QString>

// The program's folders, with a trailing separator: caminho() holds the templates and sounds
// (beside the executable, or the installed share/vora/: PastaRecursos decides), saida() receives
// the printed "msg.txt". Tests point both at a temporary folder.
class TPastaPrograma {
public:
    static QString caminho();
    // caminho() when this user may write there (build tree, Windows layout), else the user's own
    // data folder: an installed program's folder belongs to the system.
    static QString saida();
    // An empty text goes back to the executable's folder.
    static void definir(const QString& pasta);
};
