#include "backend/agenda/TGruposProcessos.h"

#include <signal.h>

#include <cerrno>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {
// Field 22 of /proc/<pid>/stat: the start time in clock ticks since boot; "" when gone.
std::string inicio(pid_t pid) {
    std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
    std::string s((std::istreambuf_iterator<char>(f)), {});
    // The command name may hold blanks and parentheses: fields are counted after its last ')'.
    const auto fim = s.rfind(')');
    if (fim == std::string::npos) return "";
    std::istringstream resto(s.substr(fim + 2));
    std::string campo;
    for (int i = 3; i <= 22 && (resto >> campo); ++i)
        if (i == 22) return campo;
    return "";
}
} // namespace

TGruposProcessos::TGruposProcessos(fs::path pasta) : pasta_(std::move(pasta)) {
    std::error_code ec;
    fs::create_directories(pasta_, ec);
}

void TGruposProcessos::registrar(pid_t grupo) {
    std::ofstream(pasta_ / std::to_string(grupo)) << inicio(grupo) << "\n";
}

void TGruposProcessos::esquecer(pid_t grupo) {
    std::error_code ec;
    fs::remove(pasta_ / std::to_string(grupo), ec);
}

int TGruposProcessos::encerrarRestantes() {
    int mortos = 0;
    std::error_code ec;
    for (fs::directory_iterator it(pasta_, ec), fim; !ec && it != fim; it.increment(ec)) {
        const std::string nome = it->path().filename().string();
        pid_t grupo = 0;
        try {
            grupo = static_cast<pid_t>(std::stol(nome));
        } catch (...) {
        }
        std::string registrado;
        std::ifstream(it->path()) >> registrado;
        // A pid is not reused while a group of that id still has members: a live leader with
        // another start time means the recorded group is gone and the id belongs to someone else.
        const std::string atual = grupo > 1 ? inicio(grupo) : "";
        const bool nosso = grupo > 1 && (atual.empty() || atual == registrado);
        if (nosso && ::kill(-grupo, SIGKILL) == 0) ++mortos;
        std::error_code e2;
        fs::remove(it->path(), e2);
    }
    return mortos;
}
