/*
 * Runs a ServidorVora inside the test process on loopback, with a fresh data folder for each
 * instance, and talks to it over HTTP or HTTPS. The constructor builds a Configuracao from test
 * defaults, lets `extra` override them, and then iniciar starts the server on a kernel-chosen port
 * and opens a keep-alive client on it. reiniciar tears both down and runs iniciar again on the
 * kept configuration. get and post build a path with caminho and go through bruto, which uses the
 * httplib client, or brutoTls once a certificate was generated. The creation helpers post admin
 * documents and turn each reply into an id with idDe.
 */
#pragma once
// An in-process server on 127.0.0.1 with an ephemeral port and a temporary data folder, and a
// small HTTP client with Basic credentials. The server's clock stands still (see below). Usage:
//   ServidorTeste s;                               // or ServidorTeste s({{"debug_log", "true"}}, true) for
//   demo data auto r = s.get("TLogMetodos", "handShake");    // r.status, r.json, r.corpo auto r =
//   s.post("TCadastroMetodos", "inserirGrupo", doc, "admin", ServidorTeste::senhaAdmin);
#include <httplib.h>
#include <sodium.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/CertificadoTls.h"
#include "backend/Configuracao.h"
#include "backend/DataHora.h"
#include "backend/ServidorVora.h"
#include "tests/backend/SessaoTls.h"

#include <arpa/inet.h>
#include <netinet/in.h>

class ServidorTeste {
public:
    // The passwords the server is configured with; get and post default to admin with senhaAdmin.
    static constexpr const char* senhaAdmin = "senha-do-admin-1";
    static constexpr const char* senhaDemo = "senha-demo-1234";

    // One reply: status 0 and empty members when no reply arrived, and a discarded json value when
    // the body is not JSON.
    struct Resposta {
        int status = 0;
        std::string corpo;
        nlohmann::ordered_json json;
        // Header names compare case-insensitively through the ci comparator; a missing header
        // gives an empty string.
        std::string cabecalho(const std::string& nome) const {
            auto it = cabecalhos.find(nome);
            return it == cabecalhos.end() ? "" : it->second;
        }
        std::multimap<std::string, std::string, httplib::detail::ci> cabecalhos;
        // The value inside {"result":[V]}.
        const nlohmann::ordered_json& resultado() const { return json.at("result").at(0); }
    };

    using Opcoes = std::map<std::string, std::string>;

    explicit ServidorTeste(const Opcoes& extra = {}, bool demo = false) {
        // Shared by every instance in the process; together with the pid it gives each server its
        // own folder, such as vora-teste-<pid>-0, then vora-teste-<pid>-1.
        static std::atomic<int> contador{0};
        dir_ = std::filesystem::temp_directory_path() /
               ("vora-teste-" + std::to_string(::getpid()) + "-" + std::to_string(contador++));
        // Clears anything left by an earlier run with the same pid and count.
        std::filesystem::remove_all(dir_);
        Configuracao cfg;
        cfg.definir("data_dir", dir_.string());
        // Port 0 lets the server choose; iniciar records the port it reports.
        cfg.definir("port", "0");
        cfg.definir("bind_address", "127.0.0.1");
        cfg.definir("admin_password", senhaAdmin);
        cfg.definir("demo_password", senhaDemo);
        // Cheap hashes keep each test fast; production keeps the slow defaults.
        cfg.definir("password_hash_memory_kib", "8");
        cfg.definir("password_hash_passes", "1");
        cfg.definir("http_threads", "4");
        if (demo) cfg.definir("demo", "true");
        // The clock stands still at the start unless a test sets another time ("clock") or the
        // real clock (an empty "clock"): no schedule falls due while a test runs.
        cfg.definir("clock", DataHora::deLocal(std::chrono::system_clock::now()).iso());
        // Entries in `extra` replace the defaults above; "https" is passed through and also acted
        // on below.
        for (auto& [k, v] : extra)
            cfg.definir(k, v);
        // {"https", "true"}: a certificate of its own for 127.0.0.1, and every request over HTTPS.
        if (auto t = extra.find("https"); t != extra.end() && t->second == "true") {
            // The PEM is kept for the client; a non-empty certificado_ makes https() true and
            // sends every request through brutoTls.
            certificado_ = CertificadoTls::gerar((dir_ / "tls").string(), {"127.0.0.1"}).certificadoPem();
            cfg.definir("tls_certificate", (dir_ / "tls" / CertificadoTls::arquivoCertificado).string());
            cfg.definir("tls_key", (dir_ / "tls" / CertificadoTls::arquivoChave).string());
        }
        // Kept so reiniciar can start again with the same settings plus its changes.
        cfg_ = cfg;
        iniciar();
    }

