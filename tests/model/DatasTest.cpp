// Dates and times in the regional formats, both ways.
#include "model/ErroVORA.h"
#include "model/TDateTime.h"

#include <gtest/gtest.h>

namespace {

// A date is a count of days with 30/12/1899 as day 0, so 01/01/1900 is day 2. A time is a fraction
// of a day, so 12:00 is 0.5. Decoding ignores the fraction: 46007.75 is still 16/12/2025. The
// packed value 2025·10000 + 12·100 + 16 = 20251216 checks all three parts in one comparison.
TEST(Datas, DaysCountFromTheEndOf1899) {
    EXPECT_EQ(vora::codificarData(1899, 12, 30), 0);
    EXPECT_EQ(vora::codificarData(1900, 1, 1), 2);
    EXPECT_EQ(vora::codificarData(2025, 12, 16), 46007);
    EXPECT_DOUBLE_EQ(vora::codificarHora(12, 0, 0), 0.5);
    int a, m, d;
    vora::decodificarData(46007.75, a, m, d);
    EXPECT_EQ(a * 10000 + m * 100 + d, 20251216);
}

TEST(Datas, FormatsAndMidnight) {
    // 2024 is a leap year, so 29 February is a valid day. Its value with no added time is
    // midnight.
    const TDateTime dia = vora::codificarData(2024, 2, 29);
    EXPECT_EQ(vora::formatarData(dia), "29/02/2024");
    EXPECT_EQ(vora::formatarDataHora(dia), "29/02/2024"); // midnight leaves the time out
    EXPECT_EQ(vora::formatarDataHora(dia + vora::codificarHora(23, 59, 59)), "29/02/2024 23:59:59");
    EXPECT_EQ(vora::formatarHora(vora::codificarHora(0, 0, 1)), "00:00:01");
    // A value a hair below the next second still prints as that second.
    EXPECT_EQ(vora::formatarHora(vora::codificarHora(9, 59, 59, 999) + 1e-10), "09:59:59");
}

// Each text is parsed and then formatted again, and the check compares the normalised text.
// Missing zeros are padded, "24" becomes 2024, "7:05" gains ":00", and extra spaces are trimmed. A
// date alone is accepted where a date and time are expected.
TEST(Datas, ParsingAcceptsTheFormatsAndRejectsTheRest) {
    struct Caso {
        const char* texto;
        int dataHora; // 0 date, 1 time, 2 date and time
        const char* esperado;
    };
    const Caso validos[] = {
        {"16/12/2025", 0, "16/12/2025"}, {"1/2/2024", 0, "01/02/2024"},
        {"01/02/24", 0, "01/02/2024"},   {"7:05", 1, "07:05:00"},
        {"23:59:59", 1, "23:59:59"},     {"16/12/2025 08:30:00", 2, "16/12/2025 08:30:00"},
        {"16/12/2025", 2, "16/12/2025"}, {" 16/12/2025  8:00:00 ", 2, "16/12/2025 08:00:00"},
    };
    for (const Caso& c : validos) {
        // dataHora picks the matching read and format pair: 0 for date, 1 for time, 2 for both.
        std::string r = c.dataHora == 0   ? vora::formatarData(vora::lerData(c.texto))
                        : c.dataHora == 1 ? vora::formatarHora(vora::lerHora(c.texto))
                                          : vora::formatarDataHora(vora::lerDataHora(c.texto));
        EXPECT_EQ(r, c.esperado) << c.texto;
    }
    // These are rejected: 31 April, 29 February of a non-leap year, the wrong separator, trailing
    // text and a day of 0. Each must raise EConvertError, not yield a value.
    for (const char* d : {"", "abc", "31/04/2025", "29/02/2023", "16-12-2025", "16/12/2025x", "0/1/2020"})
        EXPECT_THROW(vora::lerData(d), EConvertError) << d;
    // Hour 24, minute 60, a lone number, four parts and letters are all rejected.
    for (const char* h : {"", "24:00:00", "12:60", "12", "1:2:3:4", "aa:bb"})
        EXPECT_THROW(vora::lerHora(h), EConvertError) << h;
    EXPECT_THROW(vora::lerDataHora("16/12/2025 25:00"), EConvertError);
    try {
        vora::lerData("xx");
        ADD_FAILURE() << "'xx' was read as a date";
    } catch (const EConvertError& e) {
        // The message quotes the input exactly as it was given.
        EXPECT_STREQ(e.what(), "'xx' is not a valid date");
    }
}

TEST(Datas, OtherRegionalFormats) {
    // The destructor puts back the default formats whichever way the test ends, so later tests
    // read and write dd/mm/yyyy again.
    struct Restaurar {
        ~Restaurar() { vora::definirFormatoRegional("dd/mm/yyyy", "hh:mm:ss"); }
    } restaurar;
    // Minutes print where "nn" stands: 5:06:07 comes out as 05.06.07.
    vora::definirFormatoRegional("yyyy-mm-dd", "hh.nn.ss");
    const TDateTime v = vora::codificarData(2025, 3, 4) + vora::codificarHora(5, 6, 7);
    EXPECT_EQ(vora::formatarDataHora(v), "2025-03-04 05.06.07");
    // Unpadded month, day and hour are still read under the new format.
    EXPECT_EQ(vora::lerDataHora("2025-3-4 5.06.07"), v);
    // Slashes no longer match the "-" separator, so the old format is rejected.
    EXPECT_THROW(vora::lerData("04/03/2025"), EConvertError);
    // With the month first, 4 March prints as 03/04/2025 and "12/31/2025" reads as 31 December.
    vora::definirFormatoRegional("mm/dd/yyyy", "hh:mm:ss");
    EXPECT_EQ(vora::formatarData(v), "03/04/2025");
    EXPECT_EQ(vora::lerData("12/31/2025"), vora::codificarData(2025, 12, 31));
}

} // namespace
