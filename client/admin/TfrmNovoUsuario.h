#pragma once

#include "client/widgets/TDialogoVORA.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class TControleEdicao;
class TUsuario;

// Adds a user or changes one: name, login, password and group. When changing, an empty password
// keeps the stored one (the server never sends it back); a new user needs one.
class TfrmNovoUsuario : public TDialogoVORA {
    Q_OBJECT
public:
    // Reads the groups from the server (and fails as the server does); `usuario` is not owned.
    TfrmNovoUsuario(QWidget* owner, TUsuario* usuario, bool inserir);

    // Handlers (public so that tests drive them like the window system does).
    void btnSalvarClick();
    void btnCancelarClick();

    bool inserir() const { return fInserir; }

    QLineEdit* edNome = nullptr;
    QLineEdit* edUsuario = nullptr;
    QLineEdit* edSenhs = nullptr;
    QComboBox* cbGrupos = nullptr;
    QPushButton* btnSalvar = nullptr;
    QPushButton* btnCancelar = nullptr;

private:
    void carregarGrupos();
    void encerrar(int resultado);

    TUsuario* fUsuario;
    bool fInserir;
    TControleEdicao* fEdicao = nullptr;
};
