// Requests a hostile or careless client sends: each must be refused cleanly while the server keeps
// serving everyone else.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <future>
#include <thread>

#include "backend/Chamada.h"
#include "backend/Consulta.h"
#include "backend/LeitorJson.h"
#include "tests/backend/ServidorTeste.h"
#include "tests/backend/SessaoTls.h"

using json = nlohmann::ordered_json;

namespace {

const std::string grupos = "/datasnap/rest/TCadastroMetodos/%22inserirGrupo%22/";

int mensagensDoAdmin(ServidorTeste& s) {
    return s.get("TMensagemMetodos", "getMensagensPaginadas", {"10001", "1", ""})
        .resultado()["quantidadeElementos"];
}

} // namespace

TEST(ClienteHostil, JsonProfundoRecusadoAoLer) {
    ServidorTeste s;
    auto aninhado = [](int n) {
        return "{\"descricao\":\"Fundo\",\"permissoes\":[]," + std::string("\"x\":") + std::string(n, '[') +
               std::string(n, ']') + "}";
    };
    auto objetos = [](int n) {
        std::string r;
        for (int i = 0; i < n; ++i)
            r += "{\"a\":";
        return r;
    };
    struct Caso {
        std::string corpo;
        int status;
    };
    std::vector<Caso> casos = {
        {aninhado(60), 200},
        {aninhado(200), 400},
        {"{\"_parameters\":[" + std::string(70000, '['), 400},
        {"{\"_parameters\":[" + std::string(70000, '[') + std::string(70000, ']') + "]}", 400},
        // As deep as a record's body limit (256 KiB) lets in; beyond it the body is refused unread.
        {objetos(52000), 400},
        {objetos(70000), 413},
    };
    for (const auto& c : casos) {
        auto r = s.bruto("POST", grupos, c.corpo, "admin", ServidorTeste::senhaAdmin);
        EXPECT_EQ(r.status, c.status) << c.corpo.substr(0, 60) << " -> " << r.corpo;
        if (c.status == 400) {
            EXPECT_EQ(r.json["error"], "Parâmetro inválido 'JSONGrupo': JSON aninhado em mais de 64 níveis.");
        }
        ASSERT_EQ(s.get("TLogMetodos", "handShake").status, 200);
    }
}

TEST(ClienteHostil, CaractereNuloEmTextoRecusado) {
    ServidorTeste s;
    json m{{"tipo", 10004}, {"titulo", "Aviso"}, {"sistemaDestino", {{"id", 10003}}}};
    ASSERT_EQ(s.post("TMensagemMetodos", "inserirMensagem", m).corpo, R"({"result":[true]})");
    ASSERT_EQ(s.post("TMensagemMetodos", "inserirMensagem", m).corpo, R"({"result":[true]})");
    // Cut at the NUL, the filter "\0" would be empty and delete every message.
    for (const std::string& titulo : {std::string(1, '\0'), std::string("Av\0iso", 6)}) {
        auto r = s.get("TMensagemMetodos", "excluirTodasMensagensPorUsuario", {"10001", titulo});
        EXPECT_EQ(r.status, 400) << r.corpo;
        EXPECT_EQ(r.json["error"], "Parâmetro inválido 'titulo': o texto contém o caractere nulo.");
    }
    EXPECT_EQ(mensagensDoAdmin(s), 2);
    // In a JSON body too, as a value or as a key.
    for (const char* corpo :
         {R"({"descricao":"a\u0000b","permissoes":[]})", R"({"descricao":"a","x\u0000":1})"}) {
        auto r = s.bruto("POST", grupos, corpo, "admin", ServidorTeste::senhaAdmin);
        EXPECT_EQ(r.status, 400) << r.corpo;
    }
    EXPECT_EQ(s.get("TCadastroMetodos", "getGrupos").resultado().size(), 1u);
}

