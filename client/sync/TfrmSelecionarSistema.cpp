/*
 * Shows a read-only instruction text and one button each for KORA, LUVE and TANE. A click stores
 * that button's system name in fSistema and accepts the dialog; closing it any other way leaves
 * the name empty, which is how the caller tells that no choice was made.
 */
#include "client/sync/TfrmSelecionarSistema.h"

#include "client/widgets/GuardaUI.h"
#include "client/widgets/Janelas.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmSelecionarSistema::TfrmSelecionarSistema(QWidget* owner)
    : TDialogoVORA(owner, "frmSelecionarSistema", QStringLiteral("Selecionar Sistema"), Centro::Padrao) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setProperty("contextoAjuda", ContextoAjuda::Sincronizacao);

    mTexto = new QPlainTextEdit(this);
    mTexto->setObjectName(QStringLiteral("mTexto"));
    mTexto->setReadOnly(true);
    mTexto->setFrameShape(QFrame::NoFrame);
    // Frameless and never focused, so the text reads as a label rather than as a field.
    mTexto->setFocusPolicy(Qt::NoFocus);
    mTexto->setPlainText(QStringLiteral("Selecione o sistema com os dados do Cadastro de \n"
                                        "Empresas mais atualizados/corretos. Para uma \n"
                                        "eventual Sincronização Inicial.\n"
                                        "Qual o Sistema?"));
    mTexto->setAccessibleName(QStringLiteral("Instruções"));
    mTexto->setFixedSize(340, 84);
    {
        // The text area's background takes the window colour, so it blends into the dialog.
        QPalette p = mTexto->palette();
        p.setColor(QPalette::Base, palette().color(QPalette::Window));
        mTexto->setPalette(p);
    }

    auto* botoes = new QHBoxLayout;
    // Each button's lambda captures its own system name by value, so a click passes the name of
    // that button only.
    for (auto [b, nome] : {std::pair{&btnKORA, "KORA"}, {&btnLUVE, "LUVE"}, {&btnTANE, "TANE"}}) {
        *b = new QPushButton(QLatin1String(nome), this);
        (*b)->setObjectName(QStringLiteral("btn") + QLatin1String(nome));
        (*b)->setAutoDefault(false);
        botoes->addWidget(*b);
        const QString sistema = QLatin1String(nome);
        connect(*b, &QPushButton::clicked, this, GuardaUI::envolver([this, sistema] { escolher(sistema); }));
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mTexto);
    layout->addLayout(botoes);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

TfrmSelecionarSistema::~TfrmSelecionarSistema() = default;

void TfrmSelecionarSistema::escolher(const QString& sistema) {
    // Stored before accept, so the caller finds the name once exec returns.
    fSistema = sistema.toStdString();
    accept();
}
