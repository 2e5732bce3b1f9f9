#pragma once

#include "client/widgets/Janelas.h"
#include "client/widgets/TJanelaVORA.h"
#include "model/TGrupo.h"
#include "model/TListaGenerica.h"
#include "model/TPermissao.h"

#include <functional>

class QTableWidget;
class QToolButton;

// The user groups and the permissions linked to each. Every change goes to the server at once;
// the window holds a copy that it reloads after each change to the links.
class TfrmCadastroGrupos : public TJanelaVORA {
    Q_OBJECT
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

    TListaGenerica<TGrupo> ListaGrupos;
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
    void carregar();
    void preencherGrupos();
    void recarregar();
    TGrupo* grupoSelecionado() const;
    // Sends `grupo`; when the server refuses, the window goes back to the server's copy first.
    void enviar(TGrupo* grupo);
};
