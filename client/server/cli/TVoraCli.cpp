/*
 * Runs one remote method from the command line. Options come first, up to the first argument that
 * does not start with "--"; that argument names the method, and the rest are its inputs. The
 * method is looked up in a table joined from four proxies' catalogues, and each input is converted
 * by its parameter's DBX type. The call then goes through TServicoRemoto on a TCM configured from
 * the options. Every usage check runs before the TCM is created, and only the call itself is
 * inside the try block.
 */
#include "client/server/cli/TVoraCli.h"

#include "client/app/Versao.h"
#include "client/server/TCM.h"
#include "client/server/TServicoRemoto.h"
#include "model/ErroVORA.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cstdint>
#include <exception>
#include <optional>
#include <utility>

namespace {

// One line of the method table: the catalogue entry and the proxy of its class.
struct Metodo {
    const TMetodoRemoto* entrada;
    // A plain function pointer, so the lambdas stored here must capture nothing. It picks the
    // class's proxy out of the TCM only when the call is made.
    TDSAdminRestClient* (*proxy)(TCM&);
};

// Every remote method, from the proxies' own catalogues, class by class.
const std::vector<Metodo>& metodos() {
    // Built once, on first use, as a function-local static. The order is Cadastro, Mensagem,
    // Tarefa, Log, which is also the order --help prints.
    static const std::vector<Metodo> lista = [] {
        std::vector<Metodo> l;
        auto juntar = [&l](const std::vector<const TMetodoRemoto*>& entradas,
                           TDSAdminRestClient* (*proxy)(TCM&)) {
            for (const TMetodoRemoto* e : entradas)
                l.push_back({e, proxy});
        };
        juntar(TCadastroMetodosClient::metodos(),
               [](TCM& cm) -> TDSAdminRestClient* { return cm.getCadastroMetodos(); });
        juntar(TMensagemMetodosClient::metodos(),
               [](TCM& cm) -> TDSAdminRestClient* { return cm.getMensagemMetodos(); });
        juntar(TTarefaMetodosClient::metodos(),
               [](TCM& cm) -> TDSAdminRestClient* { return cm.getTarefaMetodos(); });
        juntar(TLogMetodosClient::metodos(),
               [](TCM& cm) -> TDSAdminRestClient* { return cm.getLogMetodos(); });
        return l;
    }();
    return lista;
}

// For each method, lists only its first entradas() parameters, the ones the command line must
// supply, each as <Name:TypeName>.
void ajuda(std::ostream& saida) {
    saida << "uso: vora-cli [--host H] [--port P] [--user U] [--https [--cacert ARQUIVO | --pin "
             "sha256//BASE64]]\n"
             "               Classe.metodo [ARG ...]\n"
             "     vora-cli --help | --version\n"
             "A senha de --user vem da variável de ambiente VORA_PASSWORD.\n"
             "--https conecta com criptografia (TLS). Sem --cacert nem --pin, o certificado do servidor\n"
             "precisa ser confiável para o sistema; --cacert ARQUIVO confia só na autoridade (ou no\n"
             "certificado autoassinado) desse arquivo PEM; --pin confia só na chave pública com esse\n"
             "hash SHA-256 (o \"pin\" que o vora-server mostra ao iniciar).\n"
             "Inteiros e textos como digitados; parâmetros JSON como texto JSON.\n"
             "Saída: o resultado em JSON compacto; código 0 sucesso, 1 falha, 2 uso incorreto.\n\n"
             "Métodos:\n";
    for (const auto& m : metodos()) {
        saida << "  " << m.entrada->nome();
        for (std::size_t p = 0; p < m.entrada->entradas(); ++p)
            saida << " <" << m.entrada->parametros[p].Name << ':' << m.entrada->parametros[p].TypeName << '>';
        saida << '\n';
    }
}

// Accepts only an optional '-' followed by digits that fill the whole text. from_chars rejects '+'
// and spaces, and overflow yields an error code. For "80x", reading stops at 'x', so fim falls
// short of the end and the result is false.
bool lerInteiro(const std::string& texto, int32_t& valor) {
    const auto [fim, erro] = std::from_chars(texto.data(), texto.data() + texto.size(), valor);
    return !texto.empty() && erro == std::errc() && fim == texto.data() + texto.size();
}

} // namespace

