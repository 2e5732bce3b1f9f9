// The task catalogue: the accordion, each entry opening its editor, and the main menu's
// "Tarefas" button, inside the real main window against the reference server.
#include "AmbienteShell.h"

#include "client/app/TfrmLogin.h"
#include "client/tasks/TfrmListaTarefas.h"
#include "client/tasks/TfrmTarefaGenerica.h"
#include "client/widgets/RegistroJanelas.h"
#include "client/widgets/TBotaoImagem.h"
#include "client/widgets/TControleEdicao.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <set>

TEST(ListaTarefas, AcordeaoComNoMaximoUmGrupoAberto) {
    TfrmListaTarefas::registrar();
    TfrmListaTarefas c;
    c.show();
    // Joins the object names of the visible panels. With at most one group open, the result is
    // empty or a single name; two open groups would give a joined name that matches no step.
    const auto aberto = [&]() -> QString {
        QString r;
        for (QFrame* p : {c.pnlKora, c.pnlLuve, c.pnlMiro, c.pnlOutros})
            if (!p->isHidden()) r += p->objectName();
        return r;
    };
    EXPECT_EQ(aberto(), "") << "every group starts collapsed";
    EXPECT_EQ(c.PainelSelecionado, nullptr);
    // Each step clicks a header and names the only panel open afterwards. Clicking the open header
    // again collapses it, and clicking another header closes the current one, so Luve then Miro
    // leaves only pnlMiro.
    const struct {
        QPushButton* cabecalho;
        const char* depois;
    } passos[] = {
        {c.sbtnKora, "pnlKora"},     {c.sbtnKora, ""},   {c.sbtnLuve, "pnlLuve"}, {c.sbtnMiro, "pnlMiro"},
        {c.sbtnOutros, "pnlOutros"}, {c.sbtnOutros, ""},
    };
    for (const auto& p : passos) {
        p.cabecalho->click();
        EXPECT_EQ(aberto(), p.depois) << "after " << p.cabecalho->text().toStdString();
    }
    c.sbtnMiro->click();
    // With Miro open, FormShow must collapse every group and clear PainelSelecionado, so a shown
    // catalogue starts with all groups closed.
    c.FormShow();
    EXPECT_EQ(aberto(), "");
    EXPECT_EQ(c.PainelSelecionado, nullptr);
    EXPECT_EQ(c.windowTitle(), "Tarefas");
    EXPECT_EQ(c.contextoAjuda(), 1006);
    EXPECT_EQ(c.sbtnKora->text(), "KORA");
    EXPECT_EQ(c.sbtnLuve->text(), "LUVE");
    EXPECT_EQ(c.sbtnMiro->text(), "MIRO");
    EXPECT_EQ(c.sbtnOutros->text(), "Outros");
}

