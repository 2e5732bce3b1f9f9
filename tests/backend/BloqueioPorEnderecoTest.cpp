// Failed logins are throttled by address and by (login, address): a stranger's wrong passwords never
// lock the owner out, and the checks that compute password hashes wait in a queue of their own.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <mutex>
#include <thread>

#include "backend/ServidorHttp.h"
#include "tests/backend/ClienteBruto.h"
#include "tests/backend/ServidorTeste.h"

using json = nlohmann::ordered_json;

namespace {

const char* const bloqueio = "Muitas tentativas de acesso sem sucesso. Tente novamente em alguns minutos.";

std::string login(const std::string& usuario, const std::string& senha) {
    return ServidorTeste::caminho("TCadastroMetodos", "autenticaUsuario", {usuario, senha});
}

const std::string sistemas = ServidorTeste::caminho("TCadastroMetodos", "getSistemas");
const std::string usuarios = ServidorTeste::caminho("TCadastroMetodos", "getUsuarios");

} // namespace

TEST(BloqueioPorEndereco, FalhasDeUmEnderecoNaoBloqueiamODonoEmOutro) {
    ServidorTeste s;
    // A stranger at 127.0.0.2 tries the administrator's password, by both doors.
    ClienteBruto estranho(s.porta(), "127.0.0.2");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(estranho.pedir("GET", login("admin", "chute" + std::to_string(i))).corpo,
                  R"({"result":[null]})");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(estranho.pedir("GET", sistemas, ServidorTeste::basic("ADMIN", "chute")).status, 401);
    // Locked there, even with the right password...
    auto r = estranho.pedir("GET", sistemas, ServidorTeste::basic("admin", ServidorTeste::senhaAdmin));
    EXPECT_EQ(r.status, 401);
    EXPECT_EQ(r.json()["error"], bloqueio);
    EXPECT_EQ(estranho.pedir("GET", login("admin", ServidorTeste::senhaAdmin)).corpo, R"({"result":[null]})");
    // ...while the administrator, from an address without failures, logs in and works as always.
    ClienteBruto dono(s.porta(), "127.0.0.3");
    auto entrada = dono.pedir("GET", login("admin", ServidorTeste::senhaAdmin)).json();
    ASSERT_TRUE(entrada.is_object()) << entrada.dump();
    EXPECT_EQ(entrada["result"][0]["id"], 10001);
    EXPECT_EQ(dono.pedir("GET", usuarios, ServidorTeste::basic("admin", ServidorTeste::senhaAdmin)).status,
              200);
    // The lock of that address ends in due time.
    s.ctx().relogio().avancar(std::chrono::minutes(6));
    EXPECT_EQ(
        estranho.pedir("GET", sistemas, ServidorTeste::basic("admin", ServidorTeste::senhaAdmin)).status,
        200);
}

TEST(BloqueioPorEndereco, EnderecoBloqueadoNaoCortaSessaoJaVerificada) {
    ServidorTeste s;
    ASSERT_GT(s.criarUsuario("maria", "senha-da-maria", 10001), 0);
    // The administrator works from 127.0.0.4; someone behind the same address guesses other logins
    // until the address is locked.
    ClienteBruto escritorio(s.porta(), "127.0.0.4");
    const std::string admin = ServidorTeste::basic("admin", ServidorTeste::senhaAdmin);
    ASSERT_EQ(escritorio.pedir("GET", usuarios, admin).status, 200);
    ClienteBruto vizinho(s.porta(), "127.0.0.4");
    for (int i = 0; i < 20; ++i)
        vizinho.pedir("GET", sistemas, ServidorTeste::basic("usuario" + std::to_string(i), "chute"));
    auto travado = vizinho.pedir("GET", sistemas, ServidorTeste::basic("maria", "senha-da-maria"));
    EXPECT_EQ(travado.status, 401);
    EXPECT_EQ(travado.json()["error"], bloqueio);
    // The session verified before goes on, also after a write made the server read the user again.
    EXPECT_EQ(escritorio.pedir("GET", usuarios, admin).status, 200);
    ASSERT_GT(s.criarGrupo("Depois do bloqueio", {}), 0);
    EXPECT_EQ(escritorio.pedir("GET", usuarios, admin).status, 200);
    // Other addresses are not concerned.
    ClienteBruto outro(s.porta(), "127.0.0.5");
    EXPECT_EQ(outro.pedir("GET", sistemas, ServidorTeste::basic("maria", "senha-da-maria")).status, 200);
}

namespace {

// An endpoint whose "password" screenings (requests with the header X-Senha) wait until released,
// as a flood of slow hash computations would; the order in which they start is recorded.
struct EndpointComSenhas {
    std::promise<void> liberar;
    std::shared_future<void> liberado = liberar.get_future().share();
    std::mutex m;
    std::vector<std::string> ordem;
    std::atomic<int> emCalculo{0};
    // Requests the endpoint has classified as password work (just before queuing them).
    std::atomic<int> classificados{0};
    std::unique_ptr<ServidorHttp> http;
    int porta = 0;