int TVoraCli::executar(const std::vector<std::string>& argumentos, const char* senha, std::ostream& saida,
                       std::ostream& erro) {
    std::string host = "127.0.0.1";
    int32_t porta = 50000;
    std::optional<std::string> usuario;
    bool https = false;
    std::string ca, pino;
    std::size_t i = 0;
    for (; i < argumentos.size(); ++i) {
        const std::string& a = argumentos[i];
        // --help, -h and --version act where they appear and ignore everything after them.
        if (a == "--help" || a == "-h") {
            ajuda(saida);
            return 0;
        }
        if (a == "--version") {
            saida << "vora-cli " << VERSAO << '\n';
            return 0;
        }
        // The first argument not starting with "--" ends the options: it is taken as the method
        // name, so every option must come before it.
        if (a.rfind("--", 0) != 0) break;
        if (a == "--https") {
            https = true;
            continue;
        }
        // Every remaining option takes the next argument as its value. A known option in last
        // place, or an unknown option, is a usage error.
        if (i + 1 >= argumentos.size() ||
            (a != "--host" && a != "--port" && a != "--user" && a != "--cacert" && a != "--pin")) {
            erro << "vora-cli: opção inválida '" << a << "' (veja --help)\n";
            return 2;
        }
        const std::string& valor = argumentos[++i];
        if (a == "--host") {
            host = valor;
        } else if (a == "--cacert") {
            ca = valor;
        } else if (a == "--pin") {
            // The value must start with sha256// and have at least one character after those 8.
            if (valor.rfind("sha256//", 0) != 0 || valor.size() <= 8) {
                erro << "vora-cli: --pin espera sha256//BASE64: '" << valor << "'\n";
                return 2;
            }
            pino = valor;
        } else if (a == "--user") {
            usuario = valor;
        } else if (!lerInteiro(valor, porta) || porta <= 0 || porta > 65535) {
            erro << "vora-cli: porta inválida '" << valor << "'\n";
            return 2;
        }
    }
    if (i >= argumentos.size()) {
        ajuda(erro);
        return 2;
    }
    // These checks run after the loop, so --https may come before or after --cacert and --pin.
    if ((!ca.empty() || !pino.empty()) && !https) {
        erro << "vora-cli: --cacert e --pin valem só com --https\n";
        return 2;
    }
    if (!ca.empty() && !pino.empty()) {
        erro << "vora-cli: use --cacert ou --pin, não os dois\n";
        return 2;
    }
    const std::string& nome = argumentos[i++];
    const Metodo* metodo = nullptr;
    // The loop does not stop at a match, so if two entries shared a name the later one would be
    // used.
    for (const auto& m : metodos())
        if (nome == m.entrada->nome()) metodo = &m;
    if (!metodo) {
        erro << "vora-cli: método desconhecido '" << nome << "' (veja --help)\n";
        return 2;
    }
    const TMetodoRemoto& entrada = *metodo->entrada;
    // The count must match exactly: a method with 2 inputs given 3 arguments exits with 2.
    if (argumentos.size() - i != entrada.entradas()) {
        erro << "vora-cli: " << nome << " espera " << entrada.entradas() << " argumento(s)\n";
        return 2;
    }
    std::vector<nlohmann::ordered_json> valores;
    // Texts are taken as typed, booleans only as lowercase true or false, and integers through
    // lerInteiro. Any other type is parsed as JSON without exceptions, so a JSON text value needs
    // its quotes typed as part of the argument.
    for (std::size_t p = 0; p < entrada.entradas(); ++p) {
        const std::string param = entrada.parametros[p].Name;
        const int32_t tipo = entrada.parametros[p].DBXType;
        const std::string& a = argumentos[i++];
        if (tipo == dbx::TipoTexto) {
            valores.emplace_back(a);
        } else if (tipo == dbx::TipoBooleano) {
            if (a != "true" && a != "false") {
                erro << "vora-cli: '" << param << "' deve ser true ou false: '" << a << "'\n";
                return 2;
            }
            valores.emplace_back(a == "true");
        } else if (tipo == dbx::TipoInteiro) {
            int32_t v = 0;
            if (!lerInteiro(a, v)) {
                erro << "vora-cli: '" << param << "' deve ser um inteiro: '" << a << "'\n";
                return 2;
            }
            valores.emplace_back(v);
        } else {
            auto v = nlohmann::ordered_json::parse(a, nullptr, false);
            if (v.is_discarded()) {
                erro << "vora-cli: '" << param << "' deve ser um JSON válido\n";
                return 2;
            }
            valores.push_back(std::move(v));
        }
    }

    TCM cm;
    cm.DSRestConnection1().setHost(host);
    cm.DSRestConnection1().setPort(porta);
    cm.DSRestConnection1().setHttps(https);
    cm.DSRestConnection1().setArquivoCA(ca);
    cm.DSRestConnection1().setPinoChave(pino);
    // Credentials are set only with --user; a null senha (VORA_PASSWORD unset) becomes the empty
    // password.
    if (usuario) cm.DSRestConnection1().setCredenciais(*usuario, senha ? senha : "");
    try {
        const auto resultado = TServicoRemoto::executar(*metodo->proxy(cm), entrada, std::move(valores));
        // Dumped compact (indent -1) with non-ASCII characters left as they are; invalid UTF-8 is
        // replaced instead of making dump throw. An empty result prints nothing and still exits 0.
        if (resultado)
            saida << resultado->dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace)
                  << '\n';
        return 0;
    } catch (const std::exception& e) {
        erro << e.what() << '\n';
        return 1;
    }
}
