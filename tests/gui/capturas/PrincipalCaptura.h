#pragma once
// The main window at its fixed size and with no login, for screenshots: a window shown inside it
// gets the size it really opens in (maximised in the 800×636 client area).
#include "client/app/TfrmPrincipal.h"
#include "client/widgets/IShellVORA.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

class PrincipalCaptura {
public:
    PrincipalCaptura() : fPrincipal(new TfrmPrincipal) {
        fPrincipal->show();
        fPrincipal->TimerInicio->stop();
    }
    ~PrincipalCaptura() {
        delete fPrincipal.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    PrincipalCaptura(const PrincipalCaptura&) = delete;
    PrincipalCaptura& operator=(const PrincipalCaptura&) = delete;

    // Shows `janela` (made with new) inside the main window, which owns it from then on.
    template <class T> T* mostrar(T* janela) {
        shell().mostrarFilha(janela);
        QCoreApplication::processEvents();
        return janela;
    }

private:
    QPointer<TfrmPrincipal> fPrincipal;
};
