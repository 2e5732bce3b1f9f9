#pragma once

#include <functional>

// Runs slow work (a remote call that processes every base) on a worker thread while the window
// keeps painting; the operator's input waits until it ends. Its exception is raised here.
//
//   TTrabalhoSemCongelar::executar([] { CM->getTarefaMetodos()->processarSincronizacao(); });
class TTrabalhoSemCongelar {
public:
    static void executar(const std::function<void()>& trabalho);
};
