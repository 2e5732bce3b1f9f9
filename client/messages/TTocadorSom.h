#pragma once

#include <QObject>
#include <QString>

class QSoundEffect;

// Plays a wave file to its end before returning (the poll waits for it). Without an audio
// device Qt still claims to play, so the wait is bounded by the file's own length.
class TTocadorSom : public QObject {
    Q_OBJECT
public:
    explicit TTocadorSom(QObject* parent = nullptr);

    bool isEnabled() const { return fHabilitado; }
    void setEnabled(bool valor) { fHabilitado = valor; }

    // Returns whether the sound was played: false when the player is disabled, or the file does
    // not exist or cannot be loaded as a wave.
    bool tocar(const QString& arquivo);
    const QString& ultimoArquivo() const { return fUltimo; }

    // Length of a PCM wave file from its header, in milliseconds (0 when unreadable).
    static int duracaoMs(const QString& arquivo);

private:
    QSoundEffect* fEfeito = nullptr;
    bool fHabilitado = false;
    QString fUltimo;
};
