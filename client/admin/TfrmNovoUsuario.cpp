/*
 * Builds the dialog that adds or changes a user: the constructor lays out the fields, hands them
 * to a TControleEdicao, then loads the server's groups and, when a record is given, its values. On
 * Salvar the fields are checked, copied into the record with the group read again from the server,
 * and sent as an insert or a change. Both buttons end through encerrar, which finishes the edit
 * tracking before the dialog closes with its result.
 */
#include "client/admin/TfrmNovoUsuario.h"

#include "client/admin/TCredenciaisLogin.h"
#include "client/admin/TValorServidor.h"
#include "client/server/TCM.h"
#include "client/widgets/GuardaUI.h"
#include "client/widgets/Montagem.h"
#include "client/widgets/TControleEdicao.h"
#include "model/ErroVORA.h"
#include "model/TUsuario.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The dialog, as Qt parent, owns each line edit; the object name and accessible name are set from
// the arguments.
QLineEdit* caixaNovoUsuario(QWidget* dono, const char* nome, const QString& rotulo) {
    auto* e = new QLineEdit(dono);
    e->setObjectName(QLatin1String(nome));
    e->setAccessibleName(rotulo);
    return e;
}

} // namespace

TfrmNovoUsuario::TfrmNovoUsuario(QWidget* owner, TUsuario* usuario, bool inserir)
    : TDialogoVORA(owner, "frmNovoUsuario", QStringLiteral("Usuário")), fUsuario(usuario), fInserir(inserir) {

    edNome = caixaNovoUsuario(this, "edNome", QStringLiteral("Nome"));
    edUsuario = caixaNovoUsuario(this, "edUsuario", QStringLiteral("Usuário"));
    edSenhs = caixaNovoUsuario(this, "edSenhs", QStringLiteral("Senha"));
    edSenhs->setEchoMode(QLineEdit::Password);
    edSenhs->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    // Only a change gets this hint, because btnSalvarClick demands a password only when inserting.
    if (!fInserir) edSenhs->setPlaceholderText(QStringLiteral("Em branco mantém a senha atual"));
    cbGrupos = new QComboBox(this);
    cbGrupos->setObjectName(QStringLiteral("cbGrupos"));
    cbGrupos->setAccessibleName(QStringLiteral("Grupo"));
    cbGrupos->setEditable(false);
    auto* botoes = Montagem::salvarCancelar(btnSalvar, btnCancelar, this);

    auto* campos = new QGridLayout;
    int linha = 0;
    // Each label takes its own row above its control, so the four pairs fill rows 0 to 7 of column
    // 0; setBuddy lets the label's mnemonic move focus to the control.
    for (auto [rotulo, controle] : {std::pair<const char*, QWidget*>{"Nome", edNome},
                                    {"Usuário", edUsuario},
                                    {"Senha", edSenhs},
                                    {"Grupo", cbGrupos}}) {
        auto* l = new QLabel(QString::fromUtf8(rotulo), this);
        l->setBuddy(controle);
        campos->addWidget(l, linha++, 0);
        campos->addWidget(controle, linha++, 0);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(campos);
    layout->addSpacing(8);
    layout->addLayout(botoes);
    setTabOrder(edNome, edUsuario);
    setTabOrder(edUsuario, edSenhs);
    setTabOrder(edSenhs, cbGrupos);
    setTabOrder(cbGrupos, btnSalvar);
    setTabOrder(btnSalvar, btnCancelar);
    // The width is fixed at 320 and the height at what the layout asks for, so the dialog cannot
    // be resized.
    setFixedSize(320, sizeHint().height());

    // Both buttons start enabled: the dialog is left only through one of them.
    fEdicao = new TControleEdicao(this, btnSalvar, btnCancelar);
    fEdicao->observar({edNome, edUsuario, edSenhs, cbGrupos});
    fEdicao->marcar();

    // Groups are loaded before the record's values so that the group lookup below has items to
    // match; if no description matches, findText gives -1 and no group stays selected, which
    // btnSalvarClick rejects.
    carregarGrupos();
    if (fUsuario) {
        cbGrupos->setCurrentIndex(cbGrupos->findText(QString::fromStdString(fUsuario->grupo().descricao()),
                                                     Qt::MatchExactly | Qt::MatchCaseSensitive));
        edNome->setText(QString::fromStdString(fUsuario->nome()));
        edSenhs->setText(QString::fromStdString(fUsuario->senha()));
        edUsuario->setText(QString::fromStdString(fUsuario->usuario()));
    }

    // Handlers run wrapped by GuardaUI::envolver, the path the ErroVORA thrown by btnSalvarClick
    // takes out of the click.
    connect(btnSalvar, &QPushButton::clicked, this, GuardaUI::envolver([this] { btnSalvarClick(); }));
    connect(btnCancelar, &QPushButton::clicked, this, GuardaUI::envolver([this] { btnCancelarClick(); }));
}

// A non-array reply leaves the combo empty. Otherwise each entry shows its description and carries
// its id as item data, with 1 passed as the fallback.
void TfrmNovoUsuario::carregarGrupos() {
    const auto grupos = CM->getCadastroMetodos()->getGrupos();
    cbGrupos->clear();
    if (!grupos.is_array()) return;
    for (const auto& g : grupos)
        cbGrupos->addItem(QString::fromStdString(TValorServidor::textoSemAspas(g, "descricao")),
                          TValorServidor::inteiro(g, "id", 1));
    // Index -1 leaves no group chosen until the record's group or the user picks one.
    cbGrupos->setCurrentIndex(-1);
}

// The checks run in field order and the first failing one throws, so nothing is written to the
// record or sent when any field is missing.
void TfrmNovoUsuario::btnSalvarClick() {
    if (edNome->text().isEmpty()) throw ErroVORA("Uma descrição deve ser informada.");
    if (edUsuario->text().isEmpty()) throw ErroVORA("Um usuário deve ser informado.");
    // The server keeps the stored password when a change carries none.
    if (fInserir && edSenhs->text().isEmpty()) throw ErroVORA("Uma senha deve ser informada.");
    if (cbGrupos->currentIndex() < 0) throw ErroVORA("Um Grupo deve ser selecionado.");

    fUsuario->setNome(edNome->text().toStdString());
    fUsuario->setUsuario(edUsuario->text().toStdString());
    fUsuario->setSenha(edSenhs->text().toStdString());
    // The group is fetched again by the id stored as item data, not rebuilt from the combo text.
    const auto grupo = CM->getCadastroMetodos()->getGrupoPorId(cbGrupos->currentData().toInt());
    // The whole group replaces the old one (reading appends permissions to the list).
    fUsuario->grupo().permissoes().Clear();
    fUsuario->grupo().fromJSON(grupo);
    // A new user takes the id that the server returns for the insert.
    if (fInserir)
        fUsuario->setId(CM->getCadastroMetodos()->inserirUsuario(fUsuario->toJSON()));
    else {
        CM->getCadastroMetodos()->alterarUsuario(fUsuario->toJSON());
        // An administrator who changed their own login or password goes on with the new ones.
        if (TCredenciaisLogin::doUsuarioCorrente(fUsuario->id()))
            TCredenciaisLogin::aceitas(fUsuario->usuario(), fUsuario->senha());
    }
    // This is reached only when the server calls above did not throw.
    encerrar(QDialog::Accepted);
}

void TfrmNovoUsuario::btnCancelarClick() {
    encerrar(QDialog::Rejected);
}

void TfrmNovoUsuario::encerrar(int resultado) {
    fEdicao->concluir();
    done(resultado);
}
