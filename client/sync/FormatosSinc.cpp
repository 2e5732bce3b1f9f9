#include "client/sync/FormatosSinc.h"

QColor HexToTColor(const QString& texto) {
    auto par = [&texto](int i) {
        bool ok = false;
        const int v = texto.mid(i, 2).toInt(&ok, 16);
        return ok ? v : 0;
    };
    return QColor(par(0), par(2), par(4));
}

namespace FormatosSinc {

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

} // namespace FormatosSinc
