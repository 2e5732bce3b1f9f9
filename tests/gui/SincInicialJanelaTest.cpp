// The initial synchronisation window (one company's registration merged field by field) and the
// base selection dialog, against the reference server with its demo companies.
#include <gtest/gtest.h>

#ifdef VORA_COM_SERVIDOR
#include "model/ErroVORA.h"
#include "model/TSincCampos.h"
#include "tests/gui/SincAmbiente.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>

#include <map>

namespace {

// Suffixes of the listing's base columns: entry s is read as "base" + sufixos[s]. semTane uses 0
// for KORA and 1 for LUVE, and reads baseTA for TANE.
const char* const sufixos[] = {"KO", "LU", "TA", "WE", "MI"};

// SetUp leaves every demo base selected and processed, so the listing has a base result per system
// for each company.
class SincInicialJanela : public SincAmbiente {
protected:
    void SetUp() override {
        SincAmbiente::SetUp();
        prepararServidor();
    }

    // A base column holds a base name or one of the two placeholders. It counts as resolved only
    // when it is neither.
    static bool resolvida(const nlohmann::ordered_json& e, int s) {
        const std::string b = e[std::string("base") + sufixos[s]].get<std::string>();
        return b != "NENHUM*RESULTADO" && b != "MAIS*DE*1*RESULTADO";
    }
    // A company found in KORA and LUVE and not in TANE (`cpf`: an 11-digit number).
    static std::string semTane(bool cpf = false) {
        // The listing comes ordered by cnpj, so the same data always gives the same company. The
        // length test picks an 11-digit number when cpf is set and a 14-digit one otherwise. An
        // empty string means none matched, and each caller asserts against that.
        for (const auto& e : listagem()) {
            const std::string n = e["cnpj"].get<std::string>();
            if ((n.size() == 11) == cpf && resolvida(e, 0) && resolvida(e, 1) &&
                e["baseTA"] == "NENHUM*RESULTADO")
                return n;
        }
        return {};
    }

    // The server's record of `cnpj` in `sigla`.
    static nlohmann::ordered_json campos(const std::string& sigla, const std::string& cnpj) {
        // getCampos answers an array. The first record is used, and a null JSON stands for no
        // record.
        const auto r =
            CM->getTarefaMetodos()->getCampos(nlohmann::ordered_json{{"sigla", sigla}, {"cnpj", cnpj}});
        return r.empty() ? nlohmann::ordered_json() : r[0];
    }

    // Registered with modais.ignorar so the modal answerer leaves this dialog to the test.
    // processEvents lets it show and lay out before the test acts on it. The unique_ptr owns the
    // dialog.
    std::unique_ptr<TfrmSincInicial> abrirInicial(const std::string& sigla, const std::string& cnpj) {
        auto d = std::make_unique<TfrmSincInicial>(nullptr, sigla, cnpj);
        modais.ignorar(d.get());
        d->show();
        QApplication::processEvents();
        return d;
    }
    // Makes the cell current, then calls the grid's double-click handler directly.
    static void duploClique(TfrmSincInicial* d, int linha, int coluna) {
        d->GridOpcoes->setCurrentCell(linha, coluna);
        d->GridOpcoesDblClick();
    }
    // Types `texto` into the final cell of `linha` through its editor; returns the editor.
    static void digitar(TfrmSincInicial* d, int linha, const QString& texto) {
        d->GridOpcoes->setCurrentCell(linha, 0);
        duploClique(d, linha, TfrmSincInicial::colunaFinal);
        ASSERT_TRUE(d->edCampo->isVisible()) << linha;
        d->edCampo->setText(texto);
        d->edCampoExit();
    }
};

} // namespace

