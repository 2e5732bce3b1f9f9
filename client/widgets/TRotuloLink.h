#pragma once

#include <QLabel>

// A label that reads and acts like a link ("Editar"): underlined, hand cursor, and it takes the
// focus, so the keyboard (Enter, Space) reaches it as the mouse does.
class TRotuloLink : public QLabel {
    Q_OBJECT
public:
    TRotuloLink(const QString& texto, QWidget* pai = nullptr);

signals:
    void clicado();

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
};
