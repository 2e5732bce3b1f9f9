// The remote layer against the reference server, started in-process on an ephemeral port.
#include "backend/Configuracao.h"
#include "backend/Consulta.h"
#include "backend/Contexto.h"
#include "backend/ServidorVora.h"
#include "backend/Transacao.h"
#include "backend/mensagens/TRepositorioMensagens.h"
#include "client/server/TCM.h"
#include "client/server/TCadastroMetodosClient.h"
#include "client/server/TLogMetodosClient.h"
#include "client/server/TMensagemMetodosClient.h"
#include "client/server/TTarefaMetodosClient.h"
#include "model/ErroVORA.h"
#include "tests/client/TExecucaoCli.h"
#include "tests/client/TextoDaFalha.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <memory>
#include <set>
#include <tuple>

using json = nlohmann::ordered_json;

namespace {

const char* const SenhaAdmin = "senha-do-admin-1";

class Integracao : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static std::atomic<int> contador{0};
        pasta = std::filesystem::temp_directory_path() /
                ("vora-client-" + std::to_string(::getpid()) + "-" + std::to_string(contador++));
        std::filesystem::remove_all(pasta);
        Configuracao cfg;
        cfg.definir("data_dir", pasta.string());
        cfg.definir("port", "0");
        cfg.definir("bind_address", "127.0.0.1");
        cfg.definir("admin_password", SenhaAdmin);
        // Cheap hashes keep the tests fast; production keeps the slow defaults.
        cfg.definir("password_hash_memory_kib", "8");
        cfg.definir("password_hash_passes", "1");
        cfg.definir("http_threads", "2");
        servidor = new ServidorVora(cfg);
        porta = servidor->iniciar();
    }
    static void TearDownTestSuite() {
        servidor->parar();
        delete servidor;
        servidor = nullptr;
        std::error_code ec;
        std::filesystem::remove_all(pasta, ec);
    }
    void SetUp() override {
        cm.DSRestConnection1().setPort(porta);
        cm.DSRestConnection1().setCommunicationTimeout(30000);
    }

    static inline ServidorVora* servidor = nullptr;
    static inline int porta = 0;
    static inline std::filesystem::path pasta;
    TCM cm;
};

} // namespace

// The proxies' catalogue and the server's dispatcher list the same methods: a method added on one
// side only, a verb or a parameter list that differs, shows up here.
TEST_F(Integracao, CatalogoDosProxiesIgualAoDoServidor) {
    using Linha = std::tuple<std::string, std::string, std::string>; // "Classe.metodo", verb, parameters
    auto tipoServidor = [](Metodo::Tipo t) {
        switch (t) {
        case Metodo::Tipo::Texto:
            return "String";
        case Metodo::Tipo::Inteiro:
            return "Integer";
        case Metodo::Tipo::Objeto:
            return "TJSONObject";
        case Metodo::Tipo::Vetor:
            return "TJSONArray";
        }
        return "";
    };
    std::set<Linha> servidorLista, clienteLista;
    for (const auto& [chave, m] : servidor->dispatcher().metodos()) {
        std::string parametros;
        for (const auto& p : m.parametros)
            parametros += std::string(tipoServidor(p.tipo)) + " ";
        servidorLista.insert(
            {m.classe + "." + m.nome, m.verbo == Metodo::Verbo::Get ? "GET" : "POST", parametros});
    }
    for (const auto* lista : {&TCadastroMetodosClient::metodos(), &TMensagemMetodosClient::metodos(),
                              &TTarefaMetodosClient::metodos(), &TLogMetodosClient::metodos()})
        for (const TMetodoRemoto* m : *lista) {
            std::string parametros;
            for (size_t i = 0; i < m->entradas(); ++i)
                parametros += std::string(m->parametros[i].TypeName) + " ";
            clienteLista.insert({m->nome(), m->verbo, parametros});
        }
    std::vector<Linha> soNoServidor, soNoCliente;
    std::set_difference(servidorLista.begin(), servidorLista.end(), clienteLista.begin(), clienteLista.end(),
                        std::back_inserter(soNoServidor));
    std::set_difference(clienteLista.begin(), clienteLista.end(), servidorLista.begin(), servidorLista.end(),
                        std::back_inserter(soNoCliente));
    auto texto = [](const std::vector<Linha>& v) {
        std::string t;
        for (const auto& [nome, verbo, parametros] : v)
            t += "\n  " + nome + " " + verbo + " (" + parametros + ")";
        return t;
    };
    EXPECT_TRUE(soNoServidor.empty()) << "only on the server:" << texto(soNoServidor);
    EXPECT_TRUE(soNoCliente.empty()) << "only in the proxies:" << texto(soNoCliente);
}

