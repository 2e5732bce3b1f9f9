#include "client/app/FiltroAjuda.h"

#include <QKeyEvent>
#include <QWidget>

int FiltroAjuda::contextoDe(const QWidget* w) {
    for (; w; w = w->parentWidget()) {
        const QVariant v = w->property("contextoAjuda");
        if (v.isValid() && v.toInt() > 0) return v.toInt();
    }
    return 0;
}

bool FiltroAjuda::eventFilter(QObject* alvo, QEvent* e) {
    if (e->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(e)->key() != Qt::Key_F1)
        return QObject::eventFilter(alvo, e);
    // The widget that receives the key first (the focused one) answers; the event stops there.
    if (!alvo->isWidgetType()) return QObject::eventFilter(alvo, e);
    const QWidget* origem = static_cast<const QWidget*>(alvo);
    const int contexto = contextoDe(origem);
    emit ajudaSolicitada(contexto > 0 ? 1 : 0, contexto);
    return true;
}
