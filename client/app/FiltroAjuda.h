#pragma once

#include <QObject>

class QWidget;

// F1 anywhere in the program asks for help on the context of the window that has the focus
// (its "contextoAjuda" property, or its nearest parent's); the main window answers the signal.
class FiltroAjuda : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    static int contextoDe(const QWidget* w);

signals:
    // `comando` 1 = help by context, with the context in `dados`; 0 when no window has one.
    void ajudaSolicitada(int comando, int dados);

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override;
};