TEST_F(Integracao, HandShakeSemCredenciais) {
    const json r = cm.getLogMetodos()->handShake();
    EXPECT_EQ(r.value("servidor", ""), "VORA");
}

TEST_F(Integracao, LoginListagemEInsercao) {
    auto& cad = *cm.getCadastroMetodos();
    EXPECT_EQ(falha([&] { cad.getSistemas(); }), "Autenticação necessária: informe usuário e senha válidos.");

    EXPECT_TRUE(cad.autenticaUsuario("admin", "senha-errada").is_null());
    EXPECT_FALSE(cm.DSRestConnection1().possuiCredenciais());

    const json usuario = cad.autenticaUsuario("admin", SenhaAdmin);
    ASSERT_TRUE(usuario.is_object());
    EXPECT_EQ(usuario.value("usuario", ""), "admin");
    EXPECT_EQ(usuario.value("id", 0), 10001);

    const json sistemas = cad.getSistemas();
    ASSERT_TRUE(sistemas.is_array());
    EXPECT_EQ(sistemas.size(), 12u);

    const int32_t id =
        cad.inserirGrupo({{"id", 0}, {"descricao", "Grupo de teste"}, {"permissoes", json::array()}});
    EXPECT_GE(id, 10002);
    EXPECT_EQ(cad.getGrupoPorId(id).value("descricao", ""), "Grupo de teste");
    EXPECT_EQ(falha([&] {
                  cad.inserirGrupo({{"id", 0}, {"descricao", ""}, {"permissoes", json::array()}});
              }),
              "Uma descrição deve ser informada.");
    EXPECT_EQ(falha([&] {
                  cad.deletarGrupo({{"id", 10001}});
              }),
              "O grupo padrão do sistema não pode ser excluído.");
}

TEST_F(Integracao, MensagensComTitulo) {
    ASSERT_TRUE(cm.getCadastroMetodos()->autenticaUsuario("admin", SenhaAdmin).is_object());
    {
        NovaMensagem m;
        m.tipo = 10003;
        m.titulo = "Backup concluído";
        m.mensagem = "Backup do sistema KORA gravado.";
        m.data = "2025-12-16";
        m.hora = "08:30:00";
        m.sistemaDestino = 10003;
        Transacao t(servidor->contexto().banco());
        TRepositorioMensagens(t.conexao()).entregar(servidor->contexto().relogio(), 10001, m);
        t.confirmar();
    }
    auto titulos = [](const json& pagina) {
        std::vector<std::string> r;
        for (const auto& m : pagina.at("mensagens"))
            r.push_back(m.value("titulo", ""));
        return r;
    };
    const std::vector<std::string> achada{"Backup concluído"}, nenhuma;
    auto& msg = *cm.getMensagemMetodos();
    // A title with a blank, and a date whose slashes travel unencoded.
    EXPECT_EQ(titulos(msg.getMensagensPaginadas(10001, 1, "Backup concluído")), achada);
    EXPECT_EQ(titulos(msg.getMensagensPaginadas(10001, 1, "Backup concluídos")), nenhuma);
    EXPECT_EQ(titulos(msg.getMensagensFiltroData(10001, 1, "16/12/2025", "Backup concluído")), achada);
    EXPECT_EQ(titulos(msg.getMensagensFiltroData(10001, 1, "15/12/2025", "Backup concluído")), nenhuma);
    msg.excluirTodasMensagensPorUsuario(10001, "nada com este título");
    msg.excluirMensagensUsuarioFiltroData(10001, "15/12/2025", "Backup concluído");
    EXPECT_EQ(titulos(msg.getMensagensPaginadas(10001, 1, "")), achada);
    msg.excluirMensagensUsuarioFiltroData(10001, "16/12/2025", "Backup concluído");
    EXPECT_EQ(titulos(msg.getMensagensPaginadas(10001, 1, "")), nenhuma);
    EXPECT_EQ(falha([&] { msg.getNotificacao(10002); }),
              "Acesso negado: as mensagens pertencem a outro usuário.");
}

