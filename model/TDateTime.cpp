/*
 * Converts between TDateTime numbers and calendar dates and times, formats them and parses text
 * back, using one process-wide set of regional patterns. Encoding and decoding go through a day
 * count from 1970-01-01 with era-based Gregorian arithmetic. Formatting rounds to whole
 * milliseconds, splits that into a day and a time of day, then expands the pattern's letter runs.
 * Parsing uses the separators and the day-month-year order that definirFormatoRegional, the only
 * writer of that state, derives.
 */
#include "model/TDateTime.h"

#include "model/ErroVORA.h"
#include "model/Texto.h"

#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <ctime>

namespace vora {
namespace {

constexpr int64_t msPorDia = 86400000;
// Calendar arithmetic works in days since 1970-01-01, which is day 25569 of TDateTime.
int64_t diasDeCivil(int64_t y, unsigned m, unsigned d) {
    // January and February count as the last months of the previous year, so a leap day falls at a
    // year's end.
    y -= m <= 2;
    // Floor division into 400-year eras of 146097 days, correct for negative years too.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Day within the March-based year: March gives 0, April gives (153 + 2) / 5 = 31.
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // Shifts from 0000-03-01 to 1970-01-01. For 1970-01-01, y becomes 1969, era 4, doe 135080, and
    // 4 × 146097 + 135080 − 719468 = 0.
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

// Inverse of diasDeCivil. z = 0 gives era 4, doe 135080, yoe 369, doy 306 and mp 10, hence day 1,
// month 1, year 1969 + 1 = 1970.
void civilDeDias(int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t yy = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yy + (m <= 2));
}

bool bissexto(int ano) {
    return (ano % 4 == 0 && ano % 100 != 0) || ano % 400 == 0;
}

int diasNoMes(int ano, int mes) {
    static const int dias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return mes == 2 && bissexto(ano) ? 29 : dias[mes - 1];
}

// Whole milliseconds since the origin, rounded, so 23:59:59.9996 does not print as 24:00:00.
int64_t milissegundos(TDateTime valor) {
    return std::llround(valor * msPorDia);
}

struct Formatos {
    std::string dataCurta = "dd/mm/yyyy";
    std::string horaLonga = "hh:mm:ss";
    char sepData = '/';
    char sepHora = ':';
    // Day, month and year order of dataCurta, read only when parsing dates.
    char ordem[3] = {'d', 'm', 'y'};
};

Formatos& formatos() {
    static Formatos f;
    return f;
}

// First non-letter in the pattern, or padrao when every character is a letter: "yyyy-mm-dd" gives
// '-', while "ddmmyyyy" gives padrao.
char primeiroSeparador(const std::string& formato, char padrao) {
    for (char c : formato)
        if (!std::isalpha(static_cast<unsigned char>(c))) return c;
    return padrao;
}

// Digits come out least significant first and are pushed back reversed. 7 with two digits gives
// "07", and a negative value gets its sign before the padding.
void acrescentarNumero(std::string& saida, int valor, int digitos) {
    char buf[16];
    int n = 0;
    unsigned v = static_cast<unsigned>(valor < 0 ? -valor : valor);
    do {
        buf[n++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v);
    while (n < digitos)
        buf[n++] = '0';
    if (valor < 0) saida.push_back('-');
    while (n)
        saida.push_back(buf[--n]);
}

// Expands a format; 'm' right after an hour token means minutes.
std::string aplicarFormato(const std::string& formato, int64_t ms) {
    // Floor division, so times before the origin land on the earlier day: ms = -1 gives dias = -1
    // and resto 86399999, that is 23:59:59.999.
    int64_t dias = ms >= 0 ? ms / msPorDia : -((-ms + msPorDia - 1) / msPorDia);
    int64_t resto = ms - dias * msPorDia;
    int y, mo, d;
    civilDeDias(dias - 25569, y, mo, d);
    const int h = static_cast<int>(resto / 3600000);
    const int mi = static_cast<int>(resto / 60000 % 60);
    const int s = static_cast<int>(resto / 1000 % 60);
    std::string saida;
    saida.reserve(formato.size() + 4);
    bool depoisDeHora = false;
    for (size_t i = 0; i < formato.size();) {
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(formato[i])));
        size_t n = 1;
        // n is the length of a run of one letter, case ignored, so "dd" is one token of length 2.
        while (i + n < formato.size() &&
               std::tolower(static_cast<unsigned char>(formato[i + n])) == static_cast<unsigned char>(c))
            ++n;
        switch (c) {
        case 'd':
            acrescentarNumero(saida, d, n >= 2 ? 2 : 1);
            break;
        case 'y':
            // One or two letters give the year modulo 100, so 2024 gives "24"; three or more give
            // at least four digits.
            if (n <= 2)
                acrescentarNumero(saida, y % 100, 2);
            else
                acrescentarNumero(saida, y, 4);
            break;
        case 'h':
            acrescentarNumero(saida, h, n >= 2 ? 2 : 1);
            break;
        case 'n':
            acrescentarNumero(saida, mi, n >= 2 ? 2 : 1);
            break;
        case 's':
            acrescentarNumero(saida, s, n >= 2 ? 2 : 1);
            break;
        case 'm':
            // After an hour token, 'm' means minutes, so in "hh:mm" the second run prints minutes,
            // while in "dd/mm" it prints the month.
            if (depoisDeHora)
                acrescentarNumero(saida, mi, n >= 2 ? 2 : 1);
            else
                acrescentarNumero(saida, mo, n >= 2 ? 2 : 1);
            break;
        default:
            saida.append(formato, i, n);
            break;
        }
        // The flag survives separators, 'n', 's' and an 'm' read as minutes; only a day, year or
        // month token clears it.
        if (c == 'h')
            depoisDeHora = true;
        else if (c == 'd' || c == 'y' || (c == 'm' && !depoisDeHora))
            depoisDeHora = false;
        i += n;
    }
    return saida;
}

[[noreturn]] void falhar(std::string_view texto, const char* oque) {
    throw EConvertError("'" + std::string(texto) + "' is not a valid " + oque);
}

// Reads up to three unsigned numbers separated by `sep`; returns how many were read, -1 on junk.
int lerNumeros(std::string_view t, char sep, int (&numeros)[3], int (&digitos)[3], int maximo) {
    int n = 0;
    size_t i = 0;
    while (true) {
        if (n == maximo) return -1;
        int valor = 0, dig = 0;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') {
            // A tenth digit is rejected, which keeps valor inside int.
            if (dig >= 9) return -1;
            valor = valor * 10 + (t[i] - '0');
            ++dig;
            ++i;
        }
        // An empty field, as in "1//2", a leading or trailing separator, or empty text, counts as
        // junk.
        if (dig == 0) return -1;
        numeros[n] = valor;
        digitos[n] = dig;
        ++n;
        if (i == t.size()) return n;
        if (t[i] != sep) return -1;
        ++i;
    }
}

