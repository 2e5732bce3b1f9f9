#include "client/sync/TTrabalhoSemCongelar.h"

#include <QEventLoop>
#include <QThread>

#include <exception>
#include <memory>

void TTrabalhoSemCongelar::executar(const std::function<void()>& trabalho) {
    std::exception_ptr erro;
    QEventLoop laco;
    std::unique_ptr<QThread> linha(QThread::create([&] {
        try {
            trabalho();
        } catch (...) {
            erro = std::current_exception();
        }
    }));
    // Queued to this thread: a quit sent before exec() starts is still delivered by it.
    QObject::connect(linha.get(), &QThread::finished, &laco, &QEventLoop::quit, Qt::QueuedConnection);
    linha->start();
    laco.exec(QEventLoop::ExcludeUserInputEvents);
    linha->wait();
    if (erro) std::rethrow_exception(erro);
}
