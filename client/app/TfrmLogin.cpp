/*
 * Builds and runs the login dialog: user and password, a "Lembrar" option, and a collapsible panel
 * for server, port and HTTPS. On creation, the stored settings fill the fields and configure the
 * connection. Entering saves the settings and validates the fields, then runs the transition
 * dialog that performs the authentication. When the certificate is unknown, it asks the operator
 * once whether to trust it and then tries again. On success, the tray tooltip tells whether the
 * link is encrypted, the resources module loads the poller, and the dialog is accepted. With
 * "Lembrar" stored, a single-shot timer enters automatically after the first show.
 */
#include "client/app/TfrmLogin.h"

#include "client/app/TConfiancaServidor.h"
#include "client/app/TdmRecursos.h"
#include "client/app/TfrmTransicaoLogin.h"
#include "client/platform/ProtecaoSenha.h"
#include "client/server/TCM.h"
#include "client/widgets/GuardaUI.h"
#include "client/widgets/IconesVORA.h"
#include "client/widgets/Prompts.h"
#include "client/widgets/TBotaoImagem.h"
#include "model/ErroVORA.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace {

// The port of a text: its integer value, `padrao` when it is not a number.
int portaDe(const QString& texto, int padrao) {
    // For example, "8080" gives 8080, while "" or "80a" give the fallback; the range of the number
    // is not checked.
    bool ok = false;
    const int p = texto.toInt(&ok);
    return ok ? p : padrao;
}

// Does nothing without a connection object. Over HTTPS, the pin stored for this exact server and
// port is applied; otherwise an empty pin replaces any previous one.
void definirConexao(const QString& servidor, int porta, bool https) {
    if (!CM) return;
    CM->DSRestConnection1().setHost(servidor.toStdString());
    CM->DSRestConnection1().setPort(porta);
    CM->DSRestConnection1().setHttps(https);
    QString pino;
    if (https) {
        auto chave = TdmRecursos::abrirChave();
        pino = TConfiancaServidor::pinoGuardado(*chave, servidor, porta);
    }
    CM->DSRestConnection1().setPinoChave(pino.toStdString());
}

QLabel* rotulo(QWidget* pai, const QString& texto, const QRect& r) {
    auto* l = new QLabel(texto, pai);
    l->setGeometry(r);
    QFont f = l->font();
    f.setPixelSize(13);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("color: #404040;"));
    return l;
}

QLineEdit* caixa(QWidget* pai, const char* nome, const QRect& r) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    e->setGeometry(r);
    QFont f = e->font();
    f.setPixelSize(14);
    e->setFont(f);
    return e;
}

} // namespace

