// The server folder and file pickers, against the reference server's drives.
#include "client/tasks/TCaminhoServidor.h"
#include "client/tasks/TfrmSelecaoArquivoServidor.h"
#include "client/tasks/TfrmSelecaoPastaServidor.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <vector>

namespace {

using Pasta = TfrmSelecaoPastaServidor::Pasta;

// A dialog with one drive and a hand-made flattened tree.
void preparar(TfrmSelecaoPastaServidor& d, const std::vector<Pasta>& pastas) {
    // caminhoSelecionado starts from the current drive's text, so one drive is added and made
    // current before the folders are shown. With no current drive the path comes back empty, as
    // the end of CaminhoDaSelecaoSobeAteONivelUm checks.
    d.cbUnidades->addItem("C:");
    d.cbUnidades->setCurrentIndex(0);
    d.mostrarPastas(pastas);
}

// Each Pasta is {level, name}, in depth-first order: A holds B and E, B holds C and D, and F is a
// second top-level folder. A row's parent is the nearest earlier row one level lower. So row 3 "D"
// goes back to B at row 1, then to A at row 0.
const std::vector<Pasta> arvore = {{1, "A"}, {2, "B"}, {3, "C"}, {3, "D"}, {2, "E"}, {1, "F"}};

} // namespace

// unidade keeps the letter case and gives nothing for a UNC path. pastaDe keeps the trailing
// backslash and is empty for a bare name. pastas lists the folders between drive and trailing
// backslash, and none for a root. semQuebras drops every CR and LF, even in mid-path. iguais
// ignores case but compares whole strings, so "C:\A" differs from "C:\AB", which merely starts
// with it.
TEST(CaminhoServidor, PartesDoCaminho) {
    EXPECT_EQ(TCaminhoServidor::unidade("c:\\A\\"), "c:");
    EXPECT_EQ(TCaminhoServidor::unidade("\\\\srv\\x"), "");
    EXPECT_EQ(TCaminhoServidor::pastaDe("C:\\A\\B\\x.bat"), "C:\\A\\B\\");
    EXPECT_EQ(TCaminhoServidor::pastaDe("x.bat"), "");
    EXPECT_EQ(TCaminhoServidor::nomeDe("C:\\A\\x.bat"), "x.bat");
    EXPECT_EQ(TCaminhoServidor::pastas("C:\\A\\B\\"), (std::vector<std::string>{"A", "B"}));
    EXPECT_TRUE(TCaminhoServidor::pastas("C:\\").empty());
    EXPECT_EQ(TCaminhoServidor::comBarraFinal("C:"), "C:\\");
    EXPECT_EQ(TCaminhoServidor::semQuebras("C:\\A\r\n\\B\n"), "C:\\A\\B");
    EXPECT_TRUE(TCaminhoServidor::iguais("c:\\a\\Run.BAT", "C:\\A\\run.bat"));
    EXPECT_FALSE(TCaminhoServidor::iguais("C:\\A", "C:\\AB"));
}

// Each case selects one row and expects the path built from it. Row 2 "C" at level 3 walks back to
// B (level 2) and A (level 1), giving C:\A\B\C\. Row 4 "E" skips the deeper C and D and gives
// C:\A\E\. No selection gives the drive root.
TEST(SelecaoPasta, CaminhoDaSelecaoSobeAteONivelUm) {
    TfrmSelecaoPastaServidor d;
    preparar(d, arvore);
    const struct {
        int indice;
        const char* caminho;
    } casos[] = {{-1, "C:\\"},         {0, "C:\\A\\"},    {2, "C:\\A\\B\\C\\"},
                 {3, "C:\\A\\B\\D\\"}, {4, "C:\\A\\E\\"}, {5, "C:\\F\\"}};
    for (const auto& c : casos) {
        // Clears the previous case's row so the -1 case really has nothing selected.
        d.lbPastas->clearSelection();
        if (c.indice >= 0) d.lbPastas->setCurrentRow(c.indice);
        EXPECT_EQ(d.caminhoSelecionado(), c.caminho) << c.indice;
    }
    // Index -1 leaves no current drive, and the result is empty rather than a bare backslash.
    d.cbUnidades->setCurrentIndex(-1);
    EXPECT_EQ(d.caminhoSelecionado(), "") << "no drive, no path";
}

