/*
 * Runs each non-blank line of the task's text as a child process, in order, and stops at the first
 * failure, timeout or cancellation. comandos splits the values into lines and separar splits each
 * line into tokens. executar resolves the first token through the server's drives, forks, and
 * execs the program in its own process group, with stdout and stderr on one pipe. The parent reads
 * that pipe in poll slices of at most 200 ms and hands complete lines to linhaLida, which logs
 * them and keeps a short tail. One Saida serves all commands of a run, so the line cap and the
 * tail span every command.
 */
#include "backend/agenda/TExecutorExterno.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <deque>
#include <filesystem>

#include "backend/RegistroLog.h"
#include "backend/agenda/TGruposProcessos.h"
#include "backend/arquivos/TUnidadesServidor.h"
#include "model/Texto.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {
// State kept across every command of one run: pendente holds the bytes after the last newline
// until the rest of that line arrives.
struct Saida {
    int linhas = 0;
    bool truncada = false;
    std::deque<std::string> ultimas;
    std::string pendente;
};

void linhaLida(Saida& s, std::string linha, const TResultadoTarefa::Registro& registrar) {
    if (!linha.empty() && linha.back() == '\r') linha.pop_back();
    if (linha.size() > TExecutorExterno::kMaxColunas) linha.resize(TExecutorExterno::kMaxColunas);
    s.ultimas.push_back(linha);
    // Only the last 20 lines are kept, and they become the body of the success result.
    if (s.ultimas.size() > 20) s.ultimas.pop_front();
    if (s.linhas < TExecutorExterno::kMaxLinhas) {
        registrar(RegistroLog::evolucao, "[saída] " + linha);
    } else if (!s.truncada) {
        registrar(RegistroLog::evolucao, "[saída truncada]");
        s.truncada = true;
    }
    ++s.linhas;
}
} // namespace

// A quote toggles grouping and marks a token present, so "" yields an empty argument while runs of
// blanks yield none. For example, run "a b" c gives run, a b and c. An unclosed quote runs to the
// end of the line.
std::vector<std::string> TExecutorExterno::separar(const std::string& linha) {
    std::vector<std::string> r;
    std::string atual;
    bool aspas = false, tem = false;
    for (char c : linha) {
        if (c == '"') {
            aspas = !aspas;
            tem = true;
        } else if ((c == ' ' || c == '\t') && !aspas) {
            if (tem) r.push_back(atual);
            atual.clear();
            tem = false;
        } else {
            atual += c;
            tem = true;
        }
    }
    if (tem) r.push_back(atual);
    return r;
}

std::vector<std::string> TExecutorExterno::comandos(const std::vector<std::string>& valores) {
    std::vector<std::string> r;
    for (auto& v : valores) {
        size_t i = 0;
        // The loop runs while i <= size so the last segment is read even without a trailing
        // newline; i = j + 1 then steps past the end and stops it.
        while (i <= v.size()) {
            size_t j = v.find('\n', i);
            if (j == std::string::npos) j = v.size();
            std::string l = v.substr(i, j - i);
            if (!l.empty() && l.back() == '\r') l.pop_back();
            // Lines of only blanks and tabs are dropped; the others are kept as they are, apart
            // from a trailing \r.
            if (l.find_first_not_of(" \t") != std::string::npos) r.push_back(l);
            i = j + 1;
        }
    }
    return r;
}