TfrmLogin::TfrmLogin(QWidget* owner) : QDialog(owner) {
    setObjectName(QLatin1String(Janelas::Login));
    setWindowTitle(QStringLiteral("VORA"));
    // Read by the help filter when F1 is pressed while this dialog has the focus.
    setProperty("contextoAjuda", contextoAjuda);
    setModal(true);
    // Only the title and the close button remain: no minimise, maximise or resize.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xF7, 0xF7, 0xF7));
    setPalette(pal);

    // Band with the program's mark.
    auto* marca = new QLabel(this);
    marca->setObjectName(QStringLiteral("lbMarca"));
    marca->setGeometry(0, 0, 340, 46);
    marca->setAutoFillBackground(true);
    marca->setStyleSheet(QStringLiteral("background:#3C3F41; color:white; padding-left:52px;"));
    QFont fm = marca->font();
    fm.setPixelSize(20);
    fm.setBold(true);
    marca->setFont(fm);
    marca->setText(QStringLiteral("VORA"));
    auto* logo = new QLabel(this);
    logo->setGeometry(12, 7, 32, 32);
    logo->setPixmap(IconesVORA::imagem(IconesVORA::BandejaNormal, 32));

    rotulo(this, QStringLiteral("Usuário"), QRect(20, 56, 200, 18));
    edUsuario = caixa(this, "edUsuario", QRect(20, 75, 220, 28));
    rotulo(this, QStringLiteral("Senha"), QRect(20, 110, 200, 18));
    edSenha = caixa(this, "edSenha", QRect(20, 129, 220, 28));
    edSenha->setEchoMode(QLineEdit::Password);
    // 42 is the character code of '*', which is shown instead of the style's own mask character.
    edSenha->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));

    chbLembrar = new QCheckBox(QStringLiteral("Lembrar"), this);
    chbLembrar->setObjectName(QStringLiteral("chbLembrar"));
    chbLembrar->setGeometry(20, 166, 120, 22);

    btnEntrar = new TBotaoImagem(this);
    btnEntrar->setObjectName(QStringLiteral("btnEntrar"));
    btnEntrar->setToolTip(QStringLiteral("Entrar"));
    btnEntrar->setImagens(IconesVORA::imagem(IconesVORA::Porta, 56),
                          IconesVORA::imagem(IconesVORA::Porta, 56, true));
    btnEntrar->setCorFundoQuente(QColor(0, 128, 128, 40));
    btnEntrar->setGeometry(254, 72, 72, 88);
    btnEntrar->setText(QStringLiteral("Entrar"));

    btnMaisConf = new TBotaoImagem(this);
    btnMaisConf->setObjectName(QStringLiteral("btnMaisConf"));
    btnMaisConf->setToolTip(QStringLiteral("Servidor e porta"));
    btnMaisConf->setAccessibleName(QStringLiteral("Servidor e porta"));
    btnMaisConf->setImagens(IconesVORA::imagem(IconesVORA::SetaBaixo, 24),
                            IconesVORA::imagem(IconesVORA::SetaBaixo, 24, true));
    btnMaisConf->setGeometry(290, 166, 32, 32);
    btnMaisConf->setFocusPolicy(Qt::NoFocus);

    auto* linha = new QFrame(this);
    linha->setGeometry(20, 210, 300, 1);
    linha->setStyleSheet(QStringLiteral("background:#D0D0D0;"));
    rotulo(this, QStringLiteral("Servidor"), QRect(20, 218, 200, 18));
    edServidor = caixa(this, "edServidor", QRect(20, 237, 210, 28));
    edServidor->setFocusPolicy(Qt::ClickFocus); // skipped by Tab
    rotulo(this, QStringLiteral("Porta"), QRect(240, 218, 80, 18));
    edPorta = caixa(this, "edPorta", QRect(240, 237, 80, 28));
    edPorta->setFocusPolicy(Qt::ClickFocus);

    chbHttps = new QCheckBox(QStringLiteral("Conexão segura (HTTPS)"), this);
    chbHttps->setObjectName(QStringLiteral("chbHttps"));
    chbHttps->setGeometry(20, 268, 180, 22);
    chbHttps->setFocusPolicy(Qt::ClickFocus);
    // Shown only for a plain connection to a non-loopback server. It shares the row with the
    // forget button, which appears only over HTTPS, so at most one of the two is visible.
    lbSemCriptografia = rotulo(this, QStringLiteral("Sem criptografia"), QRect(200, 268, 125, 22));
    lbSemCriptografia->setObjectName(QStringLiteral("lbSemCriptografia"));
    lbSemCriptografia->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lbSemCriptografia->setStyleSheet(QStringLiteral("color: #B00020; font-weight: bold;"));
    lbSemCriptografia->setToolTip(QStringLiteral(
        "A conexão com este servidor não é criptografada: usuário e senha trafegam sem proteção na rede."));
    lbSemCriptografia->setAccessibleName(lbSemCriptografia->toolTip());
    lbSemCriptografia->hide();
    btnEsquecerCertificado = new QPushButton(QStringLiteral("Esquecer certificado"), this);
    btnEsquecerCertificado->setObjectName(QStringLiteral("btnEsquecerCertificado"));
    btnEsquecerCertificado->setGeometry(196, 266, 128, 26);
    btnEsquecerCertificado->setFocusPolicy(Qt::ClickFocus);
    btnEsquecerCertificado->setToolTip(QStringLiteral(
        "Esquece o certificado aceito para este servidor; a próxima entrada pergunta de novo."));
    btnEsquecerCertificado->hide();

    TimerEntrarAutomaticamente = new QTimer(this);
    TimerEntrarAutomaticamente->setObjectName(QStringLiteral("TimerEntrarAutomaticamente"));
    // The automatic attempt fires 300 ms after the first show, from the event loop, once the
    // dialog is on screen.
    TimerEntrarAutomaticamente->setInterval(300);
    TimerEntrarAutomaticamente->setSingleShot(true);

    connect(btnEntrar, &QAbstractButton::clicked, this, GuardaUI::envolver([this] { btnEntrarClick(); }));
    connect(btnMaisConf, &QAbstractButton::clicked, this, GuardaUI::envolver([this] { btnMaisConfClick(); }));
    connect(btnEsquecerCertificado, &QAbstractButton::clicked, this,
            GuardaUI::envolver([this] { btnEsquecerCertificadoClick(); }));
    // Any change of protocol, server or port re-evaluates the warning and the forget button.
    connect(chbHttps, &QCheckBox::toggled, this, [this] { atualizarSeguranca(); });
    connect(edServidor, &QLineEdit::textChanged, this, [this] { atualizarSeguranca(); });
    connect(edPorta, &QLineEdit::textChanged, this, [this] { atualizarSeguranca(); });
    connect(TimerEntrarAutomaticamente, &QTimer::timeout, this,
            GuardaUI::envolver([this] { TimerEntrarAutomaticamenteTimer(); }));

    // Keyboard preview: the dialog sees Enter before its controls.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);

    // Starts collapsed; the server panel lies below the collapsed height.
    setFixedSize(340, alturaRecolhida);
    carregar();
}

