#include "client/widgets/FormatoRegional.h"

#include "model/TDateTime.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QLocale>

QString FormatoRegional::dataCurta() {
    // The regional notation writes the month "m"/"mm" (a date format has no minutes); Qt's
    // is "M"/"MM". Quoted text is kept as it is.
    QString qt;
    bool citado = false;
    for (const char c : vora::formatoDataCurta()) {
        if (c == '"' || c == '\'') {
            citado = !citado;
            qt += QLatin1Char('\'');
        } else if (!citado && (c == 'm' || c == 'M')) {
            qt += QLatin1Char('M');
        } else {
            qt += QLatin1Char(c);
        }
    }
    return qt;
}

void FormatoRegional::aplicarDataCurta(QDateEdit* seletor) {
    const QLocale portugues(QLocale::Portuguese, QLocale::Brazil);
    seletor->setLocale(portugues);
    seletor->setDisplayFormat(dataCurta());
    if (QCalendarWidget* calendario = seletor->calendarWidget()) calendario->setLocale(portugues);
}