TEST(ListaTarefas, VinteEDuasEntradasNosSeusGrupos) {
    TfrmListaTarefas c;
    // The table is static; the catalogue instance only supplies the buttons built from it.
    const auto& entradas = TfrmListaTarefas::entradas();
    ASSERT_EQ(entradas.size(), 22u);
    std::set<TipoTarefa> tipos;
    QFrame* paineis[] = {c.pnlKora, c.pnlLuve, c.pnlMiro, c.pnlOutros};
    std::vector<std::string> habilitadas;
    for (const auto& e : entradas) {
        tipos.insert(e.tipo);
        // Each entry's botao is the object name of a button among the catalogue's children, and
        // grupo indexes the panels in the order Kora, Luve, Miro, Outros.
        auto* b = c.findChild<QPushButton*>(e.botao);
        ASSERT_NE(b, nullptr) << e.botao;
        EXPECT_EQ(b->parentWidget(), paineis[e.grupo]) << e.botao;
        EXPECT_EQ(b->text(), QString::fromUtf8(e.legenda));
        // Enabled buttons are collected by name; a disabled one must have a non-empty tooltip.
        if (b->isEnabled())
            habilitadas.push_back(e.botao);
        else
            EXPECT_FALSE(b->toolTip().isEmpty()) << e.botao;
    }
    // Every editor is in the build: an entry whose editor was left out of the link shows up here.
    std::sort(habilitadas.begin(), habilitadas.end());
    EXPECT_EQ(habilitadas, (std::vector<std::string>{
                               "sbtnBackup",
                               "sbtnCertidoesNegativas",
                               "sbtnComunicacaoEsocial",
                               "sbtnComunicacaoReinf",
                               "sbtnDownloadDistrDfes",
                               "sbtnDownloadDistribSatCte",
                               "sbtnDownloadDistribSatNfce",
                               "sbtnDownloadDistribSatNfcom",
                               "sbtnDownloadDistribSatNfe",
                               "sbtnDownloadDocCofre",
                               "sbtnDownloadGuiaFgts",
                               "sbtnDownloadGuiasDctfWeb",
                               "sbtnDownloadNfsePortalNacional",
                               "sbtnDownloadXmlsEsocial",
                               "sbtnDownloadsCompArrec",
                               "sbtnGeracaoInterlig",
                               "sbtnImportacaoCte",
                               "sbtnImportacaoNfcom",
                               "sbtnImportacaoNfe",
                               "sbtnImportacaoNfse",
                               "sbtnSincronizacao",
                               "sbtnTarefaExterna",
                           }));
    // 22 distinct types for 22 entries means no two entries share a task type.
    EXPECT_EQ(tipos.size(), 22u);
    // None of these task types may appear in the table.
    for (TipoTarefa semEntrada : {10001, 10003, 10005, 10012, 10016, 10018, 10019, 10026})
        EXPECT_EQ(tipos.count(semEntrada), 0u) << semEntrada;
    // Entries follow the table's order inside each group.
    auto* kora = c.pnlKora->layout();
    // The first and last widgets of the Kora panel's layout pin the table's order at both ends of
    // that group.
    EXPECT_EQ(kora->itemAt(0)->widget()->objectName(), "sbtnComunicacaoReinf");
    EXPECT_EQ(kora->itemAt(kora->count() - 1)->widget()->objectName(), "sbtnImportacaoNfse");
}

#ifdef VORA_COM_SERVIDOR
#include "tests/backend/ServidorTeste.h"

namespace {

// Each test runs inside a logged-in main window. SetUp builds the shell environment, restores the
// catalogue's own registration, starts a reference server on a local port, then logs in through
// the real startup path.
class ListaTarefasMenu : public AmbienteShell {
protected:
    void SetUp() override {
        AmbienteShell::SetUp();
        TfrmListaTarefas::registrar(); // another test may have replaced the catalogue's factory
        servidor = std::make_unique<ServidorTeste>(std::map<std::string, std::string>{}, true);
        entrar();
    }
    void TearDown() override {
        // Every open generic task editor has its edit ended before the main window is deleted. The
        // server is reset last, so it is still running during the shell's teardown.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* e = qobject_cast<TfrmTarefaGenerica*>(w)) e->edicao()->concluir();
        delete principal;
        AmbienteShell::TearDown();
        servidor.reset();
    }

    void entrar() {
        // Stores the loopback address and the server's port, with empty user and password and
        // automatic login off.
        gravar("127.0.0.1", QString::number(servidor->porta()), "", "", false);
        principal = new TfrmPrincipal;
        principal->argumentos = {"VORA"};
        // Queued with zero delay, so it runs inside the modal login dialog that startup opens. It
        // types the administrator's credentials and presses Return. If authentication failed, it
        // rejects the dialog so the modal loop ends instead of waiting for input.
        QTimer::singleShot(0, [] {
            auto* login = qobject_cast<TfrmLogin*>(QApplication::activeModalWidget());
            ASSERT_NE(login, nullptr);
            QTest::keyClicks(login->edUsuario, "admin");
            QTest::keyClicks(login->edSenha, ServidorTeste::senhaAdmin);
            QTest::keyClick(login->edSenha, Qt::Key_Return);
            if (!login->autenticado()) login->reject();
        });
        principal->show();
        // The startup timer is stopped and its handler called directly, so startup and the login
        // happen now, before entrar returns.
        principal->TimerInicio->stop();
        principal->TimerInicioTimer();
    }

