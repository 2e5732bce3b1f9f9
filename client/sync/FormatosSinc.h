#pragma once
// Helpers shared by the synchronisation windows: colours written as hexadecimal texts and the
// display form of federal tax numbers (CNPJ, CPF).
#include <QColor>
#include <QString>

#include <cstdint>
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

// `texto` as a 32-bit integer; anything else fails with a text that names `campo`.
int32_t inteiroDoCampo(const std::string& texto, const std::string& campo);
// A date typed as dd/mm/yyyy (the "/" optional) as the integer yyyymmdd; the empty text is 0.
// Anything that is not a calendar date fails with a text that names `campo`.
int32_t dataDoCampo(const QString& texto, const std::string& campo);

} // namespace FormatosSinc
