#pragma once

#include "client/widgets/Janelas.h"

#include <QPointer>
#include <QWidget>

#include <string>

class QTextEdit;
class TTocadorSom;

// The notification pop-up: slides up from below the screen to the bottom right corner with the
// summary of the new messages; a click brings the program back and opens the messages window.
// Created once at start-up and reused.
class TfrmPopUp : public QWidget {
    Q_OBJECT
public:
    explicit TfrmPopUp(QWidget* parent = nullptr);

    std::string fNotificacao;
    bool visivel = false;

    QTextEdit* memoNotificacao = nullptr;
    TTocadorSom* mplayer = nullptr;

    static constexpr int larguraCliente = 270;
    static constexpr int alturaCliente = 225;
    // Pause between two steps of the slide (tests set 0).
    static inline int msPorPixel = 2;

    int getTopInicial() const;
    int getTopFinal() const;
    void tocarSom();
    // Closes the pop-up if it is showing, slides it in from below the screen and plays the sound.
    void deslizar();

    // Handlers.
    void FormShow();
    void FormClick();

protected:
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* alvo, QEvent* event) override;

private:
    int alturaTela() const;
    int larguraTela() const;
};