void TfrmLogin::carregar() {
    fAutenticado = false;
    auto chave = TdmRecursos::abrirChave();
    // Unreadable settings stop here, leaving the fields empty and the connection unconfigured.
    if (chave->status() != QSettings::NoError) {
        prompts().mensagem("Não foi possível ler suas credenciais.");
        return;
    }
    // Defaults are written only for missing keys, so stored values are never overwritten. "https"
    // is not among them and reads as false when absent.
    const struct {
        const char* nome;
        QVariant padrao;
    } valores[] = {{"servidor", QString()},
                   {"porta", QStringLiteral("50000")},
                   {"usuario", QString()},
                   {"senha", QVariant()},
                   {"auto_iniciar", 1}};
    auto protecao = ProtecaoSenha::criar();
    for (const auto& v : valores) {
        const QString nome = QLatin1String(v.nome);
        if (chave->contains(nome)) continue;
        if (nome == QLatin1String("senha"))
            chave->setValue(nome, protecao->proteger(""));
        else
            chave->setValue(nome, v.padrao);
    }
    chave->sync();

    edServidor->setText(chave->value(QStringLiteral("servidor")).toString());
    edPorta->setText(chave->value(QStringLiteral("porta")).toString());
    chbHttps->setChecked(chave->value(QStringLiteral("https"), false).toBool());
    fEntrarAutomaticamente = chave->value(QStringLiteral("auto_iniciar")).toBool();
    chbLembrar->setChecked(fEntrarAutomaticamente);
    // User and password are filled in only when automatic entry is on; otherwise they start empty.
    if (fEntrarAutomaticamente) {
        edUsuario->setText(chave->value(QStringLiteral("usuario")).toString());
        edSenha->setText(
            QString::fromStdString(protecao->desproteger(chave->value(QStringLiteral("senha")))));
    }
    // At load, 50000 is the fallback when the port text is not a number.
    definirConexao(edServidor->text(), portaDe(edPorta->text(), 50000), chbHttps->isChecked());
    atualizarSeguranca();
}

