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
    switch (n.size()) {
    case 14:
        return n.substr(0, 2) + "." + n.substr(2, 3) + "." + n.substr(5, 3) + "/" + n.substr(8, 4) + "-" +
               n.substr(12, 2);
    case 11:
        return n.substr(0, 3) + "." + n.substr(3, 3) + "." + n.substr(6, 3) + "-" + n.substr(9, 2);
    case 12:
        return n.substr(0, 2) + "-" + n.substr(2, 3) + "-" + n.substr(5, 2) + "." + n.substr(7, 3) + "-" +
               n.substr(10, 1) + "/" + n.substr(11, 1);
    default:
        return {};
    }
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
