/*
 * Builders that create controls parented to a given window, set their object and accessible names,
 * and return them or a layout for the caller to place. falado and nomear supply the accessible
 * name that rotulado uses.
 */
#include "client/widgets/Montagem.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

#include <utility>

QCheckBox* Montagem::caixa(const char* nome, const QString& texto, QWidget* dono) {
    auto* c = new QCheckBox(texto, dono);
    c->setObjectName(QLatin1String(nome));
    return c;
}

QToolButton* Montagem::botaoImagem(QWidget* dono, const char* nome, QStyle::StandardPixmap figura,
                                   const QString& dica) {
    auto* b = new QToolButton(dono);
    b->setObjectName(QLatin1String(nome));
    // dono must not be null, since its style supplies the picture.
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
    // Save is the default button, so Enter in the dialog presses it.
    salvar->setDefault(true);
    cancelar = new QPushButton(textoCancelar, dono);
    cancelar->setObjectName(QStringLiteral("btnCancelar"));
    auto* linha = new QHBoxLayout;
    // The leading stretch pushes both buttons to the right edge.
    linha->addStretch();
    linha->addWidget(salvar);
    linha->addWidget(cancelar);
    return linha;
}

QHBoxLayout* Montagem::marcarTodosOuNenhum(QPushButton*& todos, QPushButton*& nenhum, QWidget* dono,
                                           const BotaoMarcar& t, const BotaoMarcar& n) {
    auto* linha = new QHBoxLayout;
    // Each pair couples an output pointer with its description, so one loop makes both buttons.
    // Each starts disabled, and the caller enables it.
    for (auto [botao, b] : {std::pair{&todos, &t}, {&nenhum, &n}}) {
        *botao = new QPushButton(b->texto, dono);
        (*botao)->setObjectName(QLatin1String(b->nome));
        (*botao)->setToolTip(b->dica);
        (*botao)->setEnabled(false);
        linha->addWidget(*botao);
    }
    // The trailing stretch keeps both buttons at the left.
    linha->addStretch();
    return linha;
}

void Montagem::marcarTodos(QListWidget* lista, bool marcar) {
    for (int i = 0; i < lista->count(); ++i)
        lista->item(i)->setCheckState(marcar ? Qt::Checked : Qt::Unchecked);
}

void Montagem::ordemTab(std::initializer_list<QWidget*> controles) {
    QWidget* anterior = nullptr;
    for (QWidget* w : controles) {
        // Each control is chained to the one before it, so a list of one control sets no order.
        if (anterior) QWidget::setTabOrder(anterior, w);
        anterior = w;
    }
}

QString Montagem::falado(const QString& texto) {
    QString s = texto;
    // For example, "&Nome: " loses the ampersand, is trimmed to "Nome:", then drops the colon and
    // gives "Nome".
    s.remove(QLatin1Char('&'));
    s = s.trimmed();
    if (s.endsWith(QLatin1Char(':'))) s.chop(1);
    return s.trimmed();
}

void Montagem::nomear(QWidget* controle, const char* nome, const QString& nomeFalado) {
    controle->setObjectName(QLatin1String(nome));
    controle->setAccessibleName(nomeFalado);
}