// A row's picture depends on indicePastaAberta. The open row is drawn open and selected, each
// ancestor on its chain is drawn open, and every other row, its children included, is drawn
// closed; -1 leaves all of them closed.
TEST(SelecaoPasta, FigurasPorProfundidade) {
    TfrmSelecaoPastaServidor d;
    preparar(d, {{1, "A"}, {2, "B"}, {3, "C"}, {4, "X"}, {4, "Y"}});
    using F = TDesenhoPastas::Figura;
    const struct {
        int aberta;
        std::vector<F> figuras;
    } casos[] = {
        {2, {F::PastaAberta, F::PastaAberta, F::PastaAbertaSelecionada, F::PastaFechada, F::PastaFechada}},
        {0, {F::PastaAbertaSelecionada, F::PastaFechada, F::PastaFechada, F::PastaFechada, F::PastaFechada}},
        {-1, {F::PastaFechada, F::PastaFechada, F::PastaFechada, F::PastaFechada, F::PastaFechada}},
    };
    for (const auto& c : casos) {
        // Set directly rather than through a double click, so only figuraDe's reading of the field
        // is under test.
        d.indicePastaAberta = c.aberta;
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(d.figuraDe(i), c.figuras[i]) << "aberta " << c.aberta << " entrada " << i;
    }
    // Three distinct pictures of our own.
    const QImage a = TDesenhoPastas::imagem(F::PastaAberta).toImage();
    const QImage f = TDesenhoPastas::imagem(F::PastaFechada).toImage();
    const QImage s = TDesenhoPastas::imagem(F::PastaAbertaSelecionada).toImage();
    // The open picture is 16 by 16, and the three pictures compare unequal in pairs, so each
    // figure is distinct.
    EXPECT_EQ(a.size(), QSize(16, 16));
    EXPECT_NE(a, f);
    EXPECT_NE(a, s);
    EXPECT_NE(f, s);
}

// contemCadeia is true only when the server's answer holds every folder of the requested path at
// its level, with names compared without case. A drive root needs no folder, so it passes. The
// child "filha" below the chain does not matter.
TEST(SelecaoPasta, CadeiaSoContaQuandoChegaAPasta) {
    const std::vector<Pasta> resposta = {{1, "A"}, {2, "B"}, {3, "filha"}};
    EXPECT_TRUE(TfrmSelecaoPastaServidor::contemCadeia(resposta, "C:\\A\\B\\"));
    EXPECT_TRUE(TfrmSelecaoPastaServidor::contemCadeia(resposta, "c:\\a\\b\\"));
    EXPECT_TRUE(TfrmSelecaoPastaServidor::contemCadeia(resposta, "C:\\"));
    // The server answers the nearest existing ancestor of a missing folder.
    EXPECT_FALSE(TfrmSelecaoPastaServidor::contemCadeia({{1, "A"}, {2, "B"}}, "C:\\A\\B\\Z\\"));
    // A is found but X is not at level 2, so a partial chain is refused too.
    EXPECT_FALSE(TfrmSelecaoPastaServidor::contemCadeia(resposta, "C:\\A\\X\\"));
}

#ifdef VORA_COM_SERVIDOR
#include "tests/gui/TarefasAmbiente.h"

namespace {

// Builds on the server's C drive a tree three folders deep under A, plus a sibling B2. It also
// puts four files in C:\A, of which only run.bat and prog.EXE are what the file picker tests
// expect it to list.
class Seletores : public TarefasAmbiente {
protected:
    void SetUp() override {
        TarefasAmbiente::SetUp();
        criarPasta("C:\\A\\B\\C\\D1");
        criarPasta("C:\\A\\B\\C\\D2");
        criarPasta("C:\\A\\B2");
        criarArquivo("C:\\A\\run.bat");
        criarArquivo("C:\\A\\prog.EXE");
        criarArquivo("C:\\A\\leia.txt");
        criarArquivo("C:\\A\\script.sh");
    }

