// The synchronisation window against the reference server with its demo companies: the first
// load in each of its branches, cell texts and colours, number formats, the cell editor, the
// marking check, search, Save through the server and the option counts of the listing.
#include "client/sync/FormatosSinc.h"
#include "client/sync/TModeloSincronizacao.h"

#include <gtest/gtest.h>

// Each case pairs a digit string with the text formatarInscricao must return, and the mask is
// picked by length alone. 14 digits give "11.444.777/0001-61", 11 give "529.982.247-25", and 12
// give "12-345-67.890-1/2". 13 digits, 10 digits or no digits give an empty string.
TEST(SincronizacaoFormatos, NumbersByLength) {
    struct Caso {
        const char* numero;
        const char* mostrado;
    };
    for (const Caso& c : {Caso{"11444777000161", "11.444.777/0001-61"}, Caso{"52998224725", "529.982.247-25"},
                          Caso{"123456789012", "12-345-67.890-1/2"}, Caso{"1234567890123", ""},
                          Caso{"1234567890", ""}, Caso{"", ""}}) {
        EXPECT_EQ(FormatosSinc::formatarInscricao(std::string(c.numero)), c.mostrado) << c.numero;
        // Only accepted lengths are reversed. For those, semSeparadores must strip every separator
        // and give back exactly the digits that went in, so the formatting round-trips. Empty
        // results are skipped because there is nothing to strip.
        if (*c.mostrado) {
            EXPECT_EQ(FormatosSinc::semSeparadores(std::string(c.mostrado)), c.numero);
        }
    }
    // HexToTColor reads the six hex digits as three pairs for red, green and blue, so "B22222"
    // becomes (0xB2, 0x22, 0x22).
    EXPECT_EQ(HexToTColor(QStringLiteral("87CEFA")), QColor(0x87, 0xCE, 0xFA));
    EXPECT_EQ(HexToTColor(QStringLiteral("B22222")), QColor(0xB2, 0x22, 0x22));
}

// The model places two header rows (0 and 1) above the companies, so the single company is row 2.
// Column 0 holds its number, column 1 its marking, and columns 2 to 11 hold five base/code pairs
// in the order of sistemas.
TEST(SincronizacaoFormatos, CellColoursFollowTheTexts) {
    TModeloSincronizacao m;
    TModeloSincronizacao::Empresa e;
    e.cnpj = QStringLiteral("11.444.777/0001-61");
    // The texts the grid shows, written out: each colour belongs to one of them.
    e.sincronizar = QStringLiteral("Sim");
    // The marking texts "Não" and "Sim" are placed in the last base/code pair (columns 10 and 11).
    // They must take the same colours there as in the marking column, which shows that cor chooses
    // by text and not by column.
    e.sistemas = {QStringLiteral("Nenhum resultado"),
                  QStringLiteral("0"),
                  QStringLiteral("Nenhum selecionado"),
                  QStringLiteral("0"),
                  QStringLiteral("Mais de 1 resultado"),
                  QStringLiteral("0"),
                  QStringLiteral("PRINCIPAL"),
                  QStringLiteral("12"),
                  QStringLiteral("Não"),
                  QStringLiteral("Sim")};
    m.carregar({e});
    // A default QColor is invalid. cor returns it for cells that get no colour, such as a resolved
    // base name and its code in columns 8 and 9.
    const QColor normal;
    struct Caso {
        int linha, coluna;
        QColor cor;
    };
    // Both header rows and the number column share this grey; (2,0) is the company's own number
    // cell.
    const QColor cinza(0xA9, 0xA9, 0xA9);
    // The "Nenhum resultado" base and its code 0 share one colour, and "Nenhum selecionado" and
    // "Mais de 1 resultado" each have their own. In the marking column (2,1), "Sim" takes the same
    // colour as the "Sim" in column 11.
    for (const Caso& c :
         {Caso{0, 0, cinza}, Caso{0, 2, cinza}, Caso{0, 3, cinza}, Caso{1, 5, cinza}, Caso{2, 0, cinza},
          Caso{2, 1, QColor(0x32, 0xCD, 0x32)}, Caso{2, 2, QColor(0xFF, 0xD7, 0x00)},
          Caso{2, 3, QColor(0xFF, 0xD7, 0x00)}, Caso{2, 4, QColor(0xFF, 0xFF, 0x00)},
          Caso{2, 6, QColor(0xFF, 0x00, 0x00)}, Caso{2, 8, normal}, Caso{2, 9, normal},
          Caso{2, 10, QColor(0xB2, 0x22, 0x22)}, Caso{2, 11, QColor(0x32, 0xCD, 0x32)}})
        EXPECT_EQ(m.cor(c.linha, c.coluna), c.cor) << c.linha << "," << c.coluna;
    // The searched number: once, until cleared.
    m.setCnpjBuscado(e.cnpj);
    // Once setCnpjBuscado matches the row's formatted number, column 0 of that row takes the
    // search colour instead of grey.
    EXPECT_EQ(m.cor(2, 0), QColor(0x87, 0xCE, 0xFA));
    // Any other text clears the highlight, so the row falls back to the grey of the number column.
    m.setCnpjBuscado(QStringLiteral("Buscar"));
    EXPECT_EQ(m.cor(2, 0), cinza);
    // No company: one row, "Não" and nothing else.
    m.carregar({});
    // rowCount still includes the two header rows plus one placeholder row. quantidadeEmpresas
    // counts only real companies, so it is 0 while rowCount is 3.
    EXPECT_EQ(m.rowCount(), 3);
    EXPECT_EQ(m.quantidadeEmpresas(), 0);
    EXPECT_EQ(m.texto(2, 1), QStringLiteral("Não"));
    EXPECT_EQ(m.texto(2, 0), QString());
}

#ifdef VORA_COM_SERVIDOR
#include "backend/sistemas/TBaseEmpresas.h"
#include "backend/sistemas/TSistemasIrmaos.h"
#include "tests/gui/SincAmbiente.h"

#include <QTest>

namespace {

// The fixture adds nothing to SincAmbiente; it only gives these window tests their own suite name.
class SincronizacaoJanela : public SincAmbiente {};

} // namespace