bool tentarLerData(std::string_view t, TDateTime& resultado) {
    const Formatos& f = formatos();
    int num[3], dig[3];
    const int n = lerNumeros(t, f.sepData, num, dig, 3);
    // A single number, or junk, is not a date.
    if (n < 2) return false;
    int d = 0, m = 0, y = 0;
    if (n == 3) {
        for (int k = 0; k < 3; ++k) {
            if (f.ordem[k] == 'd')
                d = num[k];
            else if (f.ordem[k] == 'm')
                m = num[k];
            else {
                y = num[k];
                // One- and two-digit years pivot at 50: 24 becomes 2024 and 99 becomes 1999, while
                // three digits such as "024" stay as year 24.
                if (dig[k] <= 2) y += 2000 - (y >= 50 ? 100 : 0);
            }
        }
    } else {
        // Day and month in the format's order, this year.
        int k = 0;
        for (char o : f.ordem) {
            if (o == 'y') continue;
            (o == 'd' ? d : m) = num[k++];
        }
        int dd;
        decodificarData(agora(), y, dd, dd);
    }
    // The month is checked first so diasNoMes indexes a valid month; 29/02/2023 fails here.
    if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1 || d > diasNoMes(y, m)) return false;
    resultado = codificarData(y, m, d);
    return true;
}

bool tentarLerHora(std::string_view t, TDateTime& resultado) {
    int num[3], dig[3];
    // Milliseconds after a dot, unless the dot is the time separator itself.
    size_t ponto = formatos().sepHora == '.' ? std::string_view::npos : t.find('.');
    int ms = 0;
    if (ponto != std::string_view::npos) {
        std::string_view frac = t.substr(ponto + 1);
        if (frac.empty() || frac.size() > 3) return false;
        for (char c : frac) {
            if (c < '0' || c > '9') return false;
            ms = ms * 10 + (c - '0');
        }
        // Scaled to milliseconds: ".5" gives 500 and ".05" gives 50.
        for (size_t k = frac.size(); k < 3; ++k)
            ms *= 10;
        t = t.substr(0, ponto);
    }
    const int n = lerNumeros(t, formatos().sepHora, num, dig, 3);
    if (n < 2) return false;
    // Hour, minute and second are taken in that fixed order whatever horaLonga says; "14:30" gives
    // 14:30:00.
    const int h = num[0], mi = num[1], s = n == 3 ? num[2] : 0;
    if (h > 23 || mi > 59 || s > 59) return false;
    resultado = codificarHora(h, mi, s, ms);
    return true;
}

} // namespace

