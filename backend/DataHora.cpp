/*
 * Converts between DataHora fields and the other time forms the server uses. System time points go
 * through the C local-time functions, TDateTime values through vora helpers, and zone-less seconds
 * through std::chrono civil days. ISO text is handled in three fixed lengths, each tried with a
 * strict digit check before an sscanf fallback. Client dates go through the configured short
 * format, and failures become HTTP 400.
 */
#include "backend/DataHora.h"

#include <cmath>
#include <cstdio>
#include <ctime>

#include "backend/ErroProtocolo.h"

DataHora DataHora::deLocal(std::chrono::system_clock::time_point t) {
    std::time_t tt = std::chrono::system_clock::to_time_t(t);
    std::tm tm{};
    // localtime_r fills tm in the server's zone; tm_year counts from 1900 and tm_mon from 0, hence
    // the offsets.
    localtime_r(&tt, &tm);
    DataHora d;
    d.ano = tm.tm_year + 1900;
    d.mes = tm.tm_mon + 1;
    d.dia = tm.tm_mday;
    d.hora = tm.tm_hour;
    d.minuto = tm.tm_min;
    d.segundo = tm.tm_sec;
    return d;
}

DataHora DataHora::deTDateTime(TDateTime t) {
    DataHora d;
    int ms = 0;
    vora::decodificarData(t, d.ano, d.mes, d.dia);
    vora::decodificarHora(t, d.hora, d.minuto, d.segundo, ms);
    return d;
}

DataHora DataHora::deSegundos(int64_t s) {
    using namespace std::chrono;
    // Floor division keeps the remainder non-negative before 1970: s = -1 gives dias = -1 and
    // resto = 86399, which is 1969-12-31 23:59:59.
    const int64_t dias = s >= 0 ? s / 86400 : -((-s + 86399) / 86400);
    const int64_t resto = s - dias * 86400;
    const year_month_day ymd{sys_days{days{dias}}};
    DataHora d;
    d.ano = int(ymd.year());
    d.mes = int(unsigned(ymd.month()));
    d.dia = int(unsigned(ymd.day()));
    d.hora = int(resto / 3600);
    d.minuto = int(resto / 60 % 60);
    d.segundo = int(resto % 60);
    return d;
}

int64_t DataHora::segundos() const {
    using namespace std::chrono;
    const sys_days d{year{ano} / month{unsigned(mes)} / day{unsigned(dia)}};
    // Civil days times 86400, plus the time fields, with no zone or DST applied, so for valid
    // fields this reverses deSegundos.
    return d.time_since_epoch().count() * 86400LL + hora * 3600LL + minuto * 60LL + segundo;
}

namespace {

// n digits from position i; the form every stored date and time has.
bool digitos(const std::string& s, size_t i, size_t n, int& v) {
    // Callers check the length first, so every index read here lies inside the string.
    v = 0;
    for (size_t k = i; k < i + n; ++k) {
        if (s[k] < '0' || s[k] > '9') return false;
        v = v * 10 + (s[k] - '0');
    }
    return true;
}

bool horaEstrita(const std::string& s, size_t i, DataHora& d) {
    return s[i + 2] == ':' && s[i + 5] == ':' && digitos(s, i, 2, d.hora) && digitos(s, i + 3, 2, d.minuto) &&
           digitos(s, i + 6, 2, d.segundo);
}

bool dataEstrita(const std::string& s, DataHora& d) {
    return s[4] == '-' && s[7] == '-' && digitos(s, 0, 4, d.ano) && digitos(s, 5, 2, d.mes) &&
           digitos(s, 8, 2, d.dia);
}

} // namespace

std::optional<DataHora> DataHora::deIso(const std::string& s) {
    DataHora d;
    // Stored texts are read digit by digit (a listing formats two per message); anything else
    // goes through sscanf, which also takes signs and blanks inside the fields.
    if (s.size() == 8 && horaEstrita(s, 0, d)) return d;
    if (s.size() == 10 && dataEstrita(s, d)) return d;
    if (s.size() == 19 && (s[10] == 'T' || s[10] == ' ') && dataEstrita(s, d) && horaEstrita(s, 11, d))
        return d;
    // A failed strict check may have filled some fields, so they are reset before sscanf.
    d = DataHora{};
    int n = 0;
    // %n records how many characters were consumed, and requiring it to equal the length rejects
    // trailing text.
    if (s.size() == 8 && std::sscanf(s.c_str(), "%2d:%2d:%2d%n", &d.hora, &d.minuto, &d.segundo, &n) == 3 &&
        n == 8)
        return d;
    if (s.size() == 10 && std::sscanf(s.c_str(), "%4d-%2d-%2d%n", &d.ano, &d.mes, &d.dia, &n) == 3 && n == 10)
        return d;
    if (s.size() == 19 &&
        std::sscanf(s.c_str(), "%4d-%2d-%2d%*1[T ]%2d:%2d:%2d%n", &d.ano, &d.mes, &d.dia, &d.hora, &d.minuto,
                    &d.segundo, &n) == 6 &&
        n == 19)
        return d;
    return std::nullopt;
}

TDateTime DataHora::paraTDateTime() const {
    TDateTime t = vora::codificarData(ano, mes, dia);
    return t + vora::codificarHora(hora, minuto, segundo);
}

std::chrono::system_clock::time_point DataHora::paraPonto() const {
    std::tm tm{};
    tm.tm_year = ano - 1900;
    tm.tm_mon = mes - 1;
    tm.tm_mday = dia;
    tm.tm_hour = hora;
    tm.tm_min = minuto;
    tm.tm_sec = segundo;
    // -1 lets mktime decide whether daylight saving applies at that local time; mktime also
    // normalises out-of-range fields.
    tm.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&tm));
}

std::string DataHora::isoData() const {
    char b[48];
    std::snprintf(b, sizeof b, "%04d-%02d-%02d", ano, mes, dia);
    return b;
}

std::string DataHora::isoHora() const {
    char b[48];
    std::snprintf(b, sizeof b, "%02d:%02d:%02d", hora, minuto, segundo);
    return b;
}

std::string DataHora::iso() const {
    return isoData() + "T" + isoHora();
}

std::string DataHora::formatoDataPortugues() {
    std::string f = vora::formatoDataCurta();
    // Only the year letters change, so "dd/mm/yyyy" becomes "dd/mm/aaaa".
    for (char& c : f)
        if (c == 'y' || c == 'Y') c = 'a';
    return f;
}

DataHora DataHora::lerDataDoCliente(const std::string& texto) {
    try {
        return deTDateTime(vora::lerData(texto));
    } catch (const std::exception&) {
        throw ErroProtocolo(400,
                            "Data inválida: '" + texto + "'. Use o formato " + formatoDataPortugues() + ".");
    }
}
