#pragma once
#include <string>

// How logins are told apart: "ADMIN", "ＡＤＭＩＮ" (full width) and "ADMİN" (dotted capital I) are
// the same login as "admin". The key is the login case- and width-folded (NFKC casefold) with its
// combining marks removed, so one login never has a look-alike beside it.
class ChaveLogin {
public:
    static std::string de(const std::string& login);
    // Only visible characters and plain blanks: no control, format (bidirectional overrides,
    // zero-width), private-use, unassigned or separator character other than the space; valid UTF-8.
    static bool alfabetoSeguro(const std::string& login);
};
