/*
 * Paints an image button itself: a rounded background, a hover overlay while the mouse is over it
 * or it is pressed, and a dotted focus frame. The normal or hot picture is centered with the
 * caption beneath it, and a white veil covers a disabled button. enterEvent and leaveEvent keep
 * fSobre, which depends on the WA_Hover set in the constructor, and repaint. Every setter calls
 * update(), so a change shows on the next paint.
 */
#include "client/widgets/TBotaoImagem.h"

#include <QEnterEvent>
#include <QKeyEvent>
#include <QPainter>

TBotaoImagem::TBotaoImagem(QWidget* parent) : QAbstractButton(parent) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_Hover);
}

void TBotaoImagem::setImagens(const QPixmap& normal, const QPixmap& quente) {
    fNormal = normal;
    fQuente = quente;
    update();
}

void TBotaoImagem::setCorTexto(const QColor& c) {
    fCorTexto = c;
    update();
}

void TBotaoImagem::setCorFundo(const QColor& c) {
    fCorFundo = c;
    update();
}

void TBotaoImagem::setCorFundoQuente(const QColor& c) {
    fCorFundoQuente = c;
    update();
}

QSize TBotaoImagem::sizeHint() const {
    // Example: a 32x32 image with a caption 16 pixels high gives height 32 + 22 + 12 = 66; the
    // width is the larger of image and caption widths plus 12.
    const QSize img = fNormal.isNull() ? QSize(32, 32) : fNormal.deviceIndependentSize().toSize();
    const int texto = text().isEmpty() ? 0 : fontMetrics().height() + 6;
    return {std::max(img.width() + 12, fontMetrics().horizontalAdvance(text()) + 12),
            img.height() + texto + 12};
}

void TBotaoImagem::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Being pressed counts as hot too; a disabled button is never hot.
    const bool ativo = isEnabled() && (fSobre || isDown());
    if (fCorFundo.alpha() > 0) {
        p.setPen(QPen(fCorFundo.darker(110), 1));
        p.setBrush(fCorFundo);
        // The half-pixel inset keeps the 1-pixel antialiased border inside the widget.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    }
    if (ativo && fCorFundoQuente.alpha() > 0) {
        p.setPen(Qt::NoPen);
        p.setBrush(fCorFundoQuente);
        p.drawRoundedRect(rect().adjusted(1, 1, -1, -1), 8, 8);
    }
    if (hasFocus()) {
        p.setPen(QPen(fCorTexto, 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(rect().adjusted(2, 2, -3, -3), 7, 7);
    }
    const QPixmap& img = (ativo && !fQuente.isNull()) ? fQuente : fNormal;
    const int alturaTexto = text().isEmpty() ? 0 : fontMetrics().height() + 4;
    const QSize tam = img.deviceIndependentSize().toSize();
    // Image and caption are centered as one block, and pressing shifts them down one pixel.
    const int yImg = (height() - tam.height() - alturaTexto) / 2 + (isDown() ? 1 : 0);
    if (!img.isNull()) p.drawPixmap((width() - tam.width()) / 2, yImg, img);
    if (!text().isEmpty()) {
        p.setPen(isEnabled() ? fCorTexto : QColor(0xA0, 0xA0, 0xA0));
        p.setFont(font());
        p.drawText(QRect(0, yImg + tam.height() + 4, width(), alturaTexto), Qt::AlignHCenter | Qt::AlignTop,
                   text());
    }
    if (!isEnabled()) {
        // Pale veil over a button whose window is not available.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 150));
        p.drawRoundedRect(rect(), 8, 8);
    }
}

void TBotaoImagem::keyPressEvent(QKeyEvent* e) {
    // Only Return or Enter without modifiers click here; every other key, Space included, goes to
    // QAbstractButton.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && e->modifiers() == Qt::NoModifier) {
        e->accept();
        click();
        return;
    }
    QAbstractButton::keyPressEvent(e);
}

void TBotaoImagem::enterEvent(QEnterEvent* e) {
    fSobre = true;
    update();
    QAbstractButton::enterEvent(e);
}

void TBotaoImagem::leaveEvent(QEvent* e) {
    fSobre = false;
    update();
    QAbstractButton::leaveEvent(e);
}
