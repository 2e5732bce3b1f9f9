#pragma once

#include <QObject>

class QWidget;

// F1 anywhere in the program asks the main window for help on the context of the window that
// has the focus (its "contextoAjuda" property, or its nearest parent's; 1 when none).
class FiltroAjuda : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    static int contextoDe(const QWidget* w);

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override;
};