TEST(ClienteHostil, UsuarioRecriadoNaoHerdaCredenciaisEmCache) {
    ServidorTeste s;
    int g = s.criarGrupo("Operadores", {});
    int id = s.criarUsuario("temp", "senha-antiga-1", g);
    ASSERT_EQ(s.get("TCadastroMetodos", "getSistemas", {}, "temp", "senha-antiga-1").status, 200);
    auto del = s.post("TCadastroMetodos", "deletarUsuario", ServidorTeste::usuarioDoc("temp", "", g, id));
    ASSERT_FALSE(del.resultado().contains("erro")) << del.corpo;
    EXPECT_EQ(s.get("TCadastroMetodos", "getSistemas", {}, "temp", "senha-antiga-1").status, 401);
    // Same login, same id, password version 1 again: only the new password opens it.
    ASSERT_EQ(s.criarUsuario("temp", "senha-nova-12", g), id);
    EXPECT_EQ(s.get("TCadastroMetodos", "getSistemas", {}, "temp", "senha-antiga-1").status, 401);
    EXPECT_EQ(s.get("TCadastroMetodos", "getSistemas", {}, "temp", "senha-nova-12").status, 200);
}

TEST(ClienteHostil, InteirosForaDoIntervaloNaoDaoVolta) {
    struct Caso {
        std::string doc;
        std::optional<int32_t> esperado;
    };
    std::vector<Caso> casos = {
        {R"({"id":10001})", 10001},
        {R"({"id":-5})", -5},
        {R"({"id":2147483648})", std::nullopt},
        {R"({"id":9223372036854775807})", std::nullopt},
        {R"({"id":9223372036854775808})", std::nullopt},
        {R"({"id":18446744073709551615})", std::nullopt},
        {R"({"id":18446744073709541612})", std::nullopt},
        {R"({"id":1e300})", std::nullopt},
        {R"({"id":-1e300})", std::nullopt},
        {R"({"id":"99999999999999999999"})", std::nullopt},
    };
    for (const auto& c : casos)
        EXPECT_EQ(LeitorJson::inteiro(json::parse(c.doc), "id"), c.esperado) << c.doc;
    EXPECT_EQ(LeitorJson::texto(json::parse(R"({"t":1e300})"), "t"), "1e+300");
    ServidorTeste s;
    EXPECT_EQ(s.get("TCadastroMetodos", "getGrupoPorId", {"9223372036854775808"}).status, 400);
    EXPECT_EQ(s.get("TCadastroMetodos", "getGrupoPorId", {"18446744073709551615"}).status, 400);
}

TEST(ClienteHostil, LoginEmUtf8InvalidoRegistradoEscapado) {
    ServidorTeste s;
    const std::string login = std::string("an\xC3\x28") + "a\x01" + "\xFF";
    EXPECT_EQ(s.get("TCadastroMetodos", "getSistemas", {}, login, "qualquer-senha").status, 401);
    auto log = s.get("TLogMetodos", "getMensagensDoLog", {"0"}).resultado()["mensagens"];
    bool achou = false;
    for (const auto& e : log) {
        std::string t = e["mensagem"];
        if (t.find("Falha de autenticação") == std::string::npos) continue;
        achou = true;
        EXPECT_EQ(t,
                  "Falha de autenticação do usuário 'an\\xC3(a\\x01\\xFF' a partir do endereço 127.0.0.1.");
        EXPECT_TRUE(LeitorJson::utf8Valido(t));
    }
    EXPECT_TRUE(achou);
}