// No range check: 1970-01-01 gives 0 + 25569 = 25569.
TDateTime codificarData(int ano, int mes, int dia) {
    return static_cast<double>(diasDeCivil(ano, static_cast<unsigned>(mes), static_cast<unsigned>(dia)) +
                               25569);
}

// The time as a fraction of a day, so 12:00 gives 0.5; hours past 23 spill into the following
// days.
TDateTime codificarHora(int hora, int minuto, int segundo, int milissegundo) {
    return (hora * 3600000.0 + minuto * 60000.0 + segundo * 1000.0 + milissegundo) / msPorDia;
}

void decodificarData(TDateTime valor, int& ano, int& mes, int& dia) {
    // Rounded first, so a value a fraction of a millisecond before midnight decodes to the next
    // day, in agreement with decodificarHora.
    int64_t ms = milissegundos(valor);
    int64_t dias = ms >= 0 ? ms / msPorDia : -((-ms + msPorDia - 1) / msPorDia);
    civilDeDias(dias - 25569, ano, mes, dia);
}

void decodificarHora(TDateTime valor, int& hora, int& minuto, int& segundo, int& milissegundo) {
    int64_t ms = milissegundos(valor);
    // The remainder is forced non-negative, so negative values count their time forward from their
    // day's start.
    int64_t resto = ((ms % msPorDia) + msPorDia) % msPorDia;
    hora = static_cast<int>(resto / 3600000);
    minuto = static_cast<int>(resto / 60000 % 60);
    segundo = static_cast<int>(resto / 1000 % 60);
    milissegundo = static_cast<int>(resto % 1000);
}

TDateTime agora() {
    using namespace std::chrono;
    const auto t = system_clock::now();
    const std::time_t tt = system_clock::to_time_t(t);
    std::tm local{};
    localtime_r(&tt, &local);
    const int ms = static_cast<int>(duration_cast<milliseconds>(t.time_since_epoch()).count() % 1000);
    return codificarData(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) +
           codificarHora(local.tm_hour, local.tm_min, local.tm_sec, ms);
}

void definirFormatoRegional(const std::string& dataCurta, const std::string& horaLonga) {
    Formatos& f = formatos();
    f.dataCurta = dataCurta;
    f.horaLonga = horaLonga;
    f.sepData = primeiroSeparador(dataCurta, '/');
    f.sepHora = primeiroSeparador(horaLonga, ':');
    int k = 0;
    // ordem takes the first letter of each d, m or y run, with consecutive repeats collapsing, so
    // "yyyy-mm-dd" yields y, m, d; letters past the third are ignored.
    for (char c : dataCurta) {
        char l = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if ((l == 'd' || l == 'm' || l == 'y') && k < 3 && (k == 0 || f.ordem[k - 1] != l)) f.ordem[k++] = l;
    }
    // With fewer than three entries, as for "mm/yyyy", the order falls back to day, month, year.
    if (k != 3) {
        f.ordem[0] = 'd';
        f.ordem[1] = 'm';
        f.ordem[2] = 'y';
    }
}

const std::string& formatoDataCurta() {
    return formatos().dataCurta;
}
const std::string& formatoHoraLonga() {
    return formatos().horaLonga;
}
char separadorData() {
    return formatos().sepData;
}

std::string formatarData(TDateTime valor) {
    return aplicarFormato(formatos().dataCurta, milissegundos(valor));
}

std::string formatarHora(TDateTime valor) {
    return aplicarFormato(formatos().horaLonga, milissegundos(valor));
}

std::string formatarDataHora(TDateTime valor) {
    const int64_t ms = milissegundos(valor);
    std::string texto = aplicarFormato(formatos().dataCurta, ms);
    // The test runs on the rounded count, so a value within half a millisecond of midnight counts
    // as midnight and prints only that next date.
    if (ms % msPorDia != 0) {
        texto.push_back(' ');
        texto += aplicarFormato(formatos().horaLonga, ms);
    }
    return texto;
}

TDateTime lerData(std::string_view texto) {
    TDateTime r;
    if (!tentarLerData(vora::aparar(texto), r)) falhar(texto, "date");
    return r;
}

TDateTime lerHora(std::string_view texto) {
    TDateTime r;
    if (!tentarLerHora(vora::aparar(texto), r)) falhar(texto, "time");
    return r;
}

TDateTime lerDataHora(std::string_view texto) {
    const std::string aparado = vora::aparar(texto);
    std::string_view t = aparado;
    // Only the first blank splits date from time; with no blank, the time stays 0, which is
    // midnight.
    const size_t espaco = t.find(' ');
    TDateTime data, hora = 0;
    if (!tentarLerData(t.substr(0, espaco), data)) falhar(texto, "date and time");
    if (espaco != std::string_view::npos && !tentarLerHora(vora::aparar(t.substr(espaco + 1)), hora))
        falhar(texto, "date and time");
    return data + hora;
}

} // namespace vora
