/*
 * A small Play/Stop bar previews one sound file. abrir stops any playback, keeps the path and
 * points a sound effect at it; tocar restarts that effect and parar stops it. The effect is
 * created with the first non-empty file and reused for every later one. Its calls go by name
 * through Qt's meta-object system, so only a QObject pointer is kept.
 */
#include "client/admin/TReprodutorSom.h"

#include "client/messages/TTocadorSom.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QMetaObject>
#include <QStyle>
#include <QToolButton>
#include <QUrl>

TReprodutorSom::TReprodutorSom(QWidget* parent) : QWidget(parent) {
    btnTocar = new QToolButton(this);
    btnTocar->setObjectName(QStringLiteral("btnTocar"));
    btnTocar->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
    btnTocar->setToolTip(QStringLiteral("Ouvir o som selecionado"));
    btnTocar->setAccessibleName(QStringLiteral("Ouvir o som selecionado"));
    btnParar = new QToolButton(this);
    btnParar->setObjectName(QStringLiteral("btnParar"));
    btnParar->setIcon(style()->standardIcon(QStyle::SP_MediaStop));
    btnParar->setToolTip(QStringLiteral("Parar o som"));
    btnParar->setAccessibleName(QStringLiteral("Parar o som"));
    // Both buttons get the same fixed size and take focus from Tab as well as from clicks.
    for (QToolButton* b : {btnTocar, btnParar}) {
        b->setFixedSize(32, 26);
        b->setFocusPolicy(Qt::StrongFocus);
    }
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(btnTocar);
    layout->addWidget(btnParar);
    layout->addStretch();

    connect(btnTocar, &QToolButton::clicked, this, &TReprodutorSom::tocar);
    connect(btnParar, &QToolButton::clicked, this, &TReprodutorSom::parar);
}

void TReprodutorSom::abrir(const QString& arquivo) {
    // Stopped first so that a new file never keeps the old one's sound going.
    parar();
    fArquivo = arquivo;
    // The audio device is opened with the first sound, not before.
    if (!fEfeito && arquivo.isEmpty()) return;
    if (!fEfeito) fEfeito = TTocadorSom::criarEfeito(this);
    if (!fEfeito) return; // no sound module: the preview stays silent
    // Loading goes on in the background; Play starts once it is ready.
    fEfeito->setProperty(
        "source", arquivo.isEmpty() ? QUrl() : QUrl::fromLocalFile(QFileInfo(arquivo).absoluteFilePath()));
}

void TReprodutorSom::tocar() {
    // Checked at click time: a path that no longer names a file plays nothing.
    if (!fEfeito || fArquivo.isEmpty() || !QFileInfo(fArquivo).isFile()) return;
    // Stop before play so that each click starts the sound from its beginning.
    QMetaObject::invokeMethod(fEfeito, "stop");
    QMetaObject::invokeMethod(fEfeito, "play");
}

void TReprodutorSom::parar() {
    if (fEfeito) QMetaObject::invokeMethod(fEfeito, "stop");
}

bool TReprodutorSom::tocando() const {
    return fEfeito && fEfeito->property("playing").toBool();
}
