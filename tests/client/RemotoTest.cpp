#include "client/server/ErroTransporte.h"
#include "client/server/TCM.h"
#include "client/server/TServicoRemoto.h"
#include "model/ErroVORA.h"
#include "tests/client/TServidorFalhas.h"
#include "tests/client/TextoDaFalha.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>

using json = nlohmann::ordered_json;

namespace {

const std::string falhaDeConexao =
    "Erro na conexão com o servidor.\nCertifique-se de que o Servidor VORA está "
    "rodando e que este Host possui conectividade.";

std::string comResultado(const json& valor) {
    json r = json::object();
    r["result"] = json::array();
    r["result"].push_back(valor);
    return r.dump();
}

class Remoto : public ::testing::Test {
protected:
    void SetUp() override {
        con().setHost("127.0.0.1");
        con().setPort(servidor.porta());
        con().setConnectTimeout(2000);
        con().setCommunicationTimeout(5000);
        CM = &cm;
    }
    TDSRestConnection& con() { return cm.DSRestConnection1(); }

    TServidorFalhas servidor;
    TCM cm;
};

} // namespace

TEST(Modulo, CriacaoSemConexao) {
    TCM cm;
    EXPECT_TRUE(cm.instanceOwner());
    EXPECT_FALSE(cm.DSRestConnection1().preserveSessionID());
    EXPECT_EQ(cm.DSRestConnection1().host(), "127.0.0.1");
    EXPECT_EQ(cm.DSRestConnection1().port(), 50000);
    EXPECT_FALSE(cm.DSRestConnection1().possuiCredenciais());
    EXPECT_EQ(cm.DSRestConnection1().comandosCriados(), 0);
}

TEST(Modulo, MesmoObjetoDeServicoMesmoEntreThreads) {
    TCM cm;
    EXPECT_EQ(cm.getCadastroMetodos(), cm.getCadastroMetodos());
    EXPECT_EQ(cm.getMensagemMetodos(), cm.getMensagemMetodos());
    EXPECT_EQ(cm.getLogMetodos(), cm.getLogMetodos());
    std::vector<std::thread> threads;
    std::vector<TTarefaMetodos*> vistos(8);
    for (size_t i = 0; i < vistos.size(); ++i)
        threads.emplace_back([&, i] { vistos[i] = cm.getTarefaMetodos(); });
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(std::set<TTarefaMetodos*>(vistos.begin(), vistos.end()).size(), 1u);
    EXPECT_EQ(vistos[0], cm.getTarefaMetodos());
}

TEST(Titulo, EspacosViramMarcadores) {
    EXPECT_EQ(TServicoRemoto::prepararTitulo("Backup concluído hoje"), "Backup#espaco#concluído#espaco#hoje");
    EXPECT_EQ(TServicoRemoto::prepararTitulo("Backup"), "Backup");
    EXPECT_EQ(TServicoRemoto::prepararTitulo(""), "");
    EXPECT_EQ(TServicoRemoto::prepararTitulo("a  b"), "a#espaco##espaco#b");
}

// A closed port: every service operation reports the connection message; handShake does not.
TEST(Transporte, PortaFechadaDaMensagemDeConexao) {
    TCM cm;
    cm.DSRestConnection1().setPort(TServidorFalhas::portaFechada());
    const std::vector<std::function<void()>> chamadas = {
        [&] { cm.getCadastroMetodos()->autenticaUsuario("admin", "x"); },
        [&] { cm.getCadastroMetodos()->getUsuarios(); },
        [&] { cm.getCadastroMetodos()->inserirUsuario(json::object()); },
        [&] { cm.getCadastroMetodos()->deletarGrupo(json::object()); },
        [&] { cm.getMensagemMetodos()->getMensagensPaginadas(1, 1, "a b"); },
        [&] { cm.getMensagemMetodos()->excluirMensagem(1, 1); },
        [&] { cm.getTarefaMetodos()->basesJaForamSelecionadas(); },
        [&] { cm.getTarefaMetodos()->inserirTarefa(json::object()); },
        [&] { cm.getTarefaMetodos()->excluirTarefa(json::object()); },
        [&] { cm.getTarefaMetodos()->inserirBasesSincronizacao(json::array()); },
        [&] { cm.getLogMetodos()->getMensagensDoLog(0); },
    };
    for (size_t i = 0; i < chamadas.size(); ++i)
        EXPECT_EQ(falha(chamadas[i]), falhaDeConexao) << "chamada " << i;

    try {
        cm.getLogMetodos()->handShake();
        FAIL() << "handShake should fail";
    } catch (const ErroTransporte& e) {
        EXPECT_NE(std::string(e.what()), falhaDeConexao);
        EXPECT_FALSE(std::string(e.what()).empty());
    }
}

