#pragma once

#include <QApplication>

// The application object and the entry sequence: resources module, server connection, main
// window and notification pop-up, then the message loop. An exception that escapes a handler
// is shown by the exception display instead of ending the program.
class TAplicacao : public QApplication {
    Q_OBJECT
public:
    TAplicacao(int& argc, char** argv);

    bool notify(QObject* receptor, QEvent* e) override;

    // The whole program; returns the process's exit code.
    static int executar(int argc, char** argv);
};