TEST_F(SincronizacaoJanela, FirstLoadInEachBranch) {
    struct Caso {
        const char* nome;
        bool selecionadas, processadas;
        std::vector<std::string> dialogos;
    };
    // dialogos lists the modal windows by object name, in the order they must open. The base
    // selection window opens only when no bases were selected beforehand. The system question
    // appears twice because the first answer is a rejection.
    const std::vector<Caso> casos = {
        {"nothing done yet",
         false,
         false,
         {"frmSelecionarBasesListarNaSinc", "frmSelecionarSistema", "frmSelecionarSistema"}},
        {"bases selected, not processed", true, false, {"frmSelecionarSistema", "frmSelecionarSistema"}},
        {"bases selected and processed", true, true, {"frmSelecionarSistema", "frmSelecionarSistema"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The fixture is rebuilt by hand for each case so that bases selected or processed in one
        // case cannot reach the next. gtest still calls TearDown once more when the test ends.
        TearDown();
        SetUp();
        prompts.limpar();
        if (c.selecionadas) CM->getTarefaMetodos()->inserirBasesSincronizacao(todasAsBases());
        if (c.processadas) CM->getTarefaMetodos()->processarSincronizacao();
        // Each depois call queues the handler for the next modal to appear, taken in order. vistos
        // later reports the names of the modals that actually appeared.
        RespostasModais& respostas = modais;
        respostas.limpar();
        // The base selection window is expected only in the first case. Picking all bases and
        // saving there is also what produces the "Informações salvas com sucesso." notice checked
        // at the end.
        if (!c.selecionadas)
            respostas.depois([](QWidget* w) {
                auto* d = qobject_cast<TfrmSelecionarBasesListarNaSinc*>(w);
                // ASSERT_TRUE inside a void lambda returns only from the lambda, so a wrong window
                // fails the test without aborting it here.
                ASSERT_TRUE(d);
                d->btnTodas->click();
                d->btnSalvar->click();
            });
        // The system question closed without a choice comes back until one is made.
        respostas.depois([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
        respostas.depois([](QWidget* w) { qobject_cast<TfrmSelecionarSistema*>(w)->btnLUVE->click(); });
        // The window is created only after the answers are queued, because its first load is what
        // opens these dialogs.
        janela = new TfrmTarefaSincronizacao;
        janela->show();
        // lbSisBase stays empty until a base system has been chosen. Waiting for text therefore
        // waits until the load has passed the system question.
        ASSERT_TRUE(aguardar([this] { return !janela->lbSisBase->text().isEmpty(); }));
        EXPECT_EQ(respostas.vistos(), c.dialogos);
        EXPECT_TRUE(respostas.inesperados().empty());
        EXPECT_EQ(janela->lbSisBase->text(), QStringLiteral("LUVE"));
        EXPECT_TRUE(CM->getTarefaMetodos()->empresasJaForamSincronizadas());
        EXPECT_TRUE(janela->empresasListadas);
        // The grid must hold one company per entry of the server listing. The demo data has more
        // than 100 of them.
        EXPECT_EQ(janela->modelo()->quantidadeEmpresas(), static_cast<int>(listagem().size()));
        EXPECT_GT(janela->modelo()->quantidadeEmpresas(), 100);
        // After a clean load the loading label is hidden, and Save and Cancel stay disabled
        // because nothing has been edited yet.
        EXPECT_FALSE(janela->lbCarregando->isVisible());
        EXPECT_FALSE(janela->btnSalvar->isEnabled());
        EXPECT_FALSE(janela->btnCancelar->isEnabled());
        // Only the branch that selects bases through the dialog shows a notice; the branches with
        // bases already selected show none.
        const std::vector<std::string> avisos =
            c.selecionadas ? std::vector<std::string>{}
                           : std::vector<std::string>{"Informações salvas com sucesso."};
        EXPECT_EQ(prompts.textos(), avisos);
    }
}

TEST_F(SincronizacaoJanela, EmptyServerListsOneRowAndRefusesTheInitialSynchronisation) {
    // Bases selected, none of them marked: nothing to list.
    CM->getTarefaMetodos()->inserirBasesSincronizacao(todasAsBases("FALSE"));
    CM->getTarefaMetodos()->processarSincronizacao();
    // No company was listed, so empresasListadas is false and the model falls back to the
    // placeholder form seen in the model test: three rows, with "Não" in the marking cell.
    TfrmTarefaSincronizacao* j = abrir();
    EXPECT_FALSE(j->empresasListadas);
    ASSERT_EQ(j->modelo()->rowCount(), 3);
    EXPECT_EQ(j->modelo()->texto(2, 1), TModeloSincronizacao::nao);
    // With no listed company, the initial synchronisation stops with a single information text and
    // asks nothing.
    j->btnSincIni->click();
    EXPECT_EQ(prompts.textos(), std::vector<std::string>{"Nenhum grupo encontrado."});
    // "Sim" in that row writes "Não" back without asking.
    prompts.limpar();
    // A double click on the marking cell opens the cbOpcoes editor over it, even in the
    // placeholder row.
    duploClique(j, 2, 1);
    ASSERT_TRUE(j->cbOpcoes->isVisible());
    escolherTexto(j, TModeloSincronizacao::sim);
    EXPECT_EQ(j->modelo()->texto(2, 1), TModeloSincronizacao::nao);
    EXPECT_FALSE(j->btnSalvar->isEnabled());
    // No prompt recorded during the write-back may be of the tpWin32 type.
    for (const auto& r : prompts.registros())
        EXPECT_NE(r.tipo, PromptsRoteirizados::tpWin32) << r.texto;
}

TEST_F(SincronizacaoJanela, CellsShowTheServerListing) {
    prepararServidor();
    TfrmTarefaSincronizacao* j = abrir();
    const auto lista = listagem();
    ASSERT_EQ(j->modelo()->quantidadeEmpresas(), static_cast<int>(lista.size()));
    // Headers.
    EXPECT_EQ(j->modelo()->texto(1, 0), QStringLiteral("Inscrição Federal"));
    EXPECT_EQ(j->modelo()->texto(1, 1), QStringLiteral("Sincronizar"));
    // The top header row names each system over its base column. The cell at (0,2) spans two
    // columns, so the name also covers the code column.
    EXPECT_EQ(j->modelo()->texto(0, 2), QStringLiteral("KORA"));
    EXPECT_EQ(j->modelo()->texto(0, 10), QStringLiteral("MIRO"));
    EXPECT_EQ(j->modelo()->texto(1, 11), QStringLiteral("Código"));
    EXPECT_EQ(j->GridSincronizacao->columnSpan(0, 2), 2);
    EXPECT_GE(j->GridSincronizacao->columnWidth(0), 120);
    EXPECT_EQ(j->GridSincronizacao->columnWidth(2), 150);
    EXPECT_EQ(j->GridSincronizacao->columnWidth(3), 64);
    int ambiguas = 0, ausentes = 0;
    // Suffix s maps to base column 2+2s and code column 3+2s. For example, "TA" (s=2) maps to
    // columns 6 and 7, and "MI" (s=4) to columns 10 and 11, matching the "MIRO" header above.
    const char* sufixos[] = {"KO", "LU", "TA", "WE", "MI"};
    for (size_t i = 0; i < lista.size(); ++i) {
        const auto& e = lista[i];
        // Company rows start at 2 because of the two header rows, and the grid keeps the listing's
        // order, so entry i is row i+2.
        const int l = static_cast<int>(i) + 2;
        const std::string cnpj = e["cnpj"].get<std::string>();
        ASSERT_EQ(j->modelo()->texto(l, 0).toStdString(), FormatosSinc::formatarInscricao(cnpj)) << cnpj;
        EXPECT_EQ(j->modelo()->texto(l, 1),
                  e["sincronizar"] == "TRUE" ? TModeloSincronizacao::sim : TModeloSincronizacao::nao);
        for (int s = 0; s < 5; ++s) {
            const std::string base = e[std::string("base") + sufixos[s]].get<std::string>();
            const QString mostrada = j->modelo()->texto(l, 2 + 2 * s);
            // The server's two marker strings are replaced by the model's display texts. Any other
            // base name is shown exactly as the server sent it.
            if (base == "MAIS*DE*1*RESULTADO") {
                ++ambiguas;
                EXPECT_EQ(mostrada, TModeloSincronizacao::maisDeUm);
            } else if (base == "NENHUM*RESULTADO") {
                ++ausentes;
                EXPECT_EQ(mostrada, TModeloSincronizacao::nenhumResultado) << cnpj << " " << s;
            } else {
                EXPECT_EQ(mostrada.toStdString(), base);
            }
            // Each code column shows codEmpresa as plain decimal text, including 0 for an
            // unresolved base.
            EXPECT_EQ(j->modelo()->texto(l, 3 + 2 * s).toStdString(),
                      std::to_string(e[std::string("codEmpresa") + sufixos[s]].get<int>()));
        }
    }
    // The demo has both kinds, and the listing carries the option counts: no extra call.
    EXPECT_GT(ambiguas, 0);
    EXPECT_GT(ausentes, 0);
    // The listing already carries quantidadeOpcoes, so the load must not make a single extra
    // options query.
    EXPECT_EQ(j->consultasOpcoesNaCarga(), 0);
}

TEST_F(SincronizacaoJanela, OptionCountsFromTheListingOrFromOneCallPerCell) {
    prepararServidor();
    // "Nenhum selecionado": an ambiguous company resolved to no base.
    std::string cnpj;
    // The test takes the first company that is ambiguous in TA, which means it has several
    // candidate bases there.
    for (const auto& e : listagem())
        if (e["baseTA"] == "MAIS*DE*1*RESULTADO") {
            cnpj = e["cnpj"].get<std::string>();
            break;
        }
    ASSERT_FALSE(cnpj.empty());
    // Its TA base is overwritten with the no-result marker and code 0 while its candidates stay,
    // so the cell has no base but more than one option. That is the one combination expected to
    // read "Nenhum selecionado".
    CM->getTarefaMetodos()->inserirEmpresasSincronizacao(nlohmann::ordered_json::array(
        {{{"cnpj", cnpj}, {"sincronizar", "FALSE"}, {"baseTA", "NENHUM*RESULTADO"}, {"codEmpresaTA", 0}}}));

    const auto completa = listagem();
    int nenhum = 0;
    auto semContagens = completa;
    for (auto& e : semContagens) {
        for (const char* s : {"KO", "LU", "TA", "WE", "MI"}) {
            // Counted where no base is chosen, and only there.
            const bool semBase = e[std::string("base") + s] == "NENHUM*RESULTADO";
            nenhum += semBase;
            // The server adds a quantidadeOpcoes key exactly where the base is the no-result
            // marker. This is asserted before the copy has those keys erased, to force lerEmpresas
            // to ask per cell.
            ASSERT_EQ(e.contains(std::string("quantidadeOpcoes") + s), semBase) << e.dump();
            e.erase(std::string("quantidadeOpcoes") + s);
        }
    }
    int chamadas = 0;
    // contar is the fallback lerEmpresas uses when a count is missing. It records each call and
    // returns how many options the server lists for one number in one system.
    auto contar = [&chamadas](const std::string& n, const char* sistema) {
        ++chamadas;
        return static_cast<int>(
            CM->getTarefaMetodos()
                ->getOpecoesEmpresasSincronizacao(nlohmann::ordered_json{{"cnpj", n}, {"sistema", sistema}})
                .size());
    };
    // The answers' texts, as the server wraps a return value.
    auto resposta = [](const nlohmann::ordered_json& lista) {
        nlohmann::ordered_json r = nlohmann::ordered_json::object();
        r["result"] = nlohmann::ordered_json::array({lista});
        return r.dump();
    };
    // With every count present the callback is never used. Without counts it runs once per no-base
    // cell, so chamadas reaches exactly nenhum, and both reads must yield identical texts.
    const auto comContagens = TfrmTarefaSincronizacao::lerEmpresas(resposta(completa), contar);
    EXPECT_EQ(chamadas, 0);
    const auto porCelula = TfrmTarefaSincronizacao::lerEmpresas(resposta(semContagens), contar);
    EXPECT_EQ(chamadas, nenhum);
    ASSERT_EQ(comContagens.size(), porCelula.size());
    int selecionados = 0;
    for (size_t i = 0; i < comContagens.size(); ++i) {
        EXPECT_EQ(comContagens[i].sistemas, porCelula[i].sistemas) << i;
        for (const QString& t : comContagens[i].sistemas)
            selecionados += t == TModeloSincronizacao::nenhumSelecionado;
    }
    // Only the company changed above has a no-base cell with several options. Every other no-base
    // cell has a single option and reads "Nenhum resultado", so exactly one "Nenhum selecionado"
    // appears.
    EXPECT_EQ(selecionados, 1);
    TfrmTarefaSincronizacao* j = abrir();
    // linhaDoNumero takes the bare digits and returns a negative row when the number is absent;
    // the check against 2 also rules out the header rows.
    const int l = j->modelo()->linhaDoNumero(QString::fromStdString(cnpj));
    ASSERT_GE(l, 2);
    // Column 6 is TA's base column, and its colour must be the one the model test gives "Nenhum
    // selecionado".
    EXPECT_EQ(j->modelo()->texto(l, 6), TModeloSincronizacao::nenhumSelecionado);
    EXPECT_EQ(j->modelo()->cor(l, 6), QColor(0xFF, 0xFF, 0x00));
}

TEST_F(SincronizacaoJanela, CellEditorForOneAndForSeveralOptions) {
    prepararServidor();
    TfrmTarefaSincronizacao* j = abrir();
    // A system without the company: its only option is "none", no editor.
    const int unica = linhaOnde(
        j, [j](int l) { return j->modelo()->texto(l, 10) == TModeloSincronizacao::nenhumResultado; });
    ASSERT_GE(unica, 2);
    // A cell with one option opens no editor: quantidadeOpcoes stays 1 and liberaEdicao stays
    // false.
    duploClique(j, unica, 10);
    EXPECT_FALSE(j->cbOpcoes->isVisible());
    EXPECT_EQ(j->quantidadeOpcoes, 1);
    EXPECT_FALSE(j->liberaEdicao);
    // A later plain selection opens nothing.
    selecionar(j, unica, 2);
    EXPECT_FALSE(j->cbOpcoes->isVisible());

    // An ambiguous company: "Nenhum selecionado" preselected, the bases and their codes listed.
    const int ambigua = linhaAmbigua(j);
    ASSERT_GE(ambigua, 2);
    duploClique(j, ambigua, 6);
    ASSERT_TRUE(j->cbOpcoes->isVisible());
    // An ambiguous cell offers the none entry plus at least two bases. ListaBaseEmpresa holds one
    // entry per combo item, so combo index n corresponds to Get(n).
    EXPECT_GE(j->quantidadeOpcoes, 3);
    EXPECT_EQ(j->ListaBaseEmpresa.Count(), j->quantidadeOpcoes);
    EXPECT_EQ(j->cbOpcoes->currentText(), TModeloSincronizacao::nenhumSelecionado);
    // The editor is laid exactly over the cell's screen rectangle.
    EXPECT_EQ(naTela(j->cbOpcoes), naTela(j->GridSincronizacao, ambigua, 6));
    // Choosing a base writes its code beside it, and enables Save.
    escolher(j, 1);
    EXPECT_FALSE(j->cbOpcoes->isVisible());
    const TSincronizacao* o = j->ListaBaseEmpresa.Get(1);
    EXPECT_EQ(j->modelo()->texto(ambigua, 6).toStdString(), o->base());
    EXPECT_EQ(j->modelo()->texto(ambigua, 7), QString::number(o->codEmpresa()));
    EXPECT_TRUE(j->btnSalvar->isEnabled());
    EXPECT_TRUE(j->btnCancelar->isEnabled());
    // The code column: the code list, and the base written to its left.
    duploClique(j, ambigua, 7);
    ASSERT_TRUE(j->cbOpcoes->isVisible());
    EXPECT_EQ(j->cbOpcoes->currentText(), QString::number(o->codEmpresa()));
    escolher(j, 2);
    const TSincronizacao* o2 = j->ListaBaseEmpresa.Get(2);
    EXPECT_EQ(j->modelo()->texto(ambigua, 6).toStdString(), o2->base());
    EXPECT_EQ(j->modelo()->texto(ambigua, 7), QString::number(o2->codEmpresa()));
    // Cancel takes the server's values back.
    j->btnCancelar->click();
    EXPECT_EQ(j->modelo()->texto(ambigua, 6), TModeloSincronizacao::maisDeUm);
    EXPECT_FALSE(j->btnSalvar->isEnabled());
    // gtest evaluates the streamed message only when the check fails, so erros()[0] is read only
    // when the list is non-empty.
    EXPECT_TRUE(prompts.erros().empty()) << prompts.erros()[0];
}

// What the operator reads and picks is within a screen reader's reach too: the editor laid over
// a cell, and the base system chosen.
TEST_F(SincronizacaoJanela, ScreenReadersReachTheCellEditorAndTheBaseSystem) {
    prepararServidor();
    // abrir("LUVE") opens the window with LUVE chosen as the base system. The label's accessible
    // name prefixes "Sistema base: " to the shown system.
    TfrmTarefaSincronizacao* j = abrir("LUVE");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(j->lbSisBase)->text(QAccessible::Name),
              QStringLiteral("Sistema base: LUVE"));
    const int ambigua = linhaAmbigua(j);
    ASSERT_GE(ambigua, 2);
    duploClique(j, ambigua, 6);
    ASSERT_TRUE(j->cbOpcoes->isVisible());
    EXPECT_TRUE(alcancado(j, j->cbOpcoes));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(j->cbOpcoes)->role(), QAccessible::ComboBox);
    // Index 0 is the none entry; choosing any entry closes the editor.
    escolher(j, 0);
    EXPECT_FALSE(j->cbOpcoes->isVisible());
}

// From the keyboard, as in any drop-down list: Home and End reach the first and the last option,
// Enter picks it.
TEST_F(SincronizacaoJanela, CellEditorListFromTheKeyboard) {
    prepararServidor();
    TfrmTarefaSincronizacao* j = abrir();
    const int ambigua = linhaAmbigua(j);
    ASSERT_GE(ambigua, 2);
    duploClique(j, ambigua, 6);
    ASSERT_TRUE(j->cbOpcoes->isVisible());
    QAbstractItemView* lista = j->cbOpcoes->view();
    // The editor opens with its drop-down list already showing, so key presses go straight to the
    // list view.
    ASSERT_TRUE(lista->isVisible());
    const int ultima = j->cbOpcoes->count() - 1;
    // At least three items guarantee that End and Home land on different rows.
    ASSERT_GE(ultima, 2);
    QTest::keyClick(lista, Qt::Key_End);
    EXPECT_EQ(lista->currentIndex().row(), ultima);
    QTest::keyClick(lista, Qt::Key_Home);
    EXPECT_EQ(lista->currentIndex().row(), 0);
    QTest::keyClick(lista, Qt::Key_End);
    // Return on the last row picks it. processEvents lets the list close and the choice reach the
    // grid before the checks.
    QTest::keyClick(lista, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_FALSE(j->cbOpcoes->isVisible());
    const TSincronizacao* o = j->ListaBaseEmpresa.Get(ultima);
    EXPECT_EQ(j->modelo()->texto(ambigua, 6).toStdString(), o->base());
    EXPECT_EQ(j->modelo()->texto(ambigua, 7), QString::number(o->codEmpresa()));
}

// From the keyboard, Enter or F2 on the current cell does what a double click on it does.
TEST_F(SincronizacaoJanela, EnterOrF2ActsAsADoubleClick) {
    prepararServidor();
    TfrmTarefaSincronizacao* j = abrir();
    const int ambigua = linhaAmbigua(j);
    ASSERT_GE(ambigua, 2);
    selecionar(j, ambigua, 6);
    EXPECT_FALSE(j->cbOpcoes->isVisible());
    // Return on a selected cell opens the same editor a double click opens, preselected to the
    // none entry for an ambiguous cell.
    QTest::keyClick(j->GridSincronizacao, Qt::Key_Return);
    ASSERT_TRUE(j->cbOpcoes->isVisible());
    EXPECT_EQ(j->cbOpcoes->currentText(), TModeloSincronizacao::nenhumSelecionado);
    escolher(j, 1);
    EXPECT_EQ(j->modelo()->texto(ambigua, 6).toStdString(), j->ListaBaseEmpresa.Get(1)->base());

    selecionar(j, ambigua, 1);
    // F2 on the marking column opens its list of two texts. Choosing "Não" on a row that already
    // reads "Não" just closes the editor.
    QTest::keyClick(j->GridSincronizacao, Qt::Key_F2);
    ASSERT_TRUE(j->cbOpcoes->isVisible());
    EXPECT_EQ(j->cbOpcoes->count(), 2);
    escolherTexto(j, TModeloSincronizacao::nao);
    EXPECT_FALSE(j->cbOpcoes->isVisible());
}

// A base name wider than its column is cut; resting the mouse on it shows it whole.
TEST_F(SincronizacaoJanela, CellsTooNarrowForTheirTextShowItInATooltip) {
    prepararServidor();
    TfrmTarefaSincronizacao* j = abrir();
    // Column 4 is LU's base column. The assertion below confirms, with the grid's own font, that
    // this name is wider than its column.
    const QString longa = QStringLiteral("DEPARTAMENTO_PESSOAL");
    const int l = linhaOnde(j, [&](int r) { return j->modelo()->texto(r, 4) == longa; });
    ASSERT_GE(l, 2);
    ASSERT_GT(j->GridSincronizacao->fontMetrics().horizontalAdvance(longa),
              j->GridSincronizacao->columnWidth(4));
    // The cell is scrolled into view first so that dicaDaCelula reads the tooltip of a visible
    // cell.
    j->GridSincronizacao->scrollTo(j->modelo()->index(l, 4));
    EXPECT_EQ(dicaDaCelula(j->GridSincronizacao, l, 4), longa);
    // A text that fits needs none.
    EXPECT_EQ(dicaDaCelula(j->GridSincronizacao, l, 1), QString());
}

TEST_F(SincronizacaoJanela, MarkingCheck) {
    prepararServidor();
    TfrmTarefaSincronizacao* j = abrir();
    // Found in one system only: refused, "Não" written back, no question.
    const int sozinha = linhaOnde(j, [j](int l) {
        return basesEncontradas(j, l) == 1 && j->modelo()->texto(l, 1) == TModeloSincronizacao::nao;
    });
    ASSERT_GE(sozinha, 2);
    duploClique(j, sozinha, 1);
    escolherTexto(j, TModeloSincronizacao::sim);
    EXPECT_EQ(prompts.textos(),
              std::vector<std::string>{
                  "É necessário ter pelo menos 2 empresas selecionadas para realizar a sincronização."});
    EXPECT_EQ(j->modelo()->texto(sozinha, 1), TModeloSincronizacao::nao);
    // Nothing changed in the end: no edit pending.
    EXPECT_FALSE(j->btnSalvar->isEnabled());

    // Found in two: the question; "No" ends without saving and the grid comes back.
    prompts.limpar();
    const int dupla = linhaOnde(j, [j](int l) {
        return basesEncontradas(j, l) >= 2 && j->modelo()->texto(l, 1) == TModeloSincronizacao::nao;
    });
    ASSERT_GE(dupla, 2);
    // proximaResposta fixes the answer the next question will get. Here "No" means nothing is sent
    // and no merge window opens.
    prompts.proximaResposta(Prompts::Nao);
    duploClique(j, dupla, 1);
    escolherTexto(j, TModeloSincronizacao::sim);
    // Exactly one prompt is recorded, and its title, text and flags are checked one by one.
    ASSERT_EQ(prompts.registros().size(), 1u);
    EXPECT_EQ(prompts.registros()[0].titulo, "Sincronização Inicial");
    EXPECT_EQ(prompts.registros()[0].texto, "ATENÇÃO: Para adicionar este CNPJ a Sincronização, você será "
                                            "redirecionado a uma outra tela para fazer "
                                            "uma sincronização inicial das empresas.\n Confirma?");
    EXPECT_EQ(prompts.registros()[0].flags & 0x300u, 0x100u) << "No is the default";
    EXPECT_EQ(j->modelo()->texto(dupla, 1), TModeloSincronizacao::nao);
    EXPECT_FALSE(j->btnSalvar->isEnabled());
    EXPECT_TRUE(modais.vistos().size() == 1u) << "no initial synchronisation window";

    // "Sim" on a row that shows "Sim": nothing checked, nothing asked.
    prompts.limpar();
    // setTexto writes "Sim" straight into the model, bypassing the check. Choosing "Sim" again
    // then changes nothing, so no check runs and nothing is asked.
    j->modelo()->setTexto(dupla, 1, TModeloSincronizacao::sim);
    duploClique(j, dupla, 1);
    escolherTexto(j, TModeloSincronizacao::sim);
    EXPECT_TRUE(prompts.registros().empty());
}

TEST_F(SincronizacaoJanela, MarkingWithPendingEditsAsksToSaveFirst) {
    prepararServidor();
    TfrmTarefaSincronizacao* j = abrir();
    const int ambigua = linhaAmbigua(j);
    ASSERT_GE(ambigua, 2);
    duploClique(j, ambigua, 6);
    escolher(j, 1);
    const QString escolhida = j->modelo()->texto(ambigua, 6);
    ASSERT_TRUE(j->btnSalvar->isEnabled());
    // The test takes another row, found in at least two systems and not yet marked, apart from the
    // one just edited.
    const int dupla = linhaOnde(j, [j, ambigua](int l) {
        return l != ambigua && basesEncontradas(j, l) >= 2 &&
               j->modelo()->texto(l, 1) == TModeloSincronizacao::nao;
    });
    ASSERT_GE(dupla, 2);
    prompts.limpar();
    duploClique(j, dupla, 1);
    escolherTexto(j, TModeloSincronizacao::sim);
    // While any edit is pending, the marking is refused before the question. The row's marking
    // reverts, but the other row's edit and Save stay as they were.
    EXPECT_EQ(prompts.textos(),
              std::vector<std::string>{"Salve os dados da tela antes de realizar este processo."});
    EXPECT_EQ(j->modelo()->texto(dupla, 1), TModeloSincronizacao::nao);
    // The other row's edit is still there.
    EXPECT_EQ(j->modelo()->texto(ambigua, 6), escolhida);
    EXPECT_TRUE(j->btnSalvar->isEnabled());
    // "Sincronização Inicial" refuses the same way.
    prompts.limpar();
    j->btnSincIni->click();
    EXPECT_EQ(prompts.textos(),
              std::vector<std::string>{"Salve os dados da tela antes de realizar este processo."});
}

TEST_F(SincronizacaoJanela, SearchFoundAndNotFound) {
    prepararServidor();
    TfrmTarefaSincronizacao* j = abrir();
    const auto lista = listagem();
    // The test takes a number three quarters down the listing; with 120 companies that is index
    // 90, so the search must land on row 92.
    const size_t meio = lista.size() * 3 / 4;
    const std::string cnpj = lista[meio]["cnpj"].get<std::string>();
    QTest::keyClicks(j->edCnpj, QString::fromStdString(cnpj));
    j->btnBuscarCnpj->click();
    EXPECT_TRUE(prompts.erros().empty());
    // A successful search selects column 0 of the matching row, highlights it and scrolls the grid
    // so the cell lies at least partly in the viewport.
    const QModelIndex atual = j->GridSincronizacao->currentIndex();
    EXPECT_EQ(atual.row(), static_cast<int>(meio) + 2);
    EXPECT_EQ(atual.column(), 0);
    EXPECT_EQ(j->modelo()->cor(atual.row(), 0), QColor(0x87, 0xCE, 0xFA));
    EXPECT_TRUE(j->GridSincronizacao->viewport()->rect().intersects(j->GridSincronizacao->visualRect(atual)));
    // Moving on clears the highlight.
    selecionar(j, atual.row(), 1);
    EXPECT_EQ(j->modelo()->cor(atual.row(), 0), QColor(0xA9, 0xA9, 0xA9));

    struct Caso {
        std::string digitado;
        const char* erro;
    };
    // An empty field, an unknown number and the first eight digits of a real number are each
    // refused with exactly one error. The search therefore matches only whole numbers.
    for (const Caso& c :
         {Caso{"", "Informe o CNPJ que deseja buscar."}, Caso{"11111111111111", "Cnpj não foi encontrado."},
          // Part of a number is no match.
          Caso{cnpj.substr(0, 8), "Cnpj não foi encontrado."}}) {
        prompts.limpar();
        j->edCnpj->setText(QString::fromStdString(c.digitado));
        j->btnBuscarCnpj->click();
        EXPECT_EQ(prompts.erros(), std::vector<std::string>{c.erro}) << c.digitado;
    }
    // Digits only, at most 14.
    j->edCnpj->clear();
    // The field drops anything but digits and keeps at most 14: "12a.345678901234567" loses the
    // "a" and the dot, then the 17 digits are cut to "12345678901234".
    QTest::keyClicks(j->edCnpj, QStringLiteral("12a.345678901234567"));
    EXPECT_EQ(j->edCnpj->text(), QStringLiteral("12345678901234"));
}

TEST_F(SincronizacaoJanela, SaveSendsTheGridAndCreatesTheTask) {
    prepararServidor();
    TfrmTarefaSincronizacao* j = abrir();
    ASSERT_FALSE(CM->getTarefaMetodos()->verificarTarefaSincronizacaoJaExiste());
    // Resolve an ambiguous company.
    const int ambigua = linhaAmbigua(j);
    ASSERT_GE(ambigua, 2);
    // digitos gives the row's number without separators, the form linhaServidor looks the stored
    // row up by.
    const std::string cnpj = digitos(j, ambigua);
    duploClique(j, ambigua, 6);
    // Entry 2 is the second real base; its base and code are read back from the grid to compare
    // with what the server stored.
    escolher(j, 2);
    const std::string base = j->modelo()->texto(ambigua, 6).toStdString();
    const int codigo = j->modelo()->texto(ambigua, 7).toInt();
    j->btnSalvar->click();
    ASSERT_TRUE(prompts.erros().empty()) << prompts.erros()[0];
    EXPECT_EQ(prompts.textos(), std::vector<std::string>{"Informações salvas com sucesso."});
    // linhaServidor reads the row back from the server, which shows Save sent the grid's TA
    // choice.
    const auto linha = linhaServidor(cnpj);
    EXPECT_EQ(linha["baseTA"], base);
    EXPECT_EQ(linha["codEmpresaTA"], codigo);
    EXPECT_FALSE(j->btnSalvar->isEnabled());
    // Nothing marked yet: no task.
    EXPECT_FALSE(CM->getTarefaMetodos()->verificarTarefaSincronizacaoJaExiste());

    // A marked company (as the initial synchronisation leaves it): Save creates the task once.
    std::string marcada;
    // The test picks the first company with at least two resolved bases, counting every base that
    // is neither marker. Such a row would pass the marking check.
    for (const auto& e : listagem()) {
        int n = 0;
        for (const char* s : {"KO", "LU", "TA", "WE", "MI"}) {
            const std::string b = e[std::string("base") + s].get<std::string>();
            n += b != "NENHUM*RESULTADO" && b != "MAIS*DE*1*RESULTADO";
        }
        if (n >= 2) {
            marcada = e["cnpj"].get<std::string>();
            break;
        }
    }
    ASSERT_FALSE(marcada.empty());
    const int l = j->modelo()->linhaDoNumero(QString::fromStdString(marcada));
    // "Sim" is written directly and marcar records a pending edit, so the check and its question
    // are skipped. Save then stores sincronizar as TRUE and, with a company marked, creates the
    // task.
    j->modelo()->setTexto(l, 1, TModeloSincronizacao::sim);
    j->edicao()->marcar();
    prompts.limpar();
    j->btnSalvar->click();
    ASSERT_TRUE(prompts.erros().empty()) << prompts.erros()[0];
    EXPECT_EQ(linhaServidor(marcada)["sincronizar"], "TRUE");
    EXPECT_TRUE(CM->getTarefaMetodos()->verificarTarefaSincronizacaoJaExiste());
    EXPECT_EQ(j->modelo()->texto(l, 1), TModeloSincronizacao::sim);
}

TEST_F(SincronizacaoJanela, SortingByHeaderDoubleClick) {
    prepararServidor();
    TfrmTarefaSincronizacao* j = abrir();
    // A double click on the TA header in the top row sorts by TA code. Rows with a resolved code
    // come first in ascending order, and the loop stops at the first 0.
    duploClique(j, 0, 6);
    EXPECT_EQ(j->OrdemGrid, "codigoempresatane");
    // Resolved TANE codes first, ascending.
    int anterior = 0;
    for (int l = 2; l < j->modelo()->rowCount(); ++l) {
        const int c = j->modelo()->texto(l, 7).toInt();
        if (c == 0) break;
        EXPECT_GE(c, anterior);
        anterior = c;
    }
    // anterior above 0 proves that at least one resolved TA code was found before the zeros.
    EXPECT_GT(anterior, 0);
    // The second header row's number cell sorts by cnpj, which puts the listing's first company
    // back on row 2.
    duploClique(j, 1, 0);
    EXPECT_EQ(j->OrdemGrid, "cnpj");
    EXPECT_EQ(j->modelo()->texto(2, 0).toStdString(),
              FormatosSinc::formatarInscricao(listagem()[0]["cnpj"].get<std::string>()));
    // Other header cells do nothing.
    duploClique(j, 0, 1);
    duploClique(j, 1, 2);
    EXPECT_EQ(j->OrdemGrid, "cnpj");
    EXPECT_FALSE(j->cbOpcoes->isVisible());
}

// Marking a company, after resolving its ambiguous base, needs no save in between; the marking
// counts as a change, so Save then creates the synchronisation task.
TEST_F(SincronizacaoJanela, MarkingAfterResolvingTheSameRowThenSaveCreatesTheTask) {
    prepararServidor();
    TfrmTarefaSincronizacao* j = abrir();
    ASSERT_FALSE(CM->getTarefaMetodos()->verificarTarefaSincronizacaoJaExiste());
    // Ambiguous in TANE and found in at least one other system.
    const int l = linhaOnde(j, [j](int r) {
        return j->modelo()->texto(r, 6) == TModeloSincronizacao::maisDeUm && basesEncontradas(j, r) >= 1 &&
               j->modelo()->texto(r, 1) == TModeloSincronizacao::nao;
    });
    ASSERT_GE(l, 2);
    const std::string cnpj = digitos(j, l);
    duploClique(j, l, 6);
    escolher(j, 1);
    const std::string base = j->modelo()->texto(l, 6).toStdString();
    ASSERT_TRUE(j->btnSalvar->isEnabled());

    // The merge window's final name goes to every system the row resolves.
    int nome = 0;
    // The loop finds the index of the "nome" field in campos(). The merge window's row for a field
    // is that index plus one.
    while (std::string(TfrmSincInicial::campos()[static_cast<size_t>(nome)].chave) != "nome")
        ++nome;
    // This handler serves the merge window that opens after "Sim". It writes the final name and
    // saves, and if the window stays open it records a failure and rejects the window so its modal
    // loop ends.
    modais.depois([nome](QWidget* w) {
        auto* d = qobject_cast<TfrmSincInicial*>(w);
        ASSERT_TRUE(d) << w->objectName().toStdString();
        d->setTexto(nome + 1, TfrmSincInicial::colunaFinal, QStringLiteral("Empresa Juntada"));
        d->btnSalvar->click();
        if (d->isVisible()) {
            ADD_FAILURE() << "the merge window did not close on Salvar";
            d->reject();
        }
    });
    prompts.limpar();
    prompts.proximaResposta(Prompts::Sim);
    duploClique(j, l, 1);
    escolherTexto(j, TModeloSincronizacao::sim);
    // The wait lasts until the queued handler has run, that is, until the merge window has opened
    // and been dealt with.
    ASSERT_TRUE(aguardar([this] { return !modais.pendentes(); }));
    ASSERT_TRUE(prompts.erros().empty()) << prompts.erros()[0];
    EXPECT_EQ(prompts.textos(),
              (std::vector<std::string>{"ATENÇÃO: Para adicionar este CNPJ a Sincronização, você será "
                                        "redirecionado a uma outra tela para fazer uma sincronização "
                                        "inicial das empresas.\n Confirma?",
                                        "Dados propagados para todos os sistemas."}));
    // The pending TA choice reached the server with the marking, without any Save.
    EXPECT_EQ(linhaServidor(cnpj)["baseTA"], base);
    int escritos = 0;
    // Every record that any system holds for the number must carry the merged name, and at least
    // two such records must exist.
    for (const char* sigla : {"KORA", "LUVE", "TANE", "WEXO", "MIRO"})
        for (const auto& r :
             CM->getTarefaMetodos()->getCampos(nlohmann::ordered_json{{"sigla", sigla}, {"cnpj", cnpj}})) {
            EXPECT_EQ(r["nome"], "Empresa Juntada") << sigla;
            ++escritos;
        }
    EXPECT_GE(escritos, 2);
    const int marcada = j->modelo()->linhaDoNumero(QString::fromStdString(cnpj));
    EXPECT_EQ(j->modelo()->texto(marcada, 1), TModeloSincronizacao::sim);
    // Marking counts as a change, so Save stays enabled, and no task exists until Save is pressed.
    EXPECT_TRUE(j->btnSalvar->isEnabled());
    EXPECT_FALSE(CM->getTarefaMetodos()->verificarTarefaSincronizacaoJaExiste());

    prompts.limpar();
    j->btnSalvar->click();
    ASSERT_TRUE(prompts.erros().empty()) << prompts.erros()[0];
    EXPECT_TRUE(CM->getTarefaMetodos()->verificarTarefaSincronizacaoJaExiste());
    EXPECT_FALSE(j->btnSalvar->isEnabled());
    EXPECT_TRUE(modais.inesperados().empty());
}

// Answering No to the marking question sends nothing and keeps the row's pending edit.
TEST_F(SincronizacaoJanela, MarkingDeclinedKeepsThePendingEdit) {
    prepararServidor();
    TfrmTarefaSincronizacao* j = abrir();
    const int l = linhaOnde(j, [j](int r) {
        return j->modelo()->texto(r, 6) == TModeloSincronizacao::maisDeUm && basesEncontradas(j, r) >= 1;
    });
    ASSERT_GE(l, 2);
    duploClique(j, l, 6);
    escolher(j, 1);
    const QString escolhida = j->modelo()->texto(l, 6);
    prompts.proximaResposta(Prompts::Nao);
    duploClique(j, l, 1);
    escolherTexto(j, TModeloSincronizacao::sim);
    EXPECT_EQ(j->modelo()->texto(l, 1), TModeloSincronizacao::nao);
    EXPECT_EQ(j->modelo()->texto(l, 6), escolhida);
    EXPECT_TRUE(j->btnSalvar->isEnabled());
    // The server still holds the ambiguous marker for TA, so nothing of the row was sent.
    EXPECT_EQ(linhaServidor(digitos(j, l))["baseTA"], "MAIS*DE*1*RESULTADO");
}

// "Sincronização Inicial" reports what the server did: nothing when no listed company is in the
// base system.
TEST_F(SincronizacaoJanela, InitialSynchronisationReportsWhatTheServerDid) {
    // Only KORA and TANE scanned.
    auto sel = todasAsBases();
    // Only KORA and TANE keep sincronizar, so processing scans just those two systems.
    for (auto& e : sel)
        if (e["sistema"] != "KORA" && e["sistema"] != "TANE") e["sincronizar"] = "FALSE";
    CM->getTarefaMetodos()->inserirBasesSincronizacao(sel);
    CM->getTarefaMetodos()->processarSincronizacao();
    struct Caso {
        const char* sistema;
        const char* texto;
    };
    for (const Caso& c : {Caso{"LUVE", "Nenhuma empresa foi sincronizada a partir do sistema base atual."},
                          Caso{"KORA", "Processo iniciado com sucesso."}}) {
        SCOPED_TRACE(c.sistema);
        // The current window is deleted so each case opens its own, with its own base system.
        delete janela.data();
        TfrmTarefaSincronizacao* j = abrir(c.sistema);
        ASSERT_TRUE(j->empresasListadas);
        prompts.limpar();
        prompts.proximaResposta(Prompts::Sim);
        j->btnSincIni->click();
        ASSERT_TRUE(prompts.erros().empty()) << prompts.erros()[0];
        // The first text is the confirmation question and the second reports what the server did.
        // LUVE was not scanned, so no listed company comes from it.
        ASSERT_EQ(prompts.textos().size(), 2u);
        EXPECT_EQ(prompts.textos()[1], c.texto);
    }
}

// A code cell that is not a number stops Save with a Portuguese text that names the field.
TEST_F(SincronizacaoJanela, ACodeThatIsNoNumberIsRefusedInPortuguese) {
    prepararServidor();
    TfrmTarefaSincronizacao* j = abrir();
    // Cell (2,3) is the first company's KORA code. marcar records the edit so that Save validates
    // it.
    j->modelo()->setTexto(2, 3, QStringLiteral("12a"));
    j->edicao()->marcar();
    j->btnSalvar->click();
    EXPECT_EQ(prompts.erros(),
              std::vector<std::string>{"'12a' não é um número inteiro válido para o campo 'Código KORA'."});
    // The refusal keeps the edit pending, so Save stays enabled.
    EXPECT_TRUE(j->btnSalvar->isEnabled());
}

TEST_F(SincronizacaoJanela, LoadingNewCompaniesFindsOneRegisteredMeanwhile) {
    prepararServidor();
    TfrmTarefaSincronizacao* j = abrir();
    const QString nova = QStringLiteral("11444777000161");
    ASSERT_LT(j->modelo()->linhaDoNumero(nova), 0);
    const int antes = j->modelo()->quantidadeEmpresas();
    // Registered in two systems after the window opened.
    TSistemasIrmaos irmaos(servidor->ctx().raizSistemas());
    for (const char* sigla : {"KORA", "LUVE"}) {
        TRegistroEmpresa r;
        r.setValor("nome", "Empresa Nova");
        r.setValor("inscricaoFederal", nova.toStdString());
        TBaseEmpresas(irmaos.arquivoBase(sigla, "PRINCIPAL")).inserir(r);
    }
    prompts.limpar();
    prompts.proximaResposta(Prompts::Sim);
    // The button asks for confirmation, reprocesses the bases and reloads. aguardar polls until
    // the grid grows by exactly one company.
    j->btnCarregarNovasEmpresas->click();
    EXPECT_TRUE(aguardar([&] { return j->modelo()->quantidadeEmpresas() == antes + 1; }))
        << "the new company never reached the grid";
    EXPECT_EQ(prompts.textos(), (std::vector<std::string>{"Confirma que o sistema deve processar as bases "
                                                          "selecionadas novamente e procurar por novas "
                                                          "empresas cadastradas?",
                                                          "Informações salvas com sucesso."}));
    const int l = j->modelo()->linhaDoNumero(nova);
    ASSERT_GE(l, 2);
    EXPECT_EQ(j->modelo()->texto(l, 0), QStringLiteral("11.444.777/0001-61"));
    EXPECT_EQ(j->modelo()->texto(l, 1), QStringLiteral("Não"));
    QStringList bases;
    // Base columns are 2, 4, 6, 8 and 10. After sorting, the two systems the company was
    // registered in read "PRINCIPAL" and the other three read "Nenhum resultado".
    for (int c = 2; c < 12; c += 2)
        bases << j->modelo()->texto(l, c);
    bases.sort();
    EXPECT_EQ(bases, (QStringList{"Nenhum resultado", "Nenhum resultado", "Nenhum resultado", "PRINCIPAL",
                                  "PRINCIPAL"}));
}

#endif
