#include "client/widgets/TSecaoAoClicar.h"

#include <QDateTimeEdit>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>

TSecaoAoClicar::TSecaoAoClicar(QDateTimeEdit* seletor) : QObject(seletor), fSeletor(seletor) {}

void TSecaoAoClicar::instalar(QDateTimeEdit* seletor) {
    if (!seletor) return;
    auto* filtro = new TSecaoAoClicar(seletor);
    // The picker's text is its own line edit, which receives the clicks.
    for (QLineEdit* texto : seletor->findChildren<QLineEdit*>())
        texto->installEventFilter(filtro);
}

bool TSecaoAoClicar::eventFilter(QObject* alvo, QEvent* e) {
    if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        auto* texto = qobject_cast<QLineEdit*>(alvo);
        // A drag that selected text keeps it.
        if (texto && !texto->hasSelectedText()) {
            // After the release has placed the cursor (and with it the current part).
            QPointer<QDateTimeEdit> seletor(fSeletor);
            QTimer::singleShot(0, this, [seletor] {
                if (seletor && seletor->hasFocus()) seletor->setSelectedSection(seletor->currentSection());
            });
        }
    }
    return QObject::eventFilter(alvo, e);
}
