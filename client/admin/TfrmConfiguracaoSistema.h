#pragma once

#include "model/TAtributoConfiguracao.h"
#include "model/TListaGenerica.h"
#include "model/TSistema.h"

#include "client/widgets/TDialogoVORA.h"

#include <memory>
#include <vector>

class QComboBox;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class TControleEdicao;

// Which (system, message type) pairs notify the operator. Works on a copy of the current
// user's pairs and writes it back only on "Salvar"; the settings window sends it to the server.
class TfrmConfiguracaoSistema : public TDialogoVORA {
    Q_OBJECT
public:
    // Reads the message types and the systems from the server.
    explicit TfrmConfiguracaoSistema(QWidget* owner = nullptr);
    ~TfrmConfiguracaoSistema() override;

    static inline const char* tipoNuncaOferecido = "Erro no Certificado";

    // Handlers (public so that tests drive them like the window system does).
    void cbSistemasChange();
    void clbTiposClickCheck();
    void btnSalvarClick();
    void btnCancelarClick();

    // The working copy of the pairs.
    const TListaGenerica<TAtributoConfiguracao>& sistemasNotificacao() const { return fSistemasNotificacao; }

    QComboBox* cbSistemas = nullptr;
    QListWidget* clbTipos = nullptr;
    QPushButton* btnSalvar = nullptr;
    QPushButton* btnCancelar = nullptr;

protected:
    void FormShow() override;

private:
    void mostrarTipos();
    void ligarMarcacao(bool ligar);

    TListaGenerica<TAtributoConfiguracao> fSistemasNotificacao;
    // The systems offered, in the order of cbSistemas.
    std::vector<std::unique_ptr<TSistema>> fSistemas;
    TControleEdicao* fEdicao = nullptr;
    QMetaObject::Connection fMarcacao;
};
