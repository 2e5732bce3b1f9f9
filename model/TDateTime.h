#pragma once

#include <string>
#include <string_view>

// Days since 30/12/1899 in the integer part, the time of day in the fraction.
using TDateTime = double;

namespace vora {

TDateTime codificarData(int ano, int mes, int dia);
TDateTime codificarHora(int hora, int minuto, int segundo, int milissegundo = 0);
void decodificarData(TDateTime valor, int& ano, int& mes, int& dia);
void decodificarHora(TDateTime valor, int& hora, int& minuto, int& segundo, int& milissegundo);
// Local time now.
TDateTime agora();

// The regional formats, set once per process ("dd/mm/yyyy" and "hh:mm:ss" unless told otherwise).
// Tokens: d dd m mm yy yyyy for dates; h hh n nn (or m mm after an hour) s ss for times.
void definirFormatoRegional(const std::string& dataCurta, const std::string& horaLonga);
const std::string& formatoDataCurta();
const std::string& formatoHoraLonga();
char separadorData();

std::string formatarData(TDateTime valor);
std::string formatarHora(TDateTime valor);
// Date, a blank and the time; the time is left out at exactly midnight.
std::string formatarDataHora(TDateTime valor);

// Parsing by the same formats; a text that does not parse raises EConvertError.
TDateTime lerData(std::string_view texto);
TDateTime lerHora(std::string_view texto);
TDateTime lerDataHora(std::string_view texto);

} // namespace vora
