/*
 * Exercises the task methods over HTTP against a fresh test server. Its fixture adds a KORA base
 * PRINCIPAL with three company records and a script C:\SCRIPTS\ok.bat on drive C. Tests take the
 * initial document of a type, fill fields by name and post it, reading refusals from the validacao
 * key. They cover the shape of new documents, the order of insert validations, confinement of file
 * browsing to the server drives, and the systems-folder setting. They also check that listings are
 * sent as the exact text of the stored documents and are refreshed after writes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ClasseTarefas.h"
#include "ServidorTeste.h"
#include "backend/sistemas/TBaseEmpresas.h"
#include "backend/sistemas/TSistemasIrmaos.h"
#include "backend/tarefas/TRepositorioTarefas.h"

namespace fs = std::filesystem;
using nlohmann::ordered_json;

namespace {

// A non-200 status is reported with the body, but the result is still returned, so the caller's
// own checks also fail on its content.
ordered_json tarefaNova(ServidorTeste& s, int tipo) {
    auto r = s.get(C, "inicializarNovaTarefaPorTipo", {std::to_string(tipo)});
    EXPECT_EQ(r.status, 200) << r.corpo;
    return r.resultado();
}

// Replaces the values of the first field whose definicao.nome matches, doubling each backslash to
// match the doubled form the server stores and returns. An unknown name fails the test without
// throwing.
void definir(ordered_json& t, const std::string& campo, std::vector<std::string> valores) {
    for (auto& f : t["campos"])
        if (f["definicao"]["nome"] == campo) {
            f["valores"] = ordered_json::array();
            for (auto& v : valores) {
                std::string d;
                for (char c : v)
                    d += c == '\\' ? std::string("\\\\") : std::string(1, c);
                f["valores"].push_back(d);
            }
            return;
        }
    ADD_FAILURE() << campo;
}

// The values of a field by name; a missing field fails the test.
ordered_json valores(const ordered_json& t, const std::string& campo) {
    for (auto& f : t["campos"])
        if (f["definicao"]["nome"] == campo) return f["valores"];
    ADD_FAILURE() << campo;
    // nullptr never equals an array, so the caller's EXPECT_EQ fails as well.
    return nullptr;
}

// Gives an empty string when the answer has no validacao key, so an unexpected success shows up as
// a mismatch against the expected message.
std::string erroV(const ServidorTeste::Resposta& r) {
    const auto& j = r.resultado();
    return j.contains("validacao") ? j["validacao"].get<std::string>() : "";
}

class TarefaHttp : public ::testing::Test {
protected:
    // Writes under this test server's drives folder. It creates the KORA base PRINCIPAL under
    // C:\QZMARK with three company records whose registrations differ only in the last digit. It
    // also creates the script ok.bat, which the script-task validation below must find.
    void SetUp() override {
        raizC = s.dir() / "drives" / "C";
        TSistemasIrmaos irmaos(raizC / "QZMARK");
        irmaos.criarBase("KORA", "PRINCIPAL");
        TBaseEmpresas b(irmaos.arquivoBase("KORA", "PRINCIPAL"));
        for (int i = 0; i < 3; ++i) {
            TRegistroEmpresa r;
            r.setValor("inscricaoFederal", "1144477700016" + std::to_string(i));
            b.inserir(r);
        }
        fs::create_directories(raizC / "SCRIPTS");
        std::ofstream(raizC / "SCRIPTS" / "ok.bat") << "echo ok\n";
    }
    ServidorTeste s;
    fs::path raizC;
};
} // namespace

// Every listed type's new document must start with id 0 and carry exactly these keys in this
// order. An unknown type answers 500 with the catalogue's message, and interlink type 7 still
// resolves to a system, id 11000.
TEST_F(TarefaHttp, DocumentoInicialDeCadaTipo) {
    for (int tipo : {10002, 10004, 10006, 10007, 10008, 10009, 10010, 10013, 10014, 10015, 10017, 10018,
                     10022, 10025, 10030, 10031}) {
        auto t = tarefaNova(s, tipo);
        EXPECT_EQ(t["id"], 0);
        EXPECT_EQ(t["tipoTarefa"], tipo);
        std::vector<std::string> chaves;
        for (auto& [k, v] : t.items())
            chaves.push_back(k);
        EXPECT_EQ(chaves, (std::vector<std::string>{"id", "descricao", "sistema", "tipoTarefa", "base",
                                                    "campos", "listaCodigosEmpresas"}));
    }
    EXPECT_EQ(tarefaNova(s, 10004)["sistema"]["sigla"], "BKP");
    EXPECT_EQ(tarefaNova(s, 10014)["sistema"]["sigla"], "KORA");
    EXPECT_EQ(tarefaNova(s, 10010)["campos"][0]["definicao"]["nome"], "editComandoExecutavel");
    auto r = s.get(C, "inicializarNovaTarefaPorTipo", {"10003"});
    EXPECT_EQ(r.status, 500);
    EXPECT_EQ(r.json["error"], "TipoTarefa inválido '10003'.");
    auto tipos = s.get(C, "getCadastroTipoTarefas").resultado();
    EXPECT_EQ(tipos["10030"], "Download NFCom Distribuição SAT/SC");
    EXPECT_EQ(s.get(C, "getSistemaPorTipoInterligacao", {"10002"}).resultado()["sigla"], "MIRO");
    EXPECT_EQ(s.get(C, "getSistemaPorTipoInterligacao", {"7"}).resultado()["id"], 11000);
}

// Walks insert validation one rule at a time. Each post fixes only the previous complaint, so the
// sequence of expected messages also pins the order in which the rules are checked.
TEST_F(TarefaHttp, ValidacoesEGravacao) {
    auto t = tarefaNova(s, 10009);
    t["descricao"] = "";
    EXPECT_EQ(erroV(s.post(C, "inserirTarefa", t)), "O campo 'Descrição' deve possuir valor.");
    t["descricao"] = "Download";
    EXPECT_EQ(erroV(s.post(C, "inserirTarefa", t)), "No mínimo, uma base deve ser selecionada.");
    t["base"] = "OUTRA";
    EXPECT_EQ(erroV(s.post(C, "inserirTarefa", t)), "A base 'OUTRA' não existe no sistema KORA.");
    t["base"] = "PRINCIPAL";
    EXPECT_EQ(erroV(s.post(C, "inserirTarefa", t)), "No mínimo, uma empresa deve ser selecionada.");
    // Codes are checked against the PRINCIPAL base from SetUp: 9 is reported missing, while 1 and
    // 3 pass.
    t["listaCodigosEmpresas"] = {"1", "9"};
    EXPECT_EQ(erroV(s.post(C, "inserirTarefa", t)), "Empresa '9' não encontrada na base 'PRINCIPAL'.");
    t["listaCodigosEmpresas"] = {"1", "3"};
    auto r = s.post(C, "inserirTarefa", t);
    ASSERT_FALSE(r.resultado().contains("erro")) << r.corpo;
    // The insert answers the new id in resultado; on this fresh server the first task gets 10101.
    EXPECT_EQ(r.resultado()["resultado"], 10101);
    auto lista = s.get(C, "getTarefasPorTipo", {"10009"}).resultado();
    ASSERT_EQ(lista.size(), 1u);
    EXPECT_EQ(lista[0]["listaCodigosEmpresas"], ordered_json({"1", "3"}));

    // A backup needs a system, a base and a destination path. The path must be well formed, must
    // not climb with .., and must lie outside the systems folder C:\QZMARK.
    auto b = tarefaNova(s, 10004);
    b["descricao"] = "Backup";
    EXPECT_EQ(erroV(s.post(C, "inserirTarefa", b)), "Um sistema deve ser selecionado.");
    definir(b, "comboSistemas", {"KORA-Escrita Fiscal"});
    definir(b, "listaBases", {"PRINCIPAL"});
    EXPECT_EQ(erroV(s.post(C, "inserirTarefa", b)), "Um caminho deve ser informado, para salvar o Backup");
    definir(b, "editCaminhoFinalBackup", {"D:\\..\\x"});
    EXPECT_EQ(erroV(s.post(C, "inserirTarefa", b)), "Caminho inválido: 'D:\\..\\x'.");
    definir(b, "editCaminhoFinalBackup", {"C:\\QZMARK\\BKP"});
    EXPECT_EQ(erroV(s.post(C, "inserirTarefa", b)),
              "O destino do backup não pode ficar dentro da pasta dos sistemas.");
    definir(b, "editCaminhoFinalBackup", {"D:\\BACKUP\\"});
    definir(b, "checkNomeComposto", {"true"});
    r = s.post(C, "inserirTarefa", b);
    ASSERT_FALSE(r.resultado().contains("erro")) << r.corpo;
    int id = r.resultado()["resultado"];
    auto doc = s.get(C, "getTarefasPorTipo", {"10004"}).resultado()[0];
    EXPECT_EQ(doc["id"], id);
    // Backslashes travel doubled; checks are stored upper-case.
    auto bruto = s.bruto("GET", ServidorTeste::caminho(C, "getTarefasPorTipo", {"10004"}), {}, "admin",
                         ServidorTeste::senhaAdmin);
    EXPECT_NE(bruto.corpo.find(R"("valores":["D:\\\\BACKUP\\\\"])"), std::string::npos) << bruto.corpo;
    EXPECT_EQ(valores(doc, "editCaminhoFinalBackup"), ordered_json::array({"D:\\\\BACKUP\\\\"}));
    EXPECT_EQ(valores(doc, "checkNomeComposto"), ordered_json::array({"TRUE"}));
    // The stored document is reused with only its type changed, so the refusal comes from the type
    // rule alone.
    doc["tipoTarefa"] = 10009;
    EXPECT_EQ(erroV(s.post(C, "alterarTarefa", doc)), "O tipo da tarefa não pode ser alterado.");

    // A script command is refused for a shell operator character and for a program not found on
    // the server drives. Arguments after an existing program are accepted.
    auto x = tarefaNova(s, 10010);
    x["descricao"] = "Script";
    definir(x, "editComandoExecutavel", {"C:\\SCRIPTS\\ok.bat > saida.txt"});
    EXPECT_EQ(erroV(s.post(C, "inserirTarefa", x)), "O comando não pode conter os caracteres & | < > ^.");
    definir(x, "editComandoExecutavel", {"C:\\SCRIPTS\\nada.bat"});
    EXPECT_EQ(erroV(s.post(C, "inserirTarefa", x)),
              "O programa 'C:\\SCRIPTS\\nada.bat' não foi encontrado nas unidades do servidor.");
    definir(x, "editComandoExecutavel", {"C:\\SCRIPTS\\ok.bat 1"});
    EXPECT_FALSE(s.post(C, "inserirTarefa", x).resultado().contains("erro"));

    // The second identical insert is refused, so one synchronisation task at most exists.
    // Inserting it also adds a schedule with tipoAgendamento 10004 and tipoPeriodicidade 10005.
    auto sinc = tarefaNova(s, 10013);
    sinc["descricao"] = "Sincronização";
    EXPECT_FALSE(s.post(C, "inserirTarefa", sinc).resultado().contains("erro"));
    EXPECT_EQ(erroV(s.post(C, "inserirTarefa", sinc)),
              "Já existe uma tarefa de Sincronização dos Cadastros.");
    EXPECT_TRUE(s.get(C, "verificarTarefaSincronizacaoJaExiste").resultado().get<bool>());
    // Its continuous schedule exists and is not in the non-continuous list.
    auto agendas = s.get(C, "getAgendamentos").resultado();
    bool continuo = false;
    for (auto& a : agendas)
        continuo |= a["tipoAgendamento"] == 10004 && a["tipoPeriodicidade"] == 10005;
    EXPECT_TRUE(continuo);
    auto naoContinuas = s.get(C, "getTarefasNaoContinuas").resultado();
    for (auto& t2 : naoContinuas)
        EXPECT_NE(t2["tipoTarefa"], 10013);
    auto total = s.get(C, "getTotalDeTarefasPorTipo").resultado();
    // Of the types saved in this test (10004, 10009, 10010, 10013), the totals list starts with
    // 10004.
    EXPECT_EQ(total[0]["tipoTarefa"], 10004);

    // A known user who is not an admin: refused by the admin check, not by the login.
    ASSERT_GT(s.criarUsuario("operador", "senha-operador", s.criarGrupo("Operadores", {})), 0);
    auto semDireito = s.get(C, "getTarefas", {}, "operador", "senha-operador");
    EXPECT_EQ(semDireito.status, 403);
    EXPECT_EQ(semDireito.json["error"],
              "Acesso negado: esta operação é restrita aos administradores do VORA.");
}

// Browsing must stay inside the drive roots under s.dir()/drives. The link fuga in C:\Apps points
// to a folder outside them. Every path below, whether it uses .., the link, forward slashes or an
// unknown drive, must answer 200 with a body naming none of the outside entries.
TEST_F(TarefaHttp, ArquivosDoServidorConfinados) {
    fs::create_directories(raizC / "Apps" / "Sub");
    // Outside the drives, reached by a link and by "..": a file and a folder whose names no answer may hold.
    fs::create_directories(s.dir() / "segredo" / "interno");
    std::ofstream(s.dir() / "segredo" / "chave.exe") << "x";
    fs::create_directory_symlink(s.dir() / "segredo", raizC / "Apps" / "fuga");
    std::ofstream(raizC / "Apps" / "x.exe") << "x";
    // Only the drive folders present under the test server, C and D, are listed.
    auto u = s.get(C, "getUnidades", {"1"}).resultado();
    EXPECT_EQ(u, ordered_json({"C:", "D:"}));
    auto p = s.post(C, "getPastas", {{"caminho", "C:\\Apps"}}).resultado();
    ASSERT_EQ(p["pastas"].size(), 2u) << p.dump();
    EXPECT_EQ(p["pastas"][0]["nivel"], "1");
    EXPECT_EQ(p["pastas"][1]["nome"], "Sub");
    EXPECT_EQ(p["pastas"][1]["nivel"], "2");
    for (const char* c :
         {"C:\\..", "C:\\..\\..", "C:\\Apps\\fuga", "C:\\Apps\\fuga\\", "C:\\Apps\\fuga\\interno", "Z:\\",
          "C:\\Apps\\..\\..\\", "C:\\Apps\\..\\..\\..\\segredo", "../../etc", "C:/../../segredo"}) {
        // All three listings are tried for each path, with no filter and with an .exe filter,
        // because a file listing could show chave.exe even where folders are hidden.
        const std::vector<ServidorTeste::Resposta> respostas = {
            s.post(C, "getPastas", {{"caminho", c}}),
            s.post(C, "getArquivos", {{"caminho", c}, {"filtro", ordered_json::array()}}),
            s.post(C, "getArquivos", {{"caminho", c}, {"filtro", {{{"filtro", ".exe"}}}}}),
        };
        for (const auto& r : respostas) {
            EXPECT_EQ(r.status, 200) << c;
            for (const char* nome : {"segredo", "interno", "chave"})
                EXPECT_EQ(r.corpo.find(nome), std::string::npos) << c << " shows " << nome << ": " << r.corpo;
        }
    }
    EXPECT_TRUE(s.post(C, "getPastas", {{"caminho", "C:\\..\\.."}}).resultado()["pastas"].empty());
    // Of the two filters only .exe matches in C:\Apps. Each file comes back as an object with key
    // arquivos.
    auto a = s.post(C, "getArquivos",
                    {{"caminho", "C:\\Apps"}, {"filtro", {{{"filtro", ".exe"}}, {{"filtro", "bat"}}}}})
                 .resultado();
    EXPECT_EQ(a["arquivos"], ordered_json({{{"arquivos", "x.exe"}}}));
    // Listing files through the link gives nothing, although chave.exe sits in the folder it
    // points to.
    EXPECT_TRUE(s.post(C, "getArquivos", {{"caminho", "C:\\Apps\\fuga"}, {"filtro", ordered_json::array()}})
                    .resultado()["arquivos"]
                    .empty());

    auto cfg = s.get(C, "getConfiguracaoTarefa").resultado();
    EXPECT_EQ(cfg["caminhoSistemas"], "C:\\QZMARK\\");
    auto r = s.post(C, "alterarConfiguracaoTarefa", {{"caminhoSistemas", "C:\\Apps\\"}});
    EXPECT_EQ(r.status, 500);
    EXPECT_EQ(r.json["error"],
              "Caminho inválido para pasta dos sistemas.\nCaminho selecionado: 'C:\\Apps\\'");
    r = s.post(C, "alterarConfiguracaoTarefa", {{"caminhoSistemas", "D:\\NOVO\\QZMARK\\"}});
    EXPECT_EQ(r.json["error"], "A pasta 'D:\\NOVO\\QZMARK\\' não existe no servidor.");
    fs::create_directories(s.dir() / "drives" / "D" / "NOVO" / "QZMARK");
    r = s.post(C, "alterarConfiguracaoTarefa", {{"caminhoSistemas", "D:\\NOVO\\QZMARK\\"}});
    EXPECT_EQ(r.resultado(), ordered_json({{"caminhoSistemas", "D:\\NOVO\\QZMARK\\"}}));
    EXPECT_EQ(s.get(C, "getConfiguracaoTarefa").resultado()["caminhoSistemas"], "D:\\NOVO\\QZMARK\\");
}

// The task lists are written as text: the same bytes the documents were dumped in, for every type,
// for all of them, and for a type without tasks.
TEST(TarefaListagem, TextoIgualAoDocumento) {
    // Demo data supplies a 10010 task. It is copied with id 0 and a description holding quotes, a
    // backslash and non-ASCII text, to exercise escaping in the listing text.
    ServidorTeste s{{}, true};
    ordered_json copia = s.get(C, "getTarefasPorTipo", {"10010"}).resultado().at(0);
    copia["id"] = 0;
    copia["descricao"] = "Cópia \"aspas\" \\ barra — ç";
    ASSERT_GT(s.post(C, "inserirTarefa", copia).resultado().value("resultado", -1), 0);

    auto comoDocumento = [&](int32_t tipo) {
        auto con = s.ctx().banco().ler();
        const ordered_json lista = TRepositorioTarefas(*con).listar(tipo);
        return ordered_json{{"result", ordered_json::array({lista})}}.dump(
            -1, ' ', true, ordered_json::error_handler_t::replace);
    };
    const ordered_json totais = s.get(C, "getTotalDeTarefasPorTipo").resultado();
    ASSERT_GE(totais.size(), 5u);
    for (const auto& t : totais) {
        const int32_t tipo = t["tipoTarefa"];
        EXPECT_EQ(s.get(C, "getTarefasPorTipo", {std::to_string(tipo)}).corpo, comoDocumento(tipo)) << tipo;
    }
    EXPECT_EQ(s.get(C, "getTarefas").corpo, comoDocumento(0));
    // A type with no tasks still answers the wrapped empty list.
    EXPECT_EQ(s.get(C, "getTarefasPorTipo", {"10999"}).corpo, R"({"result":[[]]})");
}

// A listing is given again from memory only while nothing was written since, and only to whom the
// screening lets through: an operator is refused an answer an administrator had.
TEST(TarefaListagem, LembradaSoAteAProximaEscritaESoParaQuemPode) {
    ServidorTeste s{{}, true};
    const auto antes = s.get(C, "getTarefasPorTipo", {"10010"});
    ASSERT_EQ(antes.status, 200);
    EXPECT_EQ(s.get(C, "getTarefasPorTipo", {"10010"}).corpo, antes.corpo);

    // A user in group 10002 is refused with 403 and no result, even though the same listing was
    // just produced for the administrator.
    ASSERT_GT(s.criarUsuario("sem.direitos", "senha-sem-direitos-1", 10002), 0);
    const auto recusada = s.get(C, "getTarefasPorTipo", {"10010"}, "sem.direitos", "senha-sem-direitos-1");
    EXPECT_EQ(recusada.status, 403);
    EXPECT_EQ(recusada.corpo.find("\"result\""), std::string::npos);

    // A copy is inserted, so remembered listings must be dropped both per type and for all tasks.
    ordered_json nova = antes.resultado().at(0);
    nova["id"] = 0;
    nova["descricao"] = "Gravada depois da primeira leitura";
    const int id = s.post(C, "inserirTarefa", nova).resultado().value("resultado", -1);
    ASSERT_GT(id, 0);
    const auto depois = s.get(C, "getTarefasPorTipo", {"10010"});
    EXPECT_NE(depois.corpo.find("Gravada depois da primeira leitura"), std::string::npos);
    EXPECT_NE(s.get(C, "getTarefas").corpo.find("Gravada depois da primeira leitura"), std::string::npos);

    ordered_json excluir;
    excluir["id"] = id;
    s.post(C, "excluirTarefa", excluir);
    // Deleting the copy must bring back the first body byte for byte.
    EXPECT_EQ(s.get(C, "getTarefasPorTipo", {"10010"}).corpo, antes.corpo);
}