namespace {

// A raw TCP client, for what a well-behaved HTTP client never does; `origem` picks another
// loopback address as the source, so the per-address cap can be told apart from everyone else.
class Soquete {
public:
    // With the server's certificate in `ca` the socket speaks TLS (handshake done here); a failed
    // handshake counts as a connection closed by the server.
    explicit Soquete(int porta, const char* origem = "127.0.0.1", const std::string& ca = {}) {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in o{};
        o.sin_family = AF_INET;
        inet_pton(AF_INET, origem, &o.sin_addr);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&o), sizeof o);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(static_cast<uint16_t>(porta));
        inet_pton(AF_INET, "127.0.0.1", &a.sin_addr);
        conectado_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
        if (conectado_ && !ca.empty() && !tls_.abrir(fd_, ca)) fechado_ = true;
    }
    ~Soquete() {
        if (fd_ >= 0) ::close(fd_);
    }
    bool conectado() const { return conectado_; }
    bool enviar(const std::string& s) {
        if (tls_.aberta()) return tls_.enviar(s);
        if (fechado_) return false;
        size_t feito = 0;
        while (feito < s.size()) {
            ssize_t n = ::send(fd_, s.data() + feito, s.size() - feito, MSG_NOSIGNAL);
            if (n <= 0) return false;
            feito += static_cast<size_t>(n);
        }
        return true;
    }
    // Everything until the server closes or `segundos` pass without data.
    std::string receber(int segundos) {
        std::string r;
        char buf[4096];
        for (;;) {
            if (fechado_) return r;
            ssize_t n;
            if (tls_.aberta()) {
                n = tls_.receber(fd_, buf, sizeof buf, segundos);
            } else {
                pollfd p{fd_, POLLIN, 0};
                n = ::poll(&p, 1, segundos * 1000) <= 0
                        ? -1
                        : std::max<ssize_t>(0, ::recv(fd_, buf, sizeof buf, 0));
            }
            if (n < 0) {
                expirou_ = true;
                return r;
            }
            if (n <= 0) {
                fechado_ = true;
                return r;
            }
            r.append(buf, static_cast<size_t>(n));
            // One answer is enough when it is complete.
            auto fim = r.find("\r\n\r\n");
            if (fim != std::string::npos) {
                auto cl = r.find("Content-Length: ");
                if (cl != std::string::npos && cl < fim &&
                    r.size() >= fim + 4 + std::stoul(r.substr(cl + 16, r.find("\r\n", cl) - cl - 16)))
                    return r;
            }
        }
    }
    bool fechadoPeloServidor() const { return fechado_; }
    bool expirou() const { return expirou_; }

private:
    int fd_ = -1;
    SessaoTls tls_;
    bool conectado_ = false, fechado_ = false, expirou_ = false;
};

int status(const std::string& resposta) {
    return resposta.rfind("HTTP/1.1 ", 0) == 0 ? std::stoi(resposta.substr(9, 3)) : 0;
}

std::string cabecalhoPost(const std::string& caminho, const std::string& extra) {
    return "POST " + caminho + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + extra + "\r\n";
}

// Holds a worker (or, with `senha`, a password thread) in an admin's call until released; the call
// is made on its own client (the test server's client serves one call at a time), which leaves the
// admin's credentials verified.
class TrabalhadorOcupado {
public:
    explicit TrabalhadorOcupado(ServidorTeste& s, bool senha = false) {
        auto liberado = liberar_.get_future().share();
        auto entrou = std::make_shared<std::promise<void>>();
        entrou_ = entrou->get_future();
        const std::string nome = senha ? "ocupadoSenhaDeTeste" : "ocupadoDeTeste";
        Metodo m{"TLogMetodos",
                 nome,
                 Metodo::Verbo::Get,
                 {},
                 Metodo::Acesso::Usuario,
                 Metodo::Retorno::Valor,
                 [liberado, entrou](Chamada&) -> json {
                     entrou->set_value();
                     return liberado.wait_for(std::chrono::seconds(60)) == std::future_status::ready;
                 }};
        m.calculaSenha = senha;
        s.servidor().dispatcher().registrar(std::move(m));
        resposta_ = std::async(std::launch::async, [&s, porta = s.porta(), nome] {
            if (s.https()) return s.get("TLogMetodos", nome).corpo;
            httplib::Client c("127.0.0.1", porta);
            httplib::Headers h{{"Authorization", ServidorTeste::basic("admin", ServidorTeste::senhaAdmin)}};
            auto r = c.Get(("/datasnap/rest/TLogMetodos/" + nome + "/").c_str(), h);
            return r ? r->body : std::string("sem resposta");
        });
    }
    ~TrabalhadorOcupado() {
        if (!liberado_) liberar();
        if (resposta_.valid()) resposta_.wait();
    }
    // Whether the handler is holding the worker (waits for it).
    bool ocupando() { return entrou_.wait_for(std::chrono::seconds(60)) == std::future_status::ready; }
    void liberar() {
        liberado_ = true;
        liberar_.set_value();
    }
    std::string resposta() { return resposta_.get(); }

private:
    std::promise<void> liberar_;
    std::future<void> entrou_;
    std::future<std::string> resposta_;
    bool liberado_ = false;
};

} // namespace