// Writes known dates and a registry type into the LUVE record, then opens with LUVE as base. The
// final column starts as a copy of LUVE's column 2, dates show as dd/mm/yyyy, and type 1 shows as
// "Cartório Registro". TANE lacks the company, so it shows "Nenhum Resultado." on row 1 and
// nothing below.
TEST_F(SincInicialJanela, ColumnsFromEachSystemAndTheBaseSystem) {
    const std::string cnpj = semTane();
    ASSERT_FALSE(cnpj.empty());
    // Dates and the registry kind of known values, written into the company's records first.
    auto registro = campos("LUVE", cnpj);
    registro["dataBaixa"] = 20240131;
    registro["dataAlteracaoOrgaoRegistro"] = 20230605;
    registro["tipoOrgaoRegistro"] = 1;
    const auto gravado = servidor->post("TTarefaMetodos", "propagarSincInicialPorEmpresa",
                                        nlohmann::ordered_json::array({registro}));
    // The server reports a failure with an "erro" key; the body is printed when it does.
    ASSERT_FALSE(gravado.resultado().contains("erro")) << gravado.corpo;
    auto d = abrirInicial("LUVE", cnpj);
    // The number with its separators: 14 digits as 00.000.000/0000-00.
    const QString mostrado = d->lbCnpj->text();
    // 14 digits plus four separators make 18 characters in the mask 00.000.000/0000-00. Removing
    // the digits leaves exactly "../-", and removing the rest gives back the cnpj.
    ASSERT_EQ(mostrado.size(), 18) << mostrado.toStdString();
    EXPECT_EQ(QString(mostrado).remove(QRegularExpression("[0-9]")), QStringLiteral("../-"));
    EXPECT_EQ(QString(mostrado).remove(QRegularExpression("[^0-9]")).toStdString(), cnpj);
    // Header cells are indented by four spaces. Column 1 is KORA, 2 LUVE, 3 TANE and 4 FINAL.
    EXPECT_EQ(d->texto(0, 0), QStringLiteral("    Campos"));
    EXPECT_EQ(d->texto(0, 1), QStringLiteral("    KORA"));
    EXPECT_EQ(d->texto(0, 3), QStringLiteral("    TANE"));
    EXPECT_EQ(d->texto(0, 4), QStringLiteral("    FINAL"));
    EXPECT_EQ(d->texto(15, 0), QStringLiteral("Estado"));
    EXPECT_EQ(d->texto(1, 3), QStringLiteral("Nenhum Resultado."));
    EXPECT_EQ(d->texto(2, 3), QString());
    const auto luve = campos("LUVE", cnpj);
    const auto kora = campos("KORA", cnpj);
    // Row 0 is the header, so grid row l shows campos()[l - 1].
    for (int l = 1; l < TfrmSincInicial::linhas; ++l) {
        const auto& campo = TfrmSincInicial::campos()[static_cast<size_t>(l - 1)];
        const std::string chave = campo.chave;
        const std::map<std::string, std::string> escritos = {{"dataBaixa", "31/01/2024"},
                                                             {"dataAlteracaoOrgaoRegistro", "05/06/2023"},
                                                             {"tipoOrgaoRegistro", "Cartório Registro"}};
        const auto escrito = escritos.find(chave);
        const std::string esperado =
            escrito != escritos.end() ? escrito->second : TClasseBase::textoDoValor(luve[chave]);
        EXPECT_EQ(d->texto(l, 4).toStdString(), esperado) << chave;
        EXPECT_EQ(d->texto(l, 2), d->texto(l, 4)) << chave;
        if (chave == "nome") {
            EXPECT_EQ(d->texto(l, 1).toStdString(), kora[chave].get<std::string>());
        }
    }
    // Colours: captions grey, final green.
    EXPECT_EQ(d->GridOpcoes->item(0, 2)->background().color(), QColor(0xA9, 0xA9, 0xA9));
    // Caption cells, in row 0 and column 0, are grey; final cells are green.
    EXPECT_EQ(d->GridOpcoes->item(5, 0)->background().color(), QColor(0xA9, 0xA9, 0xA9));
    EXPECT_EQ(d->GridOpcoes->item(5, 4)->background().color(), QColor(0x90, 0xEE, 0x90));
    // The text after << is built only when the check fails, so erros()[0] is read only when at
    // least one error exists.
    EXPECT_TRUE(prompts.erros().empty()) << prompts.erros()[0];
}

// LUVE is the base, and double clicks copy into the final column. A header cell copies its
// column's non-empty cells and a data cell its one value. An empty cell copies nothing and shows
// "Campo em branco.". TANE lacks the company, so it copies nothing from header or cell.
TEST_F(SincInicialJanela, CopyByDoubleClick) {
    const std::string cnpj = semTane();
    ASSERT_FALSE(cnpj.empty());
    auto d = abrirInicial("LUVE", cnpj);
    // A system without the company copies nothing.
    const QString nomeFinal = d->texto(3, 4);
    duploClique(d.get(), 0, 3);
    duploClique(d.get(), 3, 3);
    EXPECT_EQ(d->texto(3, 4), nomeFinal);
    // Row 1 of the final column still matches LUVE after the TANE clicks.
    EXPECT_EQ(d->texto(1, 4), d->texto(1, 2));
    // One cell.
    d->setTexto(16, 1, QStringLiteral("4833334444"));
    duploClique(d.get(), 16, 1);
    EXPECT_EQ(d->texto(16, 4), QStringLiteral("4833334444"));
    // An empty cell: "Campo em branco.", the final value stays.
    d->setTexto(17, 1, QString());
    const QString email = d->texto(17, 4);
    duploClique(d.get(), 17, 1);
    EXPECT_EQ(prompts.textos(), std::vector<std::string>{"Campo em branco."});
    EXPECT_EQ(d->texto(17, 4), email);
    // A whole column: non-empty cells only.
    d->setTexto(18, 1, QStringLiteral("www.kora.com.br"));
    // Row 5 gets a final value and is emptied in KORA, to show that the column copy skips blank
    // cells.
    d->setTexto(5, 4, QStringLiteral("Fantasia antiga"));
    d->setTexto(5, 1, QString());
    // A header double-click on KORA copies rows 18 and 3. Rows 5 and 17, blank in KORA, keep their
    // final values.
    duploClique(d.get(), 0, 1);
    EXPECT_EQ(d->texto(18, 4), QStringLiteral("www.kora.com.br"));
    EXPECT_EQ(d->texto(5, 4), QStringLiteral("Fantasia antiga"));
    EXPECT_EQ(d->texto(17, 4), email);
    EXPECT_EQ(d->texto(3, 4), d->texto(3, 1));
    // Column 0 does nothing.
    duploClique(d.get(), 3, 0);
    // Column 0 opens no editor either.
    EXPECT_FALSE(d->edCampo->isVisible());
}