TEST_F(Remoto, FalhasDoServidorETransporte) {
    struct Caso {
        const char* nome;
        TServidorFalhas::Modo modo;
        int status;
        std::string corpo;
        std::string esperado;
    };
    using M = TServidorFalhas::Modo;
    const std::vector<Caso> casos = {
        {"reset", M::Resetar, 200, "", falhaDeConexao},
        {"lixo", M::Lixo, 200, "", falhaDeConexao},
        {"fechada sem resposta", M::FecharSemResposta, 200, "", falhaDeConexao},
        {"atraso", M::Atrasar, 200, comResultado(json::array()), falhaDeConexao},
        {"500 com error", M::Responder, 500, R"({"error":"Usuário não encontrado."})",
         "Usuário não encontrado."},
        {"401 com error", M::Responder, 401,
         R"({"error":"Autentica\u00e7\u00e3o necess\u00e1ria: informe usu\u00e1rio e senha v\u00e1lidos."})",
         "Autenticação necessária: informe usuário e senha válidos."},
        {"404 sem corpo", M::Responder, 404, "", "HTTP 404 Not Found"},
        {"500 em texto", M::Responder, 500, "Internal error", "HTTP 500 Internal Server Error"},
        {"200 sem JSON", M::Responder, 200, "<html>", "Resposta inválida do servidor."},
        {"200 sem result", M::Responder, 200, "{}", "Resposta inválida do servidor."},
        {"200 com error", M::Responder, 200, R"({"error":"Falha"})", "Falha"},
        {"200 aninhado demais", M::Responder, 200,
         R"({"result":[)" + std::string(100000, '[') + std::string(100000, ']') + "]}",
         "Resposta inválida do servidor."},
        {"sucesso", M::Responder, 200, comResultado(json::array()), ""},
    };
    con().setCommunicationTimeout(300);
    for (const auto& c : casos) {
        servidor.definirModo(c.modo, 3000);
        servidor.responder(c.status, c.corpo);
        EXPECT_EQ(falha([&] { cm.getCadastroMetodos()->getUsuarios(); }), c.esperado) << c.nome;
    }
    // A failed call leaves the command prepared for the next one.
    EXPECT_EQ(con().comandosCriados(), 1);
}

TEST_F(Remoto, HandShakeNaoTraduzFalhas) {
    servidor.definirModo(TServidorFalhas::Modo::Resetar);
    EXPECT_THROW(cm.getLogMetodos()->handShake(), ErroTransporte);
    servidor.definirModo(TServidorFalhas::Modo::Responder);
    servidor.responder(500, R"({"error":"Indisponível"})");
    EXPECT_EQ(falha([&] { cm.getLogMetodos()->handShake(); }), "Indisponível");
    servidor.responder(200, comResultado({{"servidor", "VORA"}}));
    EXPECT_EQ(cm.getLogMetodos()->handShake(), json({{"servidor", "VORA"}}));
}

