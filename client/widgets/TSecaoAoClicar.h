#pragma once

#include <QObject>

class QDateTimeEdit;

// A click into a date or time picker selects the part under the mouse (hours, minutes, day...),
// so digits typed next replace it, as they do after Tab; without it a click only places the
// cursor and the typed digits are refused as an invalid value.
//
//   TSecaoAoClicar::instalar(tpHora);
class TSecaoAoClicar : public QObject {
public:
    static void instalar(QDateTimeEdit* seletor);

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    explicit TSecaoAoClicar(QDateTimeEdit* seletor);
    QDateTimeEdit* fSeletor;
};