// The editors laid over the final column are within a screen reader's reach, over their cells.
TEST_F(SincInicialJanela, ScreenReadersReachTheFinalColumnEditors) {
    const std::string cnpj = semTane();
    ASSERT_FALSE(cnpj.empty());
    auto d = abrirInicial("KORA", cnpj);
    const int final = TfrmSincInicial::colunaFinal;
    // The line editor opens over row 5 and the list editor over row 23. Each is reachable through
    // the accessibility tree, which alcancado walks without entering the table, and each lies
    // exactly on its cell's screen rectangle.
    duploClique(d.get(), 5, final);
    ASSERT_TRUE(d->edCampo->isVisible());
    EXPECT_TRUE(alcancado(d.get(), d->edCampo));
    EXPECT_EQ(naTela(d->edCampo), naTela(d->GridOpcoes, 5, final));
    d->edCampoExit();
    EXPECT_FALSE(d->edCampo->isVisible());
    duploClique(d.get(), 23, final);
    ASSERT_TRUE(d->cbOpcoes->isVisible());
    EXPECT_TRUE(alcancado(d.get(), d->cbOpcoes));
    EXPECT_EQ(naTela(d->cbOpcoes), naTela(d->GridOpcoes, 23, final));
    // hidePopup and processEvents close the list, and the editor hides with it.
    d->cbOpcoes->hidePopup();
    QApplication::processEvents();
    EXPECT_FALSE(d->cbOpcoes->isVisible());
}

// From the keyboard, Enter or F2 on the current cell does what a double click on it does: a
// system's value is copied, a final value is typed.
TEST_F(SincInicialJanela, EnterOrF2ActsAsADoubleClick) {
    const std::string cnpj = semTane();
    ASSERT_FALSE(cnpj.empty());
    auto d = abrirInicial("KORA", cnpj);
    const int final = TfrmSincInicial::colunaFinal;
    d->setTexto(5, 2, QStringLiteral("Fantasia do LUVE"));
    d->GridOpcoes->setCurrentCell(5, 2);
    // Return on a system cell copies it into FINAL. F2 on a final cell opens the editor, and
    // Return inside it commits.
    QTest::keyClick(d->GridOpcoes, Qt::Key_Return);
    EXPECT_EQ(d->texto(5, final), QStringLiteral("Fantasia do LUVE"));

    d->GridOpcoes->setCurrentCell(16, final);
    // Making a final cell current opens nothing by itself.
    EXPECT_FALSE(d->edCampo->isVisible());
    QTest::keyClick(d->GridOpcoes, Qt::Key_F2);
    ASSERT_TRUE(d->edCampo->isVisible());
    d->edCampo->setText(QStringLiteral("4833334444"));
    QTest::keyClick(d->edCampo, Qt::Key_Return);
    EXPECT_FALSE(d->edCampo->isVisible());
    EXPECT_EQ(d->texto(16, final), QStringLiteral("4833334444"));
}

// A value wider than its column is cut; resting the mouse on it shows it whole.
TEST_F(SincInicialJanela, ValuesTooWideForTheirColumnShowInATooltip) {
    const std::string cnpj = semTane();
    ASSERT_FALSE(cnpj.empty());
    auto d = abrirInicial("KORA", cnpj);
    const QString longo =
        QStringLiteral("Comércio de Materiais de Construção Serra Azul Ltda de Florianópolis");
    d->setTexto(4, 1, longo);
    // The long name is cut in KORA's column, so the tooltip carries it whole. The header cell fits
    // and gets none.
    EXPECT_EQ(dicaDaCelula(d->GridOpcoes, 4, 1), longo);
    EXPECT_EQ(dicaDaCelula(d->GridOpcoes, 0, 1), QString());
}