TEST_F(Remoto, VerificacoesDeEnvelope) {
    auto& cad = *cm.getCadastroMetodos();
    auto& tar = *cm.getTarefaMetodos();
    const json envelopeFalha = {{"erro", "Nome vazio."},
                                {"validacao", "Nome vazio."},
                                {"resultado", -1},
                                {"mensagem", "Nome vazio."}};
    struct Caso {
        const char* nome;
        json envelope;
        std::function<void()> chamada;
        std::string esperado;
    };
    int32_t id = 0;
    const std::vector<Caso> casos = {
        // check E
        {"E erro",
         {{"erro", "Usuário padrão do sistema, não pode ser excluído."}},
         [&] { cad.deletarUsuario(json::object()); },
         "Usuário padrão do sistema, não pode ser excluído."},
        {"E erro numérico", {{"erro", 5}}, [&] { cad.alterarGrupo(json::object()); }, "5"},
        {"E sucesso",
         {{"resultado", 10001}, {"mensagem", "ok"}},
         [&] { cad.alterarUsuario(json::object()); },
         ""},
        {"E sucesso sem membros", json::object(), [&] { tar.processarSincronizacao(); }, ""},
        {"E envelope de falha", envelopeFalha, [&] { tar.inserirAgendamento(json::object()); },
         "Nome vazio."},
        {"E arrays",
         {{"erro", "Base inexistente."}},
         [&] { tar.inserirBasesSincronizacao(json::array()); },
         "Base inexistente."},
        // check R
        {"R número",
         {{"resultado", 15}, {"mensagem", "ok"}},
         [&] { id = cad.inserirGrupo(json::object()); },
         ""},
        {"R texto", {{"resultado", "16"}}, [&] { id = cad.inserirPermissao(json::object()); }, ""},
        {"R -1",
         {{"resultado", -1}, {"mensagem", "Uma descrição deve ser informada."}},
         [&] { cad.inserirGrupo(json::object()); },
         "Uma descrição deve ser informada."},
        {"R -1 em texto",
         {{"resultado", "-1"}, {"mensagem", "M"}},
         [&] { cad.inserirGrupo(json::object()); },
         "M"},
        {"R não numérico",
         {{"resultado", "abc"}, {"mensagem", "Falhou"}},
         [&] { cad.inserirPermissao(json::object()); },
         "Falhou"},
        {"R sem nada", json::object(), [&] { cad.inserirPermissao(json::object()); },
         "O servidor não informou o resultado da operação."},
        // check E then R
        {"ER erro primeiro",
         {{"erro", "E"}, {"resultado", -1}, {"mensagem", "M"}},
         [&] { cad.inserirUsuario(json::object()); },
         "E"},
        {"ER resultado -1",
         {{"resultado", -1}, {"mensagem", "M"}},
         [&] { cad.inserirUsuario(json::object()); },
         "M"},
        // check V
        {"V validação",
         {{"validacao", "O campo 'Descrição' deve possuir valor."}},
         [&] { tar.inserirTarefa(json::object()); },
         "O campo 'Descrição' deve possuir valor."},
        {"V sucesso",
         {{"resultado", 10101}, {"mensagem", "ok"}},
         [&] { tar.alterarTarefa(json::object()); },
         ""},
        // no check: these succeed whatever the server returns
        {"sem verificação", envelopeFalha, [&] { tar.excluirTarefa(json::object()); }, ""},
        {"sem verificação 2", envelopeFalha, [&] { tar.alterarAgendamento(json::object()); }, ""},
        {"sem verificação 3", envelopeFalha, [&] { tar.excluirAgendamento(json::object()); }, ""},
    };
    for (const auto& c : casos) {
        servidor.responder(200, comResultado(c.envelope));
        EXPECT_EQ(falha(c.chamada), c.esperado) << c.nome;
    }

    servidor.responder(200, comResultado({{"resultado", 15}, {"mensagem", "ok"}}));
    EXPECT_EQ(cad.inserirGrupo(json::object()), 15);
    servidor.responder(200, comResultado({{"resultado", "15"}}));
    EXPECT_EQ(cad.inserirPermissao(json::object()), 15);
    servidor.responder(200, comResultado({{"resultado", 10004}, {"mensagem", "ok"}}));
    EXPECT_EQ(cad.inserirUsuario(json::object()), 10004);
    // A method without a result answers an empty list.
    servidor.responder(200, R"({"result":[]})");
    EXPECT_NO_THROW(tar.excluirTarefa(json::object()));
}

TEST_F(Remoto, ResultadosBooleanosENulos) {
    auto& tar = *cm.getTarefaMetodos();
    servidor.responder(200, R"({"result":[true]})");
    EXPECT_TRUE(tar.basesJaForamSelecionadas());
    servidor.responder(200, R"({"result":[false]})");
    EXPECT_FALSE(tar.processarSincronizacaoInicial({{"sigla", "KORA"}}));
    servidor.responder(200, R"({"result":["sim"]})");
    EXPECT_EQ(falha([&] { tar.existeConjuntoMarcadoParaSincronizar(); }), "Resposta inválida do servidor.");

    // A login that does not match is not a failure here, and sets no credentials.
    servidor.responder(200, R"({"result":[null]})");
    EXPECT_TRUE(cm.getCadastroMetodos()->autenticaUsuario("admin", "errada").is_null());
    EXPECT_FALSE(con().possuiCredenciais());
    // An array where an object was prepared is passed on as it is.
    servidor.responder(200, R"({"result":[["C:","D:"]]})");
    EXPECT_EQ(tar.getUnidades(1), json::array({"C:", "D:"}));
}

