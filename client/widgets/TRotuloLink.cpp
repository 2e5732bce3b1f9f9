/*
 * Makes a QLabel act as a link: the constructor sets its look and focus, and the mouse and the
 * keyboard both end in the same clicado signal.
 */
#include "client/widgets/TRotuloLink.h"

#include <QKeyEvent>
#include <QMouseEvent>

TRotuloLink::TRotuloLink(const QString& texto, QWidget* pai) : QLabel(texto, pai) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    QFont f = font();
    f.setUnderline(true);
    setFont(f);
    QPalette p = palette();
    p.setColor(QPalette::WindowText, QColor(0, 0, 0xcc));
    setPalette(p);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void TRotuloLink::mouseReleaseEvent(QMouseEvent* e) {
    // Only a left release still inside the label counts, so pressing and then dragging off cancels
    // the click; the base handler runs either way.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit clicado();
    QLabel::mouseReleaseEvent(e);
}

void TRotuloLink::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        emit clicado();
        return;
    default:
        QLabel::keyPressEvent(e);
    }
}
