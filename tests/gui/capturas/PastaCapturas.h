#pragma once
// Where the screenshots go: docs/screenshots, or the folder VORA_CAPTURAS names.
#include <QString>
#include <QtGlobal>

inline QString pastaCapturas() {
    return qEnvironmentVariable("VORA_CAPTURAS", QStringLiteral(VORA_PASTA_CAPTURAS));
}