TEST_F(SincInicialJanela, EditorsLengthsAndTheRegistryType) {
    const std::string cnpj = semTane();
    ASSERT_FALSE(cnpj.empty());
    auto d = abrirInicial("KORA", cnpj);
    // "Estado" takes 2 characters: the editor stays open with what was typed.
    const QString estado = d->texto(15, 4);
    // Estado takes at most two characters. "SCX" raises the error naming the field, the limit and
    // the count; the editor stays open with the text while the cell keeps its old value. "PR" is
    // accepted and closes the editor.
    duploClique(d.get(), 15, 4);
    ASSERT_TRUE(d->edCampo->isVisible());
    EXPECT_EQ(d->edCampo->text(), estado);
    d->edCampo->setText(QStringLiteral("SCX"));
    GuardaUI::executar([&] { d->edCampoExit(); });
    EXPECT_EQ(prompts.erros(),
              std::vector<std::string>{
                  "No campo 'Estado' são permitidos no máximo '2' caracteres.\nTotal de caracteres: 3"});
    EXPECT_TRUE(d->edCampo->isVisible());
    EXPECT_EQ(d->edCampo->text(), QStringLiteral("SCX"));
    EXPECT_EQ(d->texto(15, 4), estado);
    d->edCampo->setText(QStringLiteral("PR"));
    d->edCampoExit();
    EXPECT_FALSE(d->edCampo->isVisible());
    EXPECT_EQ(d->texto(15, 4), QStringLiteral("PR"));
    // Characters, not bytes.
    digitar(d.get(), 14, QString(40, QChar(0x00E7)));
    // 40 copies of ç are 80 bytes in UTF-8 and are kept whole, so this row's length check counts
    // characters.
    EXPECT_EQ(d->texto(14, 4), QString(40, QChar(0x00E7)));

    // The registry type from its list.
    duploClique(d.get(), 23, 4);
    ASSERT_TRUE(d->cbOpcoes->isVisible());
    EXPECT_FALSE(d->edCampo->isVisible());
    // Item 2 of the registry-type list is "OAB". Choosing it and closing the list writes the cell
    // and hides the editor.
    d->cbOpcoes->setCurrentIndex(2);
    d->cbOpcoes->hidePopup();
    QApplication::processEvents();
    EXPECT_EQ(d->texto(23, 4), QStringLiteral("OAB"));
    EXPECT_FALSE(d->cbOpcoes->isVisible());
    // Then a single click on another final cell opens nothing.
    d->GridOpcoes->setCurrentCell(3, 4);
    EXPECT_FALSE(d->edCampo->isVisible());

    // An empty type fails the save before anything is sent.
    d->setTexto(23, 4, QString());
    prompts.limpar();
    d->btnSalvar->click();
    EXPECT_EQ(prompts.erros(), std::vector<std::string>{"Tipo Órgão Registro inválido."});
    EXPECT_FALSE(d->getSalvou());
}

TEST_F(SincInicialJanela, AddressGroupOf51CharactersIsRefused) {
    const std::string cnpj = semTane();
    ASSERT_FALSE(cnpj.empty());
    auto d = abrirInicial("KORA", cnpj);
    // Rows 6 to 9 make the address group: 10 + 30 + 6 + 5 = 51 characters, each field within its
    // own limit, so only the save refuses and the server record stays as it was. Cutting the last
    // field to 4 gives 50, which saves, reaches both KORA and LUVE, and marks the company for
    // synchronisation.
    digitar(d.get(), 6, QString(10, QLatin1Char('L')));
    digitar(d.get(), 7, QString(30, QLatin1Char('E')));
    digitar(d.get(), 8, QString(6, QLatin1Char('9')));
    digitar(d.get(), 9, QString(5, QLatin1Char('C')));
    // None of the four entries raised an error on its own.
    ASSERT_TRUE(prompts.erros().empty()) << prompts.erros()[0];
    const std::string antes = campos("KORA", cnpj)["endereco"].get<std::string>();
    d->btnSalvar->click();
    EXPECT_EQ(prompts.erros(),
              std::vector<std::string>{"O conjunto dos campo Endereço: 'Logradouro, Endereço, Número e "
                                       "Complemente' pode ter no máximo '50' caracteres.\nTotal de "
                                       "caracteres: 51"});
    EXPECT_FALSE(d->getSalvou());
    EXPECT_EQ(campos("KORA", cnpj)["endereco"], antes);
    // 50 is accepted and propagated to every system of the company.
    prompts.limpar();
    digitar(d.get(), 9, QString(4, QLatin1Char('C')));
    d->btnSalvar->click();
    ASSERT_TRUE(prompts.erros().empty()) << prompts.erros()[0];
    EXPECT_TRUE(d->getSalvou());
    EXPECT_EQ(prompts.textos(), std::vector<std::string>{"Dados propagados para todos os sistemas."});
    for (const char* sigla : {"KORA", "LUVE"}) {
        const auto r = campos(sigla, cnpj);
        EXPECT_EQ(r["endereco"], std::string(30, 'E')) << sigla;
        EXPECT_EQ(r["complemento"], "CCCC") << sigla;
    }
    // After the save the listing's row for the company has sincronizar "TRUE".
    EXPECT_EQ(linhaServidor(cnpj)["sincronizar"], "TRUE");
}