TResultadoTarefa TExecutorExterno::executar(const std::vector<std::string>& linhas,
                                            const TUnidadesServidor& unidades, int timeoutSegundos,
                                            const TResultadoTarefa::Registro& registrar,
                                            const std::atomic<bool>* cancelar, TGruposProcessos* grupos) {
    Saida saida;
    auto cmds = comandos(linhas);
    // An empty task fails before any program is started.
    if (cmds.empty())
        return TResultadoTarefa::falha("Falha na tarefa externa",
                                       "O campo 'Comando Executável' deve possuir valor.");
    for (auto& linha : cmds) {
        auto tokens = separar(linha);
        if (tokens.empty()) continue;
        // The program name is mapped through the server's drive table; a name that resolves
        // nowhere, or not to a regular file, stops the task.
        auto real = unidades.resolver(tokens[0]);
        std::error_code ec;
        if (!real || !fs::is_regular_file(*real, ec)) {
            std::string f = "O programa '" + tokens[0] + "' não foi encontrado nas unidades do servidor.";
            registrar(RegistroLog::erro, f);
            return TResultadoTarefa::falha("Falha na tarefa externa", f);
        }
        std::string ext = vora::minusculas(real->extension().string());
        std::vector<std::string> argv;
        // .bat and .cmd files go to /bin/sh as a script and so need no execute bit; any other file
        // is exec'd directly and must be executable.
        if (ext == ".bat" || ext == ".cmd") argv.push_back("/bin/sh");
        argv.push_back(real->string());
        for (size_t i = 1; i < tokens.size(); ++i)
            argv.push_back(tokens[i]);
        if (argv[0] != "/bin/sh" && ::access(real->c_str(), X_OK) != 0) {
            std::string f = "O programa '" + tokens[0] + "' não tem permissão de execução no servidor.";
            registrar(RegistroLog::erro, f);
            return TResultadoTarefa::falha("Falha na tarefa externa", f);
        }

        // Everything the child needs is prepared before fork.
        std::vector<char*> av;
        for (auto& a : argv)
            av.push_back(a.data());
        av.push_back(nullptr);
        std::vector<std::string> env;
        for (char** e = environ; e && *e; ++e)
            if (std::strncmp(*e, "VORA_", 5) != 0) env.emplace_back(*e);
        std::vector<char*> ev;
        for (auto& e : env)
            ev.push_back(e.data());
        ev.push_back(nullptr);
        // The child runs in the folder holding its program.
        std::string pasta = real->parent_path().string();

        int fds[2];
        // O_CLOEXEC keeps both pipe ends out of the exec'd program; the copies dup2 makes onto 1
        // and 2 do not carry the flag, so only those survive exec.
        if (::pipe2(fds, O_CLOEXEC) != 0) return TResultadoTarefa::falha("Falha na tarefa externa", "pipe");
        // Taken before fork so the child can tell whether its parent was already gone before
        // PR_SET_PDEATHSIG took effect.
        const pid_t servidor = ::getpid();
        pid_t pid = ::fork();
        if (pid < 0) {
            ::close(fds[0]);
            ::close(fds[1]);
            return TResultadoTarefa::falha("Falha na tarefa externa", "Não foi possível iniciar o processo.");
        }
        if (pid == 0) {
            ::setpgid(0, 0); // own group: the timeout kills the whole tree
            // The program dies with the server (a crash included); what it started is ended by
            // the next start, from the group's record.
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            // If the server died between fork and prctl, the child was reparented and the death
            // signal would never come, so it exits at once.
            if (::getppid() != servidor) _exit(127);
            // Standard input is /dev/null, so the program reads end of file instead of waiting for
            // input.
            int nul = ::open("/dev/null", O_RDONLY);
            ::dup2(nul, 0);
            ::dup2(fds[1], 1);
            ::dup2(fds[1], 2);
            // Nothing else of the server's (the listening socket, connections, the database) passes
            // to the program: a helper it leaves running must not hold the port or the files.
            if (::close_range(3, ~0U, 0) != 0)
                for (int fd = 3; fd < 65536; ++fd)
                    ::close(fd);
            // 126 means the folder could not be entered and 127 that execve failed; the parent
            // reports either as the command's exit code.
            if (::chdir(pasta.c_str()) != 0) _exit(126);
            ::execve(av[0], av.data(), ev.data());
            _exit(127);
        }
        ::setpgid(pid, pid);
        // setpgid runs in both processes so the group exists before it is recorded or killed,
        // whichever process runs first. The record lets a later server start end the group after a
        // crash.
        if (grupos) grupos->registrar(pid);
        ::close(fds[1]);
        // The parent's write end is closed just above, so end of file comes once every process
        // holding the pipe has exited or closed it. The limit covers reading and waiting together,
        // and each command gets its own.
        auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSegundos);
        bool estourou = false, cancelado = false;
        char buf[4096];
        for (;;) {
            if (cancelar && *cancelar) {
                cancelado = true;
                break;
            }
            auto falta = std::chrono::duration_cast<std::chrono::milliseconds>(
                             limite - std::chrono::steady_clock::now())
                             .count();
            if (falta <= 0) {
                estourou = true;
                break;
            }
            pollfd p{fds[0], POLLIN, 0};
            // Polls for at most 200 ms at a time, so the cancel flag and the limit are checked at
            // least that often; with 1500 ms left it still wakes every 200 ms.
            int r = ::poll(&p, 1, static_cast<int>(std::min<long long>(falta, 200)));
            if (r < 0 && errno == EINTR) continue;
            if (r == 0) continue;
            ssize_t n = ::read(fds[0], buf, sizeof buf);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break; // every writer closed: the process group is done with the pipe
            saida.pendente.append(buf, static_cast<size_t>(n));
            size_t q;
            // Only complete lines are passed on; a partial line waits in pendente for the next
            // read.
            while ((q = saida.pendente.find('\n')) != std::string::npos) {
                linhaLida(saida, saida.pendente.substr(0, q), registrar);
                saida.pendente.erase(0, q + 1);
            }
        }
        // The negative pid signals the whole group, including any processes the program started.
        if (estourou || cancelado) ::kill(-pid, SIGKILL);
        ::close(fds[0]);
        // A last line without a newline is still logged.
        if (!saida.pendente.empty()) {
            linhaLida(saida, saida.pendente, registrar);
            saida.pendente.clear();
        }
        int status = 0;
        // Output closed does not mean the process ended: wait for it under the same limit.
        for (;;) {
            // After a kill the wait blocks. Otherwise WNOHANG polls every 10 ms, so a process that
            // closed its output but keeps running is still held to the limit and the cancel flag.
            pid_t w = ::waitpid(pid, &status, (estourou || cancelado) ? 0 : WNOHANG);
            // A wait that fails for any reason other than an interruption also ends the loop.
            if (w == pid || (w < 0 && errno != EINTR)) break;
            if (w == 0) {
                if ((cancelar && *cancelar) || std::chrono::steady_clock::now() >= limite) {
                    if (cancelar && *cancelar)
                        cancelado = true;
                    else
                        estourou = true;
                    ::kill(-pid, SIGKILL);
                    // With the flag now set, the next waitpid blocks until the killed leader is
                    // reaped.
                    continue;
                }
                ::usleep(10000);
            }
        }
        if (!estourou && !cancelado) ::kill(-pid, SIGKILL); // leftovers of the group, if any
        // The record is removed only after the process has been reaped.
        if (grupos) grupos->esquecer(pid);
        // Cancellation is checked before timeout and is reported as interrupted, not failed, with
        // no log line.
        if (cancelado) {
            TResultadoTarefa r;
            r.situacao = TResultadoTarefa::interrompida;
            r.resumo = "interrompida";
            return r;
        }
        if (estourou) {
            std::string f = "Tempo limite de " + std::to_string(timeoutSegundos) + " segundos excedido.";
            registrar(RegistroLog::erro, f);
            return TResultadoTarefa::falha("Falha na tarefa externa", f);
        }
        // A process ended by a signal reports 128 plus the signal number, as shells do; SIGKILL
        // gives 137.
        int codigo =
            WIFEXITED(status) ? WEXITSTATUS(status) : 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
        if (codigo != 0) {
            std::string f = "O comando '" + linha + "' terminou com o código " + std::to_string(codigo) + ".";
            registrar(RegistroLog::erro, f);
            return TResultadoTarefa::falha("Falha na tarefa externa", f);
        }
    }
    // The success body joins the kept tail lines with newlines, and the summary counts the
    // commands.
    std::string corpo;
    for (auto& l : saida.ultimas)
        corpo += (corpo.empty() ? "" : "\n") + l;
    return TResultadoTarefa::ok("Tarefa externa concluída", corpo,
                                std::to_string(cmds.size()) + " comando(s)");
}
