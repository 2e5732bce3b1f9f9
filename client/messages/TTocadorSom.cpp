#include "client/messages/TTocadorSom.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>
#include <QtEndian>

#include <algorithm>

TTocadorSom::TTocadorSom(QObject* parent) : QObject(parent) {}

int TTocadorSom::duracaoMs(const QString& arquivo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const QByteArray cabecalho = f.read(44);
    if (cabecalho.size() < 44 || !cabecalho.startsWith("RIFF")) return 0;
    const quint32 bytesPorSegundo = qFromLittleEndian<quint32>(cabecalho.constData() + 28);
    if (bytesPorSegundo == 0) return 0;
    return static_cast<int>((std::max<qint64>(0, f.size() - 44) * 1000) / bytesPorSegundo);
}

bool TTocadorSom::tocar(const QString& arquivo) {
    if (!fHabilitado || !QFileInfo(arquivo).isFile()) return false;
    fUltimo = arquivo;
    if (!fEfeito) fEfeito = new QSoundEffect(this);
    QEventLoop laco;
    // Loading is asynchronous: wait for it, a little.
    fEfeito->setSource(QUrl::fromLocalFile(QFileInfo(arquivo).absoluteFilePath()));
    QDeadlineTimer carga(2000);
    while (fEfeito->status() == QSoundEffect::Loading && !carga.hasExpired()) {
        QTimer::singleShot(10, &laco, &QEventLoop::quit);
        laco.exec();
    }
    // Not a wave Qt can read, or still loading: nothing was played.
    if (fEfeito->status() != QSoundEffect::Ready) return false;
    fEfeito->play();
    QDeadlineTimer fim(std::min(duracaoMs(arquivo) + 300, 10000));
    while (fEfeito->isPlaying() && !fim.hasExpired()) {
        QTimer::singleShot(10, &laco, &QEventLoop::quit);
        laco.exec();
    }
    fEfeito->stop();
    return true;
}
