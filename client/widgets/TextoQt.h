#pragma once
// The records and the server speak UTF-8 std::string; the controls speak QString.
#include <QString>

#include <string>

inline QString q(const std::string& s) {
    return QString::fromStdString(s);
}