    std::string pasta(const std::string& atual, const std::function<void(TfrmSelecaoPastaServidor*)>& acao,
                      bool todos = true) {
        return comDialogo<TfrmSelecaoPastaServidor, std::string>(
            frmSelecaoPastaServidor, acao, [&] { return selecionarPastaServidor(atual, todos); });
    }
    std::string arquivo(const std::string& atual,
                        const std::function<void(TfrmSelecaoArquivoServidor*)>& acao) {
        return comDialogo<TfrmSelecaoArquivoServidor, std::string>(
            frmSelecaoArquivoServidor, acao, [&] { return selecionarArquivoServidor(atual, true); });
    }
    // Row texts in list order, so whole listings are compared at once.
    static QStringList itens(const QListWidget* l) {
        QStringList r;
        for (int i = 0; i < l->count(); ++i)
            r << l->item(i)->text();
        return r;
    }
    // Makes the exactly named row current and calls the double-click handler directly.
    // ASSERT_FALSE in a void helper only returns from the helper, so a missing name fails the test
    // while the caller goes on. The file picker is passed here as well, so it converts to the
    // folder picker's type.
    static void duploClique(TfrmSelecaoPastaServidor* d, const QString& nome) {
        const auto achados = d->lbPastas->findItems(nome, Qt::MatchExactly);
        ASSERT_FALSE(achados.isEmpty()) << nome.toStdString();
        d->lbPastas->setCurrentItem(achados.first());
        d->lbPastasDblClick();
    }
    // mCaminho is the path editor whose text Ok returns once its line breaks are dropped.
    static QString memo(const TfrmSelecaoPastaServidor* d) { return d->mCaminho->toPlainText(); }
};

} // namespace

TEST_F(Seletores, PastaAbreNaCadeiaEOkImediatoDaAPastaAberta) {
    QStringList vistos;
    int nivelB = 0;
    const std::string r = pasta("C:\\A\\B\\", [&](TfrmSelecaoPastaServidor* d) {
        EXPECT_EQ(d->windowTitle(), "Selecionar caminho");
        EXPECT_EQ(d->property("contextoAjuda").toInt(), 1010);
        EXPECT_EQ(d->cbUnidades->currentText(), "C:");
        vistos = itens(d->lbPastas);
        nivelB = d->nivelDe(1);
        // The folder it opened on is the one shown selected, and the one "Ok" returns.
        EXPECT_EQ(d->lbPastas->currentRow(), 1);
        EXPECT_EQ(d->indicePastaAberta, 1);
        EXPECT_EQ(d->figuraDe(0), TDesenhoPastas::PastaAberta);
        EXPECT_EQ(d->figuraDe(1), TDesenhoPastas::PastaAbertaSelecionada);
        EXPECT_EQ(d->figuraDe(2), TDesenhoPastas::PastaFechada);
        EXPECT_EQ(memo(d), "C:\\A\\B\\");
        d->btnOk->click();
    });
    EXPECT_EQ(vistos, (QStringList{"A", "B", "C"}));
    EXPECT_EQ(nivelB, 2);
    EXPECT_EQ(r, "C:\\A\\B\\");
    EXPECT_TRUE(prompts.erros().empty());

    // A folder the server lacks opens on its nearest existing ancestor; a drive root on nothing.
    const struct {
        const char* dado;
        const char* devolvido;
        int aberta;
    } casos[] = {{"C:\\A\\NENHUMA\\", "C:\\A\\", 0}, {"C:\\", "C:\\", -1}};
    // A missing folder opens on its nearest existing ancestor, row 0 "A". A root opens no folder,
    // and Ok returns the root itself.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.dado);
        // -2 marks that the action never ran, which keeps it apart from -1, "no folder open".
        int aberta = -2;
        EXPECT_EQ(pasta(c.dado,
                        [&](TfrmSelecaoPastaServidor* d) {
                            aberta = d->indicePastaAberta;
                            d->btnOk->click();
                        }),
                  c.devolvido);
        EXPECT_EQ(aberta, c.aberta);
    }
}

