// The sound module (libvora-som.so): Qt Multimedia is loaded with it, the first time the client
// plays a notification, not at start-up. The client drives the effect through its properties
// (source, status, playing) and slots (play, stop).
#include <QSoundEffect>

extern "C" Q_DECL_EXPORT QObject* vora_criar_efeito_som(QObject* pai) {
    return new QSoundEffect(pai);
}
