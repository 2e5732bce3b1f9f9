/*
 * Plays wave files through an effect object made by a sound module loaded at run time. The module
 * and its factory symbol are resolved once and cached. tocar creates one effect per player, sets
 * its source, and spins a local event loop in 10 ms slices while the status is "Loading", for up
 * to 2 s. It then plays and spins again while "playing" holds, for up to the file's length plus
 * 300 ms, capped at 10 s.
 */
#include "client/messages/TTocadorSom.h"

#include "client/platform/PastaRecursos.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QMetaProperty>
#include <QTimer>
#include <QUrl>
#include <QtEndian>

#include <algorithm>

namespace {

using CriarEfeito = QObject* (*)(QObject*);

// Must be set before the first sound, because the factory below is resolved only once.
QString& moduloDefinido() {
    static QString caminho;
    return caminho;
}

// The sound module's factory, loaded once (and kept: its objects live until the end).
CriarEfeito fabricaEfeito() {
    // Runs once; a failed load or a missing symbol caches a null factory, and later calls do not
    // retry.
    static const CriarEfeito fabrica = [] {
        const QString caminho = !moduloDefinido().isEmpty()
                                    ? moduloDefinido()
                                    : PastaRecursos::modulo(QCoreApplication::applicationDirPath(),
                                                            QStringLiteral("libvora-som.so"));
        // Static, so the library stays loaded after the lambda returns and the resolved pointer
        // remains usable.
        static QLibrary modulo(caminho);
        return modulo.load() ? reinterpret_cast<CriarEfeito>(modulo.resolve("vora_criar_efeito_som"))
                             : nullptr;
    }();
    return fabrica;
}

// The effect's status by name: Null, Loading, Ready or Error.
QByteArray estado(const QObject* efeito) {
    const QMetaObject* mo = efeito->metaObject();
    const QMetaProperty p = mo->property(mo->indexOfProperty("status"));
    // The numeric status is turned into its enumerator name, which callers compare as text.
    return p.enumerator().valueToKey(p.read(efeito).toInt());
}

} // namespace

TTocadorSom::TTocadorSom(QObject* parent) : QObject(parent) {}

void TTocadorSom::definirModulo(const QString& caminho) {
    moduloDefinido() = caminho;
}

QObject* TTocadorSom::criarEfeito(QObject* pai) {
    const CriarEfeito criar = fabricaEfeito();
    return criar ? criar(pai) : nullptr;
}

int TTocadorSom::duracaoMs(const QString& arquivo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) return 0;
    // Assumes the 44-byte header layout, with the byte rate as a little-endian 32-bit value at
    // offset 28.
    const QByteArray cabecalho = f.read(44);
    if (cabecalho.size() < 44 || !cabecalho.startsWith("RIFF")) return 0;
    const quint32 bytesPorSegundo = qFromLittleEndian<quint32>(cabecalho.constData() + 28);
    if (bytesPorSegundo == 0) return 0;
    // Example: a 176444-byte file at 176400 bytes per second gives (176400*1000)/176400 = 1000 ms.
    // The product is computed in 64 bits.
    return static_cast<int>((std::max<qint64>(0, f.size() - 44) * 1000) / bytesPorSegundo);
}

bool TTocadorSom::tocar(const QString& arquivo) {
    // Rejected files leave ultimoArquivo unchanged.
    if (!fHabilitado || !QFileInfo(arquivo).isFile()) return false;
    // Recorded before loading, so it also names a file that then fails to load or play.
    fUltimo = arquivo;
    if (!fEfeito) {
        // Created once, owned by this player, and reused for later sounds.
        fEfeito = criarEfeito(this);
        if (!fEfeito) return false; // no sound module: nothing can play
    }
    QEventLoop laco;
    // Loading is asynchronous: wait for it, a little.
    fEfeito->setProperty("source", QUrl::fromLocalFile(QFileInfo(arquivo).absoluteFilePath()));
    QDeadlineTimer carga(2000);
    // The loop lets the effect's asynchronous loading progress on this thread while the caller
    // blocks.
    while (estado(fEfeito) == "Loading" && !carga.hasExpired()) {
        QTimer::singleShot(10, &laco, &QEventLoop::quit);
        laco.exec();
    }
    // Not a wave Qt can read, or still loading: nothing was played.
    if (estado(fEfeito) != "Ready") return false;
    QMetaObject::invokeMethod(fEfeito, "play");
    // Example: a 1000 ms file waits at most 1300 ms; an unreadable header (0 ms) waits 300 ms.
    QDeadlineTimer fim(std::min(duracaoMs(arquivo) + 300, 10000));
    while (fEfeito->property("playing").toBool() && !fim.hasExpired()) {
        QTimer::singleShot(10, &laco, &QEventLoop::quit);
        laco.exec();
    }
    QMetaObject::invokeMethod(fEfeito, "stop");
    return true;
}
