#pragma once

#include <QString>
#include <QWidget>

class QToolButton;

// The preview of a notification sound: Play and Stop for one wave file. Playing never blocks
// the window; Stop ends it at once.
class TReprodutorSom : public QWidget {
    Q_OBJECT
public:
    explicit TReprodutorSom(QWidget* parent = nullptr);

    // The file the Play button plays (a full path; empty plays nothing).
    void abrir(const QString& arquivo);
    const QString& arquivo() const { return fArquivo; }

    void tocar();
    void parar();
    bool tocando() const;

    QToolButton* btnTocar = nullptr;
    QToolButton* btnParar = nullptr;

private:
    // A QSoundEffect of the sound module, created with the first file.
    QObject* fEfeito = nullptr;
    QString fArquivo;
};
