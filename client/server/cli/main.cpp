#include "client/server/cli/TVoraCli.h"

#include <cstdlib>
#include <iostream>

int main(int argc, char** argv) {
    std::vector<std::string> argumentos(argv + 1, argv + argc);
    // The password never comes from the command line, where other users could read it.
    return TVoraCli::executar(argumentos, std::getenv("VORA_PASSWORD"), std::cout, std::cerr);
}
