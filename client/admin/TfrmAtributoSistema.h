#pragma once

#include "client/widgets/TDialogoVORA.h"

class QComboBox;
class QLabel;
class QPushButton;
class TAtributoSistema;
class TControleEdicao;

// Picks a system and what a permission grants on it, for a new pair or to change one. Only the
// systems the client offers (visible ones) are listed.
class TfrmAtributoSistema : public TDialogoVORA {
    Q_OBJECT
public:
    // Reads the attributes and systems from the server; `sistema` is not owned.
    TfrmAtributoSistema(QWidget* owner, TAtributoSistema* sistema, bool Inserindo);

    // Handlers (public so that tests drive them like the window system does).
    void btnSalvarClick();
    void btnCancelarClick();

    QLabel* lbTexto = nullptr;
    QComboBox* cbSistemas = nullptr;
    QComboBox* cbAtributos = nullptr;
    QPushButton* btnSalvar = nullptr;
    QPushButton* btnCancelar = nullptr;

private:
    TAtributoSistema* fSistema;
    TControleEdicao* fEdicao = nullptr;
};
