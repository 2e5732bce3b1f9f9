#include "client/widgets/Montagem.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>

QCheckBox* Montagem::caixa(const char* nome, const QString& texto, QWidget* dono) {
    auto* c = new QCheckBox(texto, dono);
    c->setObjectName(QLatin1String(nome));
    return c;
}

QToolButton* Montagem::botaoImagem(QWidget* dono, const char* nome, QStyle::StandardPixmap figura,
                                   const QString& dica) {
    auto* b = new QToolButton(dono);
    b->setObjectName(QLatin1String(nome));
    b->setIcon(dono->style()->standardIcon(figura));
    b->setIconSize(QSize(24, 24));
    b->setToolTip(dica);
    b->setAccessibleName(dica);
    b->setAutoRaise(true);
    return b;
}

QHBoxLayout* Montagem::salvarCancelar(QPushButton*& salvar, QPushButton*& cancelar, QWidget* dono,
                                      const QString& textoSalvar, const QString& textoCancelar) {
    salvar = new QPushButton(textoSalvar, dono);
    salvar->setObjectName(QStringLiteral("btnSalvar"));
    salvar->setDefault(true);
    cancelar = new QPushButton(textoCancelar, dono);
    cancelar->setObjectName(QStringLiteral("btnCancelar"));
    auto* linha = new QHBoxLayout;
    linha->addStretch();
    linha->addWidget(salvar);
    linha->addWidget(cancelar);
    return linha;
}

void Montagem::ordemTab(std::initializer_list<QWidget*> controles) {
    QWidget* anterior = nullptr;
    for (QWidget* w : controles) {
        if (anterior) QWidget::setTabOrder(anterior, w);
        anterior = w;
    }
}

QString Montagem::falado(const QString& texto) {
    QString s = texto;
    s.remove(QLatin1Char('&'));
    s = s.trimmed();
    if (s.endsWith(QLatin1Char(':'))) s.chop(1);
    return s.trimmed();
}

void Montagem::nomear(QWidget* controle, const char* nome, const QString& nomeFalado) {
    controle->setObjectName(QLatin1String(nome));
    controle->setAccessibleName(nomeFalado);
}