TEST_F(Remoto, FormaDasRequisicoes) {
    auto& msg = *cm.getMensagemMetodos();
    servidor.responder(200, comResultado(json::object()));

    msg.getMensagensFiltroData(7, 1, "16/12/2025 x", "Backup concluído hoje");
    auto r = servidor.ultima();
    EXPECT_EQ(r.metodo, "GET");
    EXPECT_EQ(r.caminho, "/datasnap/rest/TMensagemMetodos/getMensagensFiltroData/7/1/16%2F12%2F2025%20x/"
                         "Backup%23espaco%23conclu%C3%ADdo%23espaco%23hoje/");
    EXPECT_EQ(r.cabecalhos["accept"], "application/JSON");
    EXPECT_EQ(r.cabecalhos["content-type"], "text/plain;charset=UTF-8");
    EXPECT_EQ(r.cabecalhos["connection"], "Keep-Alive");
    EXPECT_EQ(r.cabecalhos.count("authorization"), 0u);

    msg.getMensagensPaginadas(7, 1, "");
    EXPECT_EQ(servidor.ultima().caminho, "/datasnap/rest/TMensagemMetodos/getMensagensPaginadas/7/1//");
    msg.excluirMensagensUsuarioFiltroTipo(7, 0, "Erro");
    EXPECT_EQ(servidor.ultima().caminho,
              "/datasnap/rest/TMensagemMetodos/excluirMensagensUsuarioFiltroTipo/7/0/Erro/");
    cm.getCadastroMetodos()->getUsuarios();
    EXPECT_EQ(servidor.ultima().caminho, "/datasnap/rest/TCadastroMetodos/getUsuarios/");
    // Only titles are prepared: other texts keep their spaces.
    servidor.responder(200, R"({"result":[null]})");
    cm.getCadastroMetodos()->autenticaUsuario("jo ao", "a/b c");
    EXPECT_EQ(servidor.ultima().caminho,
              "/datasnap/rest/TCadastroMetodos/autenticaUsuario/jo%20ao/a%2Fb%20c/");

    const json usuario = {{"nome", "Zé"}, {"usuario", "ze"}, {"id", 0}};
    servidor.responder(200, comResultado({{"resultado", 10004}, {"mensagem", "ok"}}));
    cm.getCadastroMetodos()->inserirUsuario(usuario);
    r = servidor.ultima();
    EXPECT_EQ(r.metodo, "POST");
    EXPECT_EQ(r.caminho, "/datasnap/rest/TCadastroMetodos/%22inserirUsuario%22/");
    EXPECT_EQ(json::parse(r.corpo), usuario);
    EXPECT_EQ(r.corpo, usuario.dump());

    servidor.responder(200, comResultado({{"erro", "x"}}));
    EXPECT_ANY_THROW(cm.getTarefaMetodos()->propagarSincInicialPorEmpresa(json::array({{{"cnpj", "1"}}})));
    EXPECT_EQ(servidor.ultima().caminho,
              "/datasnap/rest/TTarefaMetodos/%22propagarSincInicialPorEmpresa%22/");
    EXPECT_EQ(servidor.ultima().corpo, R"([{"cnpj":"1"}])");
}

TEST_F(Remoto, CredenciaisDepoisDoLogin) {
    auto& cad = *cm.getCadastroMetodos();
    servidor.responder(200, comResultado({{"id", 10001}, {"usuario", "admin"}}));
    cad.autenticaUsuario("admin", "segredo1");
    EXPECT_EQ(servidor.ultima().cabecalhos.count("authorization"), 0u);
    EXPECT_TRUE(con().possuiCredenciais());

    cad.getUsuarios();
    EXPECT_EQ(servidor.ultima().cabecalhos["authorization"], "Basic YWRtaW46c2VncmVkbzE="); // admin:segredo1
    con().setCredenciais("admin", "nova-senha");
    cm.getTarefaMetodos()->getAgendamentos();
    EXPECT_EQ(servidor.ultima().cabecalhos["authorization"], "Basic YWRtaW46bm92YS1zZW5oYQ==");
    con().limparCredenciais();
    cad.getUsuarios();
    EXPECT_EQ(servidor.ultima().cabecalhos.count("authorization"), 0u);
}