    // Returns null when the click opened no catalogue, since it reads the guarded pointer.
    TfrmListaTarefas* abrirCatalogo() {
        frmMenuPrincipal->btnTarefas->click();
        return frmListaTarefas.data();
    }
    // The widget of the active MDI subwindow, or null when none is active.
    QWidget* ativa() const {
        auto* sub = principal->mdiArea->activeSubWindow();
        return sub ? sub->widget() : nullptr;
    }

    std::unique_ptr<ServidorTeste> servidor;
    TfrmPrincipal* principal = nullptr;
};

} // namespace

TEST_F(ListaTarefasMenu, UsaSoOTeclado) {
    // Activating the main window lets keyboard focus land on the catalogue's first header.
    principal->activateWindow();
    QApplication::setActiveWindow(principal);
    TfrmListaTarefas* c = abrirCatalogo();
    ASSERT_TRUE(c);
    // The first header has the focus; Enter opens its group.
    ASSERT_EQ(QApplication::focusWidget(), c->sbtnKora);
    QTest::keyClick(c->sbtnKora, Qt::Key_Return);
    EXPECT_EQ(c->PainelSelecionado, c->pnlKora);
    // Tab goes down the screen: the open group's entries, then the next header.
    std::vector<QString> vistos;
    // With Kora open, presses 1 to 12 walk its twelve entries and the 13th reaches the next
    // header. The indexes below check the first, the twelfth and the last stop.
    for (int i = 0; i < 13; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        vistos.push_back(QApplication::focusWidget()->objectName());
    }
    EXPECT_EQ(vistos.front(), "sbtnComunicacaoReinf");
    EXPECT_EQ(vistos[11], "sbtnImportacaoNfse");
    EXPECT_EQ(vistos.back(), "sbtnLuve");
    // Enter on an entry opens its editor.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    ASSERT_EQ(QApplication::focusWidget()->objectName(), "sbtnImportacaoNfse");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
    QWidget* editor = ativa();
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->windowTitle(), "Tarefas - Importação NFS-e");
    // The message argument is evaluated only when the check fails, so the first error is indexed
    // only when the list is non-empty.
    EXPECT_TRUE(prompts.erros().empty()) << prompts.erros()[0];
}

