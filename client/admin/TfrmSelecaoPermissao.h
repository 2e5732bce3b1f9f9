#pragma once

#include "client/widgets/TDialogoVORA.h"

class QComboBox;
class QPushButton;
class TControleEdicao;
class TPermissao;

// Picks the permission to link to a group. "Salvar" waits for a change of the selection; the
// chosen permission's id and description are copied into the record it was given.
class TfrmSelecaoPermissao : public TDialogoVORA {
    Q_OBJECT
public:
    // Reads the permissions from the server; `permissao` is not owned.
    TfrmSelecaoPermissao(QWidget* owner, TPermissao* permissao);

    // Handlers (public so that tests drive them like the window system does).
    void cbPermissoesChange();
    void btnSalvarClick();
    void btnCancelarClick();

    QComboBox* cbPermissoes = nullptr;
    QPushButton* btnSalvar = nullptr;
    QPushButton* btnCancelar = nullptr;

private:
    TPermissao* fPermissao;
    TControleEdicao* fEdicao = nullptr;
};