// The transport cases run over plain HTTP and over HTTPS: every protection holds over TLS too.
class ClienteHostilRede : public ::testing::TestWithParam<bool> {
protected:
    static ServidorTeste::Opcoes com(ServidorTeste::Opcoes o) {
        if (GetParam()) o["https"] = "true";
        return o;
    }
};

INSTANTIATE_TEST_SUITE_P(Transporte, ClienteHostilRede, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "Https" : "Http"; });

TEST_P(ClienteHostilRede, CorpoSoELidoDepoisDasCredenciaisEDentroDoLimite) {
    ServidorTeste s(com({{"max_body_bytes", "65536"}}));
    const std::string auth =
        "Authorization: " + ServidorTeste::basic("admin", ServidorTeste::senhaAdmin) + "\r\n";
    // Anonymous, with a body announced but not sent: the 401 comes from the headers alone.
    {
        Soquete x(s.porta(), "127.0.0.1", s.certificado());
        x.enviar(cabecalhoPost(grupos, "Content-Length: 60000\r\n"));
        EXPECT_EQ(status(x.receber(20)), 401);
    }
    {
        Soquete x(s.porta(), "127.0.0.1", s.certificado());
        x.enviar(cabecalhoPost(grupos, "Transfer-Encoding: chunked\r\n"));
        EXPECT_EQ(status(x.receber(20)), 401);
    }
    // A declared length over the limit: 413 before any byte of the body.
    {
        Soquete x(s.porta(), "127.0.0.1", s.certificado());
        x.enviar(cabecalhoPost(grupos, auth + "Content-Length: 268435456\r\n"));
        EXPECT_EQ(status(x.receber(20)), 413);
    }
    // Chunked: within the limit it is served; past it the connection is dropped, nothing stored.
    auto pedaco = [](const std::string& d) {
        char t[16];
        std::snprintf(t, sizeof t, "%zx\r\n", d.size());
        return t + d + "\r\n";
    };
    {
        Soquete x(s.porta(), "127.0.0.1", s.certificado());
        x.enviar(cabecalhoPost(grupos, auth + "Transfer-Encoding: chunked\r\n") + pedaco("{\"descricao\":") +
                 pedaco("\"Em partes\"}") + "0\r\n\r\n");
        std::string r = x.receber(20);
        EXPECT_EQ(status(r), 200) << r;
    }
    {
        Soquete x(s.porta(), "127.0.0.1", s.certificado());
        x.enviar(cabecalhoPost(grupos, auth + "Transfer-Encoding: chunked\r\n") +
                 pedaco("{\"descricao\":\""));
        const std::string bloco = pedaco(std::string(16384, 'a'));
        for (int i = 0; i < 64 && x.enviar(bloco); ++i) {
        }
        std::string r = x.receber(20);
        EXPECT_NE(status(r), 200) << r.substr(0, 200);
        EXPECT_TRUE(x.fechadoPeloServidor());
    }
    auto g = s.get("TCadastroMetodos", "getGrupos").resultado();
    ASSERT_EQ(g.size(), 2u);
    EXPECT_EQ(g[1]["descricao"], "Em partes");
}

