/*
 * Lets the connected operator edit their own name, password, notification and sound settings, this
 * workstation's connection values and, for users with full permission, the server's systems
 * folder. carregar fills the controls from the current user, the task configuration read from the
 * server and the settings key while the edit controller is in its load state, so the change
 * handlers only adjust enabled states. After loading, each handler writes straight into the
 * current user's object and marks the window as edited. btnSalvarClick validates and sends the
 * folder, the workstation values and the user; btnCancelarClick reads the user back from the
 * server. Both end in encerrar, which closes the window through the shell.
 */
#include "client/admin/TfrmConfiguracoesGerais.h"

#include "client/admin/TCredenciaisLogin.h"
#include "client/admin/TReprodutorSom.h"
#include "client/admin/TValorServidor.h"
#include "client/admin/TfrmConfiguracaoSistema.h"
#include "client/app/TdmRecursos.h"
#include "client/messages/TPastaPrograma.h"
#include "client/server/TCM.h"
#include "client/tasks/TfrmSelecaoPastaServidor.h"
#include "client/widgets/GuardaUI.h"
#include "client/widgets/IShellVORA.h"
#include "client/widgets/Montagem.h"
#include "client/widgets/Prompts.h"
#include "client/widgets/RegistroJanelas.h"
#include "client/widgets/TControleEdicao.h"
#include "client/widgets/TGradeCadastro.h"
#include "model/ErroVORA.h"
#include "model/TUsuario.h"
#include "model/Tipos.h"

#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSettings>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

// Guarded pointer to the window, handed to the registry below; as a QPointer it turns null once
// the window is destroyed.
QPointer<TfrmConfiguracoesGerais> frmConfiguracoesGerais;

namespace {

const bool registradoTfrmConfiguracoesGerais = RegistroJanelas::registrarUnica<TfrmConfiguracoesGerais>(
    Janelas::ConfiguracoesGerais, frmConfiguracoesGerais);

// Line edit named for tests and accessibility. Password fields hide their text and set the mask
// character through the stylesheet.
QLineEdit* caixa(QWidget* dono, const char* nome, const QString& rotulo, bool senha = false) {
    auto* e = new QLineEdit(dono);
    e->setObjectName(QLatin1String(nome));
    e->setAccessibleName(rotulo);
    if (senha) {
        e->setEchoMode(QLineEdit::Password);
        e->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    }
    return e;
}

// The buddy makes the label's mnemonic move focus to the control.
QLabel* rotulo(QWidget* dono, const QString& texto, QWidget* controle) {
    auto* l = new QLabel(texto, dono);
    l->setBuddy(controle);
    return l;
}

// The message includes the rejected path, so the operator sees what was checked.
std::string caminhoInvalido(const std::string& caminho) {
    return "Caminho inválido para pasta dos sistemas.\nCaminho selecionado: '" + caminho + "'";
}

// Ids from idUsuarioAdmin through idUsuarioRobo, inclusive, are the built-in users.
bool usuarioPadrao(int32_t id) {
    return id >= idUsuarioAdmin && id <= idUsuarioRobo;
}

} // namespace

