#pragma once

#include <QComboBox>

// The list editor laid over a grid cell. `fechado` is emitted after its list closes, however it
// closed (an item picked, Escape, a click elsewhere), once the picked item is current.
class TComboCelula : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;

    void hidePopup() override;

signals:
    void fechado();
};