TEST_F(Remoto, ComandoPreparadoUmaVezEConexaoReaproveitada) {
    servidor.responder(200, comResultado(json::array()));
    auto& cad = *cm.getCadastroMetodos();
    cad.getSistemas();
    EXPECT_EQ(con().comandosCriados(), 1);
    cad.getSistemas();
    cad.getSistemas();
    EXPECT_EQ(con().comandosCriados(), 1);
    cad.getGrupos();
    EXPECT_EQ(con().comandosCriados(), 2);
    servidor.responder(500, R"({"error":"x"})");
    EXPECT_ANY_THROW(cad.getSistemas());
    servidor.responder(200, comResultado(json::array()));
    cad.getSistemas();
    EXPECT_EQ(con().comandosCriados(), 2);
    // One keep-alive connection for every call.
    EXPECT_EQ(servidor.conexoes(), 1);
    EXPECT_EQ(con().conexoesAbertas(), 1);
    EXPECT_EQ(servidor.requisicoes().size(), 6u);
}

TEST_F(Remoto, ChamadasConcorrentesRecebemCadaUmaASuaResposta) {
    // The server echoes the id of the path, a little slowly, so that calls overlap.
    servidor.definirModo(TServidorFalhas::Modo::Atrasar, 1);
    servidor.responder([](const TServidorFalhas::Requisicao& r) {
        const auto fim = r.caminho.rfind('/', r.caminho.size() - 2);
        const std::string id = r.caminho.substr(fim + 1, r.caminho.size() - fim - 2);
        return TServidorFalhas::Resposta{200, R"({"result":[{"id":)" + id + "}]}", {}};
    });
    std::atomic<int> erradas{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 15; ++i) {
                const int32_t id = t * 1000 + i;
                const json r = cm.getCadastroMetodos()->getUsuarioPorId(id);
                if (r.value("id", -1) != id) ++erradas;
            }
        });
    }
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(erradas, 0);
    EXPECT_EQ(servidor.requisicoes().size(), 60u);
    EXPECT_EQ(con().comandosCriados(), 1);
    // A handle per call in flight, never more.
    EXPECT_LE(con().handlesCriados(), 4u);
    EXPECT_GE(con().handlesCriados(), 1u);
}

// A call that a slow server holds open on one thread does not hold up a call on another, of the
// same method too: the server answers the slow call only once it has served the other one (or,
// when that never comes, after a few seconds with a mark the test sees).
TEST_F(Remoto, UmaChamadaLentaNaoAtrasaAsOutras) {
    std::mutex m;
    std::condition_variable cv;
    bool lentaChegou = false, outraAtendida = false;
    servidor.responder([&](const TServidorFalhas::Requisicao& r) {
        std::unique_lock trava(m);
        if (r.caminho.find("/getUsuarioPorId/1/") != std::string::npos) {
            lentaChegou = true;
            cv.notify_all();
            // Under the client's 5 s limit.
            const bool liberada = cv.wait_for(trava, std::chrono::seconds(3), [&] { return outraAtendida; });
            return TServidorFalhas::Resposta{200, comResultado({{"id", liberada ? 1 : -1}}), {}};
        }
        outraAtendida = true;
        cv.notify_all();
        return TServidorFalhas::Resposta{200, comResultado({{"id", 2}}), {}};
    });
    con().setCredenciais("operador", "s1");
    json lenta;
    std::thread t([&] { lenta = cm.getCadastroMetodos()->getUsuarioPorId(1); });
    {
        std::unique_lock trava(m);
        EXPECT_TRUE(cv.wait_for(trava, std::chrono::seconds(5), [&] { return lentaChegou; }));
    }
    // Credentials changed meanwhile go with the next call; the held one keeps its own.
    con().setCredenciais("operador", "s2");
    EXPECT_EQ(cm.getCadastroMetodos()->getUsuarioPorId(2).value("id", 0), 2);
    t.join();
    EXPECT_EQ(lenta.value("id", 0), 1) << "the second call waited for the first";
    const auto reqs = servidor.requisicoes();
    ASSERT_EQ(reqs.size(), 2u);
    EXPECT_EQ(reqs[0].cabecalhos.at("authorization"), "Basic b3BlcmFkb3I6czE="); // operador:s1
    EXPECT_EQ(reqs[1].cabecalhos.at("authorization"), "Basic b3BlcmFkb3I6czI="); // operador:s2
    EXPECT_EQ(servidor.maximoSimultaneo(), 2);
}

