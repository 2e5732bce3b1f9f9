#include "client/app/LinhaComando.h"
#include "client/app/TAplicacao.h"

#include <iostream>

int main(int argc, char** argv) {
    if (auto codigo = LinhaComando::tratar(argc, argv, std::cout)) return *codigo;
    // The desktop entry's name: the window system matches the windows to the menu entry.
    QGuiApplication::setDesktopFileName(QStringLiteral("br.com.varedovizud.vora"));
    return TAplicacao::executar(argc, argv);
}
