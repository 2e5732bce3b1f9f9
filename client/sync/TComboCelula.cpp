#include "client/sync/TComboCelula.h"

#include <QAbstractItemView>
#include <QMetaObject>

void TComboCelula::hidePopup() {
    const bool aberta = view() && view()->isVisible();
    QComboBox::hidePopup();
    // Qt makes a clicked item current only after hiding the list.
    if (aberta) QMetaObject::invokeMethod(this, &TComboCelula::fechado, Qt::QueuedConnection);
}
