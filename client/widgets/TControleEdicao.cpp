/*
 * Tracks whether the operator has edited a window and refuses to close it while that is so.
 * observar connects each recognised control's edit signal to editado, or walks into a container's
 * children. editado enables Save and Cancel and emits alterado, unless a Carga is alive. The event
 * filter stops Close, and Escape in a dialog, while editando() holds. The editing state is only
 * Save's enabled flag, so anything that toggles that button changes it.
 */
#include "client/widgets/TControleEdicao.h"

#include "client/widgets/GuardaUI.h"
#include "model/ErroVORA.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTableWidget>
#include <QTextEdit>

TControleEdicao::TControleEdicao(QWidget* janela, QAbstractButton* btnSalvar, QAbstractButton* btnCancelar)
    : QObject(janela), fJanela(janela), fSalvar(btnSalvar), fCancelar(btnCancelar) {
    setObjectName(QStringLiteral("controleEdicao"));
    // With a null window no filter is installed, and closing is left to whoever calls
    // verificarFechar.
    if (janela) janela->installEventFilter(this);
}

void TControleEdicao::observar(std::initializer_list<QWidget*> controles) {
    for (QWidget* c : controles)
        observar(c);
}

void TControleEdicao::observar(QWidget* c) {
    if (!c) return;
    // The lambda drops the signal's arguments, so one handler fits every signal below.
    auto marca = [this] { editado(); };
    if (auto* e = qobject_cast<QLineEdit*>(c)) {
        // textEdited and activated fire only on operator actions; textChanged, dateTimeChanged,
        // valueChanged and itemChanged also fire when the program sets values, which only a live
        // Carga keeps from counting as edits.
        connect(e, &QLineEdit::textEdited, this, marca);
    } else if (auto* t = qobject_cast<QPlainTextEdit*>(c)) {
        connect(t, &QPlainTextEdit::textChanged, this, marca);
    } else if (auto* t = qobject_cast<QTextEdit*>(c)) {
        connect(t, &QTextEdit::textChanged, this, marca);
    } else if (auto* cb = qobject_cast<QComboBox*>(c)) {
        connect(cb, &QComboBox::activated, this, marca);
        // Typing in an editable combo does not emit activated until a choice is committed, so its
        // line edit is watched as well.
        if (cb->isEditable() && cb->lineEdit()) connect(cb->lineEdit(), &QLineEdit::textEdited, this, marca);
    } else if (auto* b = qobject_cast<QAbstractButton*>(c)) {
        connect(b, &QAbstractButton::clicked, this, marca);
    } else if (auto* d = qobject_cast<QDateTimeEdit*>(c)) {
        connect(d, &QDateTimeEdit::dateTimeChanged, this, marca);
    } else if (auto* s = qobject_cast<QSpinBox*>(c)) {
        connect(s, &QSpinBox::valueChanged, this, marca);
    } else if (auto* l = qobject_cast<QListWidget*>(c)) {
        connect(l, &QListWidget::itemChanged, this, marca);
    } else if (auto* g = qobject_cast<QTableWidget*>(c)) {
        connect(g, &QTableWidget::itemChanged, this, marca);
    } else {
        // A container (a panel, a radio group): the controls inside it.
        for (QWidget* filho : c->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            observar(filho);
    }
}

bool TControleEdicao::editando() const {
    return fSalvar && fSalvar->isEnabled();
}

void TControleEdicao::marcar() {
    if (fSalvar) fSalvar->setEnabled(true);
    if (fCancelar) fCancelar->setEnabled(true);
}

void TControleEdicao::concluir() {
    if (fSalvar) fSalvar->setEnabled(false);
    if (fCancelar) fCancelar->setEnabled(false);
}

void TControleEdicao::verificarFechar() const {
    if (editando()) throw ErroVORA(textoFechar);
}

void TControleEdicao::verificarSairDoRegistro(const std::string& texto) const {
    if (editando()) throw ErroVORA(texto);
}

void TControleEdicao::editado() {
    if (fCarregando > 0) return;
    marcar();
    emit alterado();
}

bool TControleEdicao::eventFilter(QObject* alvo, QEvent* e) {
    if (alvo != fJanela) return QObject::eventFilter(alvo, e);
    const bool fechar = e->type() == QEvent::Close;
    // Escape closes a dialog without a close event: the same rule holds.
    const bool escape = e->type() == QEvent::KeyPress && qobject_cast<QDialog*>(fJanela) &&
                        static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape;
    // Other events, and any close while not editing, pass on unchanged.
    if ((fechar || escape) && editando()) {
        GuardaUI::executar([this] { verificarFechar(); });
        // Ignoring the close event and returning true keeps the window open and, for Escape, keeps
        // the dialog from rejecting.
        e->ignore();
        return true;
    }
    return QObject::eventFilter(alvo, e);
}
