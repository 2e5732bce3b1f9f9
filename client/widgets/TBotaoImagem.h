#pragma once

#include <QAbstractButton>
#include <QPixmap>

// An image button: a picture with a caption below it, and a "hot" picture while the mouse is
// over it. Reached by Tab; Space, Enter and Return press it.
class TBotaoImagem : public QAbstractButton {
    Q_OBJECT
public:
    explicit TBotaoImagem(QWidget* parent = nullptr);

    void setImagens(const QPixmap& normal, const QPixmap& quente);
    const QPixmap& imagemNormal() const { return fNormal; }
    const QPixmap& imagemQuente() const { return fQuente; }
    bool quente() const { return fQuente.isNull() ? false : fSobre; }
    // Colours of the caption and of the hover background.
    void setCorTexto(const QColor& c);
    void setCorFundoQuente(const QColor& c);
    // Background of the button at rest (transparent by default).
    void setCorFundo(const QColor& c);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    QPixmap fNormal;
    QPixmap fQuente;
    QColor fCorTexto{0x30, 0x30, 0x30};
    QColor fCorFundoQuente{0, 0, 0, 0};
    QColor fCorFundo{0, 0, 0, 0};
    bool fSobre = false;
};
