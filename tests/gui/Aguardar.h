#pragma once
// The one wait of the window tests: handles events until a condition holds, at most `ms`
// milliseconds. It sleeps until the next event (a 10 ms tick at the latest) instead of spinning,
// so a waiting test leaves the processor to the server it waits for. False when the time ran out:
// callers assert on it with a message, so a lost event fails the test instead of hanging it.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <functional>

inline bool aguardarEvento(const std::function<bool()>& condicao, int ms) {
    QElapsedTimer decorrido;
    decorrido.start();
    QTimer tique;
    tique.start(10);
    while (!condicao()) {
        if (decorrido.elapsed() >= ms) return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}