void TfrmLogin::atualizarSeguranca() {
    const QString servidor = edServidor->text();
    const bool https = chbHttps->isChecked();
    lbSemCriptografia->setVisible(!https && !servidor.isEmpty() && !TConfiancaServidor::local(servidor));
    bool pino = false;
    if (https && !servidor.isEmpty()) {
        auto chave = TdmRecursos::abrirChave();
        // Uses the same server text and port rule as the forget and trust actions, so the button
        // reflects the pin they would act on.
        pino = !TConfiancaServidor::pinoGuardado(*chave, servidor, portaDe(edPorta->text(), 80)).isEmpty();
    }
    btnEsquecerCertificado->setVisible(pino);
}

void TfrmLogin::btnEsquecerCertificadoClick() {
    const QString servidor = edServidor->text();
    const int porta = portaDe(edPorta->text(), 80);
    if (prompts().confirmar(QStringLiteral("Esquecer o certificado aceito para o servidor %1:%2?\nNa próxima "
                                           "entrada o VORA mostrará o certificado e perguntará de novo se "
                                           "confia nele.")
                                .arg(servidor)
                                .arg(porta)
                                .toStdString()) != Prompts::Sim)
        return;
    auto chave = TdmRecursos::abrirChave();
    TConfiancaServidor::esquecer(*chave, servidor, porta);
    // Also clears the pin in use now, so the next login meets the certificate as unknown.
    if (CM) CM->DSRestConnection1().setPinoChave({});
    atualizarSeguranca();
}

bool TfrmLogin::confiarNoServidor() {
    const QString servidor = edServidor->text();
    const int porta = portaDe(edPorta->text(), 80);
    // Called after a transition ended on an unknown certificate, taking the certificate the
    // connection reports as presented.
    const TCertificadoServidor c = CM->DSRestConnection1().certificadoApresentado();
    const QString pino = TConfiancaServidor::pino(c);
    // An unreadable certificate cannot be pinned, so an error goes to the caller instead of the
    // question.
    if (pino.isEmpty()) throw ErroVORA("O certificado do servidor não pôde ser lido.");
    // Any answer other than Sim leaves no pin stored and ends the entry.
    if (prompts().confirmar(TConfiancaServidor::pergunta(servidor, porta, c).toStdString(), false,
                            Prompts::Nao) != Prompts::Sim)
        return false;
    auto chave = TdmRecursos::abrirChave();
    TConfiancaServidor::guardar(*chave, servidor, porta, pino);
    CM->DSRestConnection1().setPinoChave(pino.toStdString());
    atualizarSeguranca();
    return true;
}