TEST_F(SincInicialJanela, DatesAndTypeRoundTrip) {
    const std::string cnpj = semTane();
    ASSERT_FALSE(cnpj.empty());
    const auto kora = campos("KORA", cnpj);
    auto d = abrirInicial("KORA", cnpj);
    // The server keeps dates as yyyymmdd integers and the grid shows dd/mm/yyyy; for 20230605 the
    // substrings give "05/06/2023". A zero dataBaixa shows empty. Typing 05/03/2026 saves 20260305
    // in both systems and leaves the other date and the type as they were.
    const std::string junta = std::to_string(kora["dataAlteracaoOrgaoRegistro"].get<int>());
    ASSERT_EQ(junta.size(), 8u);
    EXPECT_EQ(d->texto(21, 4).toStdString(),
              junta.substr(6, 2) + "/" + junta.substr(4, 2) + "/" + junta.substr(0, 4));
    EXPECT_EQ(kora["dataBaixa"], 0);
    EXPECT_EQ(d->texto(19, 4), QString());
    // A new date typed in the final column.
    digitar(d.get(), 19, QStringLiteral("05/03/2026"));
    d->btnSalvar->click();
    ASSERT_TRUE(prompts.erros().empty()) << prompts.erros()[0];
    for (const char* sigla : {"KORA", "LUVE"}) {
        const auto r = campos(sigla, cnpj);
        EXPECT_EQ(std::to_string(r["dataAlteracaoOrgaoRegistro"].get<int>()), junta) << sigla;
        EXPECT_EQ(r["dataBaixa"], 20260305) << sigla;
        EXPECT_EQ(r["tipoOrgaoRegistro"], kora["tipoOrgaoRegistro"]) << sigla;
    }
}

TEST_F(SincInicialJanela, BlankFieldQuestion) {
    const std::string cnpj = semTane();
    ASSERT_FALSE(cnpj.empty());
    auto d = abrirInicial("KORA", cnpj);
    // "Nome" empty while the systems have it: listed. "Motivo Baixa" (row 20) is never checked.
    d->setTexto(3, 4, QString());
    d->setTexto(20, 2, QStringLiteral("Encerrada"));
    prompts.proximaResposta(Prompts::Nao);
    const std::string antes = campos("LUVE", cnpj)["nome"].get<std::string>();
    d->btnSalvar->click();
    ASSERT_EQ(prompts.registros().size(), 1u);
    EXPECT_EQ(prompts.registros()[0].texto, "Nome\n\nCampos listados apresentam conteúdo, mas foram deixados "
                                            "em branco na coluna Final.\nConfirma?");
    EXPECT_EQ(prompts.registros()[0].titulo, "Sincronização Inicial");
    EXPECT_FALSE(d->getSalvou());
    EXPECT_EQ(campos("LUVE", cnpj)["nome"], antes);
}

// With TANE as base, row 1's placeholder is shown text, yet valor reads it as empty. Everything
// from row 2 down is copied from KORA. The blank-field question comes only if KORA or LUVE shows
// an inscription, and after Sim the inscription is saved empty in both.
TEST_F(SincInicialJanela, NoResultPlaceholderIsNoValue) {
    // A person (no state registration) missing from TANE, with TANE as the base system: the
    // final column starts with the placeholder only.
    std::string cnpj = semTane(true);
    // Falls back to a 14-digit company when no 11-digit one qualifies.
    if (cnpj.empty()) cnpj = semTane();
    ASSERT_FALSE(cnpj.empty());
    auto d = abrirInicial("TANE", cnpj);
    EXPECT_EQ(d->texto(1, 4), QStringLiteral("Nenhum Resultado."));
    EXPECT_EQ(d->valor(1, 4), QString());
    // Every field but the first copied from KORA, one by one.
    for (int l = 2; l < TfrmSincInicial::linhas; ++l)
        if (!d->texto(l, 1).isEmpty()) duploClique(d.get(), l, 1);
    ASSERT_EQ(d->texto(1, 4), QStringLiteral("Nenhum Resultado."));
    prompts.limpar();
    // Only KORA and LUVE may hold a state registration: the question names it only then.
    const bool temInscricao = !d->texto(1, 1).isEmpty() || !d->texto(1, 2).isEmpty();
    if (temInscricao) prompts.proximaResposta(Prompts::Sim);
    d->btnSalvar->click();
    ASSERT_TRUE(prompts.erros().empty()) << prompts.erros()[0];
    // Only a record of type tpWin32 counts as the question; other messages do not.
    const bool perguntou =
        !prompts.registros().empty() && prompts.registros()[0].tipo == PromptsRoteirizados::tpWin32;
    EXPECT_EQ(perguntou, temInscricao);
    if (perguntou) {
        // rfind from position 0 checks that the question starts with the field's name.
        EXPECT_EQ(prompts.registros()[0].texto.rfind("Inscrição Estadual\n\n", 0), 0u);
    }
    EXPECT_TRUE(d->getSalvou());
    for (const char* sigla : {"KORA", "LUVE"})
        EXPECT_EQ(campos(sigla, cnpj)["inscricaoEstadual"], "") << sigla;
}