TEST_F(Integracao, ListagemGrandeChegaComprimidaEIgual) {
    auto& cad = *cm.getCadastroMetodos();
    ASSERT_TRUE(cad.autenticaUsuario("admin", SenhaAdmin).is_object());
    for (int i = 0; i < 160; ++i)
        cad.inserirGrupo({{"id", 0},
                          {"descricao", "Grupo de compressão " + std::to_string(i)},
                          {"permissoes", json::array()}});
    // The same listing as the server writes it, fetched by curl asking for no encoding.
    const std::string caminho = "/datasnap/rest/TCadastroMetodos/getGrupos/";
    std::string texto;
    {
        const std::string comando = std::string("curl -s -u admin:") + SenhaAdmin +
                                    " http://127.0.0.1:" + std::to_string(porta) + caminho;
        std::unique_ptr<FILE, int (*)(FILE*)> saida(::popen(comando.c_str(), "r"), ::pclose);
        ASSERT_TRUE(saida);
        char buf[65536];
        for (size_t n; (n = std::fread(buf, 1, sizeof buf, saida.get())) > 0;)
            texto.append(buf, n);
    }
    ASSERT_GT(texto.size(), 8000u);

    const long long antes = cm.DSRestConnection1().bytesRecebidos();
    const TRespostaREST r = cm.DSRestConnection1().executar("GET", caminho, "", false);
    EXPECT_EQ(r.corpo, texto);
    const long long naRede = cm.DSRestConnection1().bytesRecebidos() - antes;
    EXPECT_GT(naRede, 0);
    EXPECT_LT(naRede, static_cast<long long>(texto.size()) / 3);
}

TEST_F(Integracao, VoraCliComCredenciais) {
    const std::string opcaoPorta = "--port " + std::to_string(porta) + " ";
    auto s = TExecucaoCli::rodar(opcaoPorta + "TCadastroMetodos.getSistemas");
    EXPECT_EQ(s.codigo, 1);
    EXPECT_EQ(s.err, "Autenticação necessária: informe usuário e senha válidos.\n");

    s = TExecucaoCli::rodar(opcaoPorta + "--user admin TCadastroMetodos.getSistemas",
                            std::string("VORA_PASSWORD=") + SenhaAdmin);
    EXPECT_EQ(s.codigo, 0) << s.err;
    EXPECT_EQ(json::parse(s.out).size(), 12u);

    s = TExecucaoCli::rodar(opcaoPorta +
                                "--user admin TCadastroMetodos.inserirPermissao "
                                "'{\"id\":0,\"descricao\":\"Via linha de comando\",\"sistemas\":[]}'",
                            std::string("VORA_PASSWORD=") + SenhaAdmin);
    EXPECT_EQ(s.codigo, 0) << s.err;
    EXPECT_GE(std::stoi(s.out), 10001);

    // The run history like any other method: a schedule's page, and one outcome of all of them.
    {
        Transacao t(servidor->contexto().banco());
        Consulta(t.conexao(),
                 "INSERT INTO schedule_runs (schedule_id, origin, started_at, ended_at, status) VALUES "
                 "(10002, 'timer', '2026-12-01T22:00:00', '2026-12-01T22:00:42', 'error')")
            .executar();
        t.confirmar();
    }
    s = TExecucaoCli::rodar(opcaoPorta + "--user admin TTarefaMetodos.getExecucoesAgendamento 10002 1",
                            std::string("VORA_PASSWORD=") + SenhaAdmin);
    EXPECT_EQ(s.codigo, 0) << s.err;
    auto pagina = json::parse(s.out);
    EXPECT_EQ(pagina["quantidadeElementos"], 1);
    EXPECT_EQ(pagina["execucoes"][0]["duracao"], 42);
    s = TExecucaoCli::rodar(opcaoPorta +
                                "--user admin TTarefaMetodos.getExecucoesAgendamentoFiltro 0 1 10001",
                            std::string("VORA_PASSWORD=") + SenhaAdmin);
    EXPECT_EQ(s.codigo, 0) << s.err;
    EXPECT_EQ(json::parse(s.out)["quantidadeElementos"], 0);
}
