#pragma once

#include "client/widgets/Janelas.h"
#include "client/widgets/TControleCadastro.h"
#include "client/widgets/TJanelaVORA.h"
#include "model/TGrupo.h"
#include "model/TListaGenerica.h"
#include "model/TPermissao.h"

#include <functional>

class QTableWidget;
class QToolButton;

// The user groups and the permissions linked to each: a view of a list-and-record controller.
// Every change goes to the server at once; the list is read again after each one.
class TfrmCadastroGrupos : public TJanelaVORA {
    Q_OBJECT
    // Before the members that refer to its list.
    TControleCadastro<TGrupo> fCadastro;

public:
    explicit TfrmCadastroGrupos(QWidget* owner = nullptr);
    ~TfrmCadastroGrupos() override;

    static inline const char* textoSemRegistroEditar = "Não existem registros para serem editados.";

    // Handlers (public so that tests drive them like the window system does).
    void FormShow() override;
    void gridGruposClick();
    void btnAdicionarGrupoClick();
    void btnRemoverGrupoClick();
    void btnEditarGruposClick();
    void btnAdicionarPermissaoClick();
    void btnRemoverPermissaoClick();
    void btnEditarPermissoesClick();

    // The controller's list.
    TListaGenerica<TGrupo>& ListaGrupos;
    // The permissions of the group selected in gridGrupos (not owned); null while no group is
    // listed, so it never outlives its group.
    TListaGenerica<TPermissao>* ListaPermissoes = nullptr;

    QToolButton* btnAdicionarGrupo = nullptr;
    QToolButton* btnRemoverGrupo = nullptr;
    QToolButton* btnEditarGrupos = nullptr;
    QTableWidget* gridGrupos = nullptr;
    QToolButton* btnAdicionarPermissao = nullptr;
    QToolButton* btnRemoverPermissao = nullptr;
    QToolButton* btnEditarPermissoes = nullptr;
    QTableWidget* gridPermissoes = nullptr;

private:
    // The grids show the list as it is now.
    void mostrar();
    // Runs `passo` on the controller; the grids then show the list, also when it fails.
    void depois(const std::function<void()>& passo);
    void recarregar();
    // The group of the selected row becomes the current record.
    TGrupo* grupoSelecionado();
    // Sends the current group as changed; when the server refuses, the window goes back to the
    // server's copy first.
    void enviar();
};