// FILIAL and CONTABIL2 are saved off, so the dialog shows those two unchecked and the rest
// checked. Its "SISTEMA - BASE" items cover the same bases (the sorted compare ignores order),
// with WEXO first. Nenhuma then Salvar sends every base as "FALSE" and disables the list.
TEST_F(SincInicialJanela, BaseSelectionShowsTheSavedStateAndSendsEveryBase) {
    // Saved earlier: FILIAL of KORA and the TANE accounting base off.
    auto sel = todasAsBases();
    for (auto& e : sel)
        if (e["base"] == "FILIAL" || e["base"] == "CONTABIL2") e["sincronizar"] = "FALSE";
    CM->getTarefaMetodos()->inserirBasesSincronizacao(sel);

    TfrmSelecionarBasesListarNaSinc d;
    modais.ignorar(&d);
    d.show();
    QApplication::processEvents();
    std::vector<std::string> itens;
    for (int i = 0; i < d.clbBases->count(); ++i) {
        const QListWidgetItem* item = d.clbBases->item(i);
        itens.push_back(item->text().toStdString());
        const bool desligada = item->text().endsWith(QStringLiteral("FILIAL")) ||
                               item->text().endsWith(QStringLiteral("CONTABIL2"));
        EXPECT_EQ(item->checkState(), desligada ? Qt::Unchecked : Qt::Checked) << itens.back();
    }
    std::vector<std::string> esperados;
    for (const auto& e : sel)
        esperados.push_back(e["sistema"].get<std::string>() + " - " + e["base"].get<std::string>());
    std::sort(esperados.begin(), esperados.end());
    auto ordenados = itens;
    std::sort(ordenados.begin(), ordenados.end());
    EXPECT_EQ(ordenados, esperados);
    // Systems in the server's order.
    EXPECT_EQ(itens.front(), "WEXO - PRINCIPAL");

    d.btnNenhuma->click();
    d.btnSalvar->click();
    EXPECT_TRUE(d.getClicouNoSalvar());
    EXPECT_FALSE(d.clbBases->isEnabled());
    const auto salvas = CM->getTarefaMetodos()->getBasesSelecionadasSinc();
    EXPECT_EQ(salvas.size(), itens.size());
    for (const auto& e : salvas)
        EXPECT_EQ(vora::maiusculas(e["sincronizar"].get<std::string>()), "FALSE") << e.dump();
}

TEST_F(SincInicialJanela, BaseSelectionCancelSendsNothing) {
    const auto antes = CM->getTarefaMetodos()->getBasesSelecionadasSinc();
    // Ok and the title-bar close both leave the saved selection unchanged, even after Nenhuma
    // unchecked everything.
    for (bool tituloFechado : {false, true}) {
        TfrmSelecionarBasesListarNaSinc d;
        modais.ignorar(&d);
        d.show();
        QApplication::processEvents();
        d.btnNenhuma->click();
        if (tituloFechado)
            d.close();
        else
            d.btnOk->click();
        EXPECT_FALSE(d.getClicouNoSalvar());
        EXPECT_EQ(CM->getTarefaMetodos()->getBasesSelecionadasSinc(), antes);
    }
    // From the window: Cancel neither reprocesses nor reloads.
    TfrmTarefaSincronizacao* j = abrir();
    prompts.limpar();
    // Queued before the click, since the dialog opens modally inside it and only the modais timer
    // can answer it.
    modais.depois([](QWidget* w) { qobject_cast<TfrmSelecionarBasesListarNaSinc*>(w)->btnOk->click(); });
    j->bntSelecaoBases->click();
    EXPECT_TRUE(prompts.textos().empty());
    EXPECT_TRUE(modais.inesperados().empty());
}

