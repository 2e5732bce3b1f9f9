/*
 * Checks the message template and the type filter without a server. escaparCorpo escapes braces
 * and backslashes, and it turns each line-break form into " \par ". The template file must contain
 * every `%QZ$name$QZ%` marker. `preencher` replaces every marker, escaping only the body. A
 * template that cannot be found throws ErroVORA. `tipoDoFiltro` maps each drop-down text to its
 * type code, and the drop-down lists those texts in a fixed order with the code as item data.
 */
#include "client/messages/TTemplateMensagem.h"
#include "client/messages/TfrmMensagens.h"
#include "model/ErroVORA.h"
#include "model/TMensagem.h"

#include <QComboBox>
#include <QFile>
#include <gtest/gtest.h>

// Braces and backslashes gain a leading backslash. CRLF, LFCR and a bare LF each become " \par ".
// The mixed case shows that each pair counts as one break.
TEST(MensagensTemplate, EscapaSoOCorpo) {
    struct Caso {
        const char* corpo;
        const char* esperado;
    };
    const Caso casos[] = {
        {"sem nada", "sem nada"},
        {"a{b}c", "a\\{b\\}c"},
        {"C:\\dados", "C:\\\\dados"},
        {"linha1\r\nlinha2", "linha1 \\par linha2"},
        {"linha1\n\rlinha2", "linha1 \\par linha2"},
        {"linha1\nlinha2", "linha1 \\par linha2"}, // a bare line feed, as the server writes
        {"a\r\nb\nc\n\rd", "a \\par b \\par c \\par d"},
        {"antes\\ndepois", "antes\\ \\par depois"}, // the two characters backslash, n
        {"{\\}", "\\{\\\\\\}"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TTemplateMensagem::escaparCorpo(c.corpo), c.esperado) << c.corpo;
}

// All sixteen markers must appear in the file. After `preencher`, none of them may remain. The
// title keeps its brace while the body's braces are escaped. The date comes out as dd/MM/yyyy, the
// time as hh:mm:ss, the document number after a space, and lines end in CRLF.
TEST(MensagensTemplate, ArquivoUsaTodosOsMarcadoresEPreencheNaOrdem) {
    TTemplateMensagem t;
    t.carregar(VORA_PASTA_RECURSOS "/templates/mensagem.rtf");
    std::string texto;
    for (const auto& l : t.linhas())
        texto += l + "\n";
    for (const char* nome :
         {"titulo", "sistemaOrigem", "sistemaDestino", "tipo", "data", "hora", "mensagem", "empresa", "cnpj",
          "numeroDocumento", "identificador", "lancamento", "operacao", "registro", "campo", "linha"})
        EXPECT_NE(texto.find(std::string("%QZ$") + nome + "$QZ%"), std::string::npos) << nome;

    TMensagem m;
    m.setTitulo("Título {com chave");
    m.setMensagem("corpo {x}");
    m.setTipo(10002);
    m.setOperacao(tovoraInventario);
    m.setNumeroDocumento(42);
    m.setData(vora::codificarData(2026, 12, 1));
    m.setHora(vora::codificarHora(9, 5, 0));
    const std::string cheio = t.preencher(m);
    EXPECT_EQ(cheio.find("%QZ$"), std::string::npos);
    EXPECT_NE(cheio.find("Título {com chave"), std::string::npos); // other values go in unescaped
    EXPECT_NE(cheio.find("corpo \\{x\\}"), std::string::npos);
    EXPECT_NE(cheio.find("Inventário"), std::string::npos);
    EXPECT_NE(cheio.find("01/12/2026"), std::string::npos);
    EXPECT_NE(cheio.find("09:05:00"), std::string::npos);
    EXPECT_NE(cheio.find(" 42"), std::string::npos);
    EXPECT_NE(cheio.find("\r\n"), std::string::npos);
}

TEST(MensagensTemplate, ArquivoAusenteFalha) {
    TTemplateMensagem t;
    EXPECT_THROW(t.carregar("/nao/existe/mensagem.rtf"), ErroVORA);
}

TEST(MensagensJanela, TipoDoFiltro) {
    EXPECT_EQ(TfrmMensagens::tipoDoFiltro("Sucesso"), 10003);
    EXPECT_EQ(TfrmMensagens::tipoDoFiltro("Erro"), 10002);
    EXPECT_EQ(TfrmMensagens::tipoDoFiltro("Erro no Certificado"), 10007);
    EXPECT_EQ(TfrmMensagens::tipoDoFiltro("Atualização"), 10005);
    EXPECT_EQ(TfrmMensagens::tipoDoFiltro("Interrupção"), 10001);
    EXPECT_EQ(TfrmMensagens::tipoDoFiltro("Informação"), 10004);
    EXPECT_EQ(TfrmMensagens::tipoDoFiltro("Todos"), 0);

    // The drop-down lists the texts in this order, each item carrying its code.
    TfrmMensagens janela;
    const std::vector<std::pair<QString, int>> esperados = {{"Todos", 0},
                                                            {"Sucesso", 10003},
                                                            {"Erro", 10002},
                                                            {"Atualização", 10005},
                                                            {"Informação", 10004},
                                                            {"Interrupção", 10001},
                                                            {"Erro no Certificado", 10007}};
    ASSERT_EQ(janela.cbTipoFiltro->count(), static_cast<int>(esperados.size()));
    for (int i = 0; i < janela.cbTipoFiltro->count(); ++i) {
        EXPECT_EQ(janela.cbTipoFiltro->itemText(i), esperados[i].first);
        EXPECT_EQ(janela.cbTipoFiltro->itemData(i).toInt(), esperados[i].second);
    }
    ASSERT_EQ(janela.cbFiltro->count(), 2);
    EXPECT_EQ(janela.cbFiltro->itemText(0), "Tipo");
    EXPECT_EQ(janela.cbFiltro->itemText(1), "Data");
}
