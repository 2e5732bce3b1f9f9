#pragma once
// Helpers shared by the synchronisation windows: colours written as hexadecimal texts and the
// display form of federal tax numbers (CNPJ, CPF).
#include <QColor>
#include <QString>

#include <string>

// "RRGGBB" (red, green, blue pairs) as a colour; an unreadable pair counts as 0.
QColor HexToTColor(const QString& texto);

namespace FormatosSinc {

// 14 characters: XX.XXX.XXX/XXXX-XX; 11: XXX.XXX.XXX-XX; 12: XX-XXX-XX.XXX-X/X; any other length
// gives the empty text.
std::string formatarInscricao(const std::string& numero);
QString formatarInscricao(const QString& numero);
// Without ".", "/" and "-" (how a formatted number is read back).
std::string semSeparadores(const std::string& texto);
QString semSeparadores(const QString& texto);

} // namespace FormatosSinc
