#pragma once

#include <QString>

// Where the client's resources (help/, templates/, sons/) are. Beside the executable first: the
// build tree and the Windows layout keep them there. Otherwise the installed layout, where they
// live in <prefix>/share/vora/ and the executable in <prefix>/bin/.
class PastaRecursos {
public:
    // The resources folder for an executable in `pastaExecutavel` (no trailing separator). With
    // neither layout present it is the executable's folder, so errors name the expected place.
    static QString localizar(const QString& pastaExecutavel);
    // localizar() for this process's executable.
    static QString atual();
    // The installed folder relative to the executable's ("../share/vora").
    static QString relativaInstalada();

    // The client's loadable module `arquivo` (libvora-som.so): beside the executable, else in
    // the installed <prefix>/lib/vora/.
    static QString modulo(const QString& pastaExecutavel, const QString& arquivo);
};
