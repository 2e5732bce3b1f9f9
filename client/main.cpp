#include "client/app/TAplicacao.h"

int main(int argc, char** argv) {
    return TAplicacao::executar(argc, argv);
}