TEST_P(ClienteHostilRede, ConexoesOciosasLentasEOcupadasNaoBloqueiamOsOutros) {
    ServidorTeste s(com({{"http_header_seconds", "2"}, {"http_connections_per_address", "250"}}));
    const std::string handShake = "GET /datasnap/rest/TLogMetodos/handShake/ HTTP/1.1\r\nHost: x\r\n\r\n";
    // From another loopback address: 200 idle sockets and 10 sending a header byte at a time (over
    // TLS: the start of a handshake record that never completes).
    const std::string inicio = s.https() ? std::string("\x16\x03\x01\x02\x00", 5) : "G";
    const std::string byte = s.https() ? std::string(1, '\0') : "E";
    std::vector<std::unique_ptr<Soquete>> ociosos, lentos;
    for (int i = 0; i < 200; ++i)
        ociosos.push_back(std::make_unique<Soquete>(s.porta(), "127.0.0.2"));
    for (int i = 0; i < 10; ++i) {
        lentos.push_back(std::make_unique<Soquete>(s.porta(), "127.0.0.2"));
        lentos.back()->enviar(inicio);
    }
    // Twelve clients keeping their connections busy with authenticated calls (more than the workers).
    std::atomic<bool> fim{false};
    std::atomic<int> falhas{0}, feitas{0};
    std::vector<std::thread> ocupados;
    for (int i = 0; i < 12; ++i)
        ocupados.emplace_back([&] {
            if (s.https()) {
                // A connection per call: a handshake each time, heavier still.
                while (!fim) {
                    if (s.get("TCadastroMetodos", "getSistemas").status != 200)
                        ++falhas;
                    else
                        ++feitas;
                }
                return;
            }
            httplib::Client c("127.0.0.1", s.porta());
            c.set_keep_alive(true);
            httplib::Headers h{{"Authorization", ServidorTeste::basic("admin", ServidorTeste::senhaAdmin)}};
            while (!fim) {
                auto r = c.Get("/datasnap/rest/TCadastroMetodos/getSistemas/", h);
                if (!r || r->status != 200)
                    ++falhas;
                else
                    ++feitas;
            }
        });
    // Every new client is served meanwhile.
    for (int i = 0; i < 20; ++i) {
        Soquete novo(s.porta(), "127.0.0.1", s.certificado());
        ASSERT_TRUE(novo.conectado());
        novo.enviar(handShake);
        EXPECT_EQ(status(novo.receber(20)), 200) << i;
        lentos[static_cast<size_t>(i) % lentos.size()]->enviar(byte);
    }
    fim = true;
    for (auto& t : ocupados)
        t.join();
    EXPECT_EQ(falhas, 0);
    EXPECT_GT(feitas, 0);
    // A header never completed within its deadline: the server closes the connection.
    for (auto& l : lentos) {
        l->receber(20);
        EXPECT_TRUE(l->fechadoPeloServidor());
    }
    ociosos[0]->receber(20);
    EXPECT_TRUE(ociosos[0]->fechadoPeloServidor());
}

TEST_P(ClienteHostilRede, LimiteDeConexoesPorEndereco) {
    ServidorTeste s(com({{"http_connections_per_address", "5"}}));
    std::vector<std::unique_ptr<Soquete>> abertos;
    for (int i = 0; i < 5; ++i)
        abertos.push_back(std::make_unique<Soquete>(s.porta(), "127.0.0.2"));
    // Accepted only after the others, so the server has counted them.
    for (auto& a : abertos)
        EXPECT_TRUE(a->conectado());
    Soquete sexto(s.porta(), "127.0.0.2", s.certificado());
    sexto.enviar("GET /datasnap/rest/TLogMetodos/handShake/ HTTP/1.1\r\nHost: x\r\n\r\n");
    EXPECT_EQ(status(sexto.receber(20)), 0);
    EXPECT_TRUE(sexto.fechadoPeloServidor());
    // Another address is not affected.
    EXPECT_EQ(s.get("TLogMetodos", "handShake").status, 200);
}