    explicit EndpointComSenhas(int trabalhadores, int trabalhadoresSenha) {
        ServidorHttp::Opcoes op;
        op.trabalhadores = trabalhadores;
        op.trabalhadoresSenha = trabalhadoresSenha;
        auto senha = [this](RequisicaoHttp& r) {
            const bool lenta = !r.cabecalho("X-Senha").empty() && !r.estado.has_value();
            if (lenta) ++classificados;
            return lenta;
        };
        http = std::make_unique<ServidorHttp>(
            op,
            [this](RequisicaoHttp& r) -> std::optional<RespostaHttp> {
                if (const std::string id = r.cabecalho("X-Senha"); !id.empty()) {
                    {
                        std::lock_guard<std::mutex> g(m);
                        ordem.push_back(id);
                    }
                    ++emCalculo;
                    liberado.wait();
                }
                r.estado = true;
                return std::nullopt;
            },
            [](RequisicaoHttp& r) {
                RespostaHttp x;
                x.corpo = r.cabecalho("X-Senha").empty() ? "rapida" : "lenta";
                return x;
            },
            [](ServidorHttp::Motivo) {
                RespostaHttp x;
                x.status = 500;
                return x;
            },
            nullptr, senha);
        porta = http->iniciar();
    }
    ~EndpointComSenhas() {
        try {
            liberar.set_value();
        } catch (...) {
        }
        http->parar();
    }
    std::string pedido(const std::string& id) {
        return "GET /x HTTP/1.1\r\nHost: x\r\n" + (id.empty() ? "" : "X-Senha: " + id + "\r\n") + "\r\n";
    }
    // Waits (polling, bounded) until the counter reaches n.
    static bool esperar(const std::atomic<int>& contador, int n) {
        for (int i = 0; i < 600 && contador.load() < n; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return contador.load() >= n;
    }
};

} // namespace

TEST(BloqueioPorEndereco, CalculosDeSenhaNaoOcupamOsTrabalhadores) {
    // Four workers, two password threads; sixteen screenings that compute hashes, from eight
    // addresses, all stuck: far more than there are workers.
    EndpointComSenhas e(4, 2);
    std::vector<std::unique_ptr<ClienteBruto>> enxurrada;
    for (int i = 0; i < 16; ++i) {
        const std::string origem = "127.0.1." + std::to_string(1 + i % 8);
        enxurrada.push_back(std::make_unique<ClienteBruto>(e.porta, origem.c_str()));
        ASSERT_TRUE(enxurrada.back()->enviar(e.pedido(std::to_string(i))));
    }
    ASSERT_TRUE(e.esperar(e.emCalculo, 2));
    // A caller whose credentials need no hash is answered at once, every time.
    ClienteBruto verificado(e.porta);
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(verificado.enviar(e.pedido("")));
        auto r = verificado.receber(30);
        EXPECT_EQ(r.status, 200);
        EXPECT_EQ(r.corpo, "rapida");
    }
    // Only the password threads were computing.
    EXPECT_EQ(e.emCalculo.load(), 2);
    e.liberar.set_value();
    for (auto& c : enxurrada)
        EXPECT_EQ(c->receber(30).corpo, "lenta");
}

TEST(BloqueioPorEndereco, FilaDeSenhasAtendeCadaEnderecoNaSuaVez) {
    // One password thread; an address floods it, then another address asks once.
    EndpointComSenhas e(2, 1);
    std::vector<std::unique_ptr<ClienteBruto>> clientes;
    for (int i = 0; i < 6; ++i) {
        clientes.push_back(std::make_unique<ClienteBruto>(e.porta, "127.0.2.1"));
        ASSERT_TRUE(clientes.back()->enviar(e.pedido("a" + std::to_string(i))));
        if (i == 0) {
            ASSERT_TRUE(e.esperar(e.emCalculo, 1));
        }
    }
    // Every request of the flood has reached the queue before the other address asks.
    ASSERT_TRUE(e.esperar(e.classificados, 6));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    clientes.push_back(std::make_unique<ClienteBruto>(e.porta, "127.0.2.2"));
    ASSERT_TRUE(clientes.back()->enviar(e.pedido("b")));
    ASSERT_TRUE(e.esperar(e.classificados, 7));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    e.liberar.set_value();
    for (auto& c : clientes)
        EXPECT_EQ(c->receber(30).corpo, "lenta");
    std::lock_guard<std::mutex> g(e.m);
    ASSERT_EQ(e.ordem.size(), 7u);
    const auto b = std::find(e.ordem.begin(), e.ordem.end(), "b") - e.ordem.begin();
    // Served after at most one more of the flood, not after all of it.
    EXPECT_LE(b, 2);
}
