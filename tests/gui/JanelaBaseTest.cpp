/*
 * Checks the behaviour shared by the program's windows and dialogs: identity, font and
 * delete-on-close, FormShow run once per show of their own, and edit tracking through
 * TControleEdicao. Edits to watched fields enable save and cancel and make close or Escape fail
 * with a scripted error prompt until the edit is concluded. Dialogs are checked for each placement
 * mode: centred on the screen, centred on the owner, or left where they were moved.
 */
#include "client/app/TdmRecursos.h"
#include "client/widgets/PromptsRoteirizados.h"
#include "client/widgets/TControleEdicao.h"
#include "client/widgets/TDialogoVORA.h"
#include "client/widgets/TJanelaVORA.h"
#include "model/ErroVORA.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The error each refused close or Escape is expected to record in the scripted prompts.
const std::string recusaFechar = "Salve ou cancele as alterações para poder fechar esta janela.";

class JanelaEditora : public TJanelaVORA {
public:
    JanelaEditora() : TJanelaVORA(nullptr, "frmEditora", QStringLiteral("Editora"), 4242) {
        btnSalvar = new QPushButton(QStringLiteral("Salvar"), this);
        btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
        edDescricao = new QLineEdit(this);
        cbAtivo = new QCheckBox(this);
        memo = new QPlainTextEdit(this);
        // The edit controller is built on the save and cancel buttons, watches the three fields,
        // and is concluded so the window starts with nothing to save.
        auto* e = criarControleEdicao(btnSalvar, btnCancelar);
        e->observar({edDescricao, cbAtivo, memo});
        e->concluir();
    }
    void FormShow() override { ++mostras; }
    int mostras = 0;
    QPushButton* btnSalvar;
    QPushButton* btnCancelar;
    QLineEdit* edDescricao;
    QCheckBox* cbAtivo;
    QPlainTextEdit* memo;
};

class DialogoDeTeste : public TDialogoVORA {
public:
    explicit DialogoDeTeste(QWidget* dona, Centro centro)
        : TDialogoVORA(dona, "dlgTeste", QStringLiteral("Teste"), centro) {
        resize(120, 80);
    }
    void FormShow() override { ++mostras; }
    int mostras = 0;
};

} // namespace

TEST(JanelaBase, SetsIdentityAndRunsFormShowOncePerOwnShow) {
    TdmRecursos::abrirChave()->clear();
    // A TdmRecursos must exist so the shown window can become its TelaAtiva.
    TdmRecursos recursos(nullptr, false);
    QPointer<JanelaEditora> j = new JanelaEditora;
    EXPECT_EQ(j->objectName(), "frmEditora");
    EXPECT_EQ(j->windowTitle(), "Editora");
    EXPECT_EQ(j->contextoAjuda(), 4242);
    EXPECT_EQ(j->font().family(), "Tahoma");
    // Delete-on-close is why close followed by delivering DeferredDelete events leaves the
    // QPointer null below.
    EXPECT_TRUE(j->testAttribute(Qt::WA_DeleteOnClose));

    j->show();
    EXPECT_EQ(j->mostras, 1);
    EXPECT_EQ(recursos.TelaAtiva.data(), j.data());
    j->show(); // already visible: not a new show
    EXPECT_EQ(j->mostras, 1);
    j->hide();
    j->show();
    EXPECT_EQ(j->mostras, 2);

    EXPECT_TRUE(j->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(j.isNull());
}

TEST(JanelaBase, EditsEnableSaveAndRefuseClosingUntilSavedOrCancelled) {
    PromptsRoteirizados p;
    QPointer<JanelaEditora> j = new JanelaEditora;
    j->show();
    EXPECT_FALSE(j->btnSalvar->isEnabled());

    // Filling the fields is not an edit.
    {
        // Changes made while the carregando guard lives are loads, not edits, so save stays
        // disabled.
        auto carga = j->edicao()->carregando();
        j->memo->setPlainText(QStringLiteral("carregado"));
        j->edDescricao->setText(QStringLiteral("programa"));
    }
    EXPECT_FALSE(j->btnSalvar->isEnabled());
    EXPECT_TRUE(j->podeFechar());

    struct Caso {
        const char* nome;
        std::function<void(JanelaEditora&)> editar;
    };
    const std::vector<Caso> casos = {
        {"typing", [](JanelaEditora& w) { QTest::keyClick(w.edDescricao, Qt::Key_A); }},
        {"check box", [](JanelaEditora& w) { w.cbAtivo->click(); }},
        {"memo", [](JanelaEditora& w) { w.memo->appendPlainText(QStringLiteral("x")); }},
    };
    // Each case edits, checks the refusals, then concludes, so the next case starts with nothing
    // changed.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        c.editar(*j);
        EXPECT_TRUE(j->btnSalvar->isEnabled());
        EXPECT_TRUE(j->btnCancelar->isEnabled());
        EXPECT_FALSE(j->close());
        EXPECT_TRUE(j->isVisible());
        EXPECT_THROW(j->edicao()->verificarSairDoRegistro(), ErroVORA);
        j->edicao()->concluir();
        EXPECT_NO_THROW(j->edicao()->verificarSairDoRegistro());
    }
    // Only the refused close prompts: one error per case, while verificarSairDoRegistro throws
    // without prompting.
    EXPECT_EQ(p.erros(), std::vector<std::string>(casos.size(), recusaFechar));

    EXPECT_TRUE(j->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(j.isNull());
}

TEST(JanelaBase, DialogsRefuseTitleBarCloseAndEscapeWhileEditing) {
    PromptsRoteirizados p;
    QDialog d;
    auto* salvar = new QPushButton(QStringLiteral("Salvar"), &d);
    auto* cancelar = new QPushButton(QStringLiteral("Cancelar"), &d);
    auto* campo = new QLineEdit(&d);
    // The edit controller also works on a plain QDialog.
    auto* edicao = new TControleEdicao(&d, salvar, cancelar);
    edicao->observar(campo);
    edicao->concluir();
    d.show();

    QTest::keyClicks(campo, QStringLiteral("ab"));
    EXPECT_TRUE(edicao->editando());
    EXPECT_FALSE(d.close());
    // Escape rejects the dialog, which is refused like the close above, giving the second error.
    QTest::keyClick(&d, Qt::Key_Escape);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(p.erros(), (std::vector<std::string>{recusaFechar, recusaFechar}));

    edicao->concluir();
    QTest::keyClick(&d, Qt::Key_Escape);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Rejected);
}

// A dialog is centred on the screen or on the window it was opened from, or left where it was put
// (Qt's own placement); every show of its own runs FormShow once.
TEST(JanelaBase, DialogsArePlacedAsAskedAndRunFormShowOnEachShow) {
    QWidget dona;
    dona.setGeometry(40, 60, 300, 200);
    dona.show();
    using Centro = TDialogoVORA::Centro;
    for (const Centro centro : {Centro::Tela, Centro::JanelaDona, Centro::Padrao}) {
        SCOPED_TRACE(static_cast<int>(centro));
        DialogoDeTeste d(&dona, centro);
        d.move(5, 7);
        d.show();
        QPoint esperado(5, 7);
        // Tela and JanelaDona override the move to (5, 7); Padrao keeps it.
        if (centro == Centro::Tela) esperado = d.screen()->availableGeometry().center() - d.rect().center();
        if (centro == Centro::JanelaDona) esperado = dona.geometry().center() - d.rect().center();
        EXPECT_EQ(d.pos(), esperado);
        EXPECT_EQ(d.mostras, 1);
        d.hide();
        d.show();
        EXPECT_EQ(d.mostras, 2);
    }
}