// Generic entries are those with no editor name. Each one gets a fresh catalogue and is clicked,
// and its generic editor is checked and closed before the next entry.
TEST_F(ListaTarefasMenu, CadaEntradaGenericaAbreOSeuEditor) {
    ASSERT_TRUE(frmMenuPrincipal);
    ASSERT_TRUE(frmMenuPrincipal->btnTarefas->isEnabled()) << "the administrator's Tarefas button";
    ASSERT_TRUE(frmMenuPrincipal->btnTarefas->isVisibleTo(frmMenuPrincipal));
    int abertos = 0;
    for (const auto& e : TfrmListaTarefas::entradas()) {
        if (e.editor) continue;
        ++abertos;
        TfrmListaTarefas* c = abrirCatalogo();
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(ativa(), c);
        EXPECT_EQ(principal->tituloAdicional(), "VORA - Tarefas");
        for (QFrame* p : {c->pnlKora, c->pnlLuve, c->pnlMiro, c->pnlOutros})
            EXPECT_TRUE(p->isHidden()) << "a fresh catalogue, every group collapsed";
        // A guarded pointer lets the test see the catalogue destroyed once its deferred deletion
        // runs.
        QPointer<TfrmListaTarefas> catalogo(c);
        c->findChild<QPushButton*>(e.botao)->click();
        ASSERT_TRUE(prompts.erros().empty()) << e.botao << ": " << prompts.erros().front();

        TfrmTarefaGenerica* editor = frmTarefaGenerica.data();
        ASSERT_NE(editor, nullptr) << e.botao;
        EXPECT_EQ(ativa(), editor) << e.botao;
        EXPECT_EQ(editor->tipoTarefa(), e.tipo);
        EXPECT_EQ(editor->windowTitle(), QString::fromUtf8(e.tituloEditor));
        EXPECT_EQ(editor->contextoAjuda(), e.contextoAjuda);
        EXPECT_EQ(principal->tituloAdicional(), "VORA - " + QString::fromUtf8(e.tituloEditor));
        EXPECT_EQ(editor->PainelEmpresas->isHidden(), !TfrmTarefaGenerica::possuiEmpresas(e.tipo)) << e.botao;
        // Opening the editor closed the catalogue.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(catalogo.isNull()) << e.botao;
        EXPECT_TRUE(frmListaTarefas.isNull());
        // Only the XMLs e-Social entry hides the base.
        EXPECT_EQ(editor->cbBases->isHidden(), e.tipo == 10025) << e.botao;
        EXPECT_EQ(editor->Base->isHidden(), e.tipo == 10025) << e.botao;
        EXPECT_TRUE(principal->fecharFilha(editor));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(frmTarefaGenerica.isNull());
    }
    // Twelve generic entries plus the ten specialised entries checked below make up the 22 in the
    // table.
    EXPECT_EQ(abertos, 12) << "the twelve entries of the generic editor";
}

// A task of type 10025 is added with its default description and stored on the server with an
// empty base; a second one is then refused.
TEST_F(ListaTarefasMenu, XmlsEsocialSemBaseEUmaSoTarefa) {
    TfrmListaTarefas* c = abrirCatalogo();
    ASSERT_NE(c, nullptr);
    c->sbtnLuve->click();
    c->findChild<QPushButton*>("sbtnDownloadXmlsEsocial")->click();
    TfrmTarefaGenerica* j = frmTarefaGenerica.data();
    ASSERT_NE(j, nullptr);
    j->btnAdicionar->click();
    EXPECT_EQ(j->edDescricao->text(), "Download XMLs Esocial");
    j->btnSalvar->click();
    ASSERT_TRUE(prompts.erros().empty()) << prompts.erros().front();
    // Reads the stored tasks straight from the server by type, independent of what the editor
    // shows.
    const auto lidas = servidor->get("TTarefaMetodos", "getTarefasPorTipo", {"10025"}).resultado();
    ASSERT_EQ(lidas.size(), 1u);
    EXPECT_EQ(lidas[0]["base"], "");
    // The second add ends in one error, and nothing is inserted.
    j->btnAdicionar->click();
    EXPECT_EQ(prompts.erros(), std::vector<std::string>{"Tarefa 'Download XMLs Esocial' é necessário o "
                                                        "cadastramento de apenas uma para todos os grupos."});
    EXPECT_FALSE(j->tarefaInserida());
}