TEST(ClienteHostil, SegundoServidorNaMesmaPortaNaoInicia) {
    ServidorTeste s;
    auto dir = s.dir().string() + "-segundo";
    Configuracao cfg;
    cfg.definir("data_dir", dir);
    cfg.definir("port", std::to_string(s.porta()));
    cfg.definir("admin_password", ServidorTeste::senhaAdmin);
    cfg.definir("password_hash_memory_kib", "8");
    cfg.definir("password_hash_passes", "1");
    {
        ServidorVora segundo(cfg);
        try {
            segundo.iniciar();
            ADD_FAILURE() << "o segundo servidor iniciou";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), "A porta " + std::to_string(s.porta()) +
                                                 " já está em uso em 127.0.0.1: outro programa, talvez outro "
                                                 "Servidor VORA, já atende nela.");
        }
    }
    std::filesystem::remove_all(dir);
    EXPECT_EQ(s.get("TLogMetodos", "handShake").status, 200);
}

TEST_P(ClienteHostilRede, TratadorDemoradoNaoPerdeAConexao) {
    // The inactivity limit is for the network; a handler at work may take longer.
    ServidorTeste s(com({{"http_idle_seconds", "1"}, {"http_header_seconds", "1"}}));
    s.servidor().dispatcher().registrar({"TLogMetodos",
                                         "demoradoDeTeste",
                                         Metodo::Verbo::Get,
                                         {},
                                         Metodo::Acesso::Usuario,
                                         Metodo::Retorno::Valor,
                                         [](Chamada&) -> json {
                                             std::this_thread::sleep_for(std::chrono::milliseconds(2500));
                                             return true;
                                         }});
    auto r = s.get("TLogMetodos", "demoradoDeTeste");
    EXPECT_EQ(r.corpo, R"({"result":[true]})");
}

TEST_P(ClienteHostilRede, HandShakeRespondidoComTodosOsTrabalhadoresOcupados) {
    // One worker and one password thread, each held by a handler that only finishes once the
    // handShake has been answered: it is answered on the network thread.
    ServidorTeste s(com({{"http_threads", "1"}, {"http_password_threads", "1"}}));
    // In this order: the first call's credentials are checked on the password thread, where its
    // handler then stays; the second, with credentials known by then, is screened by the worker.
    TrabalhadorOcupado senhas(s, true);
    ASSERT_TRUE(senhas.ocupando());
    TrabalhadorOcupado ocupado(s);
    ASSERT_TRUE(ocupado.ocupando());
    auto h = s.get("TLogMetodos", "handShake");
    ocupado.liberar();
    senhas.liberar();
    EXPECT_EQ(h.status, 200);
    EXPECT_EQ(h.resultado()["servidor"], "VORA");
    // The handlers saw the handShake answered first.
    EXPECT_EQ(ocupado.resposta(), R"({"result":[true]})");
    EXPECT_EQ(senhas.resposta(), R"({"result":[true]})");
}

