#pragma once
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "model/TDateTime.h"

// A local date and time as the database stores it (ISO 8601 text, server local time) and as
// the wire shows it (the configured regional formats).
class DataHora {
public:
    int ano = 1899, mes = 12, dia = 30, hora = 0, minuto = 0, segundo = 0;

    static DataHora deLocal(std::chrono::system_clock::time_point t);
    static DataHora deTDateTime(TDateTime t);
    // Local wall time as whole seconds since 1970-01-01 00:00 (no zone): what the scheduler adds
    // and compares.
    static DataHora deSegundos(int64_t segundos);
    int64_t segundos() const;
    // "yyyy-mm-dd", "hh:mm:ss" or "yyyy-mm-ddThh:mm:ss"; nullopt when it does not parse.
    static std::optional<DataHora> deIso(const std::string& texto);

    // A date as the client writes it (configured short date); 400 "Data inválida: ..." otherwise.
    static DataHora lerDataDoCliente(const std::string& texto);
    // The short date format in Portuguese letters ("dd/mm/aaaa").
    static std::string formatoDataPortugues();

    TDateTime paraTDateTime() const;
    std::chrono::system_clock::time_point paraPonto() const;
    std::string isoData() const;
    std::string isoHora() const;
    std::string iso() const;

    std::string formatarData() const { return vora::formatarData(paraTDateTime()); }
    std::string formatarHora() const { return vora::formatarHora(paraTDateTime()); }
    std::string formatarDataHora() const { return vora::formatarDataHora(paraTDateTime()); }
};
