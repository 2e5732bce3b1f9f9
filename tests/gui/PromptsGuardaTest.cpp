/*
 * Tests the prompt layer. prompts() returns the current implementation, and PromptsRoteirizados
 * installs itself there for its lifetime. It records every box and answers from queued replies,
 * then restores the previous implementation when destroyed. GuardaUI runs handlers or wraps Qt
 * slots so that thrown exceptions become error boxes. PromptsQt shows real QMessageBox dialogs,
 * checked here with Qt's Portuguese translations installed.
 */
#include "client/widgets/GuardaUI.h"
#include "client/widgets/Prompts.h"
#include "client/widgets/PromptsQt.h"
#include "client/widgets/PromptsRoteirizados.h"
#include "client/widgets/TraducoesQt.h"
#include "model/ErroVORA.h"

#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

TEST(PromptsRoteirizados, RecordsEveryBoxAndAnswersFromTheQueue) {
    PromptsRoteirizados p;
    EXPECT_EQ(&prompts(), &p);
    // Replies are consumed in order: the first confirmar gets Nao, and the two entrada calls get
    // "Financeiro" and then a cancel.
    p.proximaResposta(Prompts::Nao);
    p.proximaEntrada(std::string("Financeiro"));
    p.proximaEntrada(std::nullopt);

    prompts().mensagem("um");
    EXPECT_EQ(prompts().confirmar("dois", true), Prompts::Nao);
    // With the reply queue empty, confirmar answers Sim.
    EXPECT_EQ(prompts().confirmar("três"), Prompts::Sim); // nothing queued: Yes
    std::string valor = "antes";
    EXPECT_TRUE(prompts().entrada("Descrição", "Digite:", valor));
    EXPECT_EQ(valor, "Financeiro");
    // A queued nullopt makes entrada return false and leaves valor untouched.
    EXPECT_FALSE(prompts().entrada("Descrição", "Digite:", valor));
    EXPECT_EQ(valor, "Financeiro");
    // caixaWin32 answers Ok and keeps its flags value as given.
    EXPECT_EQ(prompts().caixaWin32("cinco", "Título", 0x24), Prompts::Ok);

    // For entrada the recorded text is the prompt label, not the title.
    EXPECT_EQ(p.textos(), (std::vector<std::string>{"um", "dois", "três", "Digite:", "Digite:", "cinco"}));
    // confirmar called with true is recorded with flags 1.
    EXPECT_EQ(p.registros()[1].flags, 1u);
    EXPECT_EQ(p.registros()[5].titulo, "Título");
    EXPECT_EQ(p.registros()[5].flags, 0x24u);
}

TEST(PromptsRoteirizados, PutsThePreviousImplementationBack) {
    Prompts* antes = &prompts();
    {
        PromptsRoteirizados p;
        EXPECT_NE(&prompts(), antes);
    }
    // Destroying the scripted prompts put back the implementation that was active before.
    EXPECT_EQ(&prompts(), antes);
}

TEST(GuardaUI, ShowsTheFailureTextAndStopsTheHandler) {
    PromptsRoteirizados p;
    // The handler runs up to the failing call and no further.
    std::vector<int> passos;
    auto validar = [](bool ok) {
        // The thrown message is what GuardaUI shows as the error.
        if (!ok) throw ErroVORA("Informe a senha.");
    };
    EXPECT_FALSE(GuardaUI::executar([&] {
        passos.push_back(1);
        // The exception stops the lambda here, so step 2 never runs and executar returns false.
        validar(false);
        passos.push_back(2);
    }));
    EXPECT_EQ(passos, std::vector<int>{1});
    EXPECT_TRUE(GuardaUI::executar([&] {
        validar(true);
        passos.push_back(3);
    }));
    EXPECT_EQ(passos, (std::vector<int>{1, 3}));
    // A thrown value that is not an exception object still returns false but records an empty
    // message.
    EXPECT_FALSE(GuardaUI::executar([] { throw 42; }));
    EXPECT_EQ(p.erros(), (std::vector<std::string>{"Informe a senha.", ""}));
}

TEST(GuardaUI, WrapsSlotsSoNoExceptionReachesTheEventLoop) {
    PromptsRoteirizados p;
    QPushButton botao;
    int cliques = 0;
    // envolver catches what the slot throws, so the button's signal continues to the next
    // connected slot.
    QObject::connect(&botao, &QPushButton::clicked, &botao, GuardaUI::envolver([&] {
        ++cliques;
        throw ErroVORA("Erro na conexão com o servidor.");
    }));
    // The wrapped lambda may take the clicked signal's bool argument.
    QObject::connect(&botao, &QPushButton::clicked, &botao, GuardaUI::envolver([&](bool) { ++cliques; }));
    botao.click();
    // Both slots ran although the first one threw.
    EXPECT_EQ(cliques, 2);
    EXPECT_EQ(p.erros(), (std::vector<std::string>{"Erro na conexão com o servidor."}));

    bool disparou = false;
    QTimer::singleShot(0, &botao, GuardaUI::envolver([&] {
                           disparou = true;
                           throw std::runtime_error("tempo");
                       }));
    // The zero-delay timer only fires when events are processed.
    QCoreApplication::processEvents();
    EXPECT_TRUE(disparou);
    // A std::runtime_error shows its what() text.
    EXPECT_EQ(p.erros().back(), "tempo");
}

// The real boxes with Qt's translations installed as the program does at start: the standard
// buttons read in Portuguese.
TEST(PromptsQt, StandardButtonsReadInPortuguese) {
    // instalar returns false when no Qt translation files are found.
    ASSERT_TRUE(TraducoesQt::instalar()) << "no Qt translations on this system (scripts/setup installs them)";
    PromptsQt caixas;
    std::vector<QStringList> vistos;
    // Schedules a zero timer that fires once the box's modal loop is running. It records the box's
    // button texts, sorted and with & accelerators removed, and then clicks the wanted button.
    auto responder = [&vistos](QMessageBox::StandardButton qual) {
        QTimer::singleShot(0, [&vistos, qual] {
            auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!caixa) return;
            QStringList textos;
            for (const QAbstractButton* b : caixa->buttons())
                textos << QString(b->text()).remove(QLatin1Char('&'));
            textos.sort();
            vistos.push_back(textos);
            caixa->button(qual)->click();
        });
    };
    responder(QMessageBox::Yes);
    // confirmar with true shows a Cancelar button besides Sim and Não. The second call, with
    // false, does not.
    EXPECT_EQ(caixas.confirmar("Deseja continuar?", true, Prompts::Nao), Prompts::Sim);
    responder(QMessageBox::No);
    EXPECT_EQ(caixas.confirmar("Deseja continuar?", false, Prompts::Sim), Prompts::Nao);
    responder(QMessageBox::Ok);
    caixas.mensagem("Registro salvo.");
    // Translations are removed before comparing, so other tests see the untranslated texts.
    TraducoesQt::remover();
    EXPECT_EQ(vistos, (std::vector<QStringList>{{"Cancelar", "Não", "Sim"}, {"Não", "Sim"}, {"OK"}}));
}