// A double click on C opens it: the list becomes the chain plus C's children D1 and D2, C is
// current and open, and the memo follows. Selecting D2 afterwards leaves the memo on C, so Ok
// returns the folder last opened, not the row selected.
TEST_F(Seletores, DuploCliqueAbreAPastaComAncestraisAbertosEFilhasFechadas) {
    const std::string r = pasta("C:\\A\\B\\", [&](TfrmSelecaoPastaServidor* d) {
        duploClique(d, "C");
        EXPECT_EQ(itens(d->lbPastas), (QStringList{"A", "B", "C", "D1", "D2"}));
        EXPECT_EQ(d->indicePastaAberta, 2);
        EXPECT_EQ(d->lbPastas->currentRow(), 2);
        EXPECT_EQ(d->figuraDe(0), TDesenhoPastas::PastaAberta);
        EXPECT_EQ(d->figuraDe(1), TDesenhoPastas::PastaAberta);
        EXPECT_EQ(d->figuraDe(2), TDesenhoPastas::PastaAbertaSelecionada);
        EXPECT_EQ(d->figuraDe(3), TDesenhoPastas::PastaFechada);
        EXPECT_EQ(memo(d), "C:\\A\\B\\C\\");
        // A single click only selects; the memo follows double clicks.
        d->lbPastas->setCurrentRow(4);
        EXPECT_EQ(memo(d), "C:\\A\\B\\C\\");
        d->btnOk->click();
    });
    EXPECT_EQ(r, "C:\\A\\B\\C\\");
}

// The dialog opens with A current. Down moves to B, and Return opens it, loading B's child C
// without closing the dialog. The second Return lands on the folder already open and confirms it.
TEST_F(Seletores, PeloTecladoEnterAbreAPastaEConfirmaAAberta) {
    QStringList depoisDoEnter;
    const std::string r = pasta("C:\\A\\", [&](TfrmSelecaoPastaServidor* d) {
        ASSERT_EQ(itens(d->lbPastas), (QStringList{"A", "B", "B2"}));
        QTest::keyClick(d->lbPastas, Qt::Key_Down);
        QTest::keyClick(d->lbPastas, Qt::Key_Return);
        depoisDoEnter = itens(d->lbPastas);
        EXPECT_EQ(d->indicePastaAberta, 1);
        EXPECT_EQ(memo(d), "C:\\A\\B\\");
        EXPECT_TRUE(d->isVisible());
        QTest::keyClick(d->lbPastas, Qt::Key_Return);
    });
    EXPECT_EQ(depoisDoEnter, (QStringList{"A", "B", "C"}));
    EXPECT_EQ(r, "C:\\A\\B\\");
}

// cbUnidadesChange is called by hand after the text is set. Switching to D: opens no folder (-1)
// and lists D's root, where the reference server has BACKUP; a double click and Ok then give
// D:\BACKUP\.
TEST_F(Seletores, TrocaDeUnidadeListaARaizDaUnidade) {
    const std::string r = pasta("C:\\A\\", [&](TfrmSelecaoPastaServidor* d) {
        d->cbUnidades->setCurrentText("D:");
        d->cbUnidadesChange();
        EXPECT_EQ(d->indicePastaAberta, -1);
        EXPECT_TRUE(itens(d->lbPastas).contains("BACKUP"));
        EXPECT_EQ(memo(d), "D:\\");
        duploClique(d, "BACKUP");
        d->btnOk->click();
    });
    EXPECT_EQ(r, "D:\\BACKUP\\");
}

