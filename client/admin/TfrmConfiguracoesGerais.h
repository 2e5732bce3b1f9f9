#pragma once

#include "client/widgets/Janelas.h"
#include "client/widgets/TJanelaVORA.h"
#include "model/TConfiguracaoTarefa.h"

#include <QString>

#include <memory>
#include <string>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QToolButton;
class QWidget;
class TReprodutorSom;
class TUsuario;

// The operator's own settings: name and password, this workstation's server and automatic
// login, how they are notified, and (for administrators) the systems folder on the server.
// Edits go into the current user at once; "Salvar" sends it, "Cancelar" reads it back.
class TfrmConfiguracoesGerais : public TJanelaVORA {
    Q_OBJECT
public:
    explicit TfrmConfiguracoesGerais(QWidget* owner = nullptr);
    ~TfrmConfiguracoesGerais() override;

    static inline const char* textoTempoNumerico =
        "Tempo de verificação deve ser preenchido apenas com números.";
    static inline const char* textoTempoMinimo =
        "O 'tempo de verificação' deve ser preenchido com no mínimo 5 minutos.";
    static inline const char* textoReiniciar =
        "Para o novo caminho ser carregado é preciso reiniciar o ServidorVORA.";

    // Handlers (public so that tests drive them like the window system does).
    void FormShow() override;
    void edNomeChange();
    void cbNotificarClick();
    void cbSomClick();
    void chbAtualizarSistemasClick();
    void edTempoNotificacaoChange();
    void lbSonsClick();
    void chbAlterarSenhaClick();
    void btnEditarSistemasNotificacaoClick();
    void lbEditarCaminhoClick();
    void btnSalvarClick();
    void btnCancelarClick();

    // The systems folder chosen in the server folder picker (steps after the picker returns).
    void aplicarCaminhoEscolhido(const std::string& escolhido);

    // A path that ends with the folder QZMARK (any letter case) and one more character.
    static bool terminaEmQzmark(const std::string& caminho);
    // The text of the memo as one path (a wrapped or broken line is still one path).
    static std::string semQuebras(const QString& texto);

    std::unique_ptr<TConfiguracaoTarefa> configuracaoTarefa;
    std::string novaSenha;

    QLineEdit* edNome = nullptr;
    QCheckBox* chbAlterarSenha = nullptr;
    QLineEdit* edNovaSenha = nullptr;
    QLineEdit* edSenhaAtualConfirmacao = nullptr;
    QCheckBox* chbEntrarAutomaticamente = nullptr;
    QLineEdit* edServidor = nullptr;
    QLineEdit* edPorta = nullptr;
    QCheckBox* chbAtualizarSistemas = nullptr;
    QCheckBox* cbNotificar = nullptr;
    QLineEdit* edTempoNotificacao = nullptr;
    QToolButton* btnEditarSistemasNotificacao = nullptr;
    QTableWidget* gridSistemas = nullptr;
    QGroupBox* gbSom = nullptr;
    QCheckBox* cbSom = nullptr;
    QListWidget* lbSons = nullptr;
    TReprodutorSom* mplayer = nullptr;
    QWidget* panelUnidade = nullptr;
    QPlainTextEdit* mCaminho = nullptr;
    QLabel* lbEditarCaminho = nullptr;
    QPushButton* btnSalvar = nullptr;
    QPushButton* btnCancelar = nullptr;

protected:
    void FormClose() override;

private:
    void carregar();
    void preencherPares();
    void carregarSons();
    void preencherSom(const std::string& arquivoSom);
    void editado();
    bool carregando() const;
    void encerrar();
    static TUsuario& usuario();

    bool fCarregado = false;
};
