#pragma once

#include <QString>

class QDateEdit;

// The program's regional date format (vora::formatoDataCurta, "dd/mm/yyyy") for Qt's pickers,
// so a picker shows a date the way the grids beside it do.
class FormatoRegional {
public:
    // The short date format in Qt's notation ("dd/MM/yyyy").
    static QString dataCurta();
    // A picker in the short date format, with Portuguese month and weekday names in its calendar.
    static void aplicarDataCurta(QDateEdit* seletor);
};