TfrmConfiguracoesGerais::TfrmConfiguracoesGerais(QWidget* owner)
    : TJanelaVORA(owner, Janelas::ConfiguracoesGerais, QStringLiteral("Minhas Configurações"),
                  ContextoAjuda::ConfiguracoesGerais) {
    setWindowFlags(windowFlags() & ~Qt::WindowMinimizeButtonHint);
    resize(760, 620);

    // --- the operator ---
    auto* gbUsuario = new QGroupBox(QStringLiteral("Usuário"), this);
    edNome = caixa(gbUsuario, "edNome", QStringLiteral("Nome"));
    chbAlterarSenha = Montagem::caixa("chbAlterarSenha", QStringLiteral("Alterar senha"), gbUsuario);
    edNovaSenha = caixa(gbUsuario, "edNovaSenha", QStringLiteral("Nova senha"), true);
    edSenhaAtualConfirmacao =
        caixa(gbUsuario, "edSenhaAtualConfirmacao", QStringLiteral("Senha atual"), true);
    // Both password fields stay disabled until chbAlterarSenha is ticked.
    edNovaSenha->setEnabled(false);
    edSenhaAtualConfirmacao->setEnabled(false);
    auto* lUsuario = new QGridLayout(gbUsuario);
    // Two lines, each control in reading order; the window's height goes to the sound list.
    lUsuario->addWidget(rotulo(gbUsuario, QStringLiteral("Nome"), edNome), 0, 0);
    // The name spans four columns, so it lines up with the four cells of the password row.
    lUsuario->addWidget(edNome, 0, 1, 1, 4);
    lUsuario->addWidget(chbAlterarSenha, 1, 0);
    lUsuario->addWidget(rotulo(gbUsuario, QStringLiteral("Nova senha:"), edNovaSenha), 1, 1);
    lUsuario->addWidget(edNovaSenha, 1, 2);
    lUsuario->addWidget(rotulo(gbUsuario, QStringLiteral("Senha atual:"), edSenhaAtualConfirmacao), 1, 3);
    lUsuario->addWidget(edSenhaAtualConfirmacao, 1, 4);

    // --- this workstation ---
    auto* gbConexao = new QGroupBox(QStringLiteral("Conexão"), this);
    chbEntrarAutomaticamente =
        Montagem::caixa("chbEntrarAutomaticamente", QStringLiteral("Entrar automaticamente"), gbConexao);
    edServidor = caixa(gbConexao, "edServidor", QStringLiteral("Endereço do servidor (IP)"));
    edPorta = caixa(gbConexao, "edPorta", QStringLiteral("Porta"));
    edPorta->setMaximumWidth(90);
    auto* lConexao = new QGridLayout(gbConexao);
    lConexao->addWidget(chbEntrarAutomaticamente, 0, 0);
    lConexao->addWidget(rotulo(gbConexao, QStringLiteral("Endereço do servidor (IP):"), edServidor), 0, 1);
    lConexao->addWidget(edServidor, 0, 2);
    lConexao->addWidget(rotulo(gbConexao, QStringLiteral("Porta:"), edPorta), 0, 3);
    lConexao->addWidget(edPorta, 0, 4);

    // --- notifications ---
    auto* gbNotificacoes = new QGroupBox(QStringLiteral("Notificações"), this);
    chbAtualizarSistemas = Montagem::caixa(
        "chbAtualizarSistemas",
        QStringLiteral("Atualizar sistemas automaticamente ao disponibilizar uma nova versão"),
        gbNotificacoes);
    cbNotificar =
        Montagem::caixa("cbNotificar", QStringLiteral("Habilitar notificações por Pop Up."), gbNotificacoes);
    edTempoNotificacao =
        caixa(gbNotificacoes, "edTempoNotificacao",
              QStringLiteral("Verificar se existem novas notificações a cada quantos minutos"));
    edTempoNotificacao->setMaximumWidth(70);
    // Enabled only while notifications are on; cbNotificarClick keeps it in step.
    edTempoNotificacao->setEnabled(false);
    auto* linhaTempo = new QHBoxLayout;
    linhaTempo->addWidget(rotulo(gbNotificacoes,
                                 QStringLiteral("Verificar se existem novas notificações a cada:"),
                                 edTempoNotificacao));
    linhaTempo->addWidget(edTempoNotificacao);
    linhaTempo->addWidget(new QLabel(QStringLiteral("minutos."), gbNotificacoes));
    linhaTempo->addStretch();

    btnEditarSistemasNotificacao =
        TGradeCadastro::botao(gbNotificacoes, "btnEditarSistemasNotificacao", QStringLiteral("^"),
                              QStringLiteral("Escolher os sistemas que devem me notificar"));
    gridSistemas =
        TGradeCadastro::criar(gbNotificacoes, "gridSistemas",
                              {QStringLiteral("Sistema"), QStringLiteral("Tipo de mensagem")}, {200, 150});
    gridSistemas->setAccessibleName(QStringLiteral("Sistemas que devem me notificar"));
    auto* linhaPares = new QHBoxLayout;
    linhaPares->addWidget(rotulo(gbNotificacoes, QStringLiteral("Sistemas que devem me notificar:"),
                                 btnEditarSistemasNotificacao));
    linhaPares->addWidget(btnEditarSistemasNotificacao);
    linhaPares->addStretch();

    gbSom = new QGroupBox(gbNotificacoes);
    gbSom->setObjectName(QStringLiteral("gbSom"));
    // The whole sound group follows cbNotificar, and the list and player inside it also follow
    // cbSom.
    gbSom->setEnabled(false);
    cbSom = Montagem::caixa("cbSom", QStringLiteral("Utilizar som"), gbSom);
    lbSons = new QListWidget(gbSom);
    lbSons->setObjectName(QStringLiteral("lbSons"));
    lbSons->setAccessibleName(QStringLiteral("Selecione um som"));
    lbSons->setEnabled(false);
    // Some sounds to choose from, not one row.
    lbSons->setMinimumHeight(4 * (lbSons->fontMetrics().height() + 4) + 2 * lbSons->frameWidth());
    mplayer = new TReprodutorSom(gbSom);
    mplayer->setObjectName(QStringLiteral("mplayer"));
    mplayer->setEnabled(false);
    auto* lSom = new QVBoxLayout(gbSom);
    lSom->addWidget(cbSom);
    lSom->addWidget(rotulo(gbSom, QStringLiteral("Selecione um som:"), lbSons));
    lSom->addWidget(lbSons, 1);
    lSom->addWidget(mplayer);

    auto* lNotificacoes = new QGridLayout(gbNotificacoes);
    lNotificacoes->addWidget(chbAtualizarSistemas, 0, 0, 1, 2);
    lNotificacoes->addWidget(cbNotificar, 1, 0);
    lNotificacoes->addLayout(linhaTempo, 2, 0);
    lNotificacoes->addLayout(linhaPares, 3, 0);
    lNotificacoes->addWidget(gridSistemas, 4, 0);
    // The sound group fills the second column from row 1 to row 4, beside the notification
    // controls.
    lNotificacoes->addWidget(gbSom, 1, 1, 4, 1);
    lNotificacoes->setRowStretch(4, 1);
    // Of the extra width, three fifths go to the first column and two fifths to the sound group.
    lNotificacoes->setColumnStretch(0, 3);
    lNotificacoes->setColumnStretch(1, 2);

    // --- the systems folder on the server (administrators) ---
    panelUnidade = new QWidget(this);
    panelUnidade->setObjectName(QStringLiteral("panelUnidade"));
    // Hidden until FormShow finds that the operator has full permission.
    panelUnidade->setVisible(false);
    mCaminho = new QPlainTextEdit(panelUnidade);
    mCaminho->setObjectName(QStringLiteral("mCaminho"));
    mCaminho->setAccessibleName(QStringLiteral("Caminho da pasta dos sistemas"));
    mCaminho->setReadOnly(true);
    mCaminho->setTabChangesFocus(true);
    mCaminho->setFixedHeight(44);
    // Shown as a link, so linkActivated fires on a click or from the keyboard once the label has
    // focus.
    lbEditarCaminho = new QLabel(QStringLiteral("<a href=\"#\">Editar</a>"), panelUnidade);
    lbEditarCaminho->setObjectName(QStringLiteral("lbEditarCaminho"));
    lbEditarCaminho->setAccessibleName(QStringLiteral("Editar o caminho da pasta dos sistemas"));
    lbEditarCaminho->setCursor(Qt::PointingHandCursor);
    lbEditarCaminho->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    lbEditarCaminho->setFocusPolicy(Qt::StrongFocus);
    auto* lUnidade = new QGridLayout(panelUnidade);
    lUnidade->setContentsMargins(0, 0, 0, 0);
    lUnidade->addWidget(rotulo(panelUnidade, QStringLiteral("Caminho da pasta dos sistemas:"), mCaminho), 0,
                        0, 1, 2);
    lUnidade->addWidget(mCaminho, 1, 0);
    lUnidade->addWidget(lbEditarCaminho, 1, 1, Qt::AlignTop);

    auto* botoes = Montagem::salvarCancelar(btnSalvar, btnCancelar, this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(gbUsuario);
    layout->addWidget(gbConexao);
    layout->addWidget(gbNotificacoes, 1);
    layout->addWidget(panelUnidade);
    layout->addLayout(botoes);

    QWidget* ordem[] = {edNome,
                        chbAlterarSenha,
                        edNovaSenha,
                        edSenhaAtualConfirmacao,
                        chbEntrarAutomaticamente,
                        edServidor,
                        edPorta,
                        chbAtualizarSistemas,
                        cbNotificar,
                        edTempoNotificacao,
                        btnEditarSistemasNotificacao,
                        gridSistemas,
                        cbSom,
                        lbSons,
                        mplayer->btnTocar,
                        mplayer->btnParar,
                        mCaminho,
                        lbEditarCaminho,
                        btnSalvar,
                        btnCancelar};
    // Chains each widget to the next: 20 widgets give 19 setTabOrder calls.
    for (size_t i = 1; i < std::size(ordem); ++i)
        setTabOrder(ordem[i - 1], ordem[i]);

    criarControleEdicao(btnSalvar, btnCancelar);
    // The window starts out unedited.
    edicao()->concluir();

    connect(edNome, &QLineEdit::textChanged, this, GuardaUI::envolver([this] { edNomeChange(); }));
    connect(cbNotificar, &QCheckBox::toggled, this, GuardaUI::envolver([this] { cbNotificarClick(); }));
    connect(cbSom, &QCheckBox::toggled, this, GuardaUI::envolver([this] { cbSomClick(); }));
    connect(chbAtualizarSistemas, &QCheckBox::toggled, this,
            GuardaUI::envolver([this] { chbAtualizarSistemasClick(); }));
    connect(edTempoNotificacao, &QLineEdit::textChanged, this,
            GuardaUI::envolver([this] { edTempoNotificacaoChange(); }));
    connect(lbSons, &QListWidget::currentRowChanged, this, GuardaUI::envolver([this] { lbSonsClick(); }));
    // Uses clicked rather than toggled, because clicked fires only on user action; the
    // setChecked(false) in the handler therefore does not call the handler again.
    connect(chbAlterarSenha, &QCheckBox::clicked, this,
            GuardaUI::envolver([this] { chbAlterarSenhaClick(); }));
    // These fields only mark the window as edited; their values are read when saving.
    for (QLineEdit* e : {edNovaSenha, edServidor, edPorta})
        connect(e, &QLineEdit::textChanged, this, GuardaUI::envolver([this] { editado(); }));
    connect(edSenhaAtualConfirmacao, &QLineEdit::textChanged, this,
            GuardaUI::envolver([this] { editado(); }));
    connect(chbEntrarAutomaticamente, &QCheckBox::toggled, this, GuardaUI::envolver([this] { editado(); }));
    connect(mCaminho, &QPlainTextEdit::textChanged, this, GuardaUI::envolver([this] { editado(); }));
    connect(btnEditarSistemasNotificacao, &QToolButton::clicked, this,
            GuardaUI::envolver([this] { btnEditarSistemasNotificacaoClick(); }));
    connect(lbEditarCaminho, &QLabel::linkActivated, this,
            GuardaUI::envolver([this] { lbEditarCaminhoClick(); }));
    connect(btnSalvar, &QPushButton::clicked, this, GuardaUI::envolver([this] { btnSalvarClick(); }));
    connect(btnCancelar, &QPushButton::clicked, this, GuardaUI::envolver([this] { btnCancelarClick(); }));
}

TfrmConfiguracoesGerais::~TfrmConfiguracoesGerais() = default;

// Every handler that touches the user goes through here, so with no one connected they throw
// instead of using a null user.
TUsuario& TfrmConfiguracoesGerais::usuario() {
    TUsuario* u = dmRecursos ? dmRecursos->usuarioCorrente() : nullptr;
    if (!u) throw ErroVORA("Nenhum usuário conectado.");
    return *u;
}

bool TfrmConfiguracoesGerais::carregando() const {
    return edicao()->emCarga();
}

// Changes made while the controls are being filled do not count as edits.
void TfrmConfiguracoesGerais::editado() {
    if (!carregando()) edicao()->marcar();
}

// Loads only on the first show, so edits survive hiding and showing the window; the folder panel's
// visibility is checked on every show.
void TfrmConfiguracoesGerais::FormShow() {
    if (!fCarregado) {
        fCarregado = true;
        carregar();
    }
    panelUnidade->setVisible(dmRecursos && dmRecursos->possuiPermissaoTotal());
}

void TfrmConfiguracoesGerais::carregar() {
    TUsuario& u = usuario();
    // The returned object is kept until the method ends; while it is held, carregando() makes the
    // handlers skip writing into the user.
    auto carga = edicao()->carregando();
    novaSenha.clear();
    // Each load starts from a fresh task configuration read from the server.
    configuracaoTarefa = std::make_unique<TConfiguracaoTarefa>();
    configuracaoTarefa->fromJSON(CM->getTarefaMetodos()->getConfiguracaoTarefa());
    // The sound list is filled before preencherSom, so the stored file name can be matched against
    // it.
    carregarSons();
    preencherPares();

    const TConfiguracao& c = u.configuracao();
    edNome->setText(QString::fromStdString(u.nome()));
    cbNotificar->setChecked(c.notificar());
    // setChecked emits toggled only when the value changes, so the handler is called directly to
    // bring the enabled states in line either way.
    cbNotificarClick();
    cbSom->setChecked(c.utilizarSom());
    cbSomClick();
    chbAtualizarSistemas->setChecked(c.atualizarSistemasQz());
    edTempoNotificacao->setText(QString::number(c.tempoVerificacaoNotificacao()));
    preencherSom(c.arquivoSom());

    // Server, port and automatic login are read from the settings key only when it opens without
    // error; otherwise those fields keep what they had.
    if (auto chave = TdmRecursos::abrirChave(); chave->status() == QSettings::NoError) {
        edServidor->setText(chave->value(QStringLiteral("servidor")).toString());
        edPorta->setText(chave->value(QStringLiteral("porta")).toString());
        chbEntrarAutomaticamente->setChecked(chave->value(QStringLiteral("auto_iniciar")).toBool());
    }
    mCaminho->setPlainText(QString::fromStdString(configuracaoTarefa->caminhoSistemas()));
    // Marks the load as finished, so the window starts out unedited.
    edicao()->concluir();
}

void TfrmConfiguracoesGerais::carregarSons() {
    lbSons->clear();
    // Lists only the .wav files in the program's "sons" folder, sorted by name without regard to
    // case.
    const QDir pasta(QDir(TPastaPrograma::caminho()).filePath(QStringLiteral("sons")));
    lbSons->addItems(pasta.entryList({QStringLiteral("*.wav")}, QDir::Files, QDir::Name | QDir::IgnoreCase));
}

void TfrmConfiguracoesGerais::preencherSom(const std::string& arquivoSom) {
    // The stored value may carry a folder (Windows or not): only its file name counts.
    const QString caminho = QString::fromStdString(arquivoSom);
    // Keeps what follows the last separator of either kind: "x/sons/a.wav" gives "a.wav", and a
    // value with no separator gives max(-1, -1) + 1 = 0, the whole string.
    const QString nome = caminho.mid(std::max(caminho.lastIndexOf('\\'), caminho.lastIndexOf('/')) + 1);
    int linha = -1;
    // The last matching row wins; an empty name or no match leaves -1, which clears the selection.
    for (int i = 0; i < lbSons->count() && !nome.isEmpty(); ++i)
        if (lbSons->item(i)->text() == nome) linha = i;
    lbSons->setCurrentRow(linha);
}

void TfrmConfiguracoesGerais::preencherPares() {
    // Shows the pairs stored on the user, one row per pair with the system's name and the message
    // type's text.
    const auto& pares = usuario().configuracao().sistemasNotificacao();
    if (pares.Count() == 0) {
        TGradeCadastro::esvaziar(gridSistemas);
        return;
    }
    TGradeCadastro::definirLinhas(gridSistemas, pares.Count());
    for (int i = 0; i < pares.Count(); ++i) {
        const TAtributoConfiguracao* p = pares.Get(i);
        TGradeCadastro::escrever(gridSistemas, i, 0, QString::fromStdString(p->nome()));
        TGradeCadastro::escrever(gridSistemas, i, 1, QString::fromStdString(p->getTipoTextual()));
    }
}

void TfrmConfiguracoesGerais::edNomeChange() {
    if (carregando()) return;
    // The name goes into the user object on every keystroke; it reaches the server only when
    // Salvar is pressed.
    usuario().setNome(edNome->text().toStdString());
    edicao()->marcar();
}

void TfrmConfiguracoesGerais::cbNotificarClick() {
    // The enabled states are set before the load check, so they also apply while carregar runs.
    edTempoNotificacao->setEnabled(cbNotificar->isChecked());
    gbSom->setEnabled(cbNotificar->isChecked());
    if (carregando()) return;
    usuario().configuracao().setNotificar(cbNotificar->isChecked());
    edicao()->marcar();
}

void TfrmConfiguracoesGerais::cbSomClick() {
    lbSons->setEnabled(cbSom->isChecked());
    mplayer->setEnabled(cbSom->isChecked());
    // Unticking the box also stops any preview that is playing.
    if (!cbSom->isChecked()) mplayer->parar();
    if (carregando()) return;
    usuario().configuracao().setUtilizarSom(cbSom->isChecked());
    edicao()->marcar();
}

void TfrmConfiguracoesGerais::chbAtualizarSistemasClick() {
    if (carregando()) return;
    usuario().configuracao().setAtualizarSistemasQz(chbAtualizarSistemas->isChecked());
    edicao()->marcar();
}

void TfrmConfiguracoesGerais::edTempoNotificacaoChange() {
    if (carregando()) return;
    int32_t minutos = 0;
    // Text that does not read as an integer is stored as 0; while the field is enabled, Salvar
    // then refuses it.
    if (!TValorServidor::lerInteiro(edTempoNotificacao->text().toStdString(), minutos)) minutos = 0;
    usuario().configuracao().setTempoVerificacaoNotificacao(minutos);
    edicao()->marcar();
}

void TfrmConfiguracoesGerais::lbSonsClick() {
    const QListWidgetItem* item = lbSons->currentItem();
    // The preview: Play plays the selected file.
    mplayer->abrir(
        item ? QDir(QDir(TPastaPrograma::caminho()).filePath(QStringLiteral("sons"))).filePath(item->text())
             : QString());
    // The preview is opened even during load; only the user's setting waits for a real selection.
    if (carregando() || !item) return;
    usuario().configuracao().setArquivoSom(item->text().toStdString());
    edicao()->marcar();
}

void TfrmConfiguracoesGerais::chbAlterarSenhaClick() {
    // For built-in users the tick is undone before the refusal, so the password fields stay
    // disabled.
    if (usuarioPadrao(usuario().id())) {
        chbAlterarSenha->setChecked(false);
        throw ErroVORA("Usuário padrão do sistema, senha não pode ser alterada.");
    }
    const bool alterar = chbAlterarSenha->isChecked();
    edNovaSenha->setEnabled(alterar);
    edSenhaAtualConfirmacao->setEnabled(alterar);
    // Unticked means no change: what was typed is not sent.
    if (!alterar) {
        edNovaSenha->clear();
        edSenhaAtualConfirmacao->clear();
    }
}

// The dialog writes the pairs into the user only on its Salvar. The grid is refilled and the
// window marked as edited either way.
void TfrmConfiguracoesGerais::btnEditarSistemasNotificacaoClick() {
    {
        TfrmConfiguracaoSistema dialogo(this);
        dialogo.exec();
    }
    preencherPares();
    edicao()->marcar();
}

void TfrmConfiguracoesGerais::lbEditarCaminhoClick() {
    // Cancel in the picker gives back the memo's text, which is checked like any choice.
    aplicarCaminhoEscolhido(selecionarPastaServidor(semQuebras(mCaminho->toPlainText()), false));
}

void TfrmConfiguracoesGerais::aplicarCaminhoEscolhido(const std::string& escolhido) {
    // Refuses any path that does not end in QZMARK plus one more character; the memo and the edit
    // state change only after that check.
    if (!terminaEmQzmark(escolhido)) throw ErroVORA(caminhoInvalido(escolhido));
    const std::string anterior = semQuebras(mCaminho->toPlainText());
    mCaminho->setPlainText(QString::fromStdString(escolhido));
    edicao()->marcar();
    // The restart notice appears only when the folder actually changed.
    if (escolhido != anterior) prompts().informacao(textoReiniciar);
}

// Compares the six characters before the last one, ignoring case: in a 10-character path, mid(3,
// 6) is tested, and anything shorter than 7 characters fails.
bool TfrmConfiguracoesGerais::terminaEmQzmark(const std::string& caminho) {
    const QString c = QString::fromStdString(caminho);
    if (c.size() < 7) return false;
    return c.mid(c.size() - 7, 6).toUpper() == QLatin1String("QZMARK");
}

// Strips carriage returns, line feeds and the Unicode line and paragraph separators, so the memo's
// text compares equal to the stored path.
std::string TfrmConfiguracoesGerais::semQuebras(const QString& texto) {
    QString t = texto;
    t.remove(QLatin1Char('\r'));
    t.remove(QLatin1Char('\n'));
    t.remove(QChar::LineSeparator);
    t.remove(QChar::ParagraphSeparator);
    return t.toStdString();
}

void TfrmConfiguracoesGerais::btnSalvarClick() {
    TUsuario& u = usuario();

    // 1. The systems folder, saved first; the server uses it after a restart.
    const std::string caminho = semQuebras(mCaminho->toPlainText());
    // The folder is validated and sent only when it differs from the configuration read at load.
    if (configuracaoTarefa && caminho != configuracaoTarefa->caminhoSistemas()) {
        // The folder must be at least 10 characters long and end as terminaEmQzmark requires.
        if (QString::fromStdString(caminho).size() < 10 || !terminaEmQzmark(caminho))
            throw ErroVORA(caminhoInvalido(caminho));
        const std::string anterior = configuracaoTarefa->caminhoSistemas();
        configuracaoTarefa->setCaminhoSistemas(caminho);
        try {
            CM->getTarefaMetodos()->alterarConfiguracaoTarefa(configuracaoTarefa->toJSON());
        } catch (...) {
            // Not saved: a retry must send it again.
            configuracaoTarefa->setCaminhoSistemas(anterior);
            throw;
        }
    }

    // 2. The checking interval, while notifications are on.
    if (edTempoNotificacao->isEnabled()) {
        // -1 marks text that could not be read: "abc" fails as not numeric, "3" fails the 5-minute
        // minimum and "5" passes.
        int32_t minutos = -1;
        if (!TValorServidor::lerInteiro(edTempoNotificacao->text().toStdString(), minutos)) minutos = -1;
        if (minutos == -1) throw ErroVORA(textoTempoNumerico);
        if (minutos < 5) throw ErroVORA(textoTempoMinimo);
    }

    // 3. The password rules; the new password reaches the server with the user (step 5).
    novaSenha = edNovaSenha->text().toStdString();
    const std::string senhaAtual = edSenhaAtualConfirmacao->text().toStdString();
    // An empty new password skips every password check, and the empty "senha" in step 5 keeps the
    // stored one.
    if (!novaSenha.empty()) {
        if (u.senha().empty())
            throw ErroVORA(
                "Não é possível alterar a senha.\nA senha atual é necessária para confirmar a alteração.");
        if (senhaAtual != u.senha())
            throw ErroVORA(
                "Não é possível alterar a senha.\nA senha atual fornecida pelo usuário não confere com a "
                "senha já cadastrada.");
        if (novaSenha == senhaAtual)
            throw ErroVORA(
                "A senha nova e a senha atual são iguais.\n Para alterar a senha, elas devem ser diferentes");
    }

    // 4. This workstation's values.
    auto chave = TdmRecursos::abrirChave();
    // Nothing is written when the key cannot be written or opened with an error; the save still
    // goes on.
    if (chave->isWritable() && chave->status() == QSettings::NoError) {
        // The flag is stored as 1 or 0.
        chave->setValue(QStringLiteral("auto_iniciar"), chbEntrarAutomaticamente->isChecked() ? 1 : 0);
        chave->setValue(QStringLiteral("servidor"), edServidor->text());
        chave->setValue(QStringLiteral("porta"), edPorta->text());
        chave->sync();
    }

    // 5. The user. An empty "senha" keeps the stored password; only once the server has taken
    // a new one does it replace the login's password here, on the connection and in the
    // remembered login (which the login always keeps, automatic or not).
    auto documento = u.toJSON();
    documento["senha"] = novaSenha;
    CM->getCadastroMetodos()->alterarUsuario(documento);
    if (!novaSenha.empty()) {
        TCredenciaisLogin::aceitas(std::string(), novaSenha);
        // The password fields are cleared only once the server has accepted the new password.
        edNovaSenha->clear();
        edSenhaAtualConfirmacao->clear();
    }

    // 6.
    encerrar();
}

void TfrmConfiguracoesGerais::btnCancelarClick() {
    TUsuario& u = usuario();
    // Read first: a failed reload leaves the edits in place rather than half of them gone.
    const auto documento = CM->getCadastroMetodos()->getUsuarioPorId(u.id());
    // The server never sends the password: the login's one stays, or no later change could be
    // confirmed.
    const std::string senhaLogin = u.senha();
    // Reading appends to the lists.
    u.configuracao().sistemasNotificacao().Clear();
    u.grupo().permissoes().Clear();
    // The server's copy replaces the edits made in the user object; the lists were cleared just
    // before.
    u.fromJSON(documento);
    u.setSenha(senhaLogin);
    encerrar();
}

// Stops the preview, marks the window unedited and asks the shell to close it.
void TfrmConfiguracoesGerais::encerrar() {
    mplayer->parar();
    edicao()->concluir();
    shell().fecharFilha(this);
}

// Closing the window in any way stops the preview before restaurarPrincipal runs.
void TfrmConfiguracoesGerais::FormClose() {
    mplayer->parar();
    restaurarPrincipal();
}