// Smaller than the whole grid, the window keeps every control in view and the grid scrolls; an
// editor stays over its cell as the grid scrolls; wider, FINAL takes the free width.
TEST_F(SincInicialJanela, ResizableWithEveryControlShown) {
    const std::string cnpj = semTane();
    ASSERT_FALSE(cnpj.empty());
    const int final = TfrmSincInicial::colunaFinal;
    auto d = abrirInicial("KORA", cnpj);
    // The window fits the screen when opened. At 640×420 each control stays inside and the grid
    // gets both scroll bars. The editor on row 25 stays on its cell after the grid scrolls back to
    // the top left. At 1600×900 the final column stretches to the viewport's right edge, leaving
    // no horizontal bar.
    const QRect tela = d->screen()->availableGeometry();
    EXPECT_LE(d->width(), tela.width());
    EXPECT_LE(d->height(), tela.height());
    d->resize(640, 420);
    QApplication::processEvents();
    EXPECT_EQ(d->size(), QSize(640, 420));
    // Each control's rectangle, mapped into window coordinates, must lie inside the window.
    for (QWidget* w : std::initializer_list<QWidget*>{d->lbInfor, d->lbCnpj, d->GridOpcoes, d->btnSalvar})
        EXPECT_TRUE(d->rect().contains(QRect(w->mapTo(d.get(), QPoint(0, 0)), w->size())))
            << w->objectName().toStdString();
    EXPECT_TRUE(d->GridOpcoes->verticalScrollBar()->isVisible());
    EXPECT_TRUE(d->GridOpcoes->horizontalScrollBar()->isVisible());

    duploClique(d.get(), 25, final);
    ASSERT_TRUE(d->edCampo->isVisible());
    EXPECT_EQ(naTela(d->edCampo), naTela(d->GridOpcoes, 25, final));
    d->GridOpcoes->verticalScrollBar()->setValue(0);
    d->GridOpcoes->horizontalScrollBar()->setValue(0);
    EXPECT_EQ(naTela(d->edCampo), naTela(d->GridOpcoes, 25, final));
    // Escape drops the edit before the resize.
    QTest::keyClick(d->edCampo, Qt::Key_Escape);

    d->resize(1600, 900);
    QApplication::processEvents();
    EXPECT_EQ(d->GridOpcoes->columnViewportPosition(final) + d->GridOpcoes->columnWidth(final),
              d->GridOpcoes->viewport()->width());
    EXPECT_FALSE(d->GridOpcoes->horizontalScrollBar()->isVisible());
}

// A value refused in its editor stays with its cell: clicking another cell neither moves the
// editor's value there nor takes the focus from it, and the corrected value lands where it was
// typed.
TEST_F(SincInicialJanela, ARefusedValueStaysWithItsCell) {
    const std::string cnpj = semTane();
    ASSERT_FALSE(cnpj.empty());
    const int final = TfrmSincInicial::colunaFinal;
    // Tries both a real mouse click on row 3's final cell and a programmatic change of cell.
    // Neither moves the editor or its text off row 15. After the correction, "PR" lands on row 15
    // and row 3 is untouched. Saving with "SCX" still in the editor then refuses it once more and
    // keeps the editor open.
    for (bool clique : {true, false}) {
        SCOPED_TRACE(clique ? "mouse click" : "selection moved");
        auto d = abrirInicial("KORA", cnpj);
        d->activateWindow();
        const QString nome = d->texto(3, final);
        duploClique(d.get(), 15, final);
        ASSERT_TRUE(d->edCampo->isVisible());
        d->edCampo->setFocus();
        d->edCampo->setText(QStringLiteral("SCX"));
        QTest::keyClick(d->edCampo, Qt::Key_Return);
        ASSERT_EQ(prompts.erros().size(), 1u);
        if (clique)
            QTest::mouseClick(d->GridOpcoes->viewport(), Qt::LeftButton, {},
                              d->GridOpcoes->visualItemRect(d->GridOpcoes->item(3, final)).center());
        else
            d->GridOpcoes->setCurrentCell(3, final);
        EXPECT_TRUE(d->edCampo->isVisible());
        EXPECT_EQ(d->GridOpcoes->currentRow(), 15);
        EXPECT_EQ(d->edCampo->text(), QStringLiteral("SCX"));
        d->edCampo->setText(QStringLiteral("PR"));
        QTest::keyClick(d->edCampo, Qt::Key_Return);
        EXPECT_FALSE(d->edCampo->isVisible());
        EXPECT_EQ(d->texto(15, final), QStringLiteral("PR"));
        EXPECT_EQ(d->texto(3, final), nome);
        prompts.limpar();
        // Saving with a refused value still in its editor refuses it again and sends nothing.
        duploClique(d.get(), 15, final);
        d->edCampo->setText(QStringLiteral("SCX"));
        d->btnSalvar->click();
        EXPECT_EQ(prompts.erros().size(), 1u);
        EXPECT_FALSE(d->getSalvou());
        EXPECT_TRUE(d->edCampo->isVisible());
        QTest::keyClick(d->edCampo, Qt::Key_Escape);
        prompts.limpar();
    }
}