TEST_P(ClienteHostilRede, PaginaDeCredencialConhecidaRespondidaSemTrabalhador) {
    // The only worker held by an admin's call, which leaves the admin's credentials verified.
    ServidorTeste s(com({{"http_threads", "1"}, {"login_max_failures", "3"}}), true);
    TrabalhadorOcupado ocupado(s);
    ASSERT_TRUE(ocupado.ocupando());
    auto pagina = s.get("TMensagemMetodos", "getMensagensPaginadas", {"10001", "1", ""});
    ocupado.liberar();
    EXPECT_EQ(ocupado.resposta(), R"({"result":[true]})");
    ASSERT_EQ(pagina.status, 200);
    EXPECT_EQ(pagina.resultado()["infoPaginacao"]["paginaAtual"], 1);
    EXPECT_GT(pagina.resultado()["quantidadeElementos"].get<int>(), 0);
    // The same page read again (from memory as well) gives the same bytes.
    EXPECT_EQ(s.get("TMensagemMetodos", "getMensagensPaginadas", {"10001", "1", ""}).corpo, pagina.corpo);

    // What the network thread cannot settle is settled by a worker exactly once: a wrong password
    // counts one failure per request (three lock the login), a refusal is logged once.
    EXPECT_EQ(
        s.get("TMensagemMetodos", "getMensagensPaginadas", {"10004", "1", ""}, "operador", "errada").status,
        401);
    EXPECT_EQ(
        s.get("TMensagemMetodos", "getMensagensPaginadas", {"10004", "1", ""}, "operador", "errada").status,
        401);
    EXPECT_EQ(s.get("TMensagemMetodos", "getMensagensPaginadas", {"10004", "1", ""}, "operador",
                    ServidorTeste::senhaDemo)
                  .status,
              200);
    auto alheia = s.get("TMensagemMetodos", "getMensagensPaginadas", {"10001", "1", ""}, "operador",
                        ServidorTeste::senhaDemo);
    EXPECT_EQ(alheia.status, 403);
    auto con = s.ctx().banco().ler();
    Consulta q(*con, "SELECT count(*) FROM log_entries WHERE text = ?",
               alheia.json["error"].get<std::string>());
    ASSERT_TRUE(q.proxima());
    EXPECT_EQ(q.inteiro(0), 1);
    // Filters and deep pages are read by a worker, with the same answers.
    EXPECT_EQ(s.get("TMensagemMetodos", "getMensagensPaginadas", {"10001", "1", "#espaco#"}).status, 200);
    EXPECT_EQ(s.get("TMensagemMetodos", "getMensagensPaginadas", {"10001", "999999", ""}).status, 200);
}

TEST_P(ClienteHostilRede, NotificacaoSemNovidadeRespondidaSemTrabalhador) {
    ServidorTeste s(com({{"http_threads", "1"}}));
    TrabalhadorOcupado ocupado(s);
    ASSERT_TRUE(ocupado.ocupando());
    auto poll = s.get("TMensagemMetodos", "getNotificacao", {"10001"});
    ocupado.liberar();
    EXPECT_EQ(ocupado.resposta(), R"({"result":[true]})");
    EXPECT_EQ(poll.corpo,
              R"({"result":[{"erros":0,"interrupcoes":0,"informacoes":0,"sucessos":0,"atualizacoes":0}]})");
}

TEST_P(ClienteHostilRede, ConexaoMantidaEntreRequisicoes) {
    // Pollers keep one connection: answers must not close it, with or without a body.
    ServidorTeste s(com({}));
    const std::string auth =
        "Authorization: " + ServidorTeste::basic("admin", ServidorTeste::senhaAdmin) + "\r\n";
    const std::string corpo = R"({"descricao":"Mantida"})";
    Soquete x(s.porta(), "127.0.0.1", s.certificado());
    for (int i = 0; i < 3; ++i) {
        x.enviar("GET /datasnap/rest/TLogMetodos/handShake/ HTTP/1.1\r\nHost: x\r\n\r\n");
        std::string r = x.receber(20);
        EXPECT_EQ(status(r), 200) << r;
        EXPECT_EQ(r.find("Connection: close"), std::string::npos) << r;
        x.enviar(cabecalhoPost(grupos, auth + "Content-Length: " + std::to_string(corpo.size()) + "\r\n") +
                 corpo);
        r = x.receber(20);
        EXPECT_EQ(status(r), 200) << r;
        EXPECT_EQ(r.find("Connection: close"), std::string::npos) << r;
    }
    EXPECT_FALSE(x.fechadoPeloServidor());
}