namespace {

std::string descricao(const TDSRestParameterMetaData& m) {
    return std::string(m.Name) + " " + std::to_string(m.Direction) + " " + std::to_string(m.DBXType) + " " +
           m.TypeName;
}

// Name, direction, DBX type and type name of each prepared parameter, one text per parameter.
std::vector<std::string> descricao(const TDSRestCommand* c) {
    std::vector<std::string> r;
    for (const auto& p : c->parameters())
        r.push_back(descricao(p.metaData()));
    return r;
}

// The same of a catalogue entry's descriptions.
std::vector<std::string> descricao(const TMetodoRemoto& m) {
    std::vector<std::string> r;
    for (const auto& p : m.parametros)
        r.push_back(descricao(p));
    return r;
}

} // namespace

TEST_F(Remoto, ComandoCriadoNaPrimeiraChamadaComSuaDescricao) {
    servidor.responder(200, comResultado(json::object()));
    auto* msg = cm.getMensagemMetodos();
    const std::string texto = "TMensagemMetodos.getMensagensFiltroData";
    EXPECT_EQ(msg->comandoPreparado(texto), nullptr);
    msg->getMensagensFiltroData(1, 1, "16/12/2025", "");
    const TDSRestCommand* c = msg->comandoPreparado(texto);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->requestType(), "GET");
    EXPECT_EQ(c->text(), texto);
    EXPECT_EQ(descricao(c),
              (std::vector<std::string>{"id_usuario 1 6 Integer", "pagina 1 6 Integer", "data 1 26 String",
                                        "titulo 1 26 String", " 4 37 TJSONObject"}));
    msg->getMensagensFiltroData(1, 2, "17/12/2025", "x");
    EXPECT_EQ(msg->comandoPreparado(texto), c);
    EXPECT_EQ(c->preparacoes(), 1);

    auto* cad = cm.getCadastroMetodos();
    servidor.responder(200, comResultado({{"resultado", 10004}}));
    cad->inserirUsuario(json::object());
    c = cad->comandoPreparado("TCadastroMetodos.\"inserirUsuario\"");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->requestType(), "POST");
    EXPECT_EQ(descricao(c), (std::vector<std::string>{"JSONUsuario 1 37 TJSONObject", " 4 37 TJSONObject"}));

    auto* tar = cm.getTarefaMetodos();
    servidor.responder(200, R"({"result":[true]})");
    tar->basesJaForamSelecionadas();
    EXPECT_EQ(descricao(tar->comandoPreparado("TTarefaMetodos.basesJaForamSelecionadas")),
              (std::vector<std::string>{" 4 4 Boolean"}));
    servidor.responder(200, comResultado(json::object()));
    tar->inserirBasesSincronizacao(json::array());
    EXPECT_EQ(descricao(tar->comandoPreparado("TTarefaMetodos.\"inserirBasesSincronizacao\"")),
              (std::vector<std::string>{"jsBasesSincronizacao 1 37 TJSONArray", " 4 37 TJSONObject"}));
    servidor.responder(200, R"({"result":[]})");
    tar->excluirTarefa(json::object());
    EXPECT_EQ(descricao(tar->comandoPreparado("TTarefaMetodos.\"excluirTarefa\"")),
              (std::vector<std::string>{"jsTarefa 1 37 TJSONObject"}));
}

