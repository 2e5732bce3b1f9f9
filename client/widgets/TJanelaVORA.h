#pragma once

// moc cannot parse <concepts>, which the guard uses; it needs no more than the declarations.
#ifndef Q_MOC_RUN
#include "client/widgets/GuardaUI.h"
#endif

#include <QString>
#include <QWidget>

class TControleEdicao;

// Base of every window shown inside the main window. It sets the object name, caption, help
// context, font and delete-on-close; runs FormShow once per show of its own (not when the main
// window comes back from the tray) under the UI guard, after reporting itself as the active
// window; and asks podeFechar() before any close, which is also what the main window asks
// before closing a child. A window derives, builds its controls in its constructor and
// overrides what it needs:
//
//   TfrmLog::TfrmLog(QWidget* owner)
//       : TJanelaVORA(owner, Janelas::Log, QStringLiteral("Log"), ContextoAjuda::Log) { ... }
//   void TfrmLog::FormShow() { ... }
class TJanelaVORA : public QWidget {
    Q_OBJECT
public:
    TJanelaVORA(QWidget* owner, const char* nome, const QString& titulo, int contextoAjuda,
                const QString& fonte = QStringLiteral("Tahoma"));
    ~TJanelaVORA() override;

    int contextoAjuda() const;
    void setContextoAjuda(int contexto);

    // The unsaved-changes rule of this window, when it edits records (null otherwise).
    TControleEdicao* edicao() const { return fEdicao; }

    // Whether the window may close now; shows the reason (through the UI guard) when not.
    // The default asks the unsaved-changes rule, then FormCloseQuery.
    bool podeFechar();

    // Handlers a test may call like the window system does.
    virtual void FormShow() {}

protected:
    // Creates the unsaved-changes rule bound to this window's Save and Cancel buttons.
    TControleEdicao* criarControleEdicao(class QAbstractButton* btnSalvar,
                                         class QAbstractButton* btnCancelar);

    // Connects `sinal` of `emissor` to the handler `tratador` of this window through the UI
    // guard (the signal's arguments are dropped):
    //   ligar(btnSalvar, &QPushButton::clicked, &TfrmX::btnSalvarClick);
    template <class E, class S, class J> void ligar(E* emissor, S sinal, void (J::*tratador)()) {
        auto* janela = static_cast<J*>(this);
        connect(emissor, sinal, this, GuardaUI::envolver([janela, tratador] { (janela->*tratador)(); }));
    }

    // Extra close rules of a window; throw ErroVORA with the operator's text to refuse.
    virtual void FormCloseQuery() {}
    // Runs when the window does close (before it is destroyed).
    virtual void FormClose() {}

    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    TControleEdicao* fEdicao = nullptr;
    bool fMostrada = false;
};