// Escape abandons the cell being edited, never the window; closing the window with composed
// final values asks first.
TEST_F(SincInicialJanela, EscapeAbandonsTheCellEditAndClosingAsks) {
    const std::string cnpj = semTane();
    ASSERT_FALSE(cnpj.empty());
    const int final = TfrmSincInicial::colunaFinal;
    // Escape inside the editor drops the typed text without a question. Once a value is composed,
    // Escape on the grid and the title-bar close each ask. No keeps the window and the value; Sim
    // closes it without saving. A fresh window with nothing composed closes on Escape silently.
    auto d = abrirInicial("KORA", cnpj);
    const QString estado = d->texto(15, final);
    duploClique(d.get(), 15, final);
    ASSERT_TRUE(d->edCampo->isVisible());
    d->edCampo->setText(QStringLiteral("PR"));
    QTest::keyClick(d->edCampo, Qt::Key_Escape);
    EXPECT_TRUE(d->isVisible());
    EXPECT_FALSE(d->edCampo->isVisible());
    EXPECT_EQ(d->texto(15, final), estado);
    EXPECT_TRUE(prompts.registros().empty());

    // A composed value: Escape and the title-bar close ask; No keeps the window and its values.
    digitar(d.get(), 15, QStringLiteral("PR"));
    const std::string pergunta =
        "Os valores compostos na coluna FINAL não foram salvos e serão descartados.\nConfirma?";
    for (bool escape : {true, false}) {
        prompts.limpar();
        prompts.proximaResposta(Prompts::Nao);
        if (escape)
            QTest::keyClick(d->GridOpcoes, Qt::Key_Escape);
        else
            d->close();
        ASSERT_EQ(prompts.registros().size(), 1u);
        EXPECT_EQ(prompts.registros()[0].texto, pergunta);
        EXPECT_EQ(prompts.registros()[0].titulo, "Sincronização Inicial");
        // 0x300 masks the default-button bits of the Win32 message-box flags, and 0x100 picks the
        // second button, No.
        EXPECT_EQ(prompts.registros()[0].flags & 0x300u, 0x100u) << "No is the default";
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(d->texto(15, final), QStringLiteral("PR"));
    }
    prompts.limpar();
    prompts.proximaResposta(Prompts::Sim);
    QTest::keyClick(d->GridOpcoes, Qt::Key_Escape);
    EXPECT_EQ(prompts.registros().size(), 1u);
    EXPECT_FALSE(d->isVisible());
    EXPECT_FALSE(d->getSalvou());

    // Nothing composed: Escape closes without a question.
    prompts.limpar();
    auto limpo = abrirInicial("KORA", cnpj);
    QTest::keyClick(limpo->GridOpcoes, Qt::Key_Escape);
    EXPECT_FALSE(limpo->isVisible());
    EXPECT_TRUE(prompts.registros().empty());
}

// What the operator typed that does not convert is refused in Portuguese, naming the field.
TEST(SincFormatos, ConversionFailuresNameTheField) {
    // dataDoCampo takes dd/mm/yyyy or ddmmyyyy with a two-digit day and month and a four-digit
    // year, and turns "" into 0. It refuses letters, impossible days such as 31/02 and short
    // forms, with a message naming the text and the field.
    struct Caso {
        const char* texto;
        int32_t data; // -1: refused
    };
    for (const Caso& c :
         {Caso{"05/03/2026", 20260305}, Caso{"05032026", 20260305}, Caso{"", 0}, Caso{"2026021a", -1},
          Caso{"31/02/2026", -1}, Caso{"5/3/2026", -1}, Caso{"05/03/26", -1}}) {
        SCOPED_TRACE(c.texto);
        // A case meant to convert that throws fails the -1 check in the catch. A case meant to
        // fail that converts fails the EXPECT_EQ against -1.
        try {
            EXPECT_EQ(FormatosSinc::dataDoCampo(QString::fromUtf8(c.texto), "Data Baixa"), c.data);
        } catch (const ErroVORA& e) {
            EXPECT_EQ(c.data, -1);
            EXPECT_EQ(std::string(e.what()),
                      std::string("'") + c.texto + "' não é uma data válida para o campo 'Data Baixa'.");
        }
    }
    // inteiroDoCampo likewise refuses "12a", naming the field in its message.
    EXPECT_EQ(FormatosSinc::inteiroDoCampo("42", "Código KORA"), 42);
    try {
        FormatosSinc::inteiroDoCampo("12a", "Código KORA");
        ADD_FAILURE() << "12a accepted";
    } catch (const ErroVORA& e) {
        EXPECT_EQ(std::string(e.what()), "'12a' não é um número inteiro válido para o campo 'Código KORA'.");
    }
}

TEST_F(SincInicialJanela, ABadDateIsRefusedInPortugueseBeforeSending) {
    const std::string cnpj = semTane();
    ASSERT_FALSE(cnpj.empty());
    const auto antes = campos("KORA", cnpj);
    auto d = abrirInicial("KORA", cnpj);
    // The bad date passes the editor, since digitar raises no error, and is refused only at save,
    // leaving the server record identical.
    digitar(d.get(), 19, QStringLiteral("2026021a"));
    d->btnSalvar->click();
    EXPECT_EQ(prompts.erros(),
              std::vector<std::string>{"'2026021a' não é uma data válida para o campo 'Data Baixa'."});
    EXPECT_FALSE(d->getSalvou());
    EXPECT_EQ(campos("KORA", cnpj), antes);
}

#endif
