// Every button a person can reach says what it does (its text, or a tooltip and an accessible
// name in the operator's words), in every window the registry can open and in the shell's own
// windows; every window's help context has its page; and the main menu works from the keyboard.
#include "MensagensAmbiente.h"

#include "client/app/FiltroAjuda.h"
#include "client/app/TfrmLogin.h"
#include "client/app/TfrmMenuPrincipal.h"
#include "client/app/TfrmPrincipal.h"
#include "client/app/TfrmTransicaoLogin.h"
#include "client/platform/VisualizadorAjuda.h"
#include "client/widgets/RegistroJanelas.h"
#include "client/widgets/TBotaoImagem.h"

#include <QAbstractButton>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QTest>
#include <QToolButton>

#ifdef VORA_COM_SERVIDOR

namespace {

// Buttons that Qt builds inside its own widgets (the grid's corner, a line edit's clear button).
bool interno(const QAbstractButton* b) {
    const QString classe = QLatin1String(b->metaObject()->className());
    return b->objectName().startsWith(QLatin1String("qt_")) ||
           classe == QLatin1String("QTableCornerButton") || classe == QLatin1String("QLineEditIconButton");
}

bool textoVisivel(const QAbstractButton* b) {
    if (b->text().trimmed().isEmpty()) return false;
    if (const auto* t = qobject_cast<const QToolButton*>(b))
        return t->icon().isNull() || t->toolButtonStyle() != Qt::ToolButtonIconOnly;
    return true;
}

// "janela: botão (classe)" for each button with neither text nor a tooltip and accessible name.
std::vector<std::string> botoesMudos(const QWidget* janela) {
    std::vector<std::string> mudos;
    for (const QAbstractButton* b : janela->findChildren<QAbstractButton*>()) {
        if (interno(b) || textoVisivel(b)) continue;
        if (!b->accessibleName().trimmed().isEmpty() && !b->toolTip().trimmed().isEmpty()) continue;
        mudos.push_back(janela->objectName().toStdString() + ": " + b->objectName().toStdString() + " (" +
                        b->metaObject()->className() + ")");
    }
    return mudos;
}

} // namespace

class Acessibilidade : public MensagensAmbiente {
protected:
    void SetUp() override {
        MensagensAmbiente::SetUp();
        // The administrator, so every button and panel is there.
        auto resposta = CM->getCadastroMetodos()->autenticaUsuario("admin", ServidorTeste::senhaAdmin);
        auto* u = new TUsuario;
        u->fromJSON(resposta);
        recursos->setUsuarioCorrente(u);
    }
};

TEST_F(Acessibilidade, EveryRegisteredWindowNamesItsButtons) {
    const auto nomes = RegistroJanelas::nomes();
    EXPECT_FALSE(nomes.empty());
    for (const std::string& nome : nomes) {
        SCOPED_TRACE(nome);
        QPointer<QWidget> janela = RegistroJanelas::criar(nome, nullptr);
        ASSERT_TRUE(janela);
        // Shown, so what a window builds when it first loads is walked too.
        janela->show();
        QCoreApplication::processEvents();
        EXPECT_EQ(botoesMudos(janela), std::vector<std::string>{});
        janela->close();
        delete janela.data();
        RegistroJanelas::esquecer(nome);
    }
}

// F1 opens the page of the window's help context: every window that has a context has its page.
TEST_F(Acessibilidade, EveryWindowWithAHelpContextHasItsPage) {
    VisualizadorAjuda::definirPasta(VORA_PASTA_AJUDA);
    auto conferir = [](const QWidget* janela) {
        const int contexto = FiltroAjuda::contextoDe(janela);
        if (contexto <= 0) return;
        EXPECT_TRUE(QFileInfo::exists(VisualizadorAjuda::pagina(contexto)))
            << janela->objectName().toStdString() << ": " << contexto;
    };
    for (const std::string& nome : RegistroJanelas::nomes()) {
        QPointer<QWidget> janela = RegistroJanelas::criar(nome, nullptr);
        ASSERT_TRUE(janela) << nome;
        conferir(janela);
        delete janela.data();
        RegistroJanelas::esquecer(nome);
    }
    TfrmPrincipal principal;
    TfrmLogin login(&principal);
    TfrmMenuPrincipal menu;
    for (const QWidget* janela :
         {static_cast<QWidget*>(&principal), static_cast<QWidget*>(&login), static_cast<QWidget*>(&menu)})
        conferir(janela);
    // The index every page links back to.
    EXPECT_TRUE(QFileInfo::exists(VisualizadorAjuda::pagina(1)));
    VisualizadorAjuda::definirPasta({});
}

TEST_F(Acessibilidade, TheShellsOwnWindowsNameTheirButtons) {
    TfrmPrincipal principal;
    TfrmLogin login(&principal);
    TfrmTransicaoLogin transicao(&principal, "ana", "x");
    auto* menu = new TfrmMenuPrincipal(&principal);
    menu->aplicarPermissoes();
    for (const QWidget* janela : {static_cast<QWidget*>(&principal), static_cast<QWidget*>(&login),
                                  static_cast<QWidget*>(&transicao)})
        EXPECT_EQ(botoesMudos(janela), std::vector<std::string>{}) << janela->objectName().toStdString();
    EXPECT_EQ(login.btnMaisConf->accessibleName(), "Servidor e porta");
}

TEST_F(Acessibilidade, TheMenuIsReachedAndPressedFromTheKeyboard) {
    TfrmMenuPrincipal menu;
    menu.show();
    // Tab goes through every button and both panels in reading order, starting at the first
    // one this build has a window for.
    std::vector<QString> ordem;
    QWidget* w = menu.btnTarefas;
    do {
        if (w->isVisibleTo(&menu) && (w->focusPolicy() & Qt::TabFocus)) ordem.push_back(w->objectName());
        w = w->nextInFocusChain();
    } while (w != menu.btnTarefas && menu.isAncestorOf(w));
    const std::vector<QString> esperado = {"btnTarefas",
                                           "btnUsuarios",
                                           "btnGrupos",
                                           "btnPermissoes",
                                           "btnPerfil",
                                           "panelMensagens",
                                           "lbAtualizarResumoMensagem",
                                           "panelAgendamentos",
                                           "btnLog",
                                           "btnSair"};
    EXPECT_EQ(ordem, esperado);
    QWidget* primeiro = nullptr;
    for (const QString& nome : esperado) {
        auto* c = menu.findChild<QWidget*>(nome);
        if (!primeiro && c->isEnabled()) primeiro = c;
    }
    EXPECT_EQ(menu.focusWidget(), primeiro);
    EXPECT_EQ(menu.panelMensagens->accessibleName(), "Mensagens");
    EXPECT_EQ(menu.panelAgendamentos->accessibleName(), "Agendamentos");

    // Enter on an image button presses it; Space on the messages panel opens the messages.
    QTest::keyClick(menu.btnLog, Qt::Key_Return);
    EXPECT_NE(RegistroJanelas::instancia(Janelas::Log), nullptr);
    QTest::keyClick(menu.panelMensagens, Qt::Key_Space);
    EXPECT_NE(RegistroJanelas::instancia(Janelas::Mensagens), nullptr);
    for (const char* nome : {Janelas::Log, Janelas::Mensagens})
        delete RegistroJanelas::instancia(nome);
}

#endif
