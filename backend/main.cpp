// vora-server [--config <file>] [--data-dir <folder>] [--port <n>] [--tls-cert <file> --tls-key <file>]
// [--demo]
//             | --generate-certificate <folder> [--name <host>]... | --help | --version
#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "backend/CertificadoTls.h"
#include "backend/ServidorVora.h"

// The process environment is passed to Configuracao::carregar, which per the help text also reads
// the VORA_<KEY> variables.
extern char** environ;

namespace {

// Printed to stdout by --help, and to stderr after every usage error.
const char* const uso = "uso: vora-server [--config <arquivo>] [--data-dir <pasta>] [--port <n>]\n"
                        "                 [--tls-cert <arquivo> --tls-key <arquivo>] [--demo]\n"
                        "     vora-server --generate-certificate <pasta> [--name <host>]...\n"
                        "     vora-server --help | --version\n";

void ajuda() {
    std::cout << uso
              << "Servidor VORA de automação de tarefas e mensagens (DataSnap REST sobre HTTP ou HTTPS).\n\n"
                 "  --config <arquivo>  configuração (sem ela, ./vora-server.conf, quando existe)\n"
                 "  --data-dir <pasta>  pasta dos dados (data_dir; padrão ./vora-data)\n"
                 "  --port <n>          porta HTTP (port; padrão 50000)\n"
                 "  --tls-cert <arquivo> certificado PEM (tls_certificate); com --tls-key a porta\n"
                 "                      fala só HTTPS (TLS 1.2 e 1.3)\n"
                 "  --tls-key <arquivo>  chave PEM do certificado (tls_key)\n"
                 "  --demo              dados de demonstração numa pasta de dados nova\n"
                 "  --generate-certificate <pasta>\n"
                 "                      grava na pasta um certificado autoassinado (vora-server.crt)\n"
                 "                      e sua chave (vora-server.key, legível só pelo dono) e mostra\n"
                 "                      a impressão digital SHA-256 do certificado\n"
                 "  --name <host>       nome ou endereço IP do servidor no certificado (repetível;\n"
                 "                      padrão: o nome da máquina, localhost, 127.0.0.1 e ::1)\n"
                 "  --help              mostra esta ajuda\n"
                 "  --version           mostra a versão\n\n"
                 "Cada chave da configuração também vem do ambiente como VORA_<CHAVE>\n"
                 "(VORA_ADMIN_PASSWORD, VORA_PORT...); não há senha embutida.\n"
                 "Para com SIGTERM ou SIGINT, depois das tarefas em execução.\n"
                 "Códigos de saída: 0 parada normal; 1 falha ao iniciar (senha do administrador,\n"
                 "porta ocupada, pasta de dados...); 2 uso incorreto ou configuração ilegível.\n"
                 "Veja vora-server(8).\n";
}

void mostrarCertificado(const CertificadoTls& c) {
    std::cout << "Certificado TLS (SHA-256): " << c.impressaoDigital() << '\n'
              << "Chave pública (pin): " << c.pin() << std::endl;
}

// args[0] is the flag itself, and args[1] must be a folder that does not start with "--". Every
// later argument must come in "--name <host>" pairs. Example: "--generate-certificate certs --name
// a --name b" gives nomes {a, b}, while "... certs --port 1" exits with 2. A failure inside gerar
// exits with 1.
int gerarCertificado(const std::vector<std::string>& args) {
    std::vector<std::string> nomes;
    // rfind with position 0 is a prefix test, so a folder such as "--name" is rejected as missing.
    if (args.size() < 2 || args[1].empty() || args[1].rfind("--", 0) == 0) {
        std::cerr << "Falta a pasta de --generate-certificate.\n" << uso;
        return 2;
    }
    for (size_t i = 2; i < args.size(); ++i) {
        if (args[i] != "--name" || i + 1 >= args.size() || args[i + 1].empty()) {
            std::cerr << "Opção inesperada: " << args[i] << ".\n" << uso;
            return 2;
        }
        // The pre-increment consumes the host value, so the loop resumes after it.
        nomes.push_back(args[++i]);
    }
    try {
        const CertificadoTls c = CertificadoTls::gerar(args[1], nomes);
        std::cout << "Certificado gravado em " << args[1] << "/" << CertificadoTls::arquivoCertificado
                  << " e a chave em " << args[1] << "/" << CertificadoTls::arquivoChave << ".\n";
        mostrarCertificado(c);
        return 0;
    } catch (const std::exception& e) {
        std::cerr << e.what() << std::endl;
        return 1;
    }
}

} // namespace

int main(int argc, char** argv) {
    // argv[0], the program name, is dropped, so args[0] is the first option.
    std::vector<std::string> args(argv + 1, argv + argc);
    // --help and --version are honoured anywhere on the line, before any other parsing, even next
    // to invalid options.
    for (const std::string& a : args) {
        if (a == "--help" || a == "-h") {
            ajuda();
            return 0;
        }
        if (a == "--version") {
            std::cout << "vora-server " << ServidorVora::versao << '\n';
            return 0;
        }
    }
    // The certificate mode is recognised only as the first argument; anywhere else it reaches
    // Configuracao::carregar.
    if (!args.empty() && args[0] == "--generate-certificate") return gerarCertificado(args);
    Configuracao cfg;
    try {
        // Any load error exits with 2, the help's code for wrong usage or an unreadable
        // configuration.
        cfg = Configuracao::carregar(args, environ);
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n' << uso;
        return 2;
    }
    try {
        // Signals are waited for on the main thread; the server runs on its own threads.
        sigset_t conjunto;
        sigemptyset(&conjunto);
        sigaddset(&conjunto, SIGINT);
        sigaddset(&conjunto, SIGTERM);
        // The mask is set before ServidorVora starts its threads, which inherit it. SIGINT and
        // SIGTERM therefore stay pending for the sigwait below instead of landing on a server
        // thread or killing the process.
        pthread_sigmask(SIG_BLOCK, &conjunto, nullptr);
        // With SIGPIPE ignored, a write to a closed connection fails with an error instead of
        // ending the process.
        std::signal(SIGPIPE, SIG_IGN);
        // Each connection is a descriptor: use what the system allows rather than the shell's 1024.
        rlimit lim{};
        // Only the soft limit is raised, up to the hard limit. A failure of either call leaves the
        // limit as it was and the server still starts.
        if (getrlimit(RLIMIT_NOFILE, &lim) == 0 && lim.rlim_cur < lim.rlim_max) {
            lim.rlim_cur = lim.rlim_max;
            setrlimit(RLIMIT_NOFILE, &lim);
        }

        ServidorVora servidor(cfg);
        int porta = servidor.iniciar();
        std::cout << "Servidor VORA " << ServidorVora::versao << " ouvindo em "
                  << (servidor.certificado() ? "https://" : "http://")
                  << servidor.contexto().config().texto("bind_address", "127.0.0.1") << ":" << porta
                  << "/datasnap/rest/ (dados em " << servidor.contexto().dataDir() << ")" << std::endl;
        // Administrators read it to the operators, who compare it when their client first asks.
        if (servidor.certificado()) mostrarCertificado(*servidor.certificado());
        int recebido = 0;
        // Blocks until SIGINT or SIGTERM arrives; which of the two arrived is not used.
        sigwait(&conjunto, &recebido);
        std::cout << "Encerrando o Servidor VORA..." << std::endl;
        // Stopping through a signal ends with exit code 0.
        servidor.parar();
        return 0;
    } catch (const std::exception& e) {
        std::cerr << e.what() << std::endl;
        return 1;
    }
}