// Cancel gives back the given text exactly, line breaks included, not a normalised path.
TEST_F(Seletores, CancelarESemUnidadeDevolvemOTextoDado) {
    const std::string dado = "C:\\A\\B\\\r\n";
    EXPECT_EQ(pasta(dado, [](TfrmSelecaoPastaServidor* d) { d->btnCancelar->click(); }), dado);
    // A drive the server does not have: nothing selected, and "Ok" keeps what was given.
    int unidade = 0;
    // Z: is not among the server's drives, so none is current and Ok returns the given text
    // unchanged. An empty start likewise returns empty.
    const std::string r = pasta("Z:\\PASTA\\", [&](TfrmSelecaoPastaServidor* d) {
        unidade = d->cbUnidades->currentIndex();
        d->btnOk->click();
    });
    EXPECT_EQ(unidade, -1);
    EXPECT_EQ(r, "Z:\\PASTA\\");
    EXPECT_EQ(pasta("", [](TfrmSelecaoPastaServidor* d) { d->btnOk->click(); }), "");
}

// Line breaks in the memo are removed wherever they are before Ok returns, so "C:\A\r\n\B\n\"
// becomes "C:\A\B\".
TEST_F(Seletores, CaminhoDevolvidoNuncaTemQuebraDeLinha) {
    const std::string r = pasta("C:\\A\\", [&](TfrmSelecaoPastaServidor* d) {
        d->mCaminho->setPlainText("C:\\A\r\n\\B\n\\");
        d->btnOk->click();
    });
    EXPECT_EQ(r, "C:\\A\\B\\");
}

TEST_F(Seletores, SoUnidadesFixasSemTodosTipos) {
    servidor.reset();
    servidor = std::make_unique<ServidorTeste>(ServidorTeste::Opcoes{
        {"drive.C", (std::filesystem::temp_directory_path() / "vora-sel-c").string()},
        {"drive.N", (std::filesystem::temp_directory_path() / "vora-sel-n").string() + "; network"}});
    // Points the client's connection at the new server's port.
    cm->DSRestConnection1().setPort(servidor->porta());
    QStringList fixas, todas;
    pasta(
        "C:\\",
        [&](TfrmSelecaoPastaServidor* d) {
            for (int i = 0; i < d->cbUnidades->count(); ++i)
                fixas << d->cbUnidades->itemText(i);
        },
        false);
    pasta(
        "C:\\",
        [&](TfrmSelecaoPastaServidor* d) {
            for (int i = 0; i < d->cbUnidades->count(); ++i)
                todas << d->cbUnidades->itemText(i);
        },
        true);
    EXPECT_EQ(fixas, QStringList{"C:"});
    EXPECT_EQ(todas, (QStringList{"C:", "N:"}));
}

// Only .bat and .exe files are listed, whatever their letter case; leia.txt and script.sh in the
// same folder are left out.
TEST_F(Seletores, ArquivoSoOferecebatEexe) {
    QStringList arquivos;
    QString titulo, rotulo;
    arquivo("", [&](TfrmSelecaoArquivoServidor* d) {
        titulo = d->windowTitle();
        rotulo = d->lbCaminho->text();
        d->cbUnidades->setCurrentText("C:");
        d->cbUnidadesChange();
        duploClique(d, "A");
        arquivos = itens(d->lbArquivo);
    });
    EXPECT_EQ(titulo, "Selecionar Arquivo");
    EXPECT_EQ(rotulo, "Arquivo selecionado:");
    EXPECT_EQ(arquivos, (QStringList{"prog.EXE", "run.bat"}));
}

