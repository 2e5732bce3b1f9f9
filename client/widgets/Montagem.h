#pragma once

#include <QLabel>
#include <QString>
#include <QStyle>

#include <initializer_list>

class QCheckBox;
class QHBoxLayout;
class QListWidget;
class QPushButton;
class QToolButton;
class QWidget;

// The few ways every window puts its controls together, so each reads the same to a screen
// reader and from the keyboard.
class Montagem {
public:
    // A control with its caption: the caption moves the focus to it (Alt+letter) and gives it the
    // name a screen reader says (the caption's text unless told another). The object name is how
    // tests and help reach it.
    template <class W>
    static W* rotulado(QLabel*& rotulo, const QString& texto, const char* nome, QWidget* dono,
                       const QString& nomeFalado = {}) {
        rotulo = new QLabel(texto, dono);
        auto* controle = new W(dono);
        nomear(controle, nome, nomeFalado.isEmpty() ? falado(texto) : nomeFalado);
        rotulo->setBuddy(controle);
        return controle;
    }

    static QCheckBox* caixa(const char* nome, const QString& texto, QWidget* dono);

    // A flat button that is only a picture of the style's; its tooltip and accessible name say
    // what it does.
    static QToolButton* botaoImagem(QWidget* dono, const char* nome, QStyle::StandardPixmap figura,
                                    const QString& dica);

    // Save and Cancel at the right of the closing row of a dialog, Save the default button.
    static QHBoxLayout* salvarCancelar(QPushButton*& salvar, QPushButton*& cancelar, QWidget* dono,
                                       const QString& textoSalvar = QStringLiteral("Salvar"),
                                       const QString& textoCancelar = QStringLiteral("Cancelar"));

    // One of the two buttons under a check list that mark or unmark all its items.
    struct BotaoMarcar {
        const char* nome;
        QString texto;
        QString dica;
    };
    // The row under a check list: "mark all" and "mark none" at its left, off until the list has
    // items to mark.
    static QHBoxLayout* marcarTodosOuNenhum(QPushButton*& todos, QPushButton*& nenhum, QWidget* dono,
                                            const BotaoMarcar& t, const BotaoMarcar& n);
    // Marks (or unmarks) every item of a check list.
    static void marcarTodos(QListWidget* lista, bool marcar);

    // Tab goes through `controles` in this order.
    static void ordemTab(std::initializer_list<QWidget*> controles);

    // A caption as read aloud: without its accelerator mark and closing colon.
    static QString falado(const QString& texto);

private:
    static void nomear(QWidget* controle, const char* nome, const QString& nomeFalado);
};
