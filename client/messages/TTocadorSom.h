#pragma once

#include <QObject>
#include <QString>

// Plays a wave file to its end before returning (the poll waits for it). Without an audio
// device Qt still claims to play, so the wait is bounded by the file's own length. The player
// comes from the sound module, loaded by the first sound; without the module nothing plays.
class TTocadorSom : public QObject {
    Q_OBJECT
public:
    explicit TTocadorSom(QObject* parent = nullptr);

    bool isEnabled() const { return fHabilitado; }
    void setEnabled(bool valor) { fHabilitado = valor; }

    // Returns whether the sound was played: false when the player is disabled, the file does
    // not exist or cannot be loaded as a wave, or the sound module is missing.
    bool tocar(const QString& arquivo);
    const QString& ultimoArquivo() const { return fUltimo; }

    // Length of a PCM wave file from its header, in milliseconds (0 when unreadable).
    static int duracaoMs(const QString& arquivo);

    // The sound module's file, before the first sound (tests: the one just built). Empty: beside
    // the executable, else installed.
    static void definirModulo(const QString& caminho);

    // A new QSoundEffect of the sound module owned by `pai` (null without the module), driven
    // through its properties (source, status, playing) and slots (play, stop).
    static QObject* criarEfeito(QObject* pai);

private:
    // A QSoundEffect of the sound module, driven through its properties and slots.
    QObject* fEfeito = nullptr;
    bool fHabilitado = false;
    QString fUltimo;
};