// With an empty start the memo is empty, and Ok is refused with an error while the dialog stays
// open. Opening a folder fills nothing. Only picking a file row sets the memo to folder plus name;
// row 1 is run.bat in the listing prog.EXE, run.bat.
TEST_F(Seletores, ArquivoComecaVazioEOkRecusaSemArquivo) {
    QString inicial = "x";
    const std::string r = arquivo("", [&](TfrmSelecaoArquivoServidor* d) {
        inicial = memo(d);
        d->btnOk->click();
        EXPECT_TRUE(d->isVisible());
        d->cbUnidades->setCurrentText("C:");
        d->cbUnidadesChange();
        EXPECT_EQ(memo(d), "");
        duploClique(d, "A");
        EXPECT_EQ(memo(d), "") << "a folder is no command";
        d->btnOk->click();
        EXPECT_TRUE(d->isVisible());
        d->lbArquivo->setCurrentRow(1);
        EXPECT_EQ(memo(d), "C:\\A\\run.bat");
        d->btnOk->click();
    });
    EXPECT_EQ(inicial, "");
    // Each Ok without a file gives one error, two in all. textos counts just two messages, so the
    // empty start raised no "not found" message.
    EXPECT_EQ(prompts.erros(), (std::vector<std::string>{"Um arquivo deve ser selecionado.",
                                                         "Um arquivo deve ser selecionado."}));
    EXPECT_TRUE(prompts.textos().size() == 2) << "no not-found message for an empty start";
    EXPECT_EQ(r, "C:\\A\\run.bat");
}

// The given path, with its trailing CR LF and upper-case name, is matched without case against the
// server's listing of C:\A. The dialog opens on that folder, row 0 "A", and the memo takes the
// server's spelling, run.bat.
TEST_F(Seletores, ArquivoListadoPeloServidorAbreNaSuaPasta) {
    // The server's listing decides, ignoring the letter case of the name.
    const std::string r = arquivo("C:\\A\\RUN.BAT\r\n", [&](TfrmSelecaoArquivoServidor* d) {
        EXPECT_EQ(d->cbUnidades->currentText(), "C:");
        EXPECT_EQ(d->lbPastas->currentRow(), 0);
        EXPECT_EQ(d->indicePastaAberta, 0);
        EXPECT_EQ(itens(d->lbArquivo), (QStringList{"prog.EXE", "run.bat"}));
        EXPECT_EQ(memo(d), "C:\\A\\run.bat");
        d->lbArquivoClick();
        d->btnOk->click();
    });
    // No message at all when the file is found.
    EXPECT_TRUE(prompts.textos().empty());
    EXPECT_EQ(r, "C:\\A\\run.bat");
}

// Five kinds of path the server does not list. Each shows "not found", starts with an empty memo,
// refuses Ok, and on Cancel returns the given text. pastaExiste says whether a drive is current
// and folders are listed, which holds only when the file's own folder exists on the server.
TEST_F(Seletores, ArquivoQueOServidorNaoListaAvisaEComecaVazio) {
    const struct {
        const char* dado;
        bool pastaExiste;
    } casos[] = {
        {"C:\\A\\nada.bat", true},      // folder on the server, file not
        {"C:\\A\\leia.txt", true},      // not a program
        {"C:\\A\\ZZZ\\run.bat", false}, // the server falls back to C:\A: not the folder asked for
        {"Q:\\A\\run.bat", false},      // no such drive on the server
        {"/usr/bin/env", false},        // a workstation path is no server path
    };
    for (const auto& c : casos) {
        // Cleared for each case, so front() and erros() see only that case's messages.
        prompts.limpar();
        bool unidade = false;
        QStringList pastas;
        QString inicial = "x";
        const std::string r = arquivo(c.dado, [&](TfrmSelecaoArquivoServidor* d) {
            unidade = d->cbUnidades->currentIndex() >= 0;
            pastas = itens(d->lbPastas);
            inicial = memo(d);
            // Ok first so the refusal is recorded, then Cancel to close.
            d->btnOk->click();
            d->btnCancelar->click();
        });
        EXPECT_EQ(prompts.textos().front(), "O arquivo não foi encontrado!") << c.dado;
        EXPECT_EQ(prompts.erros(), std::vector<std::string>{"Um arquivo deve ser selecionado."}) << c.dado;
        EXPECT_EQ(unidade, c.pastaExiste) << c.dado;
        EXPECT_EQ(!pastas.isEmpty(), c.pastaExiste) << c.dado;
        EXPECT_EQ(inicial, "") << c.dado;
        EXPECT_EQ(r, c.dado) << "Cancel gives back exactly what was given";
    }
}
#endif
