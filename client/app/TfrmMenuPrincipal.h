#pragma once

#include "client/widgets/Janelas.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <string>

class QFrame;
class QLabel;
class QPlainTextEdit;
class TBotaoImagem;

// The start page inside the main window: image buttons that open the other windows (gated by
// the current user's permissions), the messages panel with its summary, the schedules panel
// and the exit button.
class TfrmMenuPrincipal : public QWidget {
    Q_OBJECT
public:
    explicit TfrmMenuPrincipal(QWidget* owner = nullptr);
    ~TfrmMenuPrincipal() override;

    // Handlers.
    void FormShow();
    void FormActivate();
    void btnTarefasClick();
    void btnUsuariosClick();
    void btnGruposClick();
    void btnPermissoesClick();
    void btnPerfilClick();
    void btnLogClick();
    void btnSairClick();
    void panelMensagensClick();
    void imgMensagemClick();
    void lbAtualizarResumoMensagemClick();
    void panelAgendamentosClick();
    void imgAgendamentosClick();
    void panelMensagensMouseEnter();
    void panelMensagensMouseLeave();
    void panelAgendamentosMouseEnter();
    void panelAgendamentosMouseLeave();

    // Hides and shows the buttons by the current user's permissions.
    void aplicarPermissoes();

    // The summary refresh (a new summary thread each call), registered by the summary's own
    // source file; without one the refresh does nothing.
    using AtualizadorResumo = std::function<void(TfrmMenuPrincipal* menu)>;
    static bool registrarAtualizadorResumo(AtualizadorResumo atualizador);

    // The window registered under each button's name (RegistroJanelas).
    static const char* janelaDe(const QWidget* botao);

    QColor stCorMensagensMouseOver{0, 128, 128};
    QColor stCorMensagens{93, 93, 93};

    TBotaoImagem* btnTarefas = nullptr;
    TBotaoImagem* btnUsuarios = nullptr;
    TBotaoImagem* btnGrupos = nullptr;
    TBotaoImagem* btnPermissoes = nullptr;
    TBotaoImagem* btnPerfil = nullptr;
    TBotaoImagem* btnLog = nullptr;
    TBotaoImagem* btnSair = nullptr;
    QFrame* panelMensagens = nullptr;
    QLabel* lbTituloMsg = nullptr;
    QPlainTextEdit* mUltimaMensagem = nullptr;
    QLabel* imgMensagem = nullptr;
    QLabel* lbResumo = nullptr;
    QLabel* lbMensagens = nullptr;
    QLabel* lbDataVerificacao = nullptr;
    QLabel* lbAtualizarResumoMensagem = nullptr;
    QFrame* panelAgendamentos = nullptr;
    QLabel* imgAgendamentos = nullptr;
    QPlainTextEdit* memoAgendamentos = nullptr;
    QLabel* lbVersao = nullptr;

    // Colour of a control as set by the mouse feedback.
    static QColor corDe(const QWidget* w);

    // Wait of the exit, in milliseconds.
    static inline int esperaSairMs = 300;
    static constexpr int contextoAjuda = ContextoAjuda::MenuPrincipal;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    TBotaoImagem* criarBotao(const char* nome, const QString& texto, int figura, const QRect& r);
    void abrirJanela(const char* nome);
    void pintar(QWidget* w, const QColor& cor);
    void mostrarFoco(QFrame* controle, bool foco);

    bool fMostrado = false;
};