TEST_F(Remoto, TrocaDePortaEServidorQueCai) {
    servidor.responder(200, comResultado(json::array()));
    cm.getCadastroMetodos()->getSistemas();
    {
        TServidorFalhas outro;
        outro.responder(200, comResultado(json::array({1})));
        con().setPort(outro.porta());
        EXPECT_EQ(cm.getCadastroMetodos()->getSistemas(), json::array({1}));
        EXPECT_EQ(outro.requisicoes().size(), 1u);
    }
    // The server behind the kept-alive connection is gone: the next call fails cleanly.
    EXPECT_EQ(falha([&] { cm.getCadastroMetodos()->getSistemas(); }), falhaDeConexao);
    con().setPort(servidor.porta());
    EXPECT_EQ(cm.getCadastroMetodos()->getSistemas(), json::array());
    EXPECT_EQ(servidor.requisicoes().size(), 2u);
    EXPECT_EQ(con().comandosCriados(), 1);
}

TEST(CatalogoMetodos, EveryEntryIsWellFormed) {
    std::set<std::string> textos;
    size_t total = 0;
    for (const auto* lista : {&TCadastroMetodosClient::metodos(), &TMensagemMetodosClient::metodos(),
                              &TTarefaMetodosClient::metodos(), &TLogMetodosClient::metodos()}) {
        for (const TMetodoRemoto* m : *lista) {
            SCOPED_TRACE(m->texto);
            ++total;
            EXPECT_TRUE(textos.insert(m->texto).second); // one entry per method
            const std::string texto = m->texto;
            const bool citado = texto.find('"') != std::string::npos;
            EXPECT_EQ(std::string(m->verbo) == "POST", citado); // POST methods are called by quoted name
            for (size_t i = 0; i < m->entradas(); ++i) {
                EXPECT_EQ(m->parametros[i].Direction, dbx::DirecaoEntrada);
                EXPECT_STRNE(m->parametros[i].Name, "");
            }
            if (m->temRetorno()) {
                EXPECT_STREQ(m->parametros[m->quantidade - 1].Name, "");
            }
            bool temTitulo = false;
            for (size_t i = 0; i < m->entradas(); ++i)
                temTitulo = temTitulo || std::string(m->parametros[i].Name) == "titulo";
            EXPECT_EQ(m->trata(TMetodoRemoto::TituloPreparado), temTitulo);
            if (m->trata(TMetodoRemoto::VerificaErro) || m->trata(TMetodoRemoto::VerificaResultado) ||
                m->trata(TMetodoRemoto::VerificaValidacao)) {
                EXPECT_TRUE(m->temRetorno()); // an envelope to check
            }
        }
    }
    EXPECT_EQ(total, 80u);
}

// A line of a catalogue is what goes on the wire: the command text from class and name (POST by
// quoted name), the prepared descriptions of the inputs and of the return value.
TEST(CatalogoMetodos, LineMakesCommandTextAndDescriptions) {
    using M = TMetodoRemoto;
    const TCatalogoRemoto c(
        "TClasse",
        {{M::Post, "gravar", {{"jsDados", M::Vetor}, {"titulo", M::Texto}}, M::Booleano, M::VerificaErro},
         {M::Get, "ler", {{"id", M::Inteiro}}, M::Objeto},
         {M::Get, "avisar", {}, M::SemRetorno}});
    ASSERT_EQ(c.metodos().size(), 3u);
    const TMetodoRemoto& gravar = c.metodo("gravar");
    EXPECT_EQ(&gravar, c.metodos()[0]);
    EXPECT_STREQ(gravar.verbo, "POST");
    EXPECT_EQ(gravar.texto, "TClasse.\"gravar\"");
    EXPECT_EQ(gravar.nome(), "TClasse.gravar");
    EXPECT_TRUE(gravar.trata(M::VerificaErro));
    EXPECT_EQ(descricao(gravar),
              (std::vector<std::string>{"jsDados 1 37 TJSONArray", "titulo 1 26 String", " 4 4 Boolean"}));
    const TMetodoRemoto& ler = c.metodo("ler");
    EXPECT_STREQ(ler.verbo, "GET");
    EXPECT_EQ(ler.texto, "TClasse.ler");
    EXPECT_EQ(descricao(ler), (std::vector<std::string>{"id 1 6 Integer", " 4 37 TJSONObject"}));
    EXPECT_EQ(c.metodo("avisar").quantidade, 0u);
    EXPECT_FALSE(c.metodo("avisar").temRetorno());
    EXPECT_THROW(c.metodo("outro"), std::logic_error);
}