void TfrmLogin::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Only shows the program itself causes run FormShow; a spontaneous show from the window system
    // does not.
    if (!e->spontaneous()) {
        GuardaUI::executar([this] { FormShow(); });
        // Centred on the screen.
        if (const QScreen* s = screen()) move(s->geometry().center() - rect().center());
        // Start-up benchmark: report that the login is on screen and end.
        if (qEnvironmentVariableIsSet("VORA_SAIR_NO_LOGIN"))
            QTimer::singleShot(0, this, [] {
                std::fputs("VORA: login\n", stdout);
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
    }
}

void TfrmLogin::FormShow() {
    definirAltura(alturaRecolhida);
    // Automatic entry waits for the single-shot timer, so it runs from the event loop rather than
    // inside the show.
    if (fEntrarAutomaticamente) TimerEntrarAutomaticamente->start();
}

void TfrmLogin::definirAltura(int altura) {
    setFixedSize(width(), altura);
}

void TfrmLogin::btnMaisConfClick() {
    // Toggles the panel: at or below the collapsed height it expands, otherwise it collapses.
    definirAltura(height() <= alturaRecolhida ? alturaExpandida : alturaRecolhida);
    // Lets the new size take effect at once.
    QCoreApplication::processEvents();
}

void TfrmLogin::salvar() {
    auto chave = TdmRecursos::abrirChave();
    // Nothing is written when the settings are read-only or in error.
    if (!chave->isWritable() || chave->status() != QSettings::NoError) {
        prompts().mensagem("Não possível salvar suas credenciais.");
        return;
    }
    chave->setValue(QStringLiteral("servidor"), edServidor->text());
    chave->setValue(QStringLiteral("porta"), edPorta->text());
    chave->setValue(QStringLiteral("https"), chbHttps->isChecked() ? 1 : 0);
    chave->setValue(QStringLiteral("usuario"), edUsuario->text());
    // The password is always stored in protected form, even with "Lembrar" off; only auto_iniciar
    // decides whether it is loaded next time.
    chave->setValue(QStringLiteral("senha"), ProtecaoSenha::criar()->proteger(edSenha->text().toStdString()));
    chave->setValue(QStringLiteral("auto_iniciar"), chbLembrar->isChecked() ? 1 : 0);
    chave->sync();
}

void TfrmLogin::entrar(bool automatico) {
    // The connection and the settings are refreshed before validation, so even an entry rejected
    // below keeps what was typed.
    definirConexao(edServidor->text(), portaDe(edPorta->text(), 80), chbHttps->isChecked());
    salvar();

    if (edUsuario->text().isEmpty()) {
        edUsuario->setFocus();
        // Validation errors are thrown to the caller, with the focus first moved to the field at
        // fault.
        throw ErroVORA("Informe o nome do usuário.");
    }
    if (edSenha->text().isEmpty()) {
        edSenha->setFocus();
        throw ErroVORA("Informe a senha.");
    }
    if (edServidor->text().isEmpty()) {
        // The server panel is expanded so that the field at fault is visible.
        definirAltura(alturaExpandida);
        edServidor->setFocus();
        throw ErroVORA("Informe o servidor para conexão.");
    }
    if (edPorta->text().isEmpty()) {
        definirAltura(alturaExpandida);
        edPorta->setFocus();
        throw ErroVORA("Informe a porta para conexão.");
    }

    // A server whose certificate this computer does not know: asked once, then tried again.
    for (bool perguntar = !automatico;;) {
        std::unique_ptr<TfrmTransicaoLogin> transicao(
            new TfrmTransicaoLogin(this, edUsuario->text().toStdString(), edSenha->text().toStdString()));
        transicao->perguntarConfianca = perguntar;
        fAutenticado = false;
        transicao->exec();
        // Any other outcome, success or failure, leaves the loop; only an unknown certificate
        // repeats it.
        if (!transicao->certificadoDesconhecido()) break;
        // The transition dialog is destroyed before the trust question is asked.
        transicao.reset();
        if (!confiarNoServidor()) return;
        perguntar = false;
    }

    // Success is judged by a current user having been set during the transition; otherwise the
    // dialog stays open.
    if (dmRecursos && dmRecursos->usuarioCorrente()) {
        // Whoever can see the traffic of a plain connection to another machine reads the password.
        if (dmRecursos->trayIcon)
            dmRecursos->trayIcon->setToolTip(
                !chbHttps->isChecked() && !TConfiancaServidor::local(edServidor->text())
                    ? QStringLiteral("Zeradov - VORA (conexão não criptografada)")
                    : QStringLiteral("Zeradov - VORA"));
        fAutenticado = true;
        // The poller and its timer are set up for the new user before the dialog closes.
        dmRecursos->carregarFormularios();
        accept();
    }
}

void TfrmLogin::btnEntrarClick() {
    entrar();
}

void TfrmLogin::TimerEntrarAutomaticamenteTimer() {
    TimerEntrarAutomaticamente->stop();
    try {
        entrar(true);
    } catch (...) {
        prompts().mensagem(
            "Não foi possível entrar automaticamente.\nPor favor, verifique as configurações de conexão.");
    }
}

void TfrmLogin::keyPressEvent(QKeyEvent* e) {
    // Escape does nothing; Enter enters (also when no control has the focus).
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        e->accept();
        // Entering runs through GuardaUI, as the button clicks do.
        GuardaUI::executar([this] { entrar(); });
        return;
    }
    QDialog::keyPressEvent(e);
}

bool TfrmLogin::eventFilter(QObject* alvo, QEvent* e) {
    // Enter on any filtered child enters and is consumed, so no line edit or button sees it; other
    // events pass on as usual.
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            GuardaUI::executar([this] { entrar(); });
            return true;
        }
    }
    return QDialog::eventFilter(alvo, e);
}
