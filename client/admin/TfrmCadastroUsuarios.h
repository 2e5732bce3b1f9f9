#pragma once

#include "client/widgets/Janelas.h"
#include "client/widgets/TJanelaVORA.h"
#include "model/TListaGenerica.h"
#include "model/TUsuario.h"
#include "model/Tipos.h"

class QTableWidget;
class QToolButton;

// The operators known to the server: a grid reloaded after every add, change and removal; the
// dialog TfrmNovoUsuario adds and changes them. Passwords are never shown.
class TfrmCadastroUsuarios : public TJanelaVORA {
    Q_OBJECT
public:
    explicit TfrmCadastroUsuarios(QWidget* owner = nullptr);
    ~TfrmCadastroUsuarios() override;

    static inline const char* textoSemRegistroEditar = "Não existem registros para serem editados.";

    // Handlers (public so that tests drive them like the window system does).
    void FormShow() override;
    void btnAdicionarUsuarioClick();
    void btnRemoverUsuarioClick();
    void btnEditarUsuarioClick();

    // The users that come with the system.
    static bool usuarioPadrao(int32_t id) { return id >= idUsuarioAdmin && id <= idUsuarioRobo; }

    TListaGenerica<TUsuario> ListaUsuarios;

    QToolButton* btnAdicionarUsuario = nullptr;
    QToolButton* btnRemoverUsuario = nullptr;
    QToolButton* btnEditarUsuario = nullptr;
    QTableWidget* gridUsuarios = nullptr;

private:
    void carregar();
    void preencherGrade();
};
