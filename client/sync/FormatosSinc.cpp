/*
 * Formats and reads back the values the synchronisation grids show: hexadecimal colour texts, tax
 * numbers masked by their length, and integer and date fields. Conversion failures in the last two
 * become ErroVORA texts that name the field.
 */
#include "client/sync/FormatosSinc.h"

#include "model/ErroVORA.h"
#include "model/TClasseBase.h"

#include <QDate>

// The pairs are read at offsets 0, 2 and 4. "FF80" gives 255, 128 and 0, because the third pair is
// empty and fails to parse.
QColor HexToTColor(const QString& texto) {
    auto par = [&texto](int i) {
        bool ok = false;
        const int v = texto.mid(i, 2).toInt(&ok, 16);
        return ok ? v : 0;
    };
    return QColor(par(0), par(2), par(4));
}

namespace FormatosSinc {

// Each mask has exactly as many '#' as the length that selects it, so n[i++] never passes the end,
// and 18 is the longest mask. "12345678000190" becomes "12.345.678/0001-90"; the characters are
// copied without checking that they are digits.
std::string formatarInscricao(const std::string& n) {
    // Each '#' takes the next digit (tens of thousands of rows per listing: no temporaries).
    const char* molde = n.size() == 14   ? "##.###.###/####-##"
                        : n.size() == 11 ? "###.###.###-##"
                        : n.size() == 12 ? "##-###-##.###-#/#"
                                         : nullptr;
    std::string r;
    if (!molde) return r;
    r.reserve(18);
    size_t i = 0;
    for (const char* m = molde; *m; ++m)
        r += *m == '#' ? n[i++] : *m;
    return r;
}

QString formatarInscricao(const QString& numero) {
    return QString::fromStdString(formatarInscricao(numero.toStdString()));
}

std::string semSeparadores(const std::string& texto) {
    std::string r;
    r.reserve(texto.size());
    for (char c : texto)
        if (c != '.' && c != '/' && c != '-') r += c;
    return r;
}

QString semSeparadores(const QString& texto) {
    QString r = texto;
    r.remove(QLatin1Char('.')).remove(QLatin1Char('/')).remove(QLatin1Char('-'));
    return r;
}

int32_t inteiroDoCampo(const std::string& texto, const std::string& campo) {
    try {
        return TClasseBase::inteiroEstrito(nlohmann::ordered_json(texto));
    } catch (const EConvertError&) {
        throw ErroVORA("'" + texto + "' não é um número inteiro válido para o campo '" + campo + "'.");
    }
}

int32_t dataDoCampo(const QString& texto, const std::string& campo) {
    if (texto.isEmpty()) return 0;
    const QString digitos = QString(texto).remove(QLatin1Char('/'));
    // Day, month and year by position, as the grid shows them.
    const QDate data = QDate::fromString(digitos, QStringLiteral("ddMMyyyy"));
    // Every '/' is removed wherever it stands, so "0503/2024" and "05/03/2024" both give 20240305.
    // "5/3/2024" leaves 6 characters and fails, and "31/02/2024" fails because it is not a
    // calendar date.
    bool soDigitos = digitos.size() == 8;
    for (const QChar c : digitos)
        soDigitos = soDigitos && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    if (!soDigitos || !data.isValid())
        throw ErroVORA("'" + texto.toStdString() + "' não é uma data válida para o campo '" + campo + "'.");
    return data.year() * 10000 + data.month() * 100 + data.day();
}

} // namespace FormatosSinc
