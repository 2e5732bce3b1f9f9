// The client's RTF reader, which receives the message template filled with values from the
// server. Input: the RTF text.
#include <QGuiApplication>
#include <QTextDocument>

#include <cstdint>
#include <cstdlib>

#include "client/widgets/TLeitorRtf.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t n) {
    QTextDocument doc;
    TLeitorRtf::carregar(QByteArray(reinterpret_cast<const char*>(dados), static_cast<qsizetype>(n)), doc);
    (void)doc.toPlainText();
    return 0;
}
