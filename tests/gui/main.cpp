// Entry of test_gui: one QApplication for every window test, offscreen, with the settings and
// key file of a private temporary folder so no test touches the real user's.
#include "client/messages/TTocadorSom.h"
#include "client/platform/InstanciaUnica.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    // Helper process of the single-instance tests: holds the named lock until its input ends.
    if (argc == 3 && std::strcmp(argv[1], "--segurar-trava") == 0) {
        auto trava = InstanciaUnica::criar(argv[2]);
        std::cout << (trava->adquirir() ? "travado" : "ocupado") << std::endl;
        std::string linha;
        std::getline(std::cin, linha);
        return 0;
    }
    if (!std::getenv("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Config and data folders of this run only (QSettings and the password key read them).
    QTemporaryDir casa;
    qputenv("XDG_CONFIG_HOME", QDir(casa.path()).filePath("config").toUtf8());
    qputenv("XDG_DATA_HOME", QDir(casa.path()).filePath("data").toUtf8());
    if (!std::getenv("XDG_RUNTIME_DIR")) {
        QDir().mkpath(QDir(casa.path()).filePath("run"));
        QFile::setPermissions(QDir(casa.path()).filePath("run"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QDir(casa.path()).filePath("run").toUtf8());
    }
    QApplication app(argc, argv);
    // The sound module lives beside VORA, not beside this program.
    TTocadorSom::definirModulo(QStringLiteral(VORA_MODULO_SOM));
    QApplication::setQuitOnLastWindowClosed(false);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QDir(casa.path()).filePath("config"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
