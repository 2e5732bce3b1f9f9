// vora-server [--config <file>] [--data-dir <folder>] [--port <n>] [--demo]
#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "backend/ServidorVora.h"

extern char** environ;

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    Configuracao cfg;
    try {
        cfg = Configuracao::carregar(args, environ);
    } catch (const std::exception& e) {
        std::cerr << e.what()
                  << "\nUso: vora-server [--config <arquivo>] [--data-dir <pasta>] [--port <n>] [--demo]\n";
        return 2;
    }
    try {
        // Signals are waited for on the main thread; the server runs on its own threads.
        sigset_t conjunto;
        sigemptyset(&conjunto);
        sigaddset(&conjunto, SIGINT);
        sigaddset(&conjunto, SIGTERM);
        pthread_sigmask(SIG_BLOCK, &conjunto, nullptr);
        std::signal(SIGPIPE, SIG_IGN);
        // Each connection is a descriptor: use what the system allows rather than the shell's 1024.
        rlimit lim{};
        if (getrlimit(RLIMIT_NOFILE, &lim) == 0 && lim.rlim_cur < lim.rlim_max) {
            lim.rlim_cur = lim.rlim_max;
            setrlimit(RLIMIT_NOFILE, &lim);
        }

        ServidorVora servidor(cfg);
        int porta = servidor.iniciar();
        std::cout << "Servidor VORA " << ServidorVora::versao << " ouvindo em http://"
                  << servidor.contexto().config().texto("bind_address", "127.0.0.1") << ":" << porta
                  << "/datasnap/rest/ (dados em " << servidor.contexto().dataDir() << ")" << std::endl;
        int recebido = 0;
        sigwait(&conjunto, &recebido);
        std::cout << "Encerrando o Servidor VORA..." << std::endl;
        servidor.parar();
        return 0;
    } catch (const std::exception& e) {
        std::cerr << e.what() << std::endl;
        return 1;
    }
}
