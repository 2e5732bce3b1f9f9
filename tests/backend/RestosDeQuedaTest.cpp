// Runs leave nothing behind after a crash: the next start ends the external programs a killed
// server left running and removes half-written backup folders; archive entry names never lead an
// extractor out of its folder.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "backend/DataHora.h"
#include "backend/agenda/TArquivoZip.h"
#include "backend/agenda/TExecutorBackup.h"
#include "backend/arquivos/TUnidadesServidor.h"
#include "backend/sistemas/TSistemasIrmaos.h"
#include "tests/backend/ServidorTeste.h"

namespace fs = std::filesystem;
using nlohmann::ordered_json;

namespace {

// vora-server as its own process, on a data folder that outlives it.
class ProcessoServidor {
public:
    // Forks a child that puts the admin password in its environment and execs the server on
    // `dados` and `porta`; if execl returns, the child exits with 127, so a failed start shows up
    // as a server that never answers.
    ProcessoServidor(const fs::path& dados, int porta) : porta_(porta) {
        pid_ = ::fork();
        if (pid_ == 0) {
            ::setenv("VORA_ADMIN_PASSWORD", ServidorTeste::senhaAdmin, 1);
            const std::string p = std::to_string(porta), d = dados.string();
            ::execl(VORA_SERVIDOR_PATH, VORA_SERVIDOR_PATH, "--data-dir", d.c_str(), "--port", p.c_str(),
                    static_cast<char*>(nullptr));
            // _exit skips the exit handlers and stream flushing that the forked copy inherited
            // from the test process.
            _exit(127);
        }
    }
    // SIGKILL gives the server no chance to clean up; after an earlier matar, pid_ is 0 and this
    // does nothing.
    ~ProcessoServidor() { matar(SIGKILL); }
    bool pronto() {
        httplib::Client c("127.0.0.1", porta_);
        c.set_connection_timeout(2);
        c.set_read_timeout(5);
        // Polls the handshake up to 400 times, 50 ms apart (about 20 s plus any client timeouts),
        // until it answers 200.
        for (int i = 0; i < 400; ++i) {
            if (auto r = c.Get("/datasnap/rest/TLogMetodos/handShake/"); r && r->status == 200) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }
    // Signals and reaps the child, then clears pid_ so a second call, such as the destructor's,
    // does nothing.
    void matar(int sinal) {
        if (pid_ <= 0) return;
        ::kill(pid_, sinal);
        ::waitpid(pid_, nullptr, 0);
        pid_ = 0;
    }
    httplib::Result post(const std::string& metodo, const ordered_json& corpo) {
        httplib::Client c("127.0.0.1", porta_);
        httplib::Headers h{{"Authorization", ServidorTeste::basic("admin", ServidorTeste::senhaAdmin)}};
        // Method names in POST paths go between %22 quotes (caminho with aspas true); the JSON
        // text is the body, sent as text/plain.
        return c.Post(ServidorTeste::caminho("TTarefaMetodos", metodo, {}, true).c_str(), h, corpo.dump(),
                      "text/plain;charset=UTF-8");
    }
    ordered_json get(const std::string& metodo, const std::vector<std::string>& params) {
        httplib::Client c("127.0.0.1", porta_);
        httplib::Headers h{{"Authorization", ServidorTeste::basic("admin", ServidorTeste::senhaAdmin)}};
        auto r = c.Get(ServidorTeste::caminho("TTarefaMetodos", metodo, params).c_str(), h);
        // A missing response gives null JSON, and a body that is not JSON gives a discarded value,
        // since parse is called without exceptions.
        return r ? ordered_json::parse(r->body, nullptr, false) : ordered_json();
    }

private:
    int porta_;
    pid_t pid_ = 0;
};

// Binding to port 0 on loopback lets the kernel choose a free port; getsockname reads it back, and
// the socket is closed before the server binds it.
int portaLivre() {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t n = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n);
    ::close(fd);
    return ntohs(a.sin_port);
}

// Alive and not a zombie waiting for whoever inherited it.
bool vivo(pid_t pid) {
    // In /proc/<pid>/stat the state letter follows the command name's closing ')' and a space;
    // rfind skips any ')' inside the name. A missing file reads as empty and counts as not alive,
    // and Z (zombie) or X (dead) count as gone.
    std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
    std::string s((std::istreambuf_iterator<char>(f)), {});
    const auto fim = s.rfind(')');
    return fim != std::string::npos && s.size() > fim + 2 && s[fim + 2] != 'Z' && s[fim + 2] != 'X';
}

// The script writes its pid files only once it is running, so this polls up to 400 times, 50 ms
// apart, and returns 0 if no positive pid appears.
pid_t lerPid(const fs::path& arquivo) {
    for (int i = 0; i < 400; ++i) {
        std::ifstream f(arquivo);
        pid_t p = 0;
        if (f >> p && p > 0) return p;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return 0;
}

ordered_json tarefa(ProcessoServidor& s, int tipo, const std::string& descricao,
                    const std::map<std::string, std::string>& valores) {
    // Starts from the server's own template for the task type, then fills each field whose
    // definition name is in `valores` with a one-element array.
    ordered_json t = s.get("inicializarNovaTarefaPorTipo", {std::to_string(tipo)})["result"][0];
    t["descricao"] = descricao;
    for (auto& c : t["campos"]) {
        auto v = valores.find(c["definicao"]["nome"].get<std::string>());
        if (v != valores.end()) c["valores"] = ordered_json::array({v->second});
    }
    return t;
}

} // namespace

TEST(RestosDeQueda, ReinicioEncerraProgramasExternosERemovePastasDeBackupPelaMetade) {
    // The process id keeps this folder apart from runs of the same test in other processes.
    const fs::path dados = fs::temp_directory_path() / ("vora-queda-" + std::to_string(::getpid()));
    fs::remove_all(dados);
    const fs::path scripts = dados / "drives" / "C" / "SCRIPTS";
    fs::create_directories(scripts);
    // The program starts a helper of its own, then waits: both outlive a killed server today.
    std::ofstream(scripts / "longo.bat")
        << "sleep 300 &\necho $! > filho.pid\necho $$ > pai.pid\nsleep 300\n";
    // One port for both servers, so the second start answers at the same address.
    const int porta = portaLivre();
    pid_t pai = 0, filho = 0;
    {
        ProcessoServidor s(dados, porta);
        ASSERT_TRUE(s.pronto());
        // Type 10010 runs an external program; the path names the script under the C drive folder,
        // with each backslash doubled in the value sent.
        auto externa = tarefa(s, 10010, "Longa", {{"editComandoExecutavel", "C:\\\\SCRIPTS\\\\longo.bat"}});
        auto r = s.post("inserirTarefa", externa);
        ASSERT_TRUE(r);
        const int id = ordered_json::parse(r->body)["result"][0].value("resultado", -1);
        ASSERT_GT(id, 0) << r->body;
        // A backup task whose destination is the D drive's BACKUP folder is inserted but never
        // run; the half-written folder below sits in that destination.
        auto backup =
            tarefa(s, 10004, "Cópia",
                   {{"comboSistemas", "VORA-Robô"}, {"editCaminhoFinalBackup", "D:\\\\BACKUP\\\\"}});
        r = s.post("inserirTarefa", backup);
        ASSERT_GT(ordered_json::parse(r->body)["result"][0].value("resultado", -1), 0) << r->body;
        // The pid files land in the scripts folder, where the script runs; both pids must be read
        // before the server dies.
        ASSERT_TRUE(s.post("executarTarefa", {{"id", id}}));
        pai = lerPid(scripts / "pai.pid");
        filho = lerPid(scripts / "filho.pid");
        ASSERT_GT(pai, 0);
        ASSERT_GT(filho, 0);
        // A backup was half-way through its archive when the server died.
        fs::create_directories(dados / "drives" / "D" / "BACKUP" / ".vora-backup-Ab12Cd");
        std::ofstream(dados / "drives" / "D" / "BACKUP" / ".vora-backup-Ab12Cd" / "1.snap") << "meio";
        // SIGKILL leaves the script and its background sleep running, as a crash would.
        s.matar(SIGKILL);
    }
    // The next start ends what was left.
    {
        ProcessoServidor s(dados, porta);
        ASSERT_TRUE(s.pronto());
        // Gives the restarted server up to 5 s (100 × 50 ms) to end both processes.
        for (int i = 0; i < 100 && (vivo(pai) || vivo(filho)); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_FALSE(vivo(pai));
        EXPECT_FALSE(vivo(filho));
        EXPECT_FALSE(fs::exists(dados / "drives" / "D" / "BACKUP" / ".vora-backup-Ab12Cd"));
        // Only the half-written folder goes; the destination folder itself stays.
        EXPECT_TRUE(fs::is_directory(dados / "drives" / "D" / "BACKUP"));
        s.matar(SIGTERM);
    }
    // Ends whatever a failed expectation left, so the 300 s sleeps don't outlive the test.
    if (vivo(filho)) ::kill(filho, SIGKILL);
    if (vivo(pai)) ::kill(pai, SIGKILL);
    fs::remove_all(dados);
}

TEST(RestosDeQueda, NomesDeEntradaQueSaemDaPastaFicamForaDoArquivo) {
    // Rejected: a parent step, a '..' inside, an absolute path, a drive prefix, backslash
    // separators with '..', the empty name, an empty step from '//', a './' step and a control
    // byte.
    for (const char* ruim : {"../x", "a/../b", "/abs", "C:x", "a\\..\\..\\b", "", "a//b", "./a", "a/\x01"})
        EXPECT_FALSE(TArquivoZip::nomeSeguro(ruim)) << ruim;
    // Dots inside a name, as in "x..y", and spaces are allowed.
    for (const char* bom : {"KORA/PRINCIPAL/base.sqlite", "x..y/z.txt", "DADOSGERAIS/RUPA/a b.dat"})
        EXPECT_TRUE(TArquivoZip::nomeSeguro(bom)) << bom;

    const fs::path dir = fs::temp_directory_path() / ("vora-nomes-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const fs::path raiz = dir / "C" / "QZMARK";
    TSistemasIrmaos(raiz).criarBase("KORA", "PRINCIPAL");
    fs::create_directories(dir / "D");
    // Legal names on this server, but an extractor on Windows reads a path in them.
    std::ofstream(raiz / "KORA" / "PRINCIPAL" / "a\\..\\..\\..\\fuga.txt") << "x";
    std::ofstream(raiz / "KORA" / "PRINCIPAL" / "C:fuga.txt") << "x";
    std::ofstream(raiz / "KORA" / "PRINCIPAL" / "normal.txt") << "x";
    TUnidadesServidor un;
    // Drive letters C and D map to folders under `dir`, both marked fixed.
    un.definir('C', {dir / "C", "fixed"});
    un.definir('D', {dir / "D", "fixed"});
    TExecutorBackup::Parametros p;
    p.sigla = "KORA";
    p.bases = {"PRINCIPAL"};
    p.destino = dir / "D";
    p.raizSistemas = raiz;
    // A fixed time for the run.
    p.agora = DataHora{2026, 1, 2, 3, 4, 5}.segundos();
    std::vector<std::string> log;
    auto r = TExecutorBackup::executar(
        p, [&](int, const std::string& t) { log.push_back(t); }, &un);
    // Leaving out the unsafe names does not fail the backup.
    EXPECT_EQ(r.situacao, TResultadoTarefa::sucesso) << r.mensagem;
    std::vector<std::string> nomes;
    for (auto& e : TArquivoZip::verificar(dir / "D" / "BKP_KORA.zip"))
        nomes.push_back(e.nome);
    std::sort(nomes.begin(), nomes.end());
    // Only the base file made by criarBase and normal.txt reach the archive; sorting makes the
    // comparison independent of entry order.
    EXPECT_EQ(nomes, (std::vector<std::string>{"KORA/PRINCIPAL/base.sqlite", "KORA/PRINCIPAL/normal.txt"}));
    fs::remove_all(dir);
}