TEST_F(ListaTarefasMenu, EntradaEspecializadaAbreOEditorRegistrado) {
    // The first specialised entry: a stand-in editor while the real one is not in the build.
    const TfrmListaTarefas::Entrada& e =
        *std::find_if(TfrmListaTarefas::entradas().begin(), TfrmListaTarefas::entradas().end(),
                      [](const auto& x) { return x.editor != nullptr; });
    // When no editor is registered under the entry's name, its button starts disabled. The test
    // then closes that catalogue and registers a factory that builds a QLabel named after the
    // editor, owned by the given parent. A newly opened catalogue must then show the button
    // enabled.
    const bool real = RegistroJanelas::existe(e.editor);
    QPointer<QWidget> substituto;
    if (!real) {
        TfrmListaTarefas* c = abrirCatalogo();
        ASSERT_NE(c, nullptr);
        EXPECT_FALSE(c->findChild<QPushButton*>(e.botao)->isEnabled());
        // Closing the catalogue and flushing its deletion makes the next click build a new
        // catalogue, created after the registration below.
        principal->fecharFilha(c);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        RegistroJanelas::registrar(e.editor, [&](QWidget* dono) -> QWidget* {
            substituto = new QLabel("editor", dono);
            substituto->setObjectName(e.editor);
            return substituto.data();
        });
    }
    TfrmListaTarefas* c = abrirCatalogo();
    auto* b = c->findChild<QPushButton*>(e.botao);
    EXPECT_TRUE(b->isEnabled());
    b->click();
    // The factory is removed right after the click, before any assertion could return early, so
    // later tests do not inherit it.
    if (!real) RegistroJanelas::registrar(e.editor, nullptr);
    ASSERT_TRUE(prompts.erros().empty()) << prompts.erros().front();
    ASSERT_NE(ativa(), nullptr);
    // The registry's live instance under the editor's name must be the window now active.
    EXPECT_EQ(RegistroJanelas::instancia(e.editor), ativa());
    if (!real) {
        EXPECT_EQ(ativa(), substituto.data());
    }
}

// Every specialised entry must open the editor registered under its name. Windows of another
// family are only recorded by object name.
TEST_F(ListaTarefasMenu, CadaEntradaEspecializadaAbreOSeuEditor) {
    std::vector<std::string> abertos;
    for (const auto& e : TfrmListaTarefas::entradas()) {
        if (!e.editor) continue;
        TfrmListaTarefas* c = abrirCatalogo();
        ASSERT_NE(c, nullptr);
        auto* b = c->findChild<QPushButton*>(e.botao);
        ASSERT_TRUE(b->isEnabled()) << e.botao;
        b->click();
        ASSERT_TRUE(prompts.erros().empty()) << e.botao << ": " << prompts.erros().front();
        ASSERT_NE(ativa(), nullptr) << e.botao;
        abertos.push_back(ativa()->objectName().toStdString());
        auto* editor = qobject_cast<TfrmTarefaGenerica*>(ativa());
        // Such a window is left open; only generic editors are checked in detail and closed.
        if (!editor) continue; // an editor of another family (synchronisation)
        EXPECT_EQ(editor->objectName(), e.editor);
        EXPECT_EQ(RegistroJanelas::instancia(e.editor), editor) << e.botao;
        EXPECT_EQ(editor->tipoTarefa(), e.tipo) << e.botao;
        EXPECT_EQ(editor->windowTitle(), QString::fromUtf8(e.tituloEditor)) << e.botao;
        EXPECT_EQ(editor->contextoAjuda(), e.contextoAjuda) << e.botao;
        EXPECT_NE(editor->contextoAjuda(), 0) << e.botao << ": every specialised editor has its help page";
        EXPECT_EQ(principal->tituloAdicional(), "VORA - " + QString::fromUtf8(e.tituloEditor));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(frmListaTarefas.isNull()) << e.botao;
        // The edit is ended first, and fecharFilha must then report the child closed.
        editor->edicao()->concluir();
        EXPECT_TRUE(principal->fecharFilha(editor)) << e.botao;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // In the catalogue's order.
    EXPECT_EQ(abertos, (std::vector<std::string>{
                           "frmTarefaDowloadDocumentosCofre",
                           "frmTarefaInterligacaoCtes",
                           "frmTarefaInterligacaoNfcom",
                           "frmTarefaInterligacaoDocumentos",
                           "frmTarefaInterligacaoNotaFiscalServico",
                           "frmTarefaBackup",
                           "frmTarefaDownloadComprArrecadacao",
                           "frmTarefaInterligacao",
                           "frmTarefaExterna",
                           "frmTarefaSincronizacao",
                       }));
}
#endif