    // Stops the server and starts it again on the same data folder (a new port), with `extra`
    // changed, as a restart of the service does.
    void reiniciar(const Opcoes& extra = {}) {
        // The client goes first, while its server still exists; the data folder is kept for the
        // next start.
        cliente_.reset();
        servidor_.reset();
        for (auto& [k, v] : extra)
            cfg_.definir(k, v);
        iniciar();
    }

    // Same order as reiniciar, then the folder is removed; the error_code overload keeps the
    // destructor from throwing.
    ~ServidorTeste() {
        cliente_.reset();
        servidor_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    ServidorVora& servidor() { return *servidor_; }
    Contexto& ctx() { return servidor_->contexto(); }
    int porta() const { return porta_; }
    const std::filesystem::path& dir() const { return dir_; }
    bool https() const { return !certificado_.empty(); }
    // The server's certificate (PEM) when it speaks HTTPS.
    const std::string& certificado() const { return certificado_; }

    // Path of a call: every parameter percent-encoded, ending with "/" as the client does.
    static std::string caminho(const std::string& classe, const std::string& metodo,
                               const std::vector<std::string>& params = {}, bool aspas = false) {
        // With aspas the method name is wrapped in %22, e.g. ("TTarefaMetodos", "inserirTarefa",
        // {}, true) gives /datasnap/rest/TTarefaMetodos/%22inserirTarefa%22/; each parameter
        // follows with its own trailing slash.
        std::string p = "/datasnap/rest/" + classe + "/" + (aspas ? "%22" + metodo + "%22" : metodo) + "/";
        for (const auto& v : params)
            p += codificar(v) + "/";
        return p;
    }

    static std::string codificar(const std::string& s) {
        static const char* hex = "0123456789ABCDEF";
        std::string r;
        for (unsigned char c : s) {
            // Letters, digits and -._~ pass through; every other byte, including each byte of a
            // UTF-8 sequence, becomes %XX in upper-case hex, so "a b/" becomes "a%20b%2F".
            if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~')
                r += static_cast<char>(c);
            else {
                r += '%';
                r += hex[c >> 4];
                r += hex[c & 15];
            }
        }
        return r;
    }

    static std::string basic(const std::string& usuario, const std::string& senha) {
        std::string bin = usuario + ":" + senha;
        // The encoded length counts the terminating NUL, so the buffer is trimmed to strlen
        // afterwards; user "a" with password "b" encodes "a:b" as "YTpi".
        std::string out(sodium_base64_ENCODED_LEN(bin.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
        sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(bin.data()),
                          bin.size(), sodium_base64_VARIANT_ORIGINAL);
        out.resize(std::strlen(out.c_str()));
        return "Basic " + out;
    }

    Resposta bruto(const std::string& verbo, const std::string& caminho, const std::string& corpo = {},
                   const std::string& usuario = {}, const std::string& senha = {}) {
        // HTTPS requests skip the shared client and open a connection of their own.
        if (https()) return brutoTls(verbo, caminho, corpo, usuario, senha);
        httplib::Headers h;
        if (!usuario.empty()) h.emplace("Authorization", basic(usuario, senha));
        // Any verb other than GET, POST or PUT is sent as DELETE; POST and PUT send the body as
        // UTF-8 text/plain.
        httplib::Result r =
            verbo == "GET"    ? cliente_->Get(caminho.c_str(), h)
            : verbo == "POST" ? cliente_->Post(caminho.c_str(), h, corpo, "text/plain;charset=UTF-8")
            : verbo == "PUT"  ? cliente_->Put(caminho.c_str(), h, corpo, "text/plain;charset=UTF-8")
                              : cliente_->Delete(caminho.c_str(), h);
        Resposta resp;
        // A transport failure returns status 0 with an empty body and null json.
        if (!r) return resp;
        resp.status = r->status;
        resp.corpo = r->body;
        for (auto& [k, v] : r->headers)
            resp.cabecalhos.emplace(k, v);
        // Parsed without exceptions, so a body that is not JSON leaves a discarded value instead
        // of throwing.
        resp.json = nlohmann::ordered_json::parse(r->body, nullptr, false);
        return resp;
    }

    Resposta get(const std::string& classe, const std::string& metodo,
                 const std::vector<std::string>& params = {}, const std::string& usuario = "admin",
                 const std::string& senha = senhaAdmin) {
        return bruto("GET", caminho(classe, metodo, params), {}, usuario, senha);
    }

    Resposta post(const std::string& classe, const std::string& metodo, const nlohmann::ordered_json& corpo,
                  const std::string& usuario = "admin", const std::string& senha = senhaAdmin) {
        // POST method names are quoted and carry no path parameters; the document goes in the
        // body.
        return bruto("POST", caminho(classe, metodo, {}, true), corpo.dump(), usuario, senha);
    }

    // Setup helpers through the API, as admin; each returns the new id (or -1).
    int criarPermissao(const std::string& descricao, const std::vector<std::pair<int, int>>& concessoes) {
        // A permission with one "sistemas" entry for each (system id, attribute) pair, each marked
        // visible.
        nlohmann::ordered_json p{
            {"descricao", descricao}, {"id", 0}, {"sistemas", nlohmann::ordered_json::array()}};
        for (auto [sistema, atributo] : concessoes)
            p["sistemas"].push_back({{"descricaoAtributo", ""},
                                     {"id", sistema},
                                     {"sigla", "VORA"},
                                     {"nome", ""},
                                     {"atributo", atributo},
                                     {"visivel", true}});
        return idDe(post("TCadastroMetodos", "inserirPermissao", p));
    }
    int criarGrupo(const std::string& descricao, const std::vector<int>& permissoes) {
        // Each permission is referenced by its id only.
        nlohmann::ordered_json g{
            {"id", 0}, {"descricao", descricao}, {"permissoes", nlohmann::ordered_json::array()}};
        for (int p : permissoes)
            g["permissoes"].push_back(
                {{"descricao", ""}, {"id", p}, {"sistemas", nlohmann::ordered_json::array()}});
        return idDe(post("TCadastroMetodos", "inserirGrupo", g));
    }
    static nlohmann::ordered_json usuarioDoc(const std::string& login, const std::string& senha, int grupo,
                                             int id = 0) {
        // A user document with notifications and sound turned off; id 0 stands for a new user.
        return {
            {"nome", "Pessoa " + login},
            {"usuario", login},
            {"senha", senha},
            {"id", id},
            {"grupo", {{"id", grupo}, {"descricao", ""}, {"permissoes", nlohmann::ordered_json::array()}}},
            {"configuracao",
             {{"id", 0},
              {"arquivoSom", ""},
              {"tempoVerificacaoNotificacao", 0},
              {"notificar", false},
              {"utilizarSom", false},
              {"atualizarSistemasQz", false},
              {"sistemasNotificacao", nlohmann::ordered_json::array()}}}};
    }
    int criarUsuario(const std::string& login, const std::string& senha, int grupo) {
        return idDe(post("TCadastroMetodos", "inserirUsuario", usuarioDoc(login, senha, grupo)));
    }
    static int idDe(const Resposta& r) {
        // -1 for a failed request, a body that is not an object, or a result carrying "erro";
        // otherwise the "resultado" integer.
        if (r.status != 200 || !r.json.is_object()) return -1;
        const auto& v = r.json["result"][0];
        return v.contains("erro") ? -1 : v["resultado"].get<int>();
    }

private:
    void iniciar() {
        // The server must exist before the client, because iniciar returns the port it actually
        // bound.
        servidor_ = std::make_unique<ServidorVora>(cfg_);
        porta_ = servidor_->iniciar();
        cliente_ = std::make_unique<httplib::Client>("127.0.0.1", porta_);
        // One kept-alive connection serves every plain HTTP request, each with a 30 s read limit.
        cliente_->set_keep_alive(true);
        cliente_->set_read_timeout(std::chrono::seconds(30));
    }

    Configuracao cfg_;

    // One request on a connection of its own, over HTTPS, trusting only the server's certificate.
    Resposta brutoTls(const std::string& verbo, const std::string& caminho, const std::string& corpo,
                      const std::string& usuario, const std::string& senha) {
        Resposta resp;
        // A fresh TCP connection to the server's loopback port for each request.
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(static_cast<uint16_t>(porta_));
        inet_pton(AF_INET, "127.0.0.1", &a.sin_addr);
        SessaoTls tls;
        // A failed connect or handshake closes the socket and returns an empty reply; the
        // handshake checks the server's certificate against certificado_ and the name 127.0.0.1.
        if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || !tls.abrir(fd, certificado_)) {
            ::close(fd);
            return resp;
        }
        // Connection: close makes the server end the stream after its reply, which is how the read
        // loop below knows it has everything.
        std::string r = verbo + " " + caminho + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n";
        if (!usuario.empty()) r += "Authorization: " + basic(usuario, senha) + "\r\n";
        // Only requests other than GET carry Content-Type and Content-Length; the length counts
        // bytes.
        if (verbo != "GET")
            r += "Content-Type: text/plain;charset=UTF-8\r\nContent-Length: " + std::to_string(corpo.size()) +
                 "\r\n";
        r += "\r\n" + corpo;
        std::string lido;
        if (tls.enviar(r)) {
            char buf[16384];
            // Reads until the peer closes (0) or 30 s pass with no data (-1).
            for (ssize_t n; (n = tls.receber(fd, buf, sizeof buf, 30)) > 0;)
                lido.append(buf, static_cast<size_t>(n));
        }
        tls.fechar();
        ::close(fd);
        const auto fim = lido.find("\r\n\r\n");
        // Anything that does not start with an HTTP/1.1 status line and contain a blank line gives
        // the empty reply.
        if (fim == std::string::npos || lido.rfind("HTTP/1.1 ", 0) != 0) return resp;
        // The three status digits follow "HTTP/1.1 ", at offset 9.
        resp.status = std::stoi(lido.substr(9, 3));
        // Header lines run from after the status line up to the blank line; each splits at its
        // first colon, with leading spaces stripped from the value.
        for (size_t i = lido.find("\r\n") + 2; i < fim;) {
            const size_t e = lido.find("\r\n", i);
            const std::string linha = lido.substr(i, e - i);
            if (const size_t dp = linha.find(':'); dp != std::string::npos)
                resp.cabecalhos.emplace(linha.substr(0, dp),
                                        linha.substr(linha.find_first_not_of(' ', dp + 1)));
            i = e + 2;
        }
        // The body is everything after the blank line, exactly as received.
        resp.corpo = lido.substr(fim + 4);
        resp.json = nlohmann::ordered_json::parse(resp.corpo, nullptr, false);
        return resp;
    }

    std::string certificado_;
    std::filesystem::path dir_;
    std::unique_ptr<ServidorVora> servidor_;
    std::unique_ptr<httplib::Client> cliente_;
    int porta_ = 0;
};
