/*
 * Computes the comparison key for a login with ICU and screens which characters a login may hold.
 * de folds with NFKC casefold, decomposes with NFD, drops nonspacing marks and recomposes with
 * NFC, so "JÓSE" becomes "jose". When the normalizers cannot be obtained, or the final step fails,
 * it returns the login unchanged.
 */
#include "backend/ChaveLogin.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

std::string ChaveLogin::de(const std::string& login) {
    UErrorCode erro = U_ZERO_ERROR;
    const icu::Normalizer2* dobrar = icu::Normalizer2::getNFKCCasefoldInstance(erro);
    const icu::Normalizer2* decompor = icu::Normalizer2::getNFDInstance(erro);
    const icu::Normalizer2* compor = icu::Normalizer2::getNFCInstance(erro);
    if (U_FAILURE(erro)) return login;
    icu::UnicodeString u = dobrar->normalize(icu::UnicodeString::fromUTF8(login), erro);
    u = decompor->normalize(u, erro);
    icu::UnicodeString sem;
    for (int32_t i = 0; i < u.length();) {
        const UChar32 c = u.char32At(i);
        // Only nonspacing marks (Mn) are dropped; stepping by the code point's UTF-16 length keeps
        // surrogate pairs whole.
        if (u_charType(c) != U_NON_SPACING_MARK) sem.append(c);
        i += U16_LENGTH(c);
    }
    u = compor->normalize(sem, erro);
    if (U_FAILURE(erro)) return login;
    std::string r;
    u.toUTF8String(r);
    return r;
}

bool ChaveLogin::alfabetoSeguro(const std::string& login) {
    const auto* s = reinterpret_cast<const uint8_t*>(login.data());
    const auto n = static_cast<int32_t>(login.size());
    for (int32_t i = 0; i < n;) {
        UChar32 c;
        // U8_NEXT yields a negative c for an ill-formed sequence, which refuses the login.
        U8_NEXT(s, i, n, c);
        if (c < 0) return false;
        switch (u_charType(c)) {
        case U_CONTROL_CHAR:
        case U_FORMAT_CHAR:
        case U_PRIVATE_USE_CHAR:
        case U_SURROGATE:
        case U_UNASSIGNED:
        case U_LINE_SEPARATOR:
        case U_PARAGRAPH_SEPARATOR:
            return false;
        // Of the space separators only U+0020 passes; a no-break space, U+00A0, is refused.
        case U_SPACE_SEPARATOR:
            if (c != ' ') return false;
            break;
        default:
            break;
        }
    }
    return true;
}
