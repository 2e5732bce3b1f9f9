#include "tests/client/TExecucaoCli.h"

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

std::string ler(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

} // namespace

TExecucaoCli TExecucaoCli::rodar(const std::string& argumentos, const std::string& ambiente) {
    char modelo[] = "/tmp/vora-cli-test.XXXXXX";
    const std::filesystem::path pasta = mkdtemp(modelo);
    const std::string comando = "env -u VORA_PASSWORD " + ambiente + " " + VORA_CLI_PATH + " " + argumentos +
                                " >" + (pasta / "out").string() + " 2>" + (pasta / "err").string();
    TExecucaoCli s;
    const int st = std::system(comando.c_str());
    s.codigo = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    s.out = ler(pasta / "out");
    s.err = ler(pasta / "err");
    std::filesystem::remove_all(pasta);
    return s;
}
